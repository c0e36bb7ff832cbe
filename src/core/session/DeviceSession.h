#pragma once

#include "TConnectInfo.h"
#include "TSMode.h"
#include "model/kvt_mirvane_const.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <vector>

namespace kvt {

// One session with one detector, without widgets: borrows the entry's link,
// reads the record, routes every reply by its command code to the page that
// handles it, and reports set-command answers. The device window binds its
// pages to it.
class DeviceSession : public QObject {
    Q_OBJECT
public:
    using ReplyHandler = std::function<void(const std::uint8_t *packet, std::uint16_t dataSize)>;

    static constexpr int kUpdateDelayMs = 100;
    // How long the history waits for a set-command's answer before it notes "No answer".
    static constexpr int kWriteAnswerMs = 3000;
    enum UpdateTag { UpdateNone = 0, UpdateShowRecord = 1, UpdateOpenDatalog = 2 };

    explicit DeviceSession(QObject *parent = nullptr);
    ~DeviceSession() override;

    // Takes the entry (its hWin becomes `window`), takes the link's data
    // event and asks for the record.
    void OpenDevice(TConnectInfo *entry, QObject *window);
    // After the discovery table was re-sorted: the same detector, maybe a new entry.
    void RefreshDevice(TConnectInfo *entry);
    // Makes this session the link's data handler again.
    void TakeLink();
    // Gives the link's data event up if it is still this session's.
    void ReleaseLink();
    // Ends the session: clears the entry's hWin and releases the link.
    void Close();

    TConnectInfo *entry() const { return m_entry; }
    TMVlinkUSB *link() const { return m_entry ? m_entry->Link.get() : nullptr; }
    QString Caption() const;

    const TAllInfo &EE() const { return m_ee; }
    TAllInfo &EE() { return m_ee; }
    bool recordShown() const { return m_recordShown; }

    TSMode SMode = smDisconnected;

    // Requests (false when the link is gone or the write failed).
    bool SendCommand(std::uint8_t cmd);
    bool SendPacket(std::uint8_t cmd, const QByteArray &payload);
    void GetSettings() { SendCommand(cmdGetAll); }
    void Reboot() { SendCommand(cmdReboot); }

    // Pages register what they handle: data replies, and follow-ups of a
    // set-command that run only when the detector accepted it.
    void setReplyHandler(std::uint8_t code, ReplyHandler handler);
    void setStatusFollowUp(std::uint8_t code, std::function<void()> followUp);
    // Reply 16 while flashing: the bootloader answered.
    void setBootInfoHandler(ReplyHandler handler) { m_bootInfoHandler = std::move(handler); }

    // Polls that Frost stops and Defrost restarts as they were.
    struct Poll {
        std::function<bool()> isRunning;
        std::function<void()> start;
        std::function<void()> stop;
    };
    void registerPoll(Poll poll);
    void Frost();
    void Defrost();
    bool frozen() const { return m_frozen; }

    // Deferred work on the update timer (the tag says what).
    void scheduleUpdate(UpdateTag tag);

    // The oldest firmware the tool works with: 3.02.
    static bool FirmwareSupported(const TAllInfo &info);
    static QString UnsupportedFirmwareMessage();

    void setWriteAnswerTimeout(int ms) { m_writeAnswerTimer.setInterval(ms); }

    // The reply handler (public so that tests and other windows can feed it).
    void OnDeviceData(const std::uint8_t *packet, std::uint16_t dataSize);

Q_SIGNALS:
    // Every reply while this session holds the link (stops answer timers).
    void answerReceived();
    // A set-command's answer: its label with " OK." or " Error!".
    void statusReported(std::uint8_t code, bool ok, const QString &message);
    // The record is ready to be shown on the pages.
    void recordReady();
    // The detector's firmware is too old; the window shows the message and closes.
    void unsupportedFirmware(const QString &message);
    // A downloaded datalog waits to be opened.
    void datalogReady();
    // The session ends (reboot accepted, or firmware too old).
    void closeRequested();
    void captionChanged(const QString &caption);

private:
    void UpdateTimerTimer();
    bool statusCheck(std::uint8_t code, const std::uint8_t *packet, std::uint16_t dataSize);
    // The history of set-commands: each sent one waits for its status reply.
    void noteWrite(std::uint8_t code, const QByteArray &payload, bool sent);
    void answerWrite(std::uint8_t code, bool ok);
    void writesUnanswered();

    TConnectInfo *m_entry = nullptr;
    QPointer<QObject> m_window;
    TAllInfo m_ee{};
    bool m_recordShown = false;
    QTimer m_updateTimer;
    int m_updateTags = UpdateNone; // tags waiting for the timer, as bits
    std::map<std::uint8_t, ReplyHandler> m_replyHandlers;
    std::map<std::uint8_t, std::function<void()>> m_followUps;
    ReplyHandler m_bootInfoHandler;
    std::vector<Poll> m_polls;
    std::vector<bool> m_pollsWereRunning;
    bool m_frozen = false;
    struct PendingWrite {
        std::uint8_t code = 0;
        QByteArray payload;
    };
    std::vector<PendingWrite> m_pendingWrites;
    QTimer m_writeAnswerTimer;
};

} // namespace kvt

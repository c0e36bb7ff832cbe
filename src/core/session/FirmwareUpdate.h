#pragma once

#include "FirmwareFile.h"
#include "TFW.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>

namespace kvt {

class CradleTable;
class DeviceSession;

// Replaces a detector's firmware through its bootloader: loads a firmware
// file, asks the running firmware to restart into the bootloader, waits for
// the bootloader, writes the image page by page and starts the new firmware.
// Driven by the session's replies and by its own timers; the window shows
// its state and asks the manual-start question when told to.
class FirmwareUpdate : public QObject {
    Q_OBJECT
public:
    static constexpr int kEnterBootAnswerMs = 100;
    static constexpr int kWaitMs = 500;
    static constexpr int kBootInfoAnswerMs = 1000;
    static constexpr int kPageAnswerMs = 5000;
    static constexpr int kNextBlockMs = 10;
    static constexpr int kStartDelayMs = 200;
    // Fills the last page beyond the image's end (erased flash).
    static constexpr char kPageFiller = char(0xFF);

    // Takes the session's replies 54, 17 and 16-while-flashing for as long as it lives.
    explicit FirmwareUpdate(DeviceSession &session, QObject *parent = nullptr);
    ~FirmwareUpdate() override;

    // Where the progress texts and the Uploaded flag of the entry are kept.
    void setCradleTable(CradleTable *table) { m_table = table; }

    enum class HardwareCheck { AgainstRecord, Skip };
    // Loads a firmware file; false when it was refused (the reason is in Info()).
    // Skip: no record to check against (a detector left in its bootloader).
    bool LoadFile(const QString &path, HardwareCheck check = HardwareCheck::AgainstRecord);
    // The discovery window's update of all detectors: load, then Upload shortly after.
    bool FWUpdate(const QString &path);
    void Upload();
    // A detector that an interrupted update left in its bootloader answers no
    // record: the update goes straight to the bootloader. False when the
    // session has a record or no file is loaded.
    bool UploadToBootloader();
    // The user was asked to start the bootloader by hand and pressed OK.
    void ManualStartConfirmed();
    // The window closes: timers stop and a running update lets the entry go.
    void Stop();
    static QString ManualStartQuestion();

    bool loaded() const { return m_loaded; }
    bool canOpen() const;
    bool canUpload() const;
    const TFW &FW() const { return m_fw; }
    QString FileName() const { return m_fileName; }
    // The header's numbers (shown even when the file was refused), and the
    // information text or the reason for a refusal.
    int Major() const { return m_major; }
    int Minor() const { return m_minor; }
    int Build() const { return m_build; }
    QString Info() const { return m_info; }
    int Progress() const { return m_progress; }
    int ProgressMax() const { return m_fw.TotalBlocks; }
    // Pages written so far, in per cent, halves to even.
    int Percent() const;
    QString StatusState() const { return m_statusState; }
    QString StatusDetail() const { return m_statusDetail; }

    // A page built from the image: u32 address, then up to 512 image bytes, filled.
    static QByteArray PagePayload(const TFW &fw);
    static int TotalBlocksFor(int size);
    static int PercentOf(int pagesWritten, int totalBlocks);

Q_SIGNALS:
    // Anything shown on the page changed (toolbar, numbers, progress, status).
    void viewChanged();
    // The detector did not restart into its bootloader by itself: ask the
    // question, then call ManualStartConfirmed.
    void manualStartRequired(const QString &question);
    // The text written into the discovery table's state column.
    void deviceStateChanged(const QString &text);
    // The update ran to its end and the new firmware was started.
    void finished();
    // The update stopped: a page refused, the bootloader silent, or a page
    // that could not be written; `reason` as the status detail shows it.
    void failed(const QString &reason);

private:
    void EnterFlashing();
    void WaitTimerTimer();
    void WaitAnswTimerTimer();
    void NextBlockTimerTimer();
    void OnEnterBootReply(const std::uint8_t *packet, std::uint16_t dataSize);
    void OnBootInfoReply();
    void OnPageReply(const std::uint8_t *packet, std::uint16_t dataSize);
    void setStatus(const QString &state, const QString &detail);
    void setUploaded(bool uploaded);
    void RefreshDeviceState(const QString &text);
    void ShowPercent();
    // The history: one entry per update, from its start to its end.
    QString FileVersionText() const;
    void recordStart(bool recordKnown);
    void recordEnd(const QString &status, const QString &reason);
    void recordRefusal();

    QPointer<DeviceSession> m_session;
    CradleTable *m_table = nullptr;
    TFW m_fw;
    bool m_loaded = false;
    bool m_awaitingEnterBoot = false;
    bool m_awaitingManualStart = false;
    bool m_awaitingBootInfo = false;
    bool m_awaitingPage = false;
    QString m_fileName;
    int m_major = 0;
    int m_minor = 0;
    int m_build = 0;
    QString m_info;
    int m_progress = 0;
    QString m_statusState;
    QString m_statusDetail;
    QTimer m_waitTimer;
    QTimer m_answerTimer;
    QTimer m_nextBlockTimer;
    QTimer m_startTimer;
    bool m_historyOpen = false;
    QString m_historyFrom;
};

} // namespace kvt

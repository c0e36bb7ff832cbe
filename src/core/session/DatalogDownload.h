#pragma once

#include "DatalogDownloadView.h"
#include "datalog/LogEventGroups.h"
#include "model/kvt_mirvane_const.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QSaveFile;

namespace kvt {

class DeviceSession;

// Reads the detector's log into a datalog file: the header block, then the
// ring area block by block as replies 27 arrive. Never waits: the session's
// reply handler drives it, and its timers tick the status text and watch for
// a detector that stopped sending. The file is written under a temporary name
// and appears under its own name only when the transfer is complete.
class DatalogDownload : public QObject {
    Q_OBJECT
public:
    static constexpr int kHeaderBlockSize = 256;
    static constexpr int kDataBlockSize = 1024;
    static constexpr int kDataBlocks = 8192;
    static constexpr int kTotalBlocks = kDataBlocks + 1; // the header block counts
    static constexpr std::uint16_t kHeaderBlockWord = 0;
    static constexpr std::uint16_t kEndBlockWord = 0xFFFF;
    static constexpr int kStatusTickMs = 500;
    static constexpr int kDefaultSilenceTimeoutMs = 20000;

    using Clock = std::function<QDateTime()>;
    // What made the last transfer fail (see failed()).
    enum class Failure { None, File, Device };

    // Takes the session's block replies (code 27) for as long as it lives.
    DatalogDownload(DeviceSession &session, const QString &logsFolder, QObject *parent = nullptr);
    ~DatalogDownload() override;

    void setLogsFolder(const QString &folder) { m_logsFolder = folder; }
    QString logsFolder() const { return m_logsFolder; }
    // How long the detector may stay silent during a transfer; 0 waits forever.
    void setSilenceTimeout(int ms) { m_silenceTimeoutMs = ms; }
    int silenceTimeout() const { return m_silenceTimeoutMs; }
    // Local wall clock (tests pin it).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // "Download all": the whole log. Without a path the file goes to the logs
    // folder under the device's name. False when nothing was started (the
    // reason went out through failed()).
    bool DownloadAll(const QString &filePath = {});
    // "Download": the records of the ticked filter groups (bit g = TLogEventGroup g).
    // Nothing is sent when no group is ticked.
    bool DownloadFiltered(std::uint32_t filterGroups);
    // Starts a transfer with an event-type mask (0: everything). A transfer
    // that is still running is cancelled first.
    bool StartTransfer(LogTypeMask mask, const QString &filePath = {});
    // "&Cancel": drops the unfinished file and tells the detector to stop.
    void Cancel();
    // The detector was pulled out: drops the unfinished file and returns what
    // to tell the user (empty when nothing was running). failed() is not
    // emitted: the window that would show it is going away.
    QString DeviceLost();

    // "Erase": the window asks this question and calls Erase on Yes. The
    // detector's answer comes back as the session's status report.
    static QString EraseQuestion();
    bool Erase();
    // "&Motion": sends the request and nothing else.
    bool Motion();

    const DatalogDownloadView &view() const { return m_view; }
    bool transferring() const { return m_transferring; }
    LogTypeMask mask() const { return m_mask; }
    // The file being written, or the last one written.
    QString LastFileName() const { return m_lastFileName; }
    // The last file that was completed; the viewer opens this one.
    QString FinishedFileName() const { return m_finishedFileName; }
    QDateTime StartTime() const { return m_startTime; }
    int BlockCounter() const { return m_blockCounter; }
    int DownloadCnt() const { return m_downloadCnt; }
    Failure lastFailure() const { return m_lastFailure; }
    // Blocks of the last transfer that arrived shorter than their size.
    int IncompleteBlocks() const { return m_incompleteBlocks; }

    // "KVT<device>_<local seconds since 1970>.kvt".
    static QString FileNameFor(std::uint16_t deviceNum, const QDateTime &localNow);
    // Event-type mask of the filter check boxes.
    static LogTypeMask FilterMask(std::uint32_t filterGroups);
    // "Download" and its dots for a status counter value.
    static QString ProgressText(int downloadCnt);
    // A duration as "HH:mm:ss" (hours beyond 23 keep counting).
    static QString DurationText(qint64 ms);

    // A block reply: code 27, a 16-bit block word, then the block's bytes.
    void OnLogBlock(const std::uint8_t *packet, std::uint16_t dataSize);

Q_SIGNALS:
    void viewChanged();
    // The file is complete under its name; the session's update timer opens it next.
    void finished(const QString &path);
    void cancelled();
    // A transfer could not start or broke off; the message names the cause.
    void failed(const QString &message);
    // The transfer completed, but with something worth telling.
    void warning(const QString &message);

private:
    bool openFile(const QString &path);
    bool writeBlock(std::uint16_t word, const std::uint8_t *data, int size);
    void complete();
    void breakOff(Failure failure, const QString &message, bool tellDetector);
    void stopTransfer();
    void WaitTimerTimer();
    void SilenceTimerTimer();
    QDateTime now() const;
    unsigned linkLostFrames() const;
    // The detector as the session knows it, for the history.
    const TAllInfo &record() const;
    void recordFailure(const QString &path, const QString &message);

    QPointer<DeviceSession> m_session;
    QString m_logsFolder;
    Clock m_clock;
    int m_silenceTimeoutMs = kDefaultSilenceTimeoutMs;

    DatalogDownloadView m_view;
    bool m_transferring = false;
    bool m_headerSeen = false;
    LogTypeMask m_mask = 0;
    QString m_lastFileName;
    QString m_finishedFileName;
    QDateTime m_startTime;
    int m_blockCounter = 0;
    int m_incompleteBlocks = 0;
    unsigned m_lostFramesAtStart = 0; // the link's count of lost frames when the transfer began
    Failure m_lastFailure = Failure::None;
    int m_downloadCnt = 0;
    std::unique_ptr<QSaveFile> m_file;
    QTimer m_waitTimer;
    QTimer m_silenceTimer;
};

} // namespace kvt

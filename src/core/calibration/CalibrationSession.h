#pragma once

#include "CalibrationClock.h"
#include "CalibrationDevices.h"
#include "CalibrationView.h"
#include "CalibrationBarChartModel.h"
#include "CalibrationMath.h"
#include "CalibrationRecordFile.h"
#include "history/HistoryTypes.h"
#include "model/kvt_mirvane_const.h"
#include "shell/TSoftLevel.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

// The calibration of every detector in the discovery table at once, without
// widgets: one slot per table entry, the opening round that reads the
// records, poll rounds about once a second, the settling count, the write
// phase (one detector and one write at a time) and the final check. The
// calibration window and "kvt calibrate" both drive it.
class CalibrationSession : public QObject {
    Q_OBJECT
public:
    // UpdatePhase: the step TimerUpdate performs.
    enum Phase { phNone = 0, phOpening = 1, phPoll = 2, phGet = 3, phStart = 4, phWrite = 5, phCheck = 6 };
    // AccumMode.
    enum Mode { amIdle = 0, amSpan = 2, amSpanNext = 3, amZero = 4 };

    // What became of one channel of one detector in the last procedure.
    enum class Outcome { None, Pending, Ok, Error, NoAnswer, Skipped, NotReady };
    struct ChannelResult {
        std::uint16_t before = 0xFFFF; // last reading of the settling time
        std::uint16_t after = 0xFFFF;  // reading of the final check
        Outcome outcome = Outcome::None;
    };

    struct Slot {
        QString uid;
        bool hasRecord = false;     // a settings record arrived
        bool recordMatched = true;  // false after a re-sort until the record was read again
        bool inProcedure = false;   // was present when the running procedure started
        std::array<bool, 5> written{}; // per channel, in the current write phase
        TAllInfo EE{};
        TDbgShort4 DevConc{};
        std::array<ChannelResult, 5> results{};
        std::array<QVector<double>, 5> coefficients{}; // what each channel's write sent
    };

    struct Settings {
        TSoftLevel level = slUser;
        int calbTimeSec = 180;
        QString calbDir;         // ends with "/"
        // Opening the record file when a procedure starts (levels other than slRoot).
        bool recordAutomatically = true;
        // A fixed record file instead of the default name (or the dialog at slRoot).
        QString recordPath;
    };

    static constexpr int kOpeningIntervalMs = 200;
    static constexpr int kPollIntervalMs = 200;
    static constexpr int kReplyIntervalMs = 10;
    static constexpr int kWriteIntervalMs = 1000;
    static constexpr int kCheckDelayMs = 6000;
    static constexpr int kRoundIntervalMs = 1000;
    static constexpr int kFirstRoundMs = 50;
    static constexpr int kRoundUpdateMs = 100;
    static constexpr int kCreateUpdateMs = 100;
    static constexpr std::uint16_t kMinRecordSize = kAllInfoDataSizeNoFloatAlarms;

    CalibrationSession(CalibrationDevices &devices, CalibrationClock &clock, Settings settings,
                       QObject *parent = nullptr);
    ~CalibrationSession() override;

    // Sets the window up and starts the opening round (not at slCalb).
    void FormCreate();
    // The discovery table's calls.
    void Refresh(int nums);
    void DevAdd(int num);
    void DevRemove(int num);

    // The window became active (restores the saved timers once a detector
    // was addressed) or inactive (saves and stops them unless calibrating).
    void FormActivate();
    void FormDeactivate();
    // Stops everything, closes the record file, drops the slots and hands the links back.
    void FormClose();

    // False when nothing started.
    bool ActionZeroExecute();
    bool ActionCalbExecute();
    // Starts or stops reading rows on the first checked channel.
    void ActionPollExecute();
    bool ActionWriteFileExecute();
    void ActionCloseFileExecute();

    // Panel edits.
    void setChannelChecked(int c, bool checked);
    void setConcentration(int c, double value);
    void setUnitIndex(int c, int index);

    // The reply handler.
    void OnDeviceData(int linkId, const std::uint8_t *packet, std::uint16_t dataSize);

    const CalibrationView &view() const { return m_view; }
    CalibrationBarChartModel &bars() { return m_bars; }
    const CalibrationBarChartModel &bars() const { return m_bars; }
    const std::vector<Slot> &slots() const { return m_slots; }
    bool recordFileOpen() const { return m_file.isOpen(); }
    QString recordFilePath() const { return m_file.path(); }
    const Settings &settings() const { return m_settings; }

    int DevNum() const { return int(m_slots.size()); }
    int DevActive() const { return m_devActive; }
    int ChannelActive() const { return m_channelActive; }
    int ChannelNums() const { return m_channelNums; }
    int UpdatePhase() const { return m_updatePhase; }
    int AccumMode() const { return m_accumMode; }
    int CalbCount() const { return m_calbCount; }
    bool xInitialized() const { return m_initialized; }
    bool xCalbibration() const { return m_calibrating; }
    bool polling() const { return m_getRunning; }
    const std::array<std::uint8_t, 5> &CalbGas() const { return m_calbGas; }
    // The discovery table's device-number cell of slot i.
    QString DeviceNumberCell(int i) const;

    static QString NotReadyText();

Q_SIGNALS:
    void viewChanged();
    // A poll round ended (after the bars were updated).
    void roundFinished();
    // A procedure returned to idle (done, halted or refused by the operator).
    void procedureFinished();
    // The settling time of the current channel (or the zero) began.
    void settlingStarted(int channel);
    void writeSent(int slot, int channel);
    void writeAnswered(int slot, int channel, bool ok);
    void writeUnanswered(int slot, int channel);
    // A procedure ended and its per-detector records went to the history
    // (one per detector that took part); certificates are written from these.
    void procedureRecorded(const QVector<kvt::history::CalibrationRecord> &records);

private:
    void TimerUpdateTimer();
    void TimerConcTimer();
    void TimerAccumTimer();
    void openingStep();
    void pollStep();
    void writeStep();
    void zeroWriteStep();
    void spanWriteStep();
    void writePhaseComplete();
    void roundComplete();
    void OpenDevice(int index);
    void ConcDevice(int index);
    void DeviceReady(int index);
    void setupPanel(const TAllInfo &record);
    void GoIdle();
    void GoBusy();
    void updateProgressRange();
    void halt();
    bool prompt(int channelNumber);
    // Hands the finished (or abandoned) procedure to the history, once.
    void recordProcedure();
    bool startAllowed();
    void markParticipants();
    void openAutomatically();
    QStringList deviceNumberCells() const;
    QString titlePrefix(int i) const;
    bool writable(const Slot &slot) const;
    bool sendWrite(int slot, int channel, const CalibrationWrite &write);
    void finishPendingWrite(bool answered, bool ok);
    // True when the slot could not be corrected and the status bar now says why.
    bool markUnsent(int slot, int channel, const CalibrationWrite &write);
    void stopGet();
    void changed();
    int firstChecked() const;
    bool channelChecked(int c) const;

    CalibrationDevices &m_devices;
    CalibrationClock &m_clock;
    Settings m_settings;
    CalibrationView m_view;
    CalibrationBarChartModel m_bars;
    CalibrationRecordFile m_file;
    std::vector<Slot> m_slots;
    // The slot list changes under the round and poll timers: they stop and
    // start again as they were.
    struct PausedTimers {
        bool update = false;
        bool conc = false;
    };
    PausedTimers PauseTimers();
    void ResumeTimers(PausedTimers paused);

    std::unique_ptr<CalibrationTimer> m_timerUpdate;
    std::unique_ptr<CalibrationTimer> m_timerConc;
    std::unique_ptr<CalibrationTimer> m_timerAccum;

    int m_devActive = -1;
    int m_channelActive = -1;
    int m_channelNums = 5;
    int m_updatePhase = phNone;
    int m_accumMode = amIdle;
    int m_calbCount = 0;
    float m_calbConc = 0.0f;
    std::array<std::uint8_t, 5> m_calbGas{};
    CalibrationTargets m_targets;
    TDbgShort4 m_devConcFail{};
    bool m_initialized = false;
    bool m_calibrating = false;
    bool m_addressed = false;      // pCI set
    bool m_stateUTim = false;
    bool m_stateCTim = false;
    bool m_getRunning = false;
    int m_awaiting = -1;           // slot whose answer the sequence waits for
    int m_pendingWriteSlot = -1;
    int m_pendingWriteChannel = -1;
    std::uint8_t m_pendingWriteCommand = 0; // only its own reply answers the write
    QString m_procedure;           // "zero" or "span" while one runs, until it is recorded
};

} // namespace kvt

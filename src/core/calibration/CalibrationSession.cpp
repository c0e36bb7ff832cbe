/*
 * Runs the calibration window: it polls the detectors in their cradles in timer-driven rounds,
 * carries out the zero and span procedures, sends the computed writes, and feeds the record file
 * and the history. m_timerUpdate takes one step per tick, chosen by m_updatePhase (opening,
 * poll/get/check, write). m_timerConc starts each round and, in span mode, moves on to the next
 * checked channel. m_timerAccum counts settling seconds up to calbTimeSec, then switches to the
 * write phase. Replies come in through OnDeviceData, which stores records and readings per slot
 * and settles the single write tracked by the m_pendingWrite fields. Slots follow their cradles by
 * uid, and a moved slot's record is read again before it may be written.
 */
#include "CalibrationSession.h"

#include "CalibrationChannel.h"
#include "CalibrationHistory.h"
#include "history/HistoryRecorder.h"
#include "model/GasChannel.h"
#include "model/GasTables.h"
#include "session/CradleTable.h"
#include "shell/FilePicker.h"
#include "shell/Notifier.h"
#include "shell/TSoftStatus.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <cstring>

namespace kvt {

namespace {

// Names in headers and status lines always come from GasTableV1.
QString GasNameV1(std::uint8_t code)
{
    // A code absent from GasTableV1 is shown as its number.
    const GasDescriptor *gas = FindGas(GasTableV1, code);
    return gas ? gas->name() : QString::number(code);
}

} // namespace

// All three timers come from the injected clock, and the record file is given the same clock
// below, so event times and timing share one source.
CalibrationSession::CalibrationSession(CalibrationDevices &devices, CalibrationClock &clock, Settings settings,
                                       QObject *parent)
    : QObject(parent), m_devices(devices), m_clock(clock), m_settings(std::move(settings)),
      m_timerUpdate(clock.createTimer()), m_timerConc(clock.createTimer()), m_timerAccum(clock.createTimer())
{
    m_timerUpdate->onTimeout = [this] { TimerUpdateTimer(); };
    m_timerConc->onTimeout = [this] { TimerConcTimer(); };
    m_timerAccum->onTimeout = [this] { TimerAccumTimer(); };
    m_timerUpdate->setInterval(kCreateUpdateMs);
    m_timerConc->setInterval(kRoundIntervalMs);
    // One tick per second; TimerAccumTimer treats each tick as one settling second.
    m_timerAccum->setInterval(1000);
    // The devices object keeps this callback; the destructor clears it so a reply cannot reach a
    // destroyed session.
    m_devices.onReply = [this](int index, const std::uint8_t *packet, std::uint16_t dataSize) {
        OnDeviceData(index, packet, dataSize);
    };
    m_file.setClock([this] { return m_clock.now(); });
}

CalibrationSession::~CalibrationSession()
{
    m_devices.onReply = nullptr;
    m_timerUpdate->stop();
    m_timerConc->stop();
    m_timerAccum->stop();
}

QString CalibrationSession::NotReadyText()
{
    return tr("Error") + QStringLiteral(": ") + tr("Not ready");
}

void CalibrationSession::changed()
{
    Q_EMIT viewChanged();
}

QString CalibrationSession::DeviceNumberCell(int i) const
{
    return CradleTable::DeviceNumText(m_devices.deviceNum(i));
}

QStringList CalibrationSession::deviceNumberCells() const
{
    QStringList cells;
    for (int i = 0; i < DevNum(); ++i)
        cells << DeviceNumberCell(i);
    return cells;
}

QString CalibrationSession::titlePrefix(int i) const
{
    return QStringLiteral("№ ") + DeviceNumberCell(i);
}

// Writable only while the slot takes part, holds a record, and has had that record read since it
// last moved to another index.
bool CalibrationSession::writable(const Slot &slot) const
{
    return slot.inProcedure && slot.hasRecord && slot.recordMatched;
}

// False for -1 and for any index from m_channelNums up, so the channel loops can step past their
// ends.
bool CalibrationSession::channelChecked(int c) const
{
    return c >= 0 && c < m_channelNums && m_view.channels[std::size_t(c)].checked;
}

// -1 when no channel is checked; startAllowed and ActionPollExecute refuse to start then.
int CalibrationSession::firstChecked() const
{
    for (int c = 0; c < m_channelNums; ++c) {
        if (channelChecked(c))
            return c;
    }
    return -1;
}

// ---------------------------------------------------------------- window life

void CalibrationSession::FormCreate()
{
    m_view.caption = CalibrationRecordFile::Caption();
    // At slCalb four channels are served and the fifth is hidden and unchecked below; every other
    // level serves five.
    m_channelNums = m_settings.level == slCalb ? 4 : 5;
    m_view.toolbarVisible = m_settings.level == slRoot;
    // QT_TRANSLATE_NOOP only marks the texts for extraction, and tr() translates them in the loop.
    // The context must therefore match the one tr() uses for this class.
    static const char *const kCaptions[] = {QT_TRANSLATE_NOOP("kvt::CalibrationSession", "№ 1: CO"),
                                            QT_TRANSLATE_NOOP("kvt::CalibrationSession", "№ 2: O2"),
                                            QT_TRANSLATE_NOOP("kvt::CalibrationSession", "№ 3: CO2"),
                                            QT_TRANSLATE_NOOP("kvt::CalibrationSession", "№ 4: CH4"),
                                            QT_TRANSLATE_NOOP("kvt::CalibrationSession", "№ 5: H2S")};
    for (int c = 0; c < CalibrationChannel::kCount; ++c)
        m_view.channels[std::size_t(c)].caption = tr(kCaptions[c]);
    if (m_settings.level == slCalb) {
        m_view.channels[4].visible = false;
        m_view.channels[4].checked = false;
    }
    m_calibrating = false;
    m_addressed = false;
    m_initialized = false;
    m_view.airChecked = true;
    GoIdle();
    m_view.closeEnabled = false;
    // The update timer is not running yet, so Refresh builds the slots and bars without starting
    // any timer.
    Refresh(m_devices.count());
    m_devActive = -1;
    m_channelActive = -1;
    // The no-answer sample is put into every new slot and into each polled slot before its
    // request. A detector that stays silent therefore shows as unanswered rather than with stale
    // readings.
    m_devConcFail = CalibrationChannel::NoAnswerSample();
    // The opening phase sends cmdGetAll to one established detector per tick. At slCalb the timer
    // is not started, and records arrive from the discovery table's own requests instead.
    m_updatePhase = phOpening;
    m_timerUpdate->setInterval(kCreateUpdateMs);
    if (m_settings.level != slCalb)
        m_timerUpdate->start();
    changed();
}

CalibrationSession::PausedTimers CalibrationSession::PauseTimers()
{
    // Only these two timers are paused, so a settling count in progress keeps running through a
    // table change.
    const PausedTimers paused{m_timerUpdate->isActive(), m_timerConc->isActive()};
    m_timerUpdate->stop();
    m_timerConc->stop();
    return paused;
}

void CalibrationSession::ResumeTimers(PausedTimers paused)
{
    if (paused.update)
        m_timerUpdate->start();
    if (paused.conc)
        m_timerConc->start();
}

void CalibrationSession::Refresh(int nums)
{
    const PausedTimers paused = PauseTimers();
    // Slots follow their cradles: a re-sorted table brings the same cradles
    // in another order, and a moved slot's record is read again before any
    // correction is computed from it.
    std::vector<Slot> old = std::move(m_slots);
    m_slots.clear();
    for (int i = 0; i < nums; ++i) {
        const QString uid = m_devices.uid(i);
        // An empty uid never matches, so cradles without a uid always get a fresh slot.
        auto it = std::find_if(old.begin(), old.end(), [&](const Slot &s) { return s.uid == uid && !uid.isEmpty(); });
        Slot slot;
        if (it != old.end()) {
            const bool moved = int(it - old.begin()) != i;
            slot = std::move(*it);
            // The taken entry's uid is cleared, so a duplicate uid later in the table cannot take
            // the same old slot twice.
            it->uid.clear();
            // A moved slot keeps its record but loses the match; pollStep then sends cmdGetAll for
            // it instead of asking for readings.
            if (moved && slot.hasRecord)
                slot.recordMatched = false;
        } else {
            slot.uid = uid;
            slot.DevConc = m_devConcFail;
        }
        m_slots.push_back(std::move(slot));
    }
    m_bars.clear();
    for (int i = 0; i < nums; ++i) {
        m_bars.createBar(DeviceNumberCell(i));
        if (m_slots[std::size_t(i)].hasRecord && m_slots[std::size_t(i)].recordMatched)
            m_bars.setDeviceReady(i, m_devices.deviceNum(i));
    }
    // The next poll step starts again from the first slot.
    m_devActive = -1;
    // With no slots left the timers stay stopped.
    if (nums > 0)
        ResumeTimers(paused);
    changed();
}

void CalibrationSession::DevAdd(int num)
{
    const PausedTimers paused = PauseTimers();
    // Clamped to [0, DevNum()], so an index past the end appends.
    num = std::clamp(num, 0, DevNum());
    Slot slot;
    slot.uid = m_devices.uid(num);
    slot.DevConc = m_devConcFail;
    m_slots.insert(m_slots.begin() + num, std::move(slot));
    // After the insert, an index equal to DevNum() - 1 means the slot was appended and one new bar
    // is enough. An insert in the middle shifts bar indexes, so all bars are rebuilt.
    if (num == DevNum() - 1) {
        m_bars.createBar(DeviceNumberCell(num));
    } else {
        m_bars.clear();
        for (int i = 0; i < DevNum(); ++i)
            m_bars.createBar(DeviceNumberCell(i));
    }
    OpenDevice(num);
    m_devActive = -1;
    // An awaited index at or after the insertion now names a shifted slot, so the wait is dropped.
    if (m_awaiting >= num)
        m_awaiting = -1;
    ResumeTimers(paused);
    changed();
}

void CalibrationSession::DevRemove(int num)
{
    if (num < 0 || num >= DevNum())
        return;
    const PausedTimers paused = PauseTimers();
    m_bars.removeBar(num);
    m_slots.erase(m_slots.begin() + num);
    // A pending write on the removed slot is forgotten without an outcome. A pending write on a
    // later slot follows it down by one index.
    if (m_pendingWriteSlot == num) {
        m_pendingWriteSlot = -1;
        m_pendingWriteChannel = -1;
    } else if (m_pendingWriteSlot > num) {
        --m_pendingWriteSlot;
    }
    m_awaiting = -1;
    m_devActive = -1;
    if (DevNum() > 0)
        ResumeTimers(paused);
    changed();
}

void CalibrationSession::FormActivate()
{
    // The timer states saved by FormDeactivate are restored only once some detector has been
    // addressed.
    if (m_addressed) {
        if (m_stateUTim)
            m_timerUpdate->start();
        if (m_stateCTim)
            m_timerConc->start();
    }
}

void CalibrationSession::FormDeactivate()
{
    // During a procedure the timers keep running when the window loses focus; otherwise their
    // states are saved and they stop.
    if (m_calibrating)
        return;
    m_stateUTim = m_timerUpdate->isActive();
    m_stateCTim = m_timerConc->isActive();
    m_timerUpdate->stop();
    m_timerConc->stop();
}

void CalibrationSession::FormClose()
{
    m_timerUpdate->stop();
    m_timerConc->stop();
    m_timerAccum->stop();
    // Closed in the middle of a procedure: what was written stays written.
    recordProcedure();
    if (m_file.isOpen())
        ActionCloseFileExecute();
    m_slots.clear();
    m_bars.clear();
    m_devices.releaseAll();
    changed();
}

// ---------------------------------------------------------------- panel

void CalibrationSession::setChannelChecked(int c, bool checked)
{
    if (!CalibrationChannel::IsValidIndex(c))
        return;
    m_view.channels[std::size_t(c)].checked = checked;
    changed();
}

void CalibrationSession::setConcentration(int c, double value)
{
    if (!CalibrationChannel::IsValidIndex(c))
        return;
    CalibrationChannelView &channel = m_view.channels[std::size_t(c)];
    // Clamped to [0, the channel's maximum] as set by setupPanel.
    channel.concentration = std::clamp(value, 0.0, channel.maximum);
    changed();
}

void CalibrationSession::setUnitIndex(int c, int index)
{
    if (!CalibrationChannel::IsValidIndex(c))
        return;
    CalibrationChannelView &channel = m_view.channels[std::size_t(c)];
    // An index outside the unit list is ignored, but the view is still told of a change.
    if (index >= 0 && index < channel.units.size())
        channel.unitIndex = index;
    changed();
}

void CalibrationSession::setupPanel(const TAllInfo &record)
{
    // Set up once, from the first established detector that answers (see DeviceReady).
    const int served = m_view.channels[4].visible ? 5 : 4;
    for (int c = 0; c < served; ++c) {
        CalibrationChannelView &channel = m_view.channels[std::size_t(c)];
        const std::uint8_t code = CalibrationChannel::GasCode(record, c);
        // The gas code is kept even when the gas is unknown, in which case the rest of the
        // channel's settings stay unchanged.
        m_calbGas[std::size_t(c)] = code;
        const GasDescriptor *gas = CalibrationChannel::Gas(record, c);
        if (!gas)
            continue;
        channel.caption = QStringLiteral("№%1: ").arg(c + 1) + gas->name();
        channel.checked = CalibrationChannel::Enabled(record, c);
        channel.decimals = gas->Digits;
        channel.maximum = gas->MaxValue;
        channel.step = gas->MinValue;
        // Channel 1 measuring CO without the RangeCOHigh flag is capped at 500.
        if (c == 0 && code == kGasCodeCO && !(record.GasSettings.Flags & GasFlag::RangeCOHigh))
            channel.maximum = 500;
        channel.units = QStringList{gas->unit1Name()};
        // A second unit entry exists only when its name differs from the first.
        if (gas->unit2Name() != gas->unit1Name())
            channel.units << gas->unit2Name();
        channel.unitIndex = 0;
        // In the second unit, channel index 2 or 3 in LEL runs from 0 to 100 in steps of 0.1. Any
        // other channel scales its maximum by UnitFactor; MaxValue 5 with UnitFactor 2 gives 10.
        if (CalibrationChannel::SecondUnit(record, c)) {
            if ((c == 2 || c == 3) && gas->Unit2 == guLEL) {
                channel.maximum = 100;
                channel.step = 0.1;
            } else {
                channel.maximum *= double(gas->UnitFactor);
            }
        }
        // An unset concentration starts at half the maximum, and any value is then cut to the
        // maximum.
        if (channel.concentration == 0.0)
            channel.concentration = channel.maximum / 2;
        channel.concentration = std::min(channel.concentration, channel.maximum);
    }
}

// ---------------------------------------------------------------- idle and busy

void CalibrationSession::updateProgressRange()
{
    m_calbCount = 0;
    // Settling seconds plus a per-detector allowance: 3 steps each for a span, 6 otherwise. With
    // 60 s and 4 detectors, a zero gives 60 + 4 × 6 = 84. m_calbCount restarts here, so
    // TimerAccumTimer counts each settling from one.
    m_view.progressMaximum = m_settings.calbTimeSec + DevNum() * (m_accumMode == amSpan ? 3 : 6);
    m_view.progressPosition = 0;
}

void CalibrationSession::GoIdle()
{
    // Below root level the record file closes whenever the window goes idle.
    if (m_settings.level != slRoot && m_file.isOpen())
        ActionCloseFileExecute();
    m_view.panelEnabled = true;
    m_view.zeroEnabled = true;
    m_view.calbEnabled = true;
    m_calibrating = false;
    updateProgressRange();
    changed();
}

void CalibrationSession::GoBusy()
{
    m_view.panelEnabled = false;
    m_view.zeroEnabled = false;
    m_view.calbEnabled = false;
    m_calibrating = true;
    updateProgressRange();
    changed();
}

void CalibrationSession::halt()
{
    // The operator refused a gas prompt: nothing further runs, and the
    // window is handed back rather than left locked.
    m_timerConc->stop();
    m_timerAccum->stop();
    m_timerUpdate->stop();
    m_accumMode = amIdle;
    m_updatePhase = phPoll;
    m_channelActive = -1;
    GoIdle();
    m_view.status.clear();
    changed();
    // Recorded after the window is idle again, with whatever results the refused procedure had
    // gathered.
    recordProcedure();
    Q_EMIT procedureFinished();
}

void CalibrationSession::recordProcedure()
{
    if (m_procedure.isEmpty())
        return;
    // The procedure name is taken and cleared first, so a later call (from FormClose, for
    // instance) records nothing twice.
    const QString procedure = std::exchange(m_procedure, QString());
    const QVector<history::CalibrationRecord> records =
        CalibrationHistory::Records(*this, procedure, m_clock.now());
    if (records.isEmpty())
        return;
    // One history event per detector record. Its status is "Error" when any channel result is
    // "Error", and its summary joins "gas: result" pairs after "Zero" or "Span".
    for (const history::CalibrationRecord &record : records) {
        history::HistoryEvent event;
        event.kind = history::EventKind::Calibration;
        event.time = record.time;
        event.station = record.station;
        event.operatorName = record.operatorName;
        event.detector = record.detector;
        event.calibration = record;
        bool anyError = false;
        QStringList results;
        for (const history::CalibrationChannelRecord &channel : record.channels) {
            anyError = anyError || channel.result == QLatin1String("Error");
            results << channel.gas + QStringLiteral(": ") + channel.result;
        }
        event.status = anyError ? QStringLiteral("Error") : QStringLiteral("Ok");
        event.summary = (procedure == QLatin1String("zero") ? tr("Zero") : tr("Span")) + QStringLiteral(": ")
                        + results.join(QStringLiteral(", "));
        history::recordEvent(std::move(event));
    }
    Q_EMIT procedureRecorded(records);
}

bool CalibrationSession::prompt(int channelNumber)
{
    const QString text = tr("Turn on the gas supply of channel №") + QString::number(channelNumber)
                         + QLatin1Char(' ') + tr("and press Ok.");
    // True only when the confirmation returns Ok; the zero procedure passes 0 as the channel
    // number.
    return Notifier::current().show(Notifier::Kind::Confirmation, text, Notifier::Ok) == Notifier::Ok;
}

// ---------------------------------------------------------------- requests

void CalibrationSession::OpenDevice(int index)
{
    // m_addressed lets FormActivate restore the timers later. At slCalb the device is taken rather
    // than asked for its record.
    m_addressed = true;
    if (m_settings.level == slCalb) {
        m_devices.take(index);
        return;
    }
    m_devices.send(index, cmdGetAll, {});
}

void CalibrationSession::ConcDevice(int index)
{
    m_addressed = true;
    // A send that fails stops the round timer; the update timer still goes on to the next
    // detector.
    if (!m_devices.send(index, cmdGetSensors, {}))
        m_timerConc->stop();
}

// ---------------------------------------------------------------- replies

void CalibrationSession::OnDeviceData(int linkId, const std::uint8_t *packet, std::uint16_t dataSize)
{
    // Every reply is read by its first byte, the command code, so an empty packet is dropped.
    if (!packet || dataSize == 0)
        return;
    // Captured before the stop, so the timer restarts below only if it was running or the reply
    // was awaited.
    const bool wasActive = m_timerUpdate->isActive();
    // A reply of another command from a detector being written (a late one,
    // or live values) says nothing about the write: the write ends
    // unanswered when its time is up.
    const bool foreign = m_pendingWriteSlot >= 0 && m_pendingWriteSlot == linkId && packet[0] != cmdGetAll
                         && packet[0] != cmdGetSensors && packet[0] != m_pendingWriteCommand;
    // A reply from the detector being waited on, unless it is foreign to a pending write.
    const bool expected = m_awaiting >= 0 && m_awaiting == linkId && !foreign;
    m_timerUpdate->stop();
    const bool validSlot = linkId >= 0 && linkId < DevNum();
    const std::uint8_t code = packet[0];

    if (code == cmdGetAll) {
        if (validSlot) {
            Slot &slot = m_slots[std::size_t(linkId)];
            if (dataSize >= kMinRecordSize) {
                // A shorter record than the full one fills what it carries; the rest stays zero.
                TAllInfo record{};
                // At most one record's worth of bytes after the command byte is copied.
                std::memcpy(&record, packet + 1, std::min<std::size_t>(dataSize - 1u, sizeof record));
                // A different CPUid in a cradle that already held a record means another detector.
                // It is kept out of the current procedure and its results are cleared.
                if (slot.hasRecord && std::memcmp(slot.EE.CPUid, record.CPUid, sizeof record.CPUid) != 0) {
                    // Another detector in the same cradle: it joins the next procedure.
                    slot.inProcedure = false;
                    slot.results = {};
                }
                slot.EE = record;
                slot.hasRecord = true;
                slot.recordMatched = true;
                // The first established detector to deliver a record also sets up the panel.
                DeviceReady(linkId);
            } else {
                // A record shorter than kMinRecordSize leaves the slot's earlier record as it was.
                m_bars.setTitle(linkId, titlePrefix(linkId) + QStringLiteral(": ") + tr("Not ready"));
            }
        }
        if (expected)
            m_awaiting = -1;
        // At slCalb the records come from the discovery table's own requests
        // and never drive the sequence; elsewhere the answer moves it on.
        if (wasActive || (expected && m_settings.level != slCalb))
            m_timerUpdate->start();
        changed();
        return;
    }

    if (code == cmdGetSensors) {
        // Readings are taken only at exactly kSensorsDataSize; any other size marks a read error.
        if (dataSize == kSensorsDataSize) {
            // Only the detector being polled: a late answer must not land in another slot.
            if (m_devActive >= 0 && m_devActive < DevNum() && linkId == m_devActive)
                std::memcpy(&m_slots[std::size_t(m_devActive)].DevConc, packet + 1, sizeof(TDbgShort4));
        } else if (validSlot) {
            m_bars.setTitle(linkId, titlePrefix(linkId) + QStringLiteral(": ") + tr("Read error"));
        }
    } else if (validSlot) {
        // Any other command is treated as a write answer: success when the byte after the code is
        // zero.
        const bool ok = dataSize >= 2 && packet[1] == 0;
        // The pending write's own answer settles its outcome; otherwise the bar just shows Ok or
        // Error.
        if (m_pendingWriteSlot == linkId && !foreign)
            finishPendingWrite(true, ok);
        else if (!foreign)
            m_bars.setTitle(linkId, titlePrefix(linkId) + QStringLiteral(": ") + (ok ? tr("Ok") : tr("Error")));
    }
    if (expected) {
        m_awaiting = -1;
        // After an awaited answer the next step follows at kReplyIntervalMs.
        m_timerUpdate->setInterval(kReplyIntervalMs);
        m_timerUpdate->start();
    } else if (wasActive) {
        m_timerUpdate->start();
    }
    changed();
}

void CalibrationSession::finishPendingWrite(bool answered, bool ok)
{
    const int s = m_pendingWriteSlot;
    const int c = m_pendingWriteChannel;
    // Cleared before anything else, so a later reply or a second call finds no write pending.
    m_pendingWriteSlot = -1;
    m_pendingWriteChannel = -1;
    if (s < 0 || s >= DevNum() || c < 0)
        return;
    Slot &slot = m_slots[std::size_t(s)];
    ChannelResult &result = slot.results[std::size_t(c)];
    // An unanswered write keeps the bar's title and only marks the channel NoAnswer.
    if (!answered) {
        result.outcome = Outcome::NoAnswer;
        Q_EMIT writeUnanswered(s, c);
        return;
    }
    result.outcome = ok ? Outcome::Ok : Outcome::Error;
    // A bar keeps "Error" when an earlier channel of the same detector was refused.
    bool anyError = !ok;
    for (const ChannelResult &r : slot.results)
        anyError = anyError || r.outcome == Outcome::Error;
    m_bars.setTitle(s, titlePrefix(s) + QStringLiteral(": ") + (anyError ? tr("Error") : tr("Ok")));
    Q_EMIT writeAnswered(s, c, ok);
}

void CalibrationSession::DeviceReady(int index)
{
    m_bars.setDeviceReady(index, m_devices.deviceNum(index));
    // The panel is filled once, from the first established detector whose record arrives.
    if (m_devices.established(index) && !m_initialized) {
        m_initialized = true;
        setupPanel(m_slots[std::size_t(index)].EE);
    }
}

// ---------------------------------------------------------------- TimerUpdate

void CalibrationSession::TimerUpdateTimer()
{
    switch (m_updatePhase) {
    case phOpening:
        openingStep();
        break;
    case phPoll:
    case phGet:
    case phCheck:
        pollStep();
        break;
    case phWrite:
        writeStep();
        break;
    // phStart and any other phase stop the timer; TimerConcTimer later moves phStart on to phPoll.
    default:
        m_timerUpdate->stop();
        break;
    }
}

void CalibrationSession::openingStep()
{
    m_timerUpdate->stop();
    m_timerUpdate->setInterval(kOpeningIntervalMs);
    m_awaiting = -1;
    // One detector per tick. Past the last one the timer is left stopped, which ends the opening
    // phase.
    ++m_devActive;
    if (m_devActive < DevNum()) {
        if (m_devices.established(m_devActive)) {
            m_awaiting = m_devActive;
            OpenDevice(m_devActive);
        }
        // A silent detector holds the round up for one step only.
        m_timerUpdate->start();
    }
}

void CalibrationSession::pollStep()
{
    m_timerUpdate->stop();
    m_timerUpdate->setInterval(kPollIntervalMs);
    m_awaiting = -1;
    ++m_devActive;
    if (m_devActive < DevNum()) {
        if (m_devices.established(m_devActive)) {
            Slot &slot = m_slots[std::size_t(m_devActive)];
            // The no-answer sample is set before the request, so only an answer from this detector
            // replaces it.
            slot.DevConc = m_devConcFail;
            m_awaiting = m_devActive;
            // A slot unmatched after a move gets cmdGetAll and no readings this round.
            if (slot.hasRecord && !slot.recordMatched) {
                m_addressed = true;
                m_devices.send(m_devActive, cmdGetAll, {});
            } else {
                ConcDevice(m_devActive);
            }
        }
        m_timerUpdate->start();
        return;
    }
    // Past the last detector the round is closed.
    roundComplete();
}

void CalibrationSession::roundComplete()
{
    if (m_file.isOpen())
        m_file.beginRow();
    // A zero shows every channel in its rounds except during Get. Any other run shows only
    // m_channelActive, and none at all when that is -1, since the channel loop needs c >= 0.
    const bool allChannels = m_accumMode == amZero && m_updatePhase != phGet;
    for (int i = 0; i < DevNum(); ++i) {
        if (!m_devices.established(i))
            continue;
        Slot &slot = m_slots[std::size_t(i)];
        const int first = allChannels ? 0 : m_channelActive;
        const int last = allChannels ? m_channelNums - 1 : m_channelActive;
        for (int c = first; c <= last && c >= 0; ++c) {
            ShowChannelInput input;
            input.Record = &slot.EE;
            input.Sample = &slot.DevConc;
            input.ChannelIndex = c;
            input.CalbGas = m_calbGas[std::size_t(c)];
            input.CalbConc = m_calbConc;
            input.DeviceNumberCell = DeviceNumberCell(i);
            input.FinalSpanCheck = m_updatePhase == phCheck && m_accumMode == amSpan;
            const ShowChannelResult shown = m_bars.showChannel(i, input);
            if (shown.Done && m_file.isOpen())
                m_file.writeValue(shown.ValueField);
            ChannelResult &result = slot.results[std::size_t(c)];
            // While calibrating, poll rounds overwrite `before`, so the last round before the
            // write is the one kept. The check round fills `after`.
            if (m_calibrating && slot.inProcedure) {
                const std::uint16_t raw = CalibrationChannel::ShownReading(slot.EE, slot.DevConc, c);
                if (m_updatePhase == phCheck)
                    result.after = raw;
                else if (m_updatePhase == phPoll)
                    result.before = raw;
            }
        }
    }
    if (m_file.isOpen())
        m_file.endRow();
    m_devActive = -1;
    Q_EMIT roundFinished();

    // The check round ends the run. A zero goes idle and is recorded; a span switches to
    // amSpanNext, and the next round timer moves it to the next checked channel.
    if (m_updatePhase == phCheck) {
        m_view.progressPosition = m_view.progressMaximum;
        m_timerAccum->stop();
        m_view.status = tr("Done");
        if (m_accumMode != amSpan) {
            GoIdle();
            // The finished run leaves the bar full.
            m_view.progressPosition = m_view.progressMaximum;
            changed();
            recordProcedure();
            Q_EMIT procedureFinished();
            return;
        }
        m_accumMode = amSpanNext;
        m_timerConc->setInterval(kFirstRoundMs);
    }
    changed();
    // Every round except the final one of a zero schedules the next.
    m_timerConc->start();
}

// ---------------------------------------------------------------- round timer

void CalibrationSession::TimerConcTimer()
{
    m_timerConc->stop();
    // A kFirstRoundMs interval serves one tick only; later rounds go back to kRoundIntervalMs.
    m_timerConc->setInterval(kRoundIntervalMs);
    m_timerUpdate->setInterval(kRoundUpdateMs);
    if (m_accumMode == amSpanNext) {
        m_accumMode = amSpan;
        ++m_channelActive;
        int found = -1;
        // The search starts after the last channel spanned; m_channelActive at -1 starts it at 0.
        for (int k = std::max(0, m_channelActive); k < m_channelNums; ++k) {
            if (channelChecked(k)) {
                found = k;
                break;
            }
        }
        // No checked channel left: the span procedure is finished and recorded.
        if (found < 0) {
            GoIdle();
            m_accumMode = amIdle;
            m_timerAccum->stop();
            m_channelActive = -1;
            changed();
            recordProcedure();
            Q_EMIT procedureFinished();
            return;
        }
        m_calbConc = float(m_view.channels[std::size_t(found)].concentration);
        m_timerAccum->stop();
        m_channelActive = found;
        // A refused prompt halts everything, leaving the channels already spanned as written.
        if (!prompt(found + 1)) {
            halt();
            return;
        }
        std::vector<TAllInfo> records;
        for (int i = 0; i < DevNum(); ++i) {
            m_bars.setSpanLayoutForChannel(i, m_calbConc);
            records.push_back(m_slots[std::size_t(i)].EE);
        }
        // GoBusy restarts the settling count and the progress bar for this channel.
        GoBusy();
        const QString gasName = GasNameV1(m_calbGas[std::size_t(found)]);
        m_view.status = CalibrationRecordFile::SpanChannelEvent(found, gasName, m_calbConc);
        // The gas header line follows only when the event line was written.
        if (m_file.writeEvent(m_view.status))
            m_file.writeLine(CalibrationRecordFile::SpanGasHeader(records, found));
        m_timerAccum->start();
        changed();
        Q_EMIT settlingStarted(found);
    }
    m_devActive = -1;
    // phGet survives, so Get polling keeps running. Any other phase, phStart and phCheck included,
    // goes back to phPoll.
    if (m_updatePhase != phGet)
        m_updatePhase = phPoll;
    m_timerUpdate->start();
}

// ---------------------------------------------------------------- settling count

void CalibrationSession::TimerAccumTimer()
{
    ++m_calbCount;
    if (m_accumMode == amZero || m_accumMode == amSpan)
        m_view.progressPosition = std::min(m_calbCount, m_view.progressMaximum);
    // Equality, so the switch to writing happens once per settling. The accum timer keeps ticking
    // until the check round stops it, and calbTimeSec below 1 counts as 1.
    if (m_calbCount == std::max(1, m_settings.calbTimeSec)) {
        m_timerUpdate->stop();
        m_timerConc->stop();
        m_awaiting = -1;
        m_file.writeEvent(m_accumMode == amZero ? tr("Set Zero") : tr("Calibrate"));
        m_devActive = -1;
        // A zero walks all channels from the start; a span keeps writing its active channel.
        m_channelActive = m_accumMode == amZero ? -1 : m_channelActive;
        // The written flags restart, so every checked channel of every slot can be written once in
        // this phase.
        for (Slot &slot : m_slots)
            slot.written = {};
        m_updatePhase = phWrite;
        m_timerUpdate->start();
    }
    changed();
}

// ---------------------------------------------------------------- write phase

bool CalibrationSession::sendWrite(int slot, int channel, const CalibrationWrite &write)
{
    m_view.status = write.StatusText;
    m_pendingWriteSlot = slot;
    m_pendingWriteChannel = channel;
    m_pendingWriteCommand = write.Command;
    // The coefficients are stored before the answer comes, and the outcome stays Pending until
    // finishPendingWrite.
    m_slots[std::size_t(slot)].results[std::size_t(channel)].outcome = Outcome::Pending;
    m_slots[std::size_t(slot)].coefficients[std::size_t(channel)] = CalibrationHistory::WrittenCoefficients(write);
    m_awaiting = slot;
    m_addressed = true;
    if (!m_devices.send(slot, write.Command, write.Payload)) {
        // Nothing went out: the one-second wait ends it as unanswered.
        m_awaiting = -1;
    }
    Q_EMIT writeSent(slot, channel);
    changed();
    // Always true: a send failure is settled later as unanswered.
    return true;
}

bool CalibrationSession::markUnsent(int slot, int channel, const CalibrationWrite &write)
{
    ChannelResult &result = m_slots[std::size_t(slot)].results[std::size_t(channel)];
    // NotSent counts as Skipped and returns false, so the caller tries the next channel in the
    // same step. Failed returns true and holds the step.
    if (write.State != CalibrationWriteState::Failed) {
        result.outcome = Outcome::Skipped;
        return false;
    }
    // Coefficients that would divide by zero: the detector is left as it is.
    result.outcome = Outcome::Error;
    m_bars.setTitle(slot, titlePrefix(slot) + QStringLiteral(": ") + tr("Error"));
    m_view.status = write.Reason;
    changed();
    return true;
}

void CalibrationSession::writeStep()
{
    m_timerUpdate->stop();
    m_timerUpdate->setInterval(kWriteIntervalMs);
    m_awaiting = -1;
    // A write still pending when the next write step comes was not answered in time.
    if (m_pendingWriteSlot >= 0)
        finishPendingWrite(false, false);
    if (m_accumMode == amZero)
        zeroWriteStep();
    else if (m_accumMode == amSpan)
        spanWriteStep();
}

void CalibrationSession::zeroWriteStep()
{
    for (;;) {
        // The detector advances unless a channel of the current one was just handled and later
        // channels remain. At the start (-1, -1), and after m_channelActive is set to
        // m_channelNums to skip a detector, it moves to the next.
        if (!(m_devActive >= 0 && m_channelActive >= 0 && m_channelActive < m_channelNums - 1)) {
            ++m_devActive;
            m_channelActive = -1;
        }
        if (m_devActive >= DevNum()) {
            writePhaseComplete();
            return;
        }
        Slot &slot = m_slots[std::size_t(m_devActive)];
        if (!m_devices.established(m_devActive)) {
            // A detector that is not established is skipped whole.
            m_channelActive = m_channelNums;
            continue;
        }
        if (m_channelActive < 0) {
            // Taking part without a writable record marks every checked channel NotReady, and
            // nothing is sent.
            if (slot.inProcedure && !writable(slot)) {
                // No record to compute from (or not matched after a re-sort).
                m_bars.setTitle(m_devActive, titlePrefix(m_devActive) + QStringLiteral(": ") + tr("Not ready"));
                for (int c = 0; c < m_channelNums; ++c) {
                    if (channelChecked(c))
                        slot.results[std::size_t(c)].outcome = Outcome::NotReady;
                }
                m_channelActive = m_channelNums;
                continue;
            }
            if (!slot.inProcedure) {
                m_channelActive = m_channelNums;
                continue;
            }
            if (std::none_of(slot.written.begin(), slot.written.end(), [](bool w) { return w; }))
                m_bars.setTitle(m_devActive, titlePrefix(m_devActive) + QStringLiteral(": "));
        }
        // At most one write per tick: the loop returns after a send or a Failed write and moves on
        // past skipped ones.
        while (m_channelActive < m_channelNums) {
            ++m_channelActive;
            const int c = m_channelActive;
            // Unchecked channels, and channels already written in this phase, are passed over.
            if (c >= m_channelNums || !channelChecked(c) || slot.written[std::size_t(c)])
                continue;
            m_calbConc = float(m_view.channels[std::size_t(c)].concentration);
            // Zero corrects slot.EE in place and may update the shared sensor-text targets.
            const CalibrationWrite write = CalibrationMath::Zero(slot.EE, slot.DevConc, c, m_settings.level, m_targets);
            if (write.sent()) {
                slot.written[std::size_t(c)] = true;
                sendWrite(m_devActive, c, write);
                m_timerUpdate->start();
                return;
            }
            if (markUnsent(m_devActive, c, write)) {
                // The reason stays in the status bar for one write step.
                m_timerUpdate->start();
                return;
            }
        }
    }
}

void CalibrationSession::spanWriteStep()
{
    // The span phase writes one channel, the active one, on one detector per tick.
    const int c = m_channelActive;
    while (m_devActive < DevNum()) {
        ++m_devActive;
        if (m_devActive >= DevNum())
            break;
        if (!m_devices.established(m_devActive))
            continue;
        Slot &slot = m_slots[std::size_t(m_devActive)];
        if (!slot.inProcedure || c < 0 || slot.written[std::size_t(c)])
            continue;
        // A detector that cannot be written is marked NotReady, and the same step goes on to the
        // next detector.
        if (!writable(slot)) {
            m_bars.setTitle(m_devActive, titlePrefix(m_devActive) + QStringLiteral(": ") + tr("Not ready"));
            slot.results[std::size_t(c)].outcome = Outcome::NotReady;
            continue;
        }
        m_bars.setTitle(m_devActive, titlePrefix(m_devActive) + QStringLiteral(": "));
        if (!channelChecked(c))
            continue;
        const CalibrationChannelView &channel = m_view.channels[std::size_t(c)];
        m_calbConc = float(channel.concentration);
        SpanRequest request;
        request.Concentration = m_calbConc;
        request.UnitIndex = channel.unitIndex;
        request.CalbGas = m_calbGas[std::size_t(c)];
        if (const GasDescriptor *gas = CalibrationChannel::Gas(slot.EE, c))
            request.SelectedUnit = channel.unitIndex > 0 ? gas->Unit2 : gas->Unit1;
        const CalibrationWrite write =
            CalibrationMath::Span(slot.EE, slot.DevConc, c, m_settings.level, request, m_targets);
        if (write.sent()) {
            slot.written[std::size_t(c)] = true;
            sendWrite(m_devActive, c, write);
            m_timerUpdate->start();
            return;
        }
        if (markUnsent(m_devActive, c, write)) {
            // The reason stays in the status bar for one write step.
            m_timerUpdate->start();
            return;
        }
    }
    writePhaseComplete();
}

void CalibrationSession::writePhaseComplete()
{
    m_view.status = tr("Update data");
    m_devActive = -1;
    if (m_accumMode == amZero)
        m_channelActive = firstChecked();
    m_updatePhase = phCheck;
    // The check round that reads the corrected values starts after kCheckDelayMs.
    m_timerUpdate->setInterval(kCheckDelayMs);
    m_timerUpdate->start();
    changed();
}

// ---------------------------------------------------------------- procedures

bool CalibrationSession::startAllowed()
{
    // m_channelActive and m_calbConc are set even when the start is refused.
    m_channelActive = firstChecked();
    if (m_channelActive >= 0)
        m_calbConc = float(m_view.channels[std::size_t(m_channelActive)].concentration);
    // No panel yet, no channel, or every cradle gone since the panel was set up.
    if (!m_initialized || m_channelActive < 0 || DevNum() == 0 || m_calibrating) {
        // No error notice while a procedure is already running.
        if (!m_calibrating)
            Notifier::current().error(NotReadyText());
        return false;
    }
    return true;
}

void CalibrationSession::markParticipants()
{
    // Every slot joins, including those without a record; the write phase reports those as Not
    // ready.
    for (Slot &slot : m_slots) {
        slot.inProcedure = true;
        slot.written = {};
        slot.results = {};
        slot.coefficients = {};
    }
}

void CalibrationSession::openAutomatically()
{
    // Below root level the record opens on its own at each start when recordAutomatically is set;
    // root opens it by hand.
    if (m_settings.level != slRoot && m_settings.recordAutomatically)
        ActionWriteFileExecute();
}

void CalibrationSession::stopGet()
{
    if (!m_getRunning)
        return;
    m_getRunning = false;
    m_timerUpdate->stop();
    m_timerConc->stop();
    m_devActive = -1;
    m_updatePhase = phPoll;
}

bool CalibrationSession::ActionZeroExecute()
{
    if (!startAllowed())
        return false;
    stopGet();
    m_updatePhase = phStart;
    m_accumMode = amZero;
    openAutomatically();
    std::vector<TAllInfo> walked;
    for (int i = 0; i < DevNum(); ++i) {
        // The walk stops at the first detector that is not established. The zero layouts and the
        // gas header then cover only the detectors before it.
        if (!m_devices.established(i))
            break;
        const Slot &slot = m_slots[std::size_t(i)];
        m_bars.setZeroLayout(i, CalibrationBarChartModel::ZeroLayoutGasNames(slot.EE, m_channelNums));
        walked.push_back(slot.EE);
    }
    changed();
    // The prompt comes after the layouts are shown. Refusing it halts before anything is written
    // or marked.
    if (!prompt(0)) {
        halt();
        return false;
    }
    if (m_file.writeEvent(tr("Start")))
        m_file.writeLine(CalibrationRecordFile::ZeroGasHeader(walked, m_channelNums));
    markParticipants();
    m_procedure = CalibrationHistory::ProcedureName(amZero);
    m_timerUpdate->stop();
    m_awaiting = -1;
    GoBusy();
    m_view.status = tr("Set Zero");
    // The first round follows after kFirstRoundMs, while the settling count starts at once.
    m_timerConc->setInterval(kFirstRoundMs);
    m_timerConc->start();
    m_timerAccum->start();
    changed();
    Q_EMIT settlingStarted(-1);
    return true;
}

bool CalibrationSession::ActionCalbExecute()
{
    if (!startAllowed())
        return false;
    stopGet();
    for (int i = 0; i < DevNum(); ++i)
        m_bars.setSpanLayoutForCalibrate(i, m_calbConc);
    m_channelActive = -1;
    m_updatePhase = phStart;
    // amSpanNext with m_channelActive at -1: the first round tick picks the first checked channel,
    // asks for its gas, and only then goes busy.
    m_accumMode = amSpanNext;
    openAutomatically();
    markParticipants();
    m_procedure = CalibrationHistory::ProcedureName(amSpan);
    m_timerUpdate->stop();
    m_awaiting = -1;
    m_timerConc->setInterval(kFirstRoundMs);
    m_timerConc->start();
    changed();
    return true;
}

void CalibrationSession::ActionPollExecute()
{
    // The same action starts Get polling and stops it.
    if (m_getRunning) {
        stopGet();
        changed();
        return;
    }
    if (m_calibrating)
        return;
    const int c = firstChecked();
    if (c < 0)
        return;
    m_channelActive = c;
    m_calbConc = float(m_view.channels[std::size_t(c)].concentration);
    for (int i = 0; i < DevNum(); ++i)
        m_bars.setSpanValues(i, m_calbConc);
    m_getRunning = true;
    // phGet keeps the rounds polling without ever moving to writing, and shows only the first
    // checked channel.
    m_updatePhase = phGet;
    m_timerUpdate->stop();
    m_awaiting = -1;
    m_timerConc->start();
    changed();
}

// ---------------------------------------------------------------- record file

bool CalibrationSession::ActionWriteFileExecute()
{
    const QString suggested = m_settings.calbDir
        + CalibrationRecordFile::DefaultFileName(m_clock.now(),
                                                 CalibrationRecordFile::RunKindOfAccumMode(m_accumMode));
    QString path;
    // A fixed recordPath, and any level below root, refuse while a file is open. Root instead asks
    // for a name, where cancelling gives an empty path, and ".clb" is added when the name has no
    // suffix.
    if (!m_settings.recordPath.isEmpty()) {
        if (m_file.isOpen())
            return false;
        path = m_settings.recordPath;
    } else if (m_settings.level != slRoot) {
        if (m_file.isOpen())
            return false;
        path = suggested;
    } else {
        path = FilePicker::current().saveFileName(tr("Save"), suggested, CalibrationRecordFile::DialogFilter());
        if (path.isEmpty())
            return false;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".clb");
    }
    if (!m_file.open(path, deviceNumberCells())) {
        // The run goes on without a record.
        if (m_settings.level == slRoot)
            Notifier::current().error(m_file.errorString());
        changed();
        return false;
    }
    m_view.writeEnabled = false;
    m_view.closeEnabled = true;
    m_view.caption = CalibrationRecordFile::Caption(m_file.path());
    changed();
    return true;
}

void CalibrationSession::ActionCloseFileExecute()
{
    m_file.close();
    m_view.caption = CalibrationRecordFile::Caption();
    m_view.writeEnabled = true;
    m_view.closeEnabled = false;
    changed();
}

} // namespace kvt

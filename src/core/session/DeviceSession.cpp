/*
 * Runs one detector session over the link borrowed from a discovery entry. The link's data event
 * calls OnDeviceData, which routes each reply by its first byte: to page handlers, to the
 * boot-info handler while flashing, to the record decoder, or to statusCheck. Sent set-commands
 * are queued for the history until their status reply or the write-answer timeout. Work that must
 * wait, such as showing the record, is coalesced into one single-shot update timer by tag bits.
 * OpenDevice starts a session; Close, also run by the destructor, gives the entry and link back.
 */
#include "DeviceSession.h"

#include "HistoryEvents.h"
#include "model/CommandSet.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace kvt {

DeviceSession::DeviceSession(QObject *parent) : QObject(parent)
{
    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(kUpdateDelayMs);
    // The update timer is single-shot, so several scheduleUpdate calls within kUpdateDelayMs lead
    // to one UpdateTimerTimer run.
    connect(&m_updateTimer, &QTimer::timeout, this, &DeviceSession::UpdateTimerTimer);
    m_writeAnswerTimer.setSingleShot(true);
    m_writeAnswerTimer.setInterval(kWriteAnswerMs);
    // When no status reply arrives in time, every queued write is recorded as unanswered at once.
    connect(&m_writeAnswerTimer, &QTimer::timeout, this, &DeviceSession::writesUnanswered);
}

DeviceSession::~DeviceSession()
{
    // Closing here releases the link's data event before the object goes away.
    Close();
}

void DeviceSession::OpenDevice(TConnectInfo *entry, QObject *window)
{
    // The window is stored first because RefreshDevice copies it into the entry's hWin.
    m_window = window;
    RefreshDevice(entry);
    Q_EMIT captionChanged(Caption());
    SendCommand(cmdGetAll);
}

void DeviceSession::RefreshDevice(TConnectInfo *entry)
{
    m_entry = entry;
    if (m_entry)
        m_entry->hWin = m_window;
    TakeLink();
}

void DeviceSession::TakeLink()
{
    if (TMVlinkUSB *l = link()) {
        // The guard makes a callback that arrives after this session is destroyed do nothing.
        QPointer<DeviceSession> self(this);
        l->TakeDataReceiveEvent(this, [self](TMVlinkUSB *, int, const std::uint8_t *packet, std::uint16_t size) {
            if (self)
                self->OnDeviceData(packet, size);
        });
    }
}

void DeviceSession::ReleaseLink()
{
    if (TMVlinkUSB *l = link())
        l->ReleaseDataReceiveEvent(this);
}

void DeviceSession::Close()
{
    m_updateTimer.stop();
    // Queued writes are recorded as unanswered before the entry is dropped; a second Close only
    // stops timers and returns at the null entry.
    writesUnanswered();
    if (!m_entry)
        return;
    ReleaseLink();
    // hWin is cleared only while it still names this window, so a window that has taken the entry
    // since keeps it.
    if (m_entry->hWin == m_window)
        m_entry->hWin = nullptr;
    m_entry = nullptr;
}

QString DeviceSession::Caption() const
{
    const std::uint16_t num = m_entry ? m_entry->DeviceNum : m_ee.DeviceNum;
    // The number is zero-padded to six digits, e.g. 42 becomes "000042"; without an entry the
    // record's DeviceNum is shown.
    return QCoreApplication::translate("DeviceSession", "№: ") + QStringLiteral("%1").arg(num, 6, 10, QLatin1Char('0'));
}

bool DeviceSession::SendCommand(std::uint8_t cmd)
{
    TMVlinkUSB *l = link();
    // Without a link nothing is sent and sent is false, so a status command is still logged as an
    // error.
    const bool sent = l && l->SendCommand(cmd);
    noteWrite(cmd, {}, sent);
    return sent;
}

bool DeviceSession::SendPacket(std::uint8_t cmd, const QByteArray &payload)
{
    TMVlinkUSB *l = link();
    const bool sent = l && l->SendPacket(cmd, payload.constData(), std::uint16_t(payload.size()));
    noteWrite(cmd, payload, sent);
    return sent;
}

void DeviceSession::noteWrite(std::uint8_t code, const QByteArray &payload, bool sent)
{
    // Only status commands are tracked, and only while the history records.
    if (!CommandSet::IsStatusCommand(code) || !HistoryEvents::Recording())
        return;
    if (!sent) {
        HistoryEvents::Record(HistoryEvents::SettingsWrite(m_ee, code, payload, QString::fromLatin1(HistoryEvents::kError)));
        return;
    }
    m_pendingWrites.push_back({code, payload});
    // Each write restarts the timer, so the timeout counts from the latest write.
    m_writeAnswerTimer.start();
}

void DeviceSession::answerWrite(std::uint8_t code, bool ok)
{
    // Replies come in the order of the requests: the oldest of that code.
    const auto it = std::find_if(m_pendingWrites.begin(), m_pendingWrites.end(),
                                 [code](const PendingWrite &w) { return w.code == code; });
    // A reply with no queued write of its code, e.g. one sent while recording was off, adds no
    // history entry.
    if (it == m_pendingWrites.end())
        return;
    HistoryEvents::Record(HistoryEvents::SettingsWrite(
        m_ee, it->code, it->payload, QString::fromLatin1(ok ? HistoryEvents::kOk : HistoryEvents::kError)));
    m_pendingWrites.erase(it);
    if (m_pendingWrites.empty())
        m_writeAnswerTimer.stop();
}

void DeviceSession::writesUnanswered()
{
    m_writeAnswerTimer.stop();
    const std::vector<PendingWrite> pending = std::move(m_pendingWrites);
    // The clear leaves the moved-from vector in a known empty state.
    m_pendingWrites.clear();
    for (const PendingWrite &w : pending)
        HistoryEvents::Record(
            HistoryEvents::SettingsWrite(m_ee, w.code, w.payload, QString::fromLatin1(HistoryEvents::kNoAnswer)));
}

void DeviceSession::setReplyHandler(std::uint8_t code, ReplyHandler handler)
{
    m_replyHandlers[code] = std::move(handler);
}

void DeviceSession::setStatusFollowUp(std::uint8_t code, std::function<void()> followUp)
{
    m_followUps[code] = std::move(followUp);
}

void DeviceSession::registerPoll(Poll poll)
{
    m_polls.push_back(std::move(poll));
}

void DeviceSession::Frost()
{
    m_pollsWereRunning.assign(m_polls.size(), false);
    for (std::size_t i = 0; i < m_polls.size(); ++i) {
        // A poll without an isRunning callback counts as stopped and is left alone.
        const bool running = m_polls[i].isRunning && m_polls[i].isRunning();
        m_pollsWereRunning[i] = running;
        if (running && m_polls[i].stop)
            m_polls[i].stop();
    }
    m_frozen = true;
}

void DeviceSession::Defrost()
{
    // Both sizes bound the loop, because polls registered after Frost have no saved state and stay
    // stopped.
    for (std::size_t i = 0; i < m_polls.size() && i < m_pollsWereRunning.size(); ++i) {
        if (m_pollsWereRunning[i] && m_polls[i].start)
            m_polls[i].start();
    }
    m_pollsWereRunning.clear();
    m_frozen = false;
    // The data event is taken back because another handler may have taken it while the session was
    // frozen.
    TakeLink();
}

void DeviceSession::scheduleUpdate(UpdateTag tag)
{
    // Both kinds of work may wait at once (a record read right after a
    // finished download); neither may be lost.
    m_updateTags |= tag;
    m_updateTimer.start();
}

bool DeviceSession::FirmwareSupported(const TAllInfo &info)
{
    // Version 3.01 fails, 3.02 and 4.00 pass.
    return info.SWversionH > 3 || (info.SWversionH == 3 && info.SWversionL >= 2);
}

QString DeviceSession::UnsupportedFirmwareMessage()
{
    return QCoreApplication::translate(
        "DeviceSession", "Current version of Ardivon Tool support only devices with firmware version from 3.02!");
}

bool DeviceSession::statusCheck(std::uint8_t code, const std::uint8_t *packet, std::uint16_t dataSize)
{
    const auto status = CommandSet::ReplyStatus(packet, dataSize);
    // A reply without a status counts as refused, and its message is built with status 0xFF.
    const bool ok = status && *status == 0;
    answerWrite(code, ok);
    Q_EMIT statusReported(code, ok, CommandSet::StatusMessage(code, status.value_or(0xFF)));
    if (ok) {
        // Follow-ups run only after an accepted command.
        if (auto it = m_followUps.find(code); it != m_followUps.end() && it->second)
            it->second();
    }
    return ok;
}

void DeviceSession::OnDeviceData(const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (!packet || dataSize < 1)
        return;
    // Emitted before routing, so waiting timers stop on any reply, even one for another page.
    Q_EMIT answerReceived();
    const std::uint8_t code = packet[0];

    // Replies whose size fails the check for their code are dropped before any handler sees them.
    const auto handOver = [&](bool sizeOk) {
        if (!sizeOk)
            return;
        if (auto it = m_replyHandlers.find(code); it != m_replyHandlers.end() && it->second)
            it->second(packet, dataSize);
    };

    switch (code) {
    case cmdSetSysFlags: // 16 doubles as bootReqInfo's answer while flashing
        // Code 16 means two things, so the mode decides: the bootloader's info while flashing, a
        // set-command status otherwise.
        if (SMode == smFlashing) {
            if (m_bootInfoHandler)
                m_bootInfoHandler(packet, dataSize);
        } else {
            statusCheck(code, packet, dataSize);
        }
        return;
    case cmdGetAll:
        // A record that does not decode is ignored; a good one replaces m_ee and is shown after
        // the update delay.
        if (auto record = CommandSet::DecodeAllInfo(packet, dataSize)) {
            m_ee = *record;
            scheduleUpdate(UpdateShowRecord);
        }
        return;
    case cmdReboot:
        if (statusCheck(code, packet, dataSize))
            Q_EMIT closeRequested();
        return;
    case cmdSnsCmd:
        handOver(dataSize < 256);
        return;
    case cmdGetSensors:
        handOver(dataSize == kSensorsDataSize);
        return;
    case cmdLiveValues:
        handOver(dataSize == kLiveValuesDataSize);
        return;
    case cmdGetCross:
        handOver(dataSize == kCrossDataSize);
        return;
    case 17:                 // bootloader page-write answer
    case cmdLogReadAll:      // datalog block
    case cmdGetBattery:
    case cmdEnterBoot:
        handOver(true);
        return;
    default:
        break;
    }
    // Other status commands go to statusCheck; every other unknown code is dropped.
    if (CommandSet::IsStatusCommand(code))
        statusCheck(code, packet, dataSize);
}

void DeviceSession::UpdateTimerTimer()
{
    const int tags = m_updateTags;
    // The tags are read and cleared before any signal is emitted, so updates scheduled by those
    // signals wait for the next timer run.
    m_updateTags = UpdateNone;
    if (tags & UpdateOpenDatalog)
        Q_EMIT datalogReady();
    if (tags & UpdateShowRecord) {
        if (!FirmwareSupported(m_ee)) {
            Q_EMIT unsupportedFirmware(UnsupportedFirmwareMessage());
            // The record is not marked shown and SMode is not changed when the session closes
            // here.
            Q_EMIT closeRequested();
            return;
        }
        m_recordShown = true;
        Q_EMIT recordReady();
        // Only smDisconnected advances; a session that is flashing keeps its mode.
        if (SMode == smDisconnected)
            SMode = smConnected;
    }
}

} // namespace kvt

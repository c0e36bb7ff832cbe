/*
 * Drives one log download at a time from the detector into a QSaveFile, fed by the session's reply
 * handler for cmdLogReadAll. StartTransfer opens the file, resets the counters and sends either
 * the full read or a masked read. Each OnLogBlock call skips data until the header word arrives,
 * writes header and data blocks padded to fixed sizes, updates the progress view and rearms the
 * silence timer. complete() commits the file when the block count reaches kTotalBlocks or the end
 * word arrives; Cancel, DeviceLost, breakOff and the silence timeout drop it uncommitted. Failures
 * also go to the history when recording is on.
 */
#include "DatalogDownload.h"

#include "DeviceSession.h"
#include "HistoryEvents.h"
#include "datalog/LogFormat.h"
#include "model/CommandSet.h"
#include "link/TMVlinkUSB.h"
#include "model/Conversion.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace kvt {

namespace {

QString withPath(const QString &message, const QString &path)
{
    return message + QLatin1Char('\n') + QDir::toNativeSeparators(path);
}

} // namespace

DatalogDownload::DatalogDownload(DeviceSession &session, const QString &logsFolder, QObject *parent)
    : QObject(parent)
    , m_session(&session)
    , m_logsFolder(logsFolder)
{
    // The wait timer only ticks the status text of filtered downloads; the silence timer is
    // single-shot and rearmed by each block.
    m_waitTimer.setInterval(kStatusTickMs);
    connect(&m_waitTimer, &QTimer::timeout, this, &DatalogDownload::WaitTimerTimer);
    m_silenceTimer.setSingleShot(true);
    connect(&m_silenceTimer, &QTimer::timeout, this, &DatalogDownload::SilenceTimerTimer);

    // The handler captures this and is removed again in the destructor.
    session.setReplyHandler(cmdLogReadAll, [this](const std::uint8_t *packet, std::uint16_t dataSize) {
        OnLogBlock(packet, dataSize);
    });
}

DatalogDownload::~DatalogDownload()
{
    // m_session is a QPointer, so a session destroyed first reads as null here and nothing is
    // sent.
    if (!m_session)
        return;
    m_session->setReplyHandler(cmdLogReadAll, {});
    // A window closed in the middle of a transfer: the detector need not go on.
    if (m_transferring)
        m_session->SendCommand(cmdLogCancel);
}

QDateTime DatalogDownload::now() const
{
    // Tests can pin the clock; otherwise local time is used.
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

unsigned DatalogDownload::linkLostFrames() const
{
    const TMVlinkUSB *link = m_session ? m_session->link() : nullptr;
    // Zero without a session or link, so the lost-frame check never trips in that case.
    return link ? link->Receiver().lostFrames() : 0;
}

bool DatalogDownload::DownloadAll(const QString &filePath)
{
    if (!StartTransfer(0, filePath))
        return false;
    // The full download shows only the bar; no status ticker is started.
    m_view.ProgressVisible = true;
    m_view.StatusVisible = false;
    m_view.CancelEnabled = true;
    Q_EMIT viewChanged();
    return true;
}

bool DatalogDownload::DownloadFiltered(std::uint32_t filterGroups)
{
    const LogTypeMask mask = FilterMask(filterGroups);
    // A zero mask would mean "everything" to StartTransfer, so an empty filter has to stop here; a
    // filter holding only the charge-break bit also ends up here.
    if (mask == 0) {
        m_view.ProgressVisible = false;
        m_view.StatusVisible = false;
        Q_EMIT viewChanged();
        return false;
    }
    if (!StartTransfer(mask))
        return false;
    // Measurements fill the blocks at the usual pace, so the bar means
    // something; a few events only get the ticking status text.
    const bool measurements = (filterGroups >> egMeasurement) & 1u;
    m_view.ProgressVisible = measurements;
    m_view.StatusVisible = !measurements;
    m_view.StatusText = ProgressText(0);
    m_view.CancelEnabled = true;
    // The counter restarts, so the dots begin from none.
    m_downloadCnt = 0;
    m_waitTimer.start();
    Q_EMIT viewChanged();
    return true;
}

bool DatalogDownload::StartTransfer(LogTypeMask mask, const QString &filePath)
{
    // One transfer at a time: the running one gives up its file first.
    if (m_transferring)
        Cancel();

    // The start time names the file and is the base of the elapsed and remaining estimates.
    const QDateTime startTime = now();
    QString path = filePath;
    if (path.isEmpty()) {
        // Without a session, the file name uses device 0.
        const std::uint16_t deviceNum = m_session ? m_session->EE().DeviceNum : 0;
        path = QDir(m_logsFolder).filePath(FileNameFor(deviceNum, startTime));
    }
    // Made absolute, so the name kept for messages and the history is the full path.
    path = QFileInfo(path).absoluteFilePath();
    m_lastFailure = Failure::None;
    // A running transfer was already cancelled above, but on failure no new one starts and the
    // counters keep their old values.
    if (!openFile(path)) {
        m_lastFailure = Failure::File;
        recordFailure(path, withPath(tr("Error opening file!"), path));
        Q_EMIT failed(withPath(tr("Error opening file!"), path));
        return false;
    }

    m_lastFileName = path;
    m_mask = mask;
    m_startTime = startTime;
    m_blockCounter = 0;
    m_incompleteBlocks = 0;
    m_headerSeen = false;
    // Baseline for the lost-frame check made on each block.
    m_lostFramesAtStart = linkLostFrames();
    // Set before sending, so a failed send goes through breakOff, which clears it and drops the
    // file.
    m_transferring = true;

    m_view.ProgressMinimum = 0;
    m_view.ProgressPosition = 0;
    m_view.ProgressMaximum = kTotalBlocks;
    m_view.Start = Conversion::TimeToStrLong(startTime);
    m_view.Block = QStringLiteral("0");
    m_view.TotalBlocks = QString::number(kTotalBlocks);

    // Mask 0 asks for the whole log; otherwise the mask goes into the read payload.
    const bool sent = mask == 0 ? m_session && m_session->SendCommand(cmdLogReadAll)
                                : m_session && m_session->SendPacket(cmdLogRead, CommandSet::LogReadPayload(mask));
    if (!sent) {
        breakOff(Failure::Device, tr("Download failed: the detector cannot be reached."), false);
        return false;
    }
    // A zero timeout leaves the silence timer off.
    if (m_silenceTimeoutMs > 0)
        m_silenceTimer.start(m_silenceTimeoutMs);
    Q_EMIT viewChanged();
    return true;
}

bool DatalogDownload::openFile(const QString &path)
{
    m_file.reset();
    // Missing folders are created; if that fails, it shows up as the open failing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto file = std::make_unique<QSaveFile>(path);
    // QSaveFile writes to a temporary file until commit.
    if (!file->open(QIODevice::WriteOnly))
        return false;
    m_file = std::move(file);
    return true;
}

void DatalogDownload::Cancel()
{
    // Does nothing outside a transfer, so no extra cancel reaches the detector.
    if (!m_transferring)
        return;
    stopTransfer();
    if (m_session)
        m_session->SendCommand(cmdLogCancel);
    m_view.CancelEnabled = false;
    m_view.ProgressVisible = false;
    m_view.StatusText = tr("Cancelled");
    m_view.StatusVisible = true;
    Q_EMIT viewChanged();
    Q_EMIT cancelled();
}

QString DatalogDownload::DeviceLost()
{
    if (!m_transferring)
        return {};
    // Unlike breakOff, no cancel is sent and failed() is not emitted.
    m_lastFailure = Failure::Device;
    stopTransfer();
    m_view.CancelEnabled = false;
    m_view.ProgressVisible = false;
    m_view.StatusText = tr("Download stopped: the detector was disconnected. No file was kept.");
    m_view.StatusVisible = true;
    recordFailure(m_lastFileName, m_view.StatusText);
    Q_EMIT viewChanged();
    return m_view.StatusText;
}

void DatalogDownload::stopTransfer()
{
    m_transferring = false;
    m_waitTimer.stop();
    m_silenceTimer.stop();
    m_file.reset(); // not committed: the temporary file goes away
}

void DatalogDownload::breakOff(Failure failure, const QString &message, bool tellDetector)
{
    m_lastFailure = failure;
    stopTransfer();
    // False when the detector cannot be reached, as on a failed start.
    if (tellDetector && m_session)
        m_session->SendCommand(cmdLogCancel);
    m_view.CancelEnabled = false;
    m_view.ProgressVisible = false;
    m_view.StatusText = message;
    m_view.StatusVisible = true;
    recordFailure(m_lastFileName, message);
    Q_EMIT viewChanged();
    Q_EMIT failed(message);
}

QString DatalogDownload::EraseQuestion()
{
    return tr("Clear FLASH with datalog?");
}

bool DatalogDownload::Erase()
{
    return m_session && m_session->SendCommand(cmdLogErase);
}

bool DatalogDownload::Motion()
{
    return m_session && m_session->SendCommand(cmdLogMotion);
}

void DatalogDownload::OnLogBlock(const std::uint8_t *packet, std::uint16_t dataSize)
{
    // Blocks after a cancel belong to no file.
    if (!m_transferring || !packet || dataSize < 3)
        return;
    // The block word is little-endian in bytes 1 and 2, after the reply code; the block data
    // starts at byte 3.
    const std::uint16_t word = std::uint16_t(packet[1] | (packet[2] << 8));
    // Data before this transfer's header is the tail of an earlier transfer;
    // counting it would end this one a block early.
    if (!m_headerSeen && word != kHeaderBlockWord)
        return;
    // A second header would shift the ring area in the file.
    if (m_headerSeen && word == kHeaderBlockWord)
        return;
    m_headerSeen = true;
    // Blocks carry no sequence the file could be checked against, and the
    // detector never sends one again: a block that broke on the way leaves a
    // file with a hole or shifted data, so the transfer cannot be kept.
    if (linkLostFrames() != m_lostFramesAtStart) {
        breakOff(Failure::Device, tr("Download failed: a block of the log was lost on the way. Please download again."),
                 true);
        return;
    }
    // Each accepted block rearms the silence timer, so it fires only after a full timeout with no
    // block.
    if (m_silenceTimeoutMs > 0)
        m_silenceTimer.start(m_silenceTimeoutMs);

    const QDateTime arrival = now();
    // Clamped to zero in case the clock went backwards.
    const qint64 elapsedMs = std::max<qint64>(0, m_startTime.msecsTo(arrival));
    ++m_blockCounter;
    m_view.Elapsed = DurationText(elapsedMs);
    m_view.ProgressPosition = m_blockCounter;
    m_view.Block = QString::number(m_blockCounter);
    // Extrapolates the average block time over the data blocks left; e.g. 100 blocks in 10 s gives
    // (8192-100)×10000/100 = 809200 ms, shown as 00:13:29. m_blockCounter includes the header, so
    // the estimate goes negative on the last block and is clamped to zero.
    const qint64 remainingMs = std::max<qint64>(0, qint64(kDataBlocks - m_blockCounter) * elapsedMs / m_blockCounter);
    m_view.Remaining = DurationText(remainingMs);
    m_view.End = Conversion::TimeToStrLong(arrival.addMSecs(remainingMs));

    // Each block takes a fixed size in the file: 1 version byte plus 256 header bytes, then 1024
    // bytes per data block.
    if (!writeBlock(word, packet + 3, dataSize - 3)) {
        breakOff(Failure::File, withPath(tr("Error writing file!"), m_lastFileName), true);
        return;
    }
    // Either the full count or the end word ends the transfer; the end-word block is written
    // before that check.
    if (m_blockCounter == kTotalBlocks || word == kEndBlockWord) {
        complete();
        return;
    }
    Q_EMIT viewChanged();
}

bool DatalogDownload::writeBlock(std::uint16_t word, const std::uint8_t *data, int size)
{
    // Only the header is 256 bytes; every other word, the end word included, gets a 1024-byte
    // block.
    const int blockSize = word == kHeaderBlockWord ? kHeaderBlockSize : kDataBlockSize;
    // A short block keeps its place in the ring: what is missing counts as erased.
    QByteArray block(blockSize, char(datalog::kErasedByte));
    // Bytes beyond the block size are dropped.
    std::copy_n(data, std::min(size, blockSize), block.data());
    // Short blocks are counted for the warning at completion.
    if (size < blockSize)
        ++m_incompleteBlocks;
    if (word == kHeaderBlockWord)
        block.prepend(char(datalog::kFileVersion));
    // Without an open file, the write counts as failed.
    return m_file && m_file->write(block) == block.size();
}

void DatalogDownload::complete()
{
    const QDateTime endTime = now();
    // commit moves the temporary file to its name; if it fails, breakOff runs without a cancel,
    // since the detector has already finished sending.
    const bool committed = m_file && m_file->commit();
    m_file.reset();
    if (!committed) {
        breakOff(Failure::File, withPath(tr("Error writing file!"), m_lastFileName), false);
        return;
    }
    // The file is already released, so stopTransfer here only clears the flag and stops the
    // timers.
    stopTransfer();
    m_view.CancelEnabled = false;
    m_view.StatusText = QStringLiteral(" ");
    m_view.End = Conversion::TimeToStrLong(endTime);
    m_finishedFileName = m_lastFileName;
    if (HistoryEvents::Recording())
        HistoryEvents::Record(HistoryEvents::DownloadFinished(record(), m_finishedFileName));
    Q_EMIT viewChanged();
    if (m_incompleteBlocks > 0) {
        Q_EMIT warning(tr("%n block(s) of the log arrived incomplete; their missing bytes are stored as erased.", nullptr,
                            m_incompleteBlocks));
    }
    // The session opens the new file on its update timer.
    if (m_session)
        m_session->scheduleUpdate(DeviceSession::UpdateOpenDatalog);
    Q_EMIT finished(m_finishedFileName);
}

const TAllInfo &DatalogDownload::record() const
{
    // Without a session, the history gets a zero-initialised record.
    static const TAllInfo none{};
    return m_session ? m_session->EE() : none;
}

void DatalogDownload::recordFailure(const QString &path, const QString &message)
{
    if (HistoryEvents::Recording())
        HistoryEvents::Record(HistoryEvents::DownloadFailed(record(), path, message));
}

void DatalogDownload::WaitTimerTimer()
{
    // While the session mode is smFlashing, the ticker pauses and the counter keeps its value.
    if (m_session && m_session->SMode == smFlashing)
        return;
    ++m_downloadCnt;
    m_view.StatusText = ProgressText(m_downloadCnt);
    Q_EMIT viewChanged();
}

void DatalogDownload::SilenceTimerTimer()
{
    // A timeout that fires after the transfer has ended is ignored.
    if (m_transferring)
        breakOff(Failure::Device, tr("Download stopped: no answer from the detector."), true);
}

QString DatalogDownload::FileNameFor(std::uint16_t deviceNum, const QDateTime &localNow)
{
    // A time the conversion rejects gives 0 seconds in the name, e.g. "KVT123_0.kvt".
    const std::uint32_t seconds = Conversion::DateTimeToDevSeconds(localNow).value_or(0);
    return QStringLiteral("KVT%1_%2.kvt").arg(deviceNum).arg(seconds);
}

LogTypeMask DatalogDownload::FilterMask(std::uint32_t filterGroups)
{
    // The download's "Charge" box asks for charge start and done only; the
    // viewer's group also holds "Charge break" (8).
    constexpr LogTypeMask kChargeBreak = LogTypeMask(1) << 8;
    LogTypeMask mask = LogTypeMaskOfGroups(filterGroups);
    mask &= ~kChargeBreak;
    return mask;
}

QString DatalogDownload::ProgressText(int downloadCnt)
{
    QString text = tr("Download");
    // Every four ticks add a group of four dots, up to three groups; e.g. count 9 gives two
    // groups, "Download........"; from 16 on, the dots stay gone.
    const int dots = downloadCnt / 4;
    if (dots >= 1 && dots <= 3)
        text += QString(4 * dots, QLatin1Char('.'));
    return text;
}

QString DatalogDownload::DurationText(qint64 ms)
{
    // Negative input shows 00:00:00; e.g. 3725000 ms is 3725 s, shown as 01:02:05.
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace kvt

/*
 * Drives a firmware upload over the session's link as a chain of single-shot timers and replies.
 * Upload asks the detector to enter its bootloader, or waits for the user to confirm a manual
 * start. EnterFlashing then waits and asks for boot info, and each accepted page reply schedules
 * the next page until all blocks are written and the device is rebooted. One answer timer guards
 * every step; its expiry falls back to a manual start or fails the run with SMode at
 * smFlashingAgain, from where Upload starts again at page 1. recordStart opens one history entry
 * and recordEnd closes it once.
 */
#include "FirmwareUpdate.h"

#include "CradleTable.h"
#include "DeviceSession.h"
#include "HistoryEvents.h"
#include "model/CommandSet.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cstring>

namespace kvt {

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("FirmwareUpdate", text);
}

QString RefusedText(const QString &reason)
{
    return Tr("Error!") + QStringLiteral("  ") + reason;
}

} // namespace

FirmwareUpdate::FirmwareUpdate(DeviceSession &session, QObject *parent)
    : QObject(parent)
    , m_session(&session)
{
    m_waitTimer.setSingleShot(true);
    m_answerTimer.setSingleShot(true);
    m_nextBlockTimer.setSingleShot(true);
    m_startTimer.setSingleShot(true);
    connect(&m_waitTimer, &QTimer::timeout, this, &FirmwareUpdate::WaitTimerTimer);
    connect(&m_answerTimer, &QTimer::timeout, this, &FirmwareUpdate::WaitAnswTimerTimer);
    connect(&m_nextBlockTimer, &QTimer::timeout, this, &FirmwareUpdate::NextBlockTimerTimer);
    connect(&m_startTimer, &QTimer::timeout, this, &FirmwareUpdate::Upload);
    // Every reply stops the answer timer, whatever it answers.
    connect(&session, &DeviceSession::answerReceived, &m_answerTimer, &QTimer::stop);

    // These handlers capture this; the destructor sets them empty again on the session.
    session.setReplyHandler(cmdEnterBoot, [this](const std::uint8_t *packet, std::uint16_t dataSize) {
        OnEnterBootReply(packet, dataSize);
    });
    session.setReplyHandler(bootWritePage, [this](const std::uint8_t *packet, std::uint16_t dataSize) {
        OnPageReply(packet, dataSize);
    });
    session.setBootInfoHandler([this](const std::uint8_t *, std::uint16_t) { OnBootInfoReply(); });
}

FirmwareUpdate::~FirmwareUpdate()
{
    Stop();
    if (!m_session)
        return;
    m_session->setReplyHandler(cmdEnterBoot, {});
    m_session->setReplyHandler(bootWritePage, {});
    m_session->setBootInfoHandler({});
}

void FirmwareUpdate::Stop()
{
    m_waitTimer.stop();
    m_answerTimer.stop();
    m_nextBlockTimer.stop();
    m_startTimer.stop();
    // A run counts as aborted only while it waits for enter-boot or a manual start or is flashing;
    // smFlashingAgain alone does not. Resetting the awaiting flags makes late replies do nothing.
    const bool running = m_awaitingEnterBoot || m_awaitingManualStart || (m_session && m_session->SMode == smFlashing);
    m_awaitingEnterBoot = m_awaitingManualStart = m_awaitingBootInfo = m_awaitingPage = false;
    if (running)
        setUploaded(false);
    if (running)
        recordEnd(QString::fromLatin1(HistoryEvents::kAborted), {});
}

QString FirmwareUpdate::ManualStartQuestion()
{
    return Tr("You need to start the bootloader manually. Press Ok after starting the bootloader.");
}

bool FirmwareUpdate::canOpen() const
{
    // Also closed while the detector is being asked to enter its bootloader.
    return m_session && (m_session->SMode == smConnected || m_session->SMode == smFlashingAgain)
           && !m_awaitingEnterBoot && !m_awaitingManualStart;
}

bool FirmwareUpdate::canUpload() const
{
    return m_loaded && canOpen();
}

int FirmwareUpdate::TotalBlocksFor(int size)
{
    // Rounds up: an image of exactly N pages takes N blocks, one byte more takes N + 1.
    return size / kBootPageSize + (size % kBootPageSize ? 1 : 0);
}

int FirmwareUpdate::PercentOf(int pagesWritten, int totalBlocks)
{
    // Rounds half to even in integers. For 3 of 8 pages: 300 / 8 = 37 remainder 4, twice 4 equals
    // 8 and 37 is odd, so the result is 38. For 1 of 8: 12.5 stays 12. A total of zero or less
    // gives 0.
    if (totalBlocks <= 0)
        return 0;
    const qint64 scaled = qint64(pagesWritten) * 100;
    qint64 quotient = scaled / totalBlocks;
    const qint64 twiceRest = 2 * (scaled % totalBlocks);
    if (twiceRest > totalBlocks || (twiceRest == totalBlocks && quotient % 2 != 0))
        ++quotient;
    return int(quotient);
}

int FirmwareUpdate::Percent() const
{
    // BlockNum is the next page to send, counted from 1, so BlockNum - 1 pages are done.
    return PercentOf(m_fw.BlockNum - 1, m_fw.TotalBlocks);
}

QByteArray FirmwareUpdate::PagePayload(const TFW &fw)
{
    // The payload is filled with kPageFiller. The flash address goes little-endian into the first
    // four bytes, then up to kBootPageSize image bytes from DataPos. The last page copies only
    // what is left and keeps the filler after it, and a DataPos at or past Size copies nothing.
    QByteArray payload(kBootWritePagePayload, kPageFiller);
    const std::uint32_t address = fw.FlashAddr;
    for (int i = 0; i < 4; ++i)
        payload[i] = char((address >> (8 * i)) & 0xFF);
    const int count = std::clamp(fw.Size - fw.DataPos, 0, kBootPageSize);
    if (count > 0)
        std::memcpy(payload.data() + 4, fw.Img.constData() + fw.DataPos, std::size_t(count));
    return payload;
}

bool FirmwareUpdate::LoadFile(const QString &path, HardwareCheck check)
{
    // All loaded state is reset first, so a refused file leaves nothing of an earlier one behind.
    m_loaded = false;
    m_fw = TFW{};
    m_progress = 0;
    m_fileName = path;
    m_major = m_minor = m_build = 0;
    m_info.clear();

    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        m_info = RefusedText(Tr("Cannot open the file: %1").arg(in.errorString()));
        recordRefusal();
        Q_EMIT viewChanged();
        return false;
    }
    const QByteArray bytes = in.readAll();
    // The header is read separately so that the refusal history can still name the version of a
    // file whose regions do not fit.
    if (const auto header = FirmwareFile::ParseHeader(bytes)) {
        m_major = header->Major;
        m_minor = header->Minor;
        m_build = header->Build;
    }
    QString error;
    const auto file = FirmwareFile::Parse(bytes, &error);
    if (!file) {
        m_info = RefusedText(error);
        recordRefusal();
        Q_EMIT viewChanged();
        return false;
    }
    const TAllInfo &record = m_session ? m_session->EE() : TAllInfo{};
    // The hardware code is major x 10 + minor, e.g. 2.1 gives 21. A build above kMaxPlainBuild
    // must equal it.
    if (check == HardwareCheck::AgainstRecord && !file->ForHardware(record.HWversionH * 10 + record.HWversionL)) {
        m_info = RefusedText(Tr("Invalid firmware version"));
        recordRefusal();
        Q_EMIT viewChanged();
        return false;
    }
    m_info = file->Info;
    m_fw.Img = file->Image;
    m_fw.Size = std::int32_t(file->Image.size());
    m_fw.TotalBlocks = TotalBlocksFor(m_fw.Size);
    m_fw.StartFlashAddr = kBootFlashStart;
    m_loaded = true;
    Q_EMIT viewChanged();
    return true;
}

bool FirmwareUpdate::FWUpdate(const QString &path)
{
    if (!LoadFile(path))
        return false;
    // The upload starts after kStartDelayMs, not at once.
    m_startTimer.start(kStartDelayMs);
    return true;
}

void FirmwareUpdate::Upload()
{
    if (!m_session || !m_loaded)
        return;
    // From smConnected the detector is asked to enter its bootloader. From smFlashingAgain it is
    // already there after a failed run, so flashing starts directly.
    switch (m_session->SMode) {
    case smConnected:
        if (m_awaitingEnterBoot || m_awaitingManualStart)
            return;
        setUploaded(true);
        m_awaitingEnterBoot = true;
        recordStart(true);
        m_session->SendCommand(cmdEnterBoot);
        m_answerTimer.start(kEnterBootAnswerMs);
        Q_EMIT viewChanged();
        return;
    case smFlashingAgain:
        recordStart(true);
        EnterFlashing();
        return;
    default:
        return; // not connected yet, or already flashing
    }
}

void FirmwareUpdate::OnEnterBootReply(const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (!m_awaitingEnterBoot)
        return;
    m_awaitingEnterBoot = false;
    m_answerTimer.stop();
    // Status 0 starts flashing. Any other status, or a reply too short to carry one, asks for a
    // manual start, as a timeout does.
    if (dataSize >= 2 && packet[1] == 0) {
        EnterFlashing();
        return;
    }
    m_awaitingManualStart = true;
    Q_EMIT manualStartRequired(ManualStartQuestion());
}

bool FirmwareUpdate::UploadToBootloader()
{
    // Only for a session without a connection, i.e. a device already in its bootloader;
    // recordStart(false) leaves the old version empty.
    if (!m_session || !m_loaded || m_session->SMode != smDisconnected)
        return false;
    setUploaded(true);
    recordStart(false);
    EnterFlashing();
    return true;
}

void FirmwareUpdate::ManualStartConfirmed()
{
    if (!m_awaitingManualStart)
        return;
    m_awaitingManualStart = false;
    EnterFlashing();
}

void FirmwareUpdate::EnterFlashing()
{
    if (!m_session)
        return;
    m_session->SMode = smFlashing;
    // The awaiting flags are cleared so replies from an earlier attempt are ignored during the
    // wait.
    m_awaitingBootInfo = m_awaitingPage = false;
    m_progress = 0;
    setStatus(Tr("Waiting"), {});
    m_waitTimer.start(kWaitMs);
}

void FirmwareUpdate::WaitTimerTimer()
{
    if (!m_session || m_session->SMode != smFlashing)
        return;
    setStatus(Tr("Connected"), {});
    m_awaitingBootInfo = true;
    if (TMVlinkUSB *link = m_session->link())
        link->BootReqInfo();
    // The answer timer starts even without a link, so a missing link ends as a send timeout.
    m_answerTimer.start(kBootInfoAnswerMs);
}

void FirmwareUpdate::OnBootInfoReply()
{
    if (!m_awaitingBootInfo)
        return;
    m_awaitingBootInfo = false;
    m_answerTimer.stop();
    setUploaded(true);
    // Each start or restart writes the whole image from page 1 at kBootFlashStart.
    m_fw.BlockNum = 1;
    m_fw.DataPos = 0;
    m_fw.StartFlashAddr = kBootFlashStart;
    m_fw.FlashAddr = kBootFlashStart;
    m_progress = 0;
    setStatus(Tr("Firmware update"), {});
    ShowPercent();
    m_nextBlockTimer.start(kNextBlockMs);
}

void FirmwareUpdate::NextBlockTimerTimer()
{
    if (!m_session || m_session->SMode != smFlashing)
        return;
    TMVlinkUSB *link = m_session->link();
    // With 3 blocks, BlockNum is 4 after the third accepted page, so the device is rebooted and
    // the run ends.
    if (m_fw.BlockNum > m_fw.TotalBlocks) {
        if (link)
            link->BootRebootDevice();
        m_session->SMode = smConnected;
        setStatus(Tr("Done"), {});
        setUploaded(false);
        recordEnd(QString::fromLatin1(HistoryEvents::kOk), {});
        Q_EMIT finished();
        return;
    }
    const QByteArray payload = PagePayload(m_fw);
    if (link && link->BootWritePage(payload.constData(), std::uint16_t(payload.size()))) {
        m_awaitingPage = true;
        m_answerTimer.start(kPageAnswerMs);
        setStatus(m_statusState, Tr("Send block ") + QString::number(m_fw.BlockNum) + Tr(" of ")
                                     + QString::number(m_fw.TotalBlocks));
    } else {
        // Stalls here: no timer runs and the toolbar stays disabled.
        setStatus(m_statusState, Tr("Send block ") + QString::number(m_fw.BlockNum) + Tr(" - WRITE ERROR !"));
        recordEnd(QString::fromLatin1(HistoryEvents::kError), m_statusDetail);
        Q_EMIT failed(m_statusDetail);
    }
}

void FirmwareUpdate::OnPageReply(const std::uint8_t *packet, std::uint16_t dataSize)
{
    if (!m_session || m_session->SMode != smFlashing || !m_awaitingPage)
        return;
    m_awaitingPage = false;
    m_answerTimer.stop();
    // A reply shorter than two bytes takes status 0xFF.
    const std::uint8_t status = dataSize >= 2 ? packet[1] : 0xFF;
    if (status != kBootStatusOk) {
        // Going on past a refused page would start a broken image; the
        // detector stays in its bootloader and Upload starts over from page 1.
        const QString text = CommandSet::BootWriteStatusText(status);
        m_session->SMode = smFlashingAgain;
        setUploaded(false);
        setStatus(Tr("Failed"), text);
        RefreshDeviceState(text);
        const QString reason = Tr("Send block ") + QString::number(m_fw.BlockNum) + Tr(" of ")
                               + QString::number(m_fw.TotalBlocks) + QStringLiteral(" - ") + text;
        recordEnd(QString::fromLatin1(HistoryEvents::kError), reason);
        Q_EMIT failed(reason);
        return;
    }
    ++m_fw.BlockNum;
    // DataPos and FlashAddr move by one page together, so each page's address is kBootFlashStart +
    // DataPos.
    m_fw.DataPos += kBootPageSize;
    m_fw.FlashAddr += kBootPageSize;
    m_progress = m_fw.BlockNum - 1;
    ShowPercent();
    Q_EMIT viewChanged();
    m_nextBlockTimer.start(kNextBlockMs);
}

void FirmwareUpdate::WaitAnswTimerTimer()
{
    if (!m_session)
        return;
    // One timer guards three waits, told apart by SMode: enter-boot in smConnected, which leads to
    // a manual start; nothing in smFlashingAgain; otherwise a boot-info or page answer was missed
    // and the run fails.
    switch (m_session->SMode) {
    case smConnected:
        if (!m_awaitingEnterBoot)
            return;
        m_awaitingEnterBoot = false;
        m_awaitingManualStart = true;
        Q_EMIT manualStartRequired(ManualStartQuestion());
        return;
    case smFlashingAgain:
        return;
    default:
        m_waitTimer.stop();
        m_nextBlockTimer.stop();
        m_awaitingBootInfo = m_awaitingPage = false;
        m_session->SMode = smFlashingAgain;
        setUploaded(false);
        setStatus(Tr("Failed"), Tr("ERROR: Send timeout!"));
        recordEnd(QString::fromLatin1(HistoryEvents::kError), Tr("ERROR: Send timeout!"));
        Q_EMIT failed(Tr("ERROR: Send timeout!"));
        return;
    }
}

QString FirmwareUpdate::FileVersionText() const
{
    // Version 0.0 counts as unknown and gives an empty text.
    return m_major == 0 && m_minor == 0 ? QString() : HistoryEvents::FirmwareVersionText(m_major, m_minor);
}

void FirmwareUpdate::recordStart(bool recordKnown)
{
    // At most one history entry is open; the old version is named only when the record was read
    // from the device.
    if (m_historyOpen)
        return;
    m_historyOpen = true;
    const TAllInfo &record = m_session->EE();
    m_historyFrom = recordKnown ? HistoryEvents::FirmwareVersionText(record.SWversionH, record.SWversionL) : QString();
}

void FirmwareUpdate::recordEnd(const QString &status, const QString &reason)
{
    // Only the first call after recordStart writes an entry; later calls do nothing.
    if (!m_historyOpen)
        return;
    m_historyOpen = false;
    if (m_session)
        HistoryEvents::Record(HistoryEvents::Firmware(m_session->EE(), m_historyFrom, FileVersionText(), status, reason));
}

void FirmwareUpdate::recordRefusal()
{
    if (!m_session)
        return;
    const TAllInfo &record = m_session->EE();
    // The current version is named only when the record's identity carries a cpu id.
    const QString from = HistoryEvents::Identity(record).cpuId.isEmpty()
                             ? QString()
                             : HistoryEvents::FirmwareVersionText(record.SWversionH, record.SWversionL);
    HistoryEvents::Record(HistoryEvents::Firmware(record, from, FileVersionText(),
                                                  QString::fromLatin1(HistoryEvents::kRefused), m_info));
}

void FirmwareUpdate::setStatus(const QString &state, const QString &detail)
{
    m_statusState = state;
    m_statusDetail = detail;
    Q_EMIT viewChanged();
}

void FirmwareUpdate::setUploaded(bool uploaded)
{
    // The flag lives on the session's entry; without an entry nothing is set.
    if (m_session && m_session->entry())
        m_session->entry()->Uploaded = uploaded;
}

void FirmwareUpdate::ShowPercent()
{
    RefreshDeviceState(Tr("Firmware update") + QLatin1Char(' ') + QString::number(Percent()) + QLatin1Char('%'));
}

void FirmwareUpdate::RefreshDeviceState(const QString &text)
{
    if (m_table && m_session && m_session->entry()) {
        // The row is looked up by entry each time, since the table can be re-sorted. The signal is
        // emitted even without a table.
        const int index = m_table->indexOf(m_session->entry());
        if (index >= 0)
            m_table->RefreshDeviceState(index, text);
    }
    Q_EMIT deviceStateChanged(text);
}

} // namespace kvt

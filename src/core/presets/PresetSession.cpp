/*
 * Holds the preset window's state without widgets. It borrows a cradle link's frame receiver, asks
 * for the detector record with cmdGetAll, and shows that record through PresetFormLogic. On Start
 * it builds an upload plan, which PresetUpload sends step by step through Send. OnDeviceData
 * routes incoming frames: records are applied while no upload runs, and every other frame goes to
 * the upload. Upload signals feed counters that recordUpload turns into one history entry per
 * upload; m_uploadRecordPending lets success, failure or abandonment record it only once.
 */
#include "PresetSession.h"

#include "PresetFormLogic.h"
#include "session/HistoryEvents.h"

#include <QCoreApplication>

#include <algorithm>

namespace kvt {

PresetSession::PresetSession(std::unique_ptr<StepTimer> stepTimer, std::unique_ptr<StepTimer> answerTimer,
                             QObject *parent)
    : QObject(parent)
    , m_view(PresetFormLogic::InitialView(QDateTime::currentDateTime()))
    , m_upload(std::move(stepTimer), std::move(answerTimer))
{
    // Send reads m_entry on every call, so after RefreshDevice later steps go through the new
    // entry's link.
    m_upload.setSender([this](std::uint8_t command, const QByteArray &payload) { return Send(command, payload); });
    // Every step entered counts, including the final ssSendDone. recordUpload later subtracts one
    // for the step that did not finish.
    connect(&m_upload, &PresetUpload::stepEntered, this, [this](TSendSteps step) {
        ++m_stepsEntered;
        if (step == ssSendNum)
            m_numberStepEntered = true;
    });
    connect(&m_upload, &PresetUpload::failed, this,
            [this](TSendSteps step, const QString &reason) { recordUpload(step, reason); });
    // Success is recorded with no stop step. The device number advances only with autoincrement
    // checked, and viewChanged lets the window redraw.
    connect(&m_upload, &PresetUpload::done, this, [this] {
        recordUpload(std::nullopt, {});
        if (m_view.AutoIncrement) {
            PresetFormLogic::AdvanceDeviceNumber(m_view);
            Q_EMIT viewChanged();
        }
    });
}

PresetSession::~PresetSession()
{
    // Closing here records a running upload as abandoned and hands the link back.
    Close();
}

QString PresetSession::NotReadText()
{
    return QCoreApplication::translate("PresetForm", "The detector's settings have not been read yet.");
}

void PresetSession::OpenDevice(TConnectInfo *entry)
{
    // The entry must be stored first because TakeLink and Send read it, and the link is taken
    // before the request so the reply arrives here.
    m_entry = entry;
    TakeLink();
    Send(cmdGetAll, {});
}

void PresetSession::Close()
{
    // A window closed in the middle of an upload: what went through stays written.
    if (m_upload.running() && m_uploadRecordPending)
        recordUpload(m_upload.SendSteps(), QCoreApplication::translate("PresetUpload", "abandoned"));
    m_upload.Stop();
    ReleaseLink();
    m_entry = nullptr;
}

void PresetSession::TakeLink()
{
    TMVlinkUSB *link = m_entry ? m_entry->Link.get() : nullptr;
    // The owner check keeps m_previousOwner from ever being this session, which would make
    // ReleaseLink hand the frames back to itself.
    if (!link || link->DataReceiveOwner() == this)
        return;
    m_previousOwner = link->DataReceiveOwner();
    m_previousHandler = m_previousOwner ? link->OnDataReceiveEvent : nullptr;
    // The link keeps this callback, so the guard drops any frame delivered after this session is
    // destroyed.
    QPointer<PresetSession> self(this);
    link->TakeDataReceiveEvent(this, [self](TMVlinkUSB *, int, const std::uint8_t *packet, std::uint16_t size) {
        if (self)
            self->OnDeviceData(packet, size);
    });
}

void PresetSession::ReleaseLink()
{
    TMVlinkUSB *link = m_entry ? m_entry->Link.get() : nullptr;
    // If another receiver took the link meanwhile, it is left alone.
    if (!link || link->DataReceiveOwner() != this)
        return;
    // The window that held the frames before (a device window) gets them back.
    if (m_previousOwner && m_previousHandler)
        link->TakeDataReceiveEvent(m_previousOwner, m_previousHandler);
    else
        link->ReleaseDataReceiveEvent(this);
    m_previousOwner = nullptr;
    m_previousHandler = nullptr;
}

bool PresetSession::Send(std::uint8_t command, const QByteArray &payload)
{
    TMVlinkUSB *link = m_entry ? m_entry->Link.get() : nullptr;
    // Fails without an entry or link, or when SendPacket fails; PresetUpload reports that as
    // "cannot send".
    return link && link->SendPacket(command, payload.constData(), std::uint16_t(payload.size()));
}

bool PresetSession::ApplyRecord(const std::uint8_t *packet, std::uint16_t dataSize)
{
    // Passing m_ee lets an older record fill only its own fields over the current one. When
    // reading fails, nothing here changes.
    const auto opened = PresetFormLogic::ReadRecord(packet, dataSize, m_ee);
    if (!opened)
        return false;
    m_ee = opened->EE;
    m_h2sMode = opened->H2S_mode;
    m_recordRead = true;
    PresetFormLogic::Show(m_ee, m_h2sMode, m_view);
    Q_EMIT recordShown();
    return true;
}

void PresetSession::OnDeviceData(const std::uint8_t *packet, std::uint16_t dataSize)
{
    // The first byte is the command, so empty frames are ignored.
    if (!packet || dataSize < 1)
        return;
    if (packet[0] == cmdGetAll) {
        // A record, not a status answer; it never advances the upload.
        if (!m_upload.running())
            ApplyRecord(packet, dataSize);
        return;
    }
    m_upload.OnReply(packet, dataSize);
}

bool PresetSession::Start(QString *message)
{
    // The plan is built over m_ee, so Start is refused until a record has been read.
    if (!m_recordRead) {
        if (message)
            *message = NotReadText();
        return false;
    }
    const QString order = PresetFormLogic::Validate(m_view);
    if (!order.isEmpty()) {
        if (message)
            *message = order;
        return false;
    }
    PresetUploadPlan::Failure failure;
    std::optional<PresetUploadPlan> plan = PresetUploadPlan::Build(m_view, m_ee, m_h2sMode, &failure);
    if (!plan) {
        if (message)
            *message = failure.message;
        return false;
    }
    // The number is taken little-endian from the first two payload bytes of the ssSendNum step:
    // bytes 0x39 0x30 give 0x3039 = 12345. Without that step it stays -1.
    m_uploadNumber = -1;
    for (const PresetUploadPlan::Step &step : plan->steps) {
        if (step.step == ssSendNum && step.payload.size() >= 2)
            m_uploadNumber = std::uint8_t(step.payload[0]) | (std::uint8_t(step.payload[1]) << 8);
    }
    m_stepsEntered = 0;
    m_numberStepEntered = false;
    // Counters are reset so this upload's history entry counts only its own steps.
    m_uploadRecordPending = true;
    m_upload.Start(*std::move(plan));
    return true;
}

void PresetSession::recordUpload(std::optional<TSendSteps> stoppedAt, const QString &reason)
{
    if (!m_uploadRecordPending)
        return;
    m_uploadRecordPending = false;
    // Every step entered was accepted but the last one (the failing step, or "Done").
    const int stepsDone = std::max(0, m_stepsEntered - 1);
    // The number counts as written once its step was answered: any later step entered.
    const bool numberWritten = m_numberStepEntered && stoppedAt != ssSendNum;
    HistoryEvents::Record(HistoryEvents::Production(m_ee, stepsDone, stoppedAt ? SendStepText(*stoppedAt) : QString(),
                                                    numberWritten ? m_uploadNumber : -1, reason));
}

} // namespace kvt

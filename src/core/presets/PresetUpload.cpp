/*
 * Runs an upload plan as a timed step machine. Start arms the step timer, and each NextStep sends
 * one plan step through the sender and arms the answer timer. OnReply accepts only a frame whose
 * first byte equals the awaited command: a second byte of zero schedules the next step, and
 * anything else fails. After the last step it reports ssSendDone and emits done. A failure stops
 * both timers, sets the panels and emits failed. An m_awaited of zero means no answer is expected.
 */
#include "PresetUpload.h"

#include "model/Conversion.h"

#include <QCoreApplication>

namespace kvt {

PresetUpload::PresetUpload(std::unique_ptr<StepTimer> stepTimer, std::unique_ptr<StepTimer> answerTimer,
                           QObject *parent)
    : QObject(parent)
    , m_stepTimer(stepTimer ? std::move(stepTimer) : std::make_unique<QtStepTimer>())
    , m_answerTimer(answerTimer ? std::move(answerTimer) : std::make_unique<QtStepTimer>())
    , m_clock([] { return QDateTime::currentDateTime(); })
{
    m_stepTimer->setOnTimeout([this] { NextStep(); });
    m_answerTimer->setOnTimeout([this] { AnswerTimeout(); });
}

PresetUpload::~PresetUpload()
{
    // The callbacks are cleared so a pending timeout cannot call into this object while it is
    // being destroyed.
    m_stepTimer->setOnTimeout({});
    m_answerTimer->setOnTimeout({});
}

QString PresetUpload::ErrorText()
{
    return QCoreApplication::translate("PresetUpload", "Error");
}

QString PresetUpload::NoAnswerText(TSendSteps step)
{
    return QCoreApplication::translate("PresetUpload", "%1: no answer").arg(SendStepText(step));
}

void PresetUpload::Start(PresetUploadPlan plan)
{
    // Stopping first cancels any timers left from a previous run.
    Stop();
    m_plan = std::move(plan);
    m_next = 0;
    m_step = ssInit;
    m_running = true;
    setStatus({}, {});
    m_stepTimer->start(kStepDelayMs);
}

void PresetUpload::Stop()
{
    m_stepTimer->stop();
    m_answerTimer->stop();
    m_running = false;
    m_awaited = 0;
}

void PresetUpload::NextStep()
{
    if (!m_running)
        return;
    if (m_next >= m_plan.steps.size()) {
        m_step = ssSendDone;
        m_running = false;
        m_awaited = 0;
        setStatus(SendStepText(ssSendDone), {});
        Q_EMIT stepEntered(m_step);
        Q_EMIT done();
        return;
    }
    // The index advances before sending, so a later timer tick moves on to the next step instead
    // of repeating this one.
    const PresetUploadPlan::Step &step = m_plan.steps[m_next++];
    m_step = step.step;
    setStatus(SendStepText(step.step), {});
    Q_EMIT stepEntered(m_step);
    QByteArray payload = step.payload;
    // The time payload is taken from the clock when the step is sent, not when the plan was built,
    // so step delays do not shift it.
    if (step.step == ssSendTime) {
        const auto now = Conversion::DateTimeToDevTime(m_clock());
        if (!now) {
            Fail(SendStepText(step.step), QCoreApplication::translate("PresetUpload", "the clock is out of range"));
            return;
        }
        payload = QByteArray(reinterpret_cast<const char *>(now->data()), int(now->size()));
    }
    // The awaited command is set before sending, so the reply check is already armed whenever an
    // answer arrives.
    m_awaited = step.command;
    if (!m_sender || !m_sender(step.command, payload)) {
        Fail(SendStepText(step.step), QCoreApplication::translate("PresetUpload", "cannot send"));
        return;
    }
    m_answerTimer->start(kAnswerTimeoutMs);
}

void PresetUpload::OnReply(const std::uint8_t *packet, std::uint16_t dataSize)
{
    // Only the answer of the step in progress counts; stray frames (live
    // values, late answers) must not advance or stop it.
    if (!m_running || m_awaited == 0 || !packet || dataSize < 1 || packet[0] != m_awaited)
        return;
    m_answerTimer->stop();
    m_awaited = 0;
    // Status byte 0 means accepted, and the next step follows after the usual delay.
    if (dataSize >= 2 && packet[1] == 0) {
        m_stepTimer->start(kStepDelayMs);
        return;
    }
    // A one-byte frame or a nonzero status counts as a refusal.
    Fail(SendStepText(m_step), QCoreApplication::translate("PresetUpload", "refused"));
}

void PresetUpload::AnswerTimeout()
{
    if (!m_running || m_awaited == 0)
        return;
    // The first panel shows "<step>: no answer".
    Fail(NoAnswerText(m_step), QCoreApplication::translate("PresetUpload", "no answer"));
}

void PresetUpload::Fail(const QString &panel0, const QString &reason)
{
    const TSendSteps step = m_step;
    Stop();
    setStatus(panel0, ErrorText());
    Q_EMIT failed(step, reason);
}

void PresetUpload::setStatus(const QString &panel0, const QString &panel1)
{
    m_panel0 = panel0;
    m_panel1 = panel1;
    Q_EMIT statusChanged(panel0, panel1);
}

} // namespace kvt

#pragma once

#include "PresetUploadPlan.h"
#include "StepTimer.h"
#include "TSendSteps.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kvt {

// The preset window's upload: one command per step, the next step 100 ms
// after the detector accepted the previous one. A refused step, a step the
// detector does not answer within 3 s, or a request that cannot be written
// stops the sequence with "Error".
class PresetUpload : public QObject {
    Q_OBJECT
public:
    static constexpr int kStepDelayMs = 100;
    static constexpr int kAnswerTimeoutMs = 3000;

    using Sender = std::function<bool(std::uint8_t command, const QByteArray &payload)>;
    using Clock = std::function<QDateTime()>;

    // Without timers given, real ones are used.
    explicit PresetUpload(std::unique_ptr<StepTimer> stepTimer = {}, std::unique_ptr<StepTimer> answerTimer = {},
                          QObject *parent = nullptr);
    ~PresetUpload() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // The PC's wall clock for cmdSetTime (local time taken as UTC).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Clears both panels and runs the plan from ssInit.
    void Start(PresetUploadPlan plan);
    // Abandons a running sequence (the window closes).
    void Stop();
    // A reply from the detector (command code first).
    void OnReply(const std::uint8_t *packet, std::uint16_t dataSize);

    bool running() const { return m_running; }
    TSendSteps SendSteps() const { return m_step; }
    QString Panel0() const { return m_panel0; }
    QString Panel1() const { return m_panel1; }

    static QString ErrorText();
    static QString NoAnswerText(TSendSteps step);

Q_SIGNALS:
    void statusChanged(const QString &panel0, const QString &panel1);
    // Every step that is entered, ssSendDone included.
    void stepEntered(TSendSteps step);
    // ssSendDone reached.
    void done();
    // Stopped at `step`; `reason` says why.
    void failed(TSendSteps step, const QString &reason);

private:
    void NextStep();
    void AnswerTimeout();
    void Fail(const QString &panel0, const QString &reason);
    void setStatus(const QString &panel0, const QString &panel1);

    std::unique_ptr<StepTimer> m_stepTimer;
    std::unique_ptr<StepTimer> m_answerTimer;
    Sender m_sender;
    Clock m_clock;
    PresetUploadPlan m_plan;
    std::size_t m_next = 0;
    TSendSteps m_step = ssInit;
    std::uint8_t m_awaited = 0;
    bool m_running = false;
    QString m_panel0;
    QString m_panel1;
};

} // namespace kvt

#pragma once

#include "MipexTerminalView.h"
#include "SensorCommand.h"
#include "SettingsMessage.h"
#include "model/kvt_mirvane_const.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace kvt {

// A small terminal for the infrared sensor modules: sends the command line
// once or every period until stopped, and logs the answers.
class MipexTerminalLogic : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinRepeatMs = 1000;

    // Sends cmdSnsCmd with the payload; false when nothing went out.
    using Sender = std::function<bool(std::uint8_t code, const QByteArray &payload)>;

    explicit MipexTerminalLogic(QObject *parent = nullptr);

    MipexTerminalView &view() { return m_view; }
    const MipexTerminalView &view() const { return m_view; }
    void setSender(Sender sender) { m_sender = std::move(sender); }

    bool repeating() const { return DbgTermTimer.isActive(); }

    // The page became visible: the channel buttons follow the modules the
    // record says are fitted (channel #3 and #4 gases of kind Volume).
    void Shown(const TAllInfo &record);
    // The page or sub-page changed: a running repeat stops.
    void Leaving();

    // "Send" / "Stop".
    void BtTermCmdClick();
    void Stop();
    // One send of the command line (the timer's tick).
    void DbgTermTimerTimer();
    // The command text with the chosen line endings.
    QString CommandText() const;
    // The channel selector of the checked radio button.
    std::uint8_t Selector() const;

    // A module's answer: the text as one line, then "no answer" when the
    // module did not answer.
    void AppendAnswer(const SensorCommand::Answer &answer);
    void Clear();
    // The log as saved: one line per entry.
    QByteArray LogText() const;
    // Writes the log to `path`; the message says why it failed.
    std::optional<SettingsMessage> Save(const QString &path) const;

    QTimer DbgTermTimer;

Q_SIGNALS:
    void changed();
    void messageRaised(const kvt::SettingsMessage &message);

private:
    void setInputsEnabled(bool enabled);

    MipexTerminalView m_view;
    Sender m_sender;
    // Channels with a module, as the last Shown found them.
    bool m_ch4Fitted = true;
    bool m_co2Fitted = true;
};

} // namespace kvt

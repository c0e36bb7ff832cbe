#pragma once

#include "CliCommand.h"

#include "calibration/CalibrationSession.h"

#include <QList>

#include <optional>

namespace kvt::cli {

// kvt calibrate zero|span [DEVICE...]: runs the calibration window's own
// sequence over the chosen cradles and prints one line per detector and channel.
class CalibrateRunCommand : public CliCommand {
    Q_DECLARE_TR_FUNCTIONS(CalibrateRunCommand)
public:
    enum class Kind { Zero, Span };
    // Exit statuses of this command.
    static constexpr int kAllOk = 0;
    static constexpr int kRefused = 1;
    static constexpr int kUsageStatus = 2;

    explicit CalibrateRunCommand(Kind kind) : m_kind(kind) {}
    QString Name() const override;
    QString Summary() const override;
    int Run(const QStringList &arguments, CliContext &context) override;

    struct GasChoice {
        int channel = 0; // index 0..4
        double concentration = 0.0;
        QString unit;    // empty: the first of the list
    };
    // "CH=CONC[,UNIT]"; nothing when malformed.
    static std::optional<GasChoice> ParseGas(const QString &text);
    // "1,3,4"; nothing when malformed.
    static std::optional<QList<int>> ParseChannels(const QString &text);
    // The settling time the desktop tool is configured with (Time= of the
    // configuration file at configPath); 180 s when it gives none or one
    // out of range.
    static int ConfiguredSettleSeconds(const QString &configPath);
    // ConfiguredSettleSeconds() of kvttool.ini next to the programs.
    static int DefaultSettleSeconds();
    // The result word of one channel: Ok, Error, Skip or Off.
    static QString ResultWord(const CalibrationSession::ChannelResult &result, bool gasMismatch);
    // The settling count as a terminal redraws it in place:
    // " 25%  Settling: 45/180 s, 44 rounds  Remaining: 00:02:15".
    static QString TerminalSettlingLine(int count, int settle, int rounds);

protected:
    QString Syntax() const override;
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;

private:
    int Usage(CliContext &context, const QString &message) const;

    Kind m_kind;
    bool m_executing = false;
};

} // namespace kvt::cli

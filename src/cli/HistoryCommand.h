#pragma once

#include "DeviceCommand.h"

#include "history/HistoryTypes.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace kvt::cli {

// kvt history [DEVICE|--number N] [--since DATE] [--json]: the detectors
// the instrument history knows, or one detector's events, newest first.
class HistoryCommand : public DeviceCommand {
    Q_DECLARE_TR_FUNCTIONS(HistoryCommand)
public:
    QString Name() const override { return QStringLiteral("history"); }
    QString Summary() const override;

    // yyyy-mm-dd (midnight, local time) or an ISO 8601 date-time; nothing for anything else.
    static std::optional<QDateTime> ParseDate(const QString &text);
    // A device number 0-65000; nothing for anything else.
    static std::optional<int> ParseNumber(const QString &text);

    static QJsonObject DetectorJson(const history::DetectorSummary &detector);
    static QJsonObject EventJson(const history::HistoryEvent &event);
    static QJsonObject CalibrationJson(const history::CalibrationRecord &record);

protected:
    QString Syntax() const override { return QStringLiteral("[--number N | DEVICE] [--since DATE] [--json]"); }
    QString Description() const override;
    void Configure(QCommandLineParser &parser) override;
    int Execute(const QCommandLineParser &parser, CliContext &context) override;
};

} // namespace kvt::cli

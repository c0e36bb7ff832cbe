/*
 * Runs the history subcommand over a HistoryStore. Execute() checks the options first. When a
 * DEVICE is named, it reads that detector's record to learn its CPU id, and only then opens the
 * store. With neither a device nor a number, it prints one summary row per detector. Otherwise it
 * collects the events of the CPU ids found (one from the device, or every id the store holds under
 * the number) and sorts them newest first. Output is either aligned text columns or one indented
 * JSON document built by the static *Json helpers, in which invalid times and non-finite numbers
 * become null.
 */
#include "HistoryCommand.h"

#include "CliExitCode.h"
#include "CliHistory.h"
#include "InfoCommand.h"

#include "history/CertificateSettings.h"
#include "history/HistoryStore.h"
#include "model/CommandSet.h"
#include "model/Conversion.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>

namespace kvt::cli {

namespace {

// ISO 8601 with the offset from UTC, so that scripts on other stations read the same instant.
QJsonValue TimeJson(const QDateTime &time)
{
    // Converting to its own offset keeps the instant but makes the offset explicit, so a local
    // time is written with its numeric offset rather than as a bare local time.
    return time.isValid() ? QJsonValue(time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate))
                          : QJsonValue(QJsonValue::Null);
}

QString TimeText(const QDateTime &time)
{
    // Minute precision in local time; an invalid time prints "-" so the columns stay filled.
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("-");
}

QString DateText(const QDateTime &time)
{
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("-");
}

QString NumberText(int deviceNum)
{
    // A negative number means none and prints six dashes. Any other number is zero-padded to six
    // digits: 42 prints "000042".
    return deviceNum < 0 ? QStringLiteral("------") : QStringLiteral("%1").arg(deviceNum, 6, 10, QLatin1Char('0'));
}

QJsonValue NumberJson(double value)
{
    // JSON has no NaN or infinity, so those values are written as null instead of producing an
    // invalid document.
    return std::isfinite(value) ? QJsonValue(value) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString HistoryCommand::Summary() const
{
    return tr("Show the instrument history: the detectors it knows, or one detector's events.");
}

QString HistoryCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("Without DEVICE or --number, one line per detector: number, CPU id, hardware and firmware version, "
                "last calibration, the date the next one is due, and the last datalog download. With DEVICE (its "
                "CPU id is read from the detector) or --number N, that detector's events, newest first: id, time, "
                "kind, status and summary. --since DATE (yyyy-mm-dd or an ISO date-time) keeps detectors seen and "
                "events from then on.\n"
                "The history is KVT_DB, else the configuration file's Database=, else history.sqlite in the "
                "per-user data folder.\n"
                "Exit status: 1 usage error, 2 the device is absent or silent, or no detector has that number, "
                "3 its record cannot be used, 4 the history cannot be opened.");
}

void HistoryCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("number"), tr("The detector with this device number."),
                                        QStringLiteral("N")));
    parser.addOption(QCommandLineOption(QStringLiteral("since"), tr("Only from this date on."), QStringLiteral("DATE")));
    parser.addOption(QCommandLineOption(QStringLiteral("json"), tr("Print one JSON object.")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp(), QStringLiteral("[DEVICE]"));
}

std::optional<QDateTime> HistoryCommand::ParseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QDate date = QDate::fromString(trimmed, Qt::ISODate);
    // The length check accepts only the bare date form such as "2026-12-01", which becomes
    // midnight local time. Longer text goes on to the date-time parse.
    if (date.isValid() && trimmed.size() == 10)
        return QDateTime(date, QTime(0, 0));
    const QDateTime time = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    // The 'T' is required, so only a full ISO date-time such as "2026-12-01T08:00" is accepted
    // here.
    if (time.isValid() && trimmed.contains(QLatin1Char('T')))
        return time;
    return std::nullopt;
}

std::optional<int> HistoryCommand::ParseNumber(const QString &text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // Surrounding spaces are ignored, so " 7 " is 7. "-1", "65001" and text that is not a number
    // are all refused.
    if (!ok || number < 0 || number > 65000)
        return std::nullopt;
    return number;
}

QJsonObject HistoryCommand::DetectorJson(const history::DetectorSummary &detector)
{
    // A negative device number is written as null rather than as a number.
    return QJsonObject{
        {QStringLiteral("number"), detector.detector.deviceNum < 0 ? QJsonValue(QJsonValue::Null)
                                                                   : QJsonValue(detector.detector.deviceNum)},
        {QStringLiteral("cpuId"), detector.detector.cpuId},
        {QStringLiteral("hardwareVersion"), detector.detector.hardwareVersion},
        {QStringLiteral("firmwareVersion"), detector.detector.firmwareVersion},
        {QStringLiteral("firstSeen"), TimeJson(detector.firstSeen)},
        {QStringLiteral("lastSeen"), TimeJson(detector.lastSeen)},
        {QStringLiteral("lastCalibration"), TimeJson(detector.lastCalibration)},
        {QStringLiteral("dueDate"), TimeJson(detector.dueDate)},
        {QStringLiteral("lastDownload"), TimeJson(detector.lastDownload)},
    };
}

QJsonObject HistoryCommand::CalibrationJson(const history::CalibrationRecord &record)
{
    QJsonArray channels;
    for (const history::CalibrationChannelRecord &c : record.channels) {
        QJsonArray coefficients;
        for (double value : c.coefficients)
            coefficients.append(NumberJson(value));
        // Channels are counted from 0 in the record but written from 1, so channel 0 appears as 1.
        channels.append(QJsonObject{
            {QStringLiteral("channel"), c.channel + 1},
            {QStringLiteral("gas"), c.gas},
            {QStringLiteral("reference"), NumberJson(c.reference)},
            {QStringLiteral("unit"), c.unit},
            {QStringLiteral("displayStep"), NumberJson(c.displayStep)},
            {QStringLiteral("before"), NumberJson(c.before)},
            {QStringLiteral("after"), NumberJson(c.after)},
            {QStringLiteral("coefficients"), coefficients},
            {QStringLiteral("result"), c.result},
        });
    }
    return QJsonObject{{QStringLiteral("procedure"), record.procedure}, {QStringLiteral("channels"), channels}};
}

QJsonObject HistoryCommand::EventJson(const history::HistoryEvent &event)
{
    QJsonObject object{
        {QStringLiteral("id"), double(event.id)},
        {QStringLiteral("time"), TimeJson(event.time)},
        {QStringLiteral("kind"), history::kindName(event.kind)},
        {QStringLiteral("status"), event.status},
        {QStringLiteral("summary"), event.summary},
        {QStringLiteral("station"), event.station},
        {QStringLiteral("operator"), event.operatorName},
        {QStringLiteral("cpuId"), event.detector.cpuId},
        {QStringLiteral("number"), event.detector.deviceNum < 0 ? QJsonValue(QJsonValue::Null)
                                                                : QJsonValue(event.detector.deviceNum)},
        {QStringLiteral("details"), event.details},
    };
    // The calibration member appears only for events that carry a calibration record.
    if (event.calibration)
        object.insert(QStringLiteral("calibration"), CalibrationJson(*event.calibration));
    return object;
}

int HistoryCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    // Only one positional argument is allowed, and it cannot be combined with --number.
    if (arguments.size() > 1)
        return UsageError(context, tr("too many arguments"));
    const bool byNumber = parser.isSet(QStringLiteral("number"));
    if (byNumber && !arguments.isEmpty())
        return UsageError(context, tr("give DEVICE or --number, not both"));
    std::optional<int> number;
    if (byNumber) {
        number = ParseNumber(parser.value(QStringLiteral("number")));
        // ParseNumber's range check turns "70000" into this usage error.
        if (!number)
            return UsageError(context, tr("bad device number '%1': give 0 to 65000")
                                           .arg(parser.value(QStringLiteral("number"))));
    }
    QDateTime since;
    if (parser.isSet(QStringLiteral("since"))) {
        const std::optional<QDateTime> parsed = ParseDate(parser.value(QStringLiteral("since")));
        if (!parsed)
            return UsageError(context, tr("bad date '%1': give yyyy-mm-dd or an ISO date-time such as "
                                          "2026-12-01T08:00")
                                           .arg(parser.value(QStringLiteral("since"))));
        since = *parsed;
    }
    // The time-out is read even when no device is asked, so a bad value is a usage error in every
    // mode.
    const std::optional<int> timeout = ReadTimeout(parser, context);
    if (!timeout)
        return CliExitCode::Usage;
    ApplySimDir(parser, context);
    const bool json = parser.isSet(QStringLiteral("json"));

    // The detector asked for by its cradle: its CPU id is the key.
    QStringList cpuIds;
    if (!arguments.isEmpty()) {
        int status = CliExitCode::Success;
        // The record is asked for once, and only a reply with the same command code is accepted.
        // When there is no answer, AskOnce has already set status, and that status is returned.
        const auto answer =
            AskOnce(parser, arguments.first(), cmdGetAll, {}, DeviceConnection::SameCode(cmdGetAll), context, status);
        if (!answer)
            return status;
        // The same decoder as the info command, so record sizes it cannot use are refused here in
        // the same way.
        const std::optional<TAllInfo> record = InfoCommand::DecodeRecord(answer->reply);
        if (!record)
            return Fail(context, CliExitCode::BadReply,
                        tr("unusable record from %1 (reply size %2)").arg(answer->uid).arg(answer->reply.size()));
        cpuIds << Conversion::CPUidToStr(record->CPUid);
    }

    history::HistoryStore store;
    // The store is opened only after the device has answered, so a silent device fails before the
    // history is touched.
    if (!store.open(CliHistory::DatabaseUrl()))
        return Fail(context, CliExitCode::FileError, tr("cannot open the history: %1").arg(store.errorText()));

    // The overview mode is chosen only when neither a device nor a number gave a key. The due date
    // comes from the certificate settings' due interval.
    if (cpuIds.isEmpty() && !number) {
        history::DetectorFilter filter;
        filter.since = since;
        const QVector<history::DetectorSummary> detectors =
            store.detectors(filter, history::CertificateSettings::load().dueIntervalDays);
        if (json) {
            QJsonArray rows;
            for (const history::DetectorSummary &d : detectors)
                rows.append(DetectorJson(d));
            context.out << QJsonDocument(QJsonObject{{QStringLiteral("detectors"), rows}}).toJson(QJsonDocument::Indented);
            return CliExitCode::Success;
        }
        // A negative field width pads the text on the right to that width. The header uses the
        // same widths as the rows so the columns line up.
        context.out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                           .arg(tr("Number"), -6)
                           .arg(tr("CPU id"), -24)
                           .arg(tr("HW"), -4)
                           .arg(tr("FW"), -5)
                           .arg(tr("Last calibration"), -16)
                           .arg(tr("Due"), -10)
                           .arg(tr("Last download"));
        for (const history::DetectorSummary &d : detectors) {
            context.out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7\n")
                               .arg(NumberText(d.detector.deviceNum), -6)
                               .arg(d.detector.cpuId, -24)
                               .arg(d.detector.hardwareVersion, -4)
                               .arg(d.detector.firmwareVersion, -5)
                               .arg(TimeText(d.lastCalibration), -16)
                               .arg(DateText(d.dueDate), -10)
                               .arg(TimeText(d.lastDownload));
        }
        return CliExitCode::Success;
    }

    // Every detector the store lists under the number adds its CPU id. If none does, the result is
    // DeviceAbsent, the same status as a missing cradle.
    if (number) {
        history::DetectorFilter filter;
        filter.deviceNum = *number;
        for (const history::DetectorSummary &d : store.detectors(filter))
            cpuIds << d.detector.cpuId;
        if (cpuIds.isEmpty())
            return Fail(context, CliExitCode::DeviceAbsent,
                        tr("no detector with number %1 in the history").arg(NumberText(*number)));
    }
    QVector<history::HistoryEvent> events;
    for (const QString &cpuId : cpuIds)
        events += store.events(cpuId, since);
    // Several detectors may have carried the number: one list, newest first.
    std::stable_sort(events.begin(), events.end(), [](const history::HistoryEvent &a, const history::HistoryEvent &b) {
        // Newer time first; events with equal times fall back to the larger id, so ids 7 and 5 at
        // the same minute print 7 first.
        return a.time != b.time ? a.time > b.time : a.id > b.id;
    });
    if (json) {
        QJsonArray rows;
        for (const history::HistoryEvent &event : events)
            rows.append(EventJson(event));
        QJsonArray ids;
        for (const QString &cpuId : cpuIds)
            ids.append(cpuId);
        context.out << QJsonDocument(QJsonObject{{QStringLiteral("cpuIds"), ids}, {QStringLiteral("events"), rows}})
                           .toJson(QJsonDocument::Indented);
        return CliExitCode::Success;
    }
    // All CPU ids collected for the number are listed on the heading line, joined by commas.
    context.out << tr("CPU id: %1").arg(cpuIds.join(QStringLiteral(", "))) << '\n';
    for (const history::HistoryEvent &event : events) {
        // The id is right-aligned in six characters, and an empty status prints "-" so the columns
        // stay aligned.
        context.out << QStringLiteral("%1 %2 %3 %4 %5\n")
                           .arg(event.id, 6)
                           .arg(TimeText(event.time), -16)
                           .arg(history::kindName(event.kind), -11)
                           .arg(event.status.isEmpty() ? QStringLiteral("-") : event.status, -9)
                           .arg(event.summary);
    }
    return CliExitCode::Success;
}

} // namespace kvt::cli

/*
 * Implements kvt log csv. It checks the --columns value, loads the one datalog file through
 * LogFileCommand, wraps it in a LogTable of 15 or 21 columns and sends WriteLogCsv's bytes to
 * standard output. WriteCsv sits between the text stream and the byte-based export, so the bytes
 * are not re-encoded when a real device is behind the stream.
 */
#include "LogCsvCommand.h"

#include "CliExitCode.h"

#include "datalog/LogCsvExport.h"
#include "datalog/LogTable.h"

#include <QBuffer>
#include <QFileDevice>
#include <QStringDecoder>

namespace kvt::cli {

namespace {

// The export's bytes go to the output device as they are; a stream on a
// string (tests, embedding) gets them decoded from the same encoding.
bool WriteCsv(const LogTable &table, QTextStream &out)
{
    // Text already buffered in the stream must reach the device before the raw CSV bytes that are
    // written to it directly, or the two would come out in the wrong order.
    out.flush();
    if (QIODevice *device = out.device()) {
        bool ok = WriteLogCsv(table, *device);
        // A file device can still hold buffered data; a failed flush counts as a failed write and
        // leads to exit status 4.
        if (auto *file = qobject_cast<QFileDevice *>(device))
            ok = file->flush() && ok;
        return ok;
    }
    // Without a device the stream writes into a string, so the export goes to memory first and is
    // decoded with the system encoding before it is appended.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteLogCsv(table, buffer))
        return false;
    out << QStringDecoder(QStringConverter::System).decode(buffer.data());
    return true;
}

} // namespace

QString LogCsvCommand::Summary() const
{
    return tr("Write a datalog file as CSV to standard output, as the log viewer exports it.");
}

QString LogCsvCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("Every record in time order, the title row first; cells joined with \",\", quoted where they hold a "
                "blank, a control character, a quote or a comma; lines end with CR LF.")
           + QLatin1Char('\n') + FileErrorHelp() + QLatin1Char(' ')
           + tr("Also 4 when standard output cannot be written.");
}

void LogCsvCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(
        QStringLiteral("columns"),
        tr("21 (default): every column, as the viewer shows them at the service access levels; 15: the "
           "columns of the user level, up to the battery voltage \"V\"."),
        QStringLiteral("15|21"), QString::number(kLogColumnsFull)));
    parser.addPositionalArgument(QStringLiteral("FILE"), FileArgumentHelp());
}

std::optional<int> LogCsvCommand::ParseColumns(const QString &text)
{
    // The text must match exactly: "15" and "21" pass, while " 21", "021" or "20" give nothing and
    // then a usage error. When the option is left out, its default text gives 21.
    if (text == QString::number(kLogColumnsUser))
        return kLogColumnsUser;
    if (text == QString::number(kLogColumnsFull))
        return kLogColumnsFull;
    return std::nullopt;
}

int LogCsvCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QString columnsText = parser.value(QStringLiteral("columns"));
    const std::optional<int> columns = ParseColumns(columnsText);
    if (!columns) {
        return UsageError(context, tr("bad column count '%1': give %2 or %3")
                                       .arg(columnsText)
                                       .arg(kLogColumnsUser)
                                       .arg(kLogColumnsFull));
    }
    QString path;
    int status = CliExitCode::Success;
    // The option is checked first, so a bad --columns is reported as a usage error even when FILE
    // is missing or cannot be read.
    if (!ReadFileArgument(parser, context, path, status))
        return status;
    auto log = Load(path, context, status);
    if (!log)
        return status;
    const LogTable table(std::move(log), *columns);
    if (!WriteCsv(table, context.out))
        return Fail(context, CliExitCode::FileError, tr("cannot write to standard output"));
    return CliExitCode::Success;
}

} // namespace kvt::cli

/*
 * Implements the production subcommand by driving a preset session through the Manufacturing
 * window's upload. It validates the options and reads the preset once into a throwaway view before
 * any connection. It then connects, waits for the detector's record, reads the preset again into
 * the session's view and overrides number, date and flags from the command line. Finally it starts
 * the upload and waits for it to end, while the upload's signals print each step on standard
 * error. Exit statuses separate bad input, where nothing is written, from a failed step.
 */
#include "ProductionCommand.h"

#include "CliWait.h"

#include "presets/PresetDocument.h"
#include "presets/PresetFormLogic.h"
#include "presets/PresetSession.h"
#include "presets/PresetSubsetFile.h"

#include <QFile>
#include <QRegularExpression>

namespace kvt::cli {

namespace {

const QString kNumberOption = QStringLiteral("number");
const QString kDateOption = QStringLiteral("date");
const QString kComboOption = QStringLiteral("combo");
const QString kDisplay2Option = QStringLiteral("display2");
const QString kAutoZeroOption = QStringLiteral("autozero");

} // namespace

QString ProductionCommand::Summary() const
{
    return tr("Prepare a detector in production: write a preset, number, dates, clock; clear its log.");
}

QString ProductionCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("Reads the detector, applies the preset as the Manufacturing window's \"Open preset\" does and\n"
                "runs its \"Start\": log period, language, production date, number, gas settings, coefficients,\n"
                "clock and log erase. Thresholds are in the units the detector's record selects.\n"
                "Each step's status goes to standard error.\n"
                "Exit status: 0 done, 1 a step was refused or not answered (or the detector is absent),\n"
                "2 usage or preset error (nothing written).");
}

void ProductionCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(kNumberOption, tr("Device number, 0 to 65000 (required)."), tr("N")));
    parser.addOption(QCommandLineOption(kDateOption, tr("Production date; today when not given."), tr("DD.MM.YY")));
    parser.addOption(QCommandLineOption(kComboOption, tr("CO-H2S Sensor Installed.")));
    parser.addOption(QCommandLineOption(kDisplay2Option, tr("Display Model 2.")));
    parser.addOption(QCommandLineOption(kAutoZeroOption, tr("Sensor Auto Zero.")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
    parser.addPositionalArgument(QStringLiteral("PRESET.prs"), tr("The preset file."));
}

// Day, month and two-digit year are captured in that order and 2000 is added to the year; QDate
// then rejects a day the month lacks, such as day 31 of month 2.
std::optional<QDate> ProductionCommand::ParseDate(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d\\d)$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const QDate date(2000 + match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

int ProductionCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    // Reports through UsageError but returns kBadInput in place of its result, so every argument
    // problem exits with the same status UsageStatus gives.
    auto usage = [&](const QString &message) {
        UsageError(context, message);
        return kBadInput;
    };
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2)
        return usage(arguments.size() < 2 ? tr("DEVICE and PRESET.prs are needed") : tr("too many arguments"));
    if (!parser.isSet(kNumberOption))
        return usage(tr("--number is missing"));
    bool numberOk = false;
    const int number = parser.value(kNumberOption).toInt(&numberOk);
    if (!numberOk || number < 0 || number > PresetFormLogic::kMaxDeviceNum)
        return usage(tr("--number must be a whole number from 0 to 65000"));
    // Without --date the production date is the current moment; a given date is taken at midnight.
    QDateTime productionDate = QDateTime::currentDateTime();
    if (parser.isSet(kDateOption)) {
        const std::optional<QDate> date = ParseDate(parser.value(kDateOption));
        if (!date)
            return usage(tr("--date must be a date DD.MM.YY"));
        productionDate = QDateTime(*date, QTime(0, 0));
    }
    // A missing timeout ends the command with kBadInput and no further message here.
    const std::optional<int> timeout = ReadTimeout(parser, context);
    if (!timeout)
        return kBadInput;
    ApplySimDir(parser, context);

    // The preset is checked before the detector is touched; whether it must
    // hold H2S coefficients is known once the detector answered.
    const QString presetPath = arguments.at(1);
    QString error;
    {
        // The probe view is discarded. Reading it without H2S mode only tells whether the file is
        // usable before any device is contacted.
        PresetFormView probe = PresetFormLogic::InitialView(productionDate);
        if (!PresetSubsetFile::Read(presetPath, probe, false, &error))
            return Fail(context, kBadInput, error);
    }

    int status = 0;
    const auto connection = Connect(arguments.at(0), context, status);
    if (!connection)
        return kStepFailed;
    PresetSession session;
    session.OpenDevice(&connection->Entry());
    // The session reads the record in the background. WaitUntil gives up after the timeout, and
    // the session is closed on this path as on every later failure.
    if (!WaitUntil([&] { return session.recordRead(); }, *timeout)) {
        session.Close();
        return Fail(context, kStepFailed, tr("no usable record from %1 within %2 ms").arg(connection->Uid()).arg(*timeout));
    }

    PresetFormView &view = session.View();
    // The second read uses the detector's H2S mode, so the preset's content is now checked against
    // what this detector needs.
    if (!PresetSubsetFile::Read(presetPath, view, session.H2S_mode(), &error)) {
        session.Close();
        return Fail(context, kBadInput, error);
    }
    // Command-line values override whatever the preset put into these fields of the view.
    view.DeviceNum = number;
    view.AutoIncrement = false;
    view.ProductionDate = productionDate;
    view.ComboSensor = parser.isSet(kComboOption);
    view.DisplayModel2 = parser.isSet(kDisplay2Option);
    view.SensorAutoZero = parser.isSet(kAutoZeroOption);

    PresetUpload &upload = session.Upload();
    bool finished = false;
    bool ok = false;
    // previous holds the step still running. A step is printed as OK only once the next one is
    // entered, and the final done step is printed on its own.
    TSendSteps previous = ssInit;
    QObject::connect(&upload, &PresetUpload::stepEntered, [&](TSendSteps step) {
        if (previous != ssInit)
            context.err << SendStepText(previous) << QStringLiteral(": OK") << Qt::endl;
        previous = step;
        if (step == ssSendDone)
            context.err << SendStepText(ssSendDone) << Qt::endl;
    });
    QObject::connect(&upload, &PresetUpload::done, [&] {
        finished = true;
        ok = true;
    });
    // A failure prints the step, the upload's error text and the reason, then ends the wait
    // without setting ok.
    QObject::connect(&upload, &PresetUpload::failed, [&](TSendSteps step, const QString &reason) {
        context.err << SendStepText(step) << QStringLiteral(": ") << PresetUpload::ErrorText() << QStringLiteral(" (")
                    << reason << QStringLiteral(")") << Qt::endl;
        finished = true;
    });

    QString message;
    // Start can refuse before anything is sent; its message may span several lines and is joined
    // into one.
    if (!session.Start(&message)) {
        session.Close();
        return Fail(context, kBadInput, message.replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    // Every step either answers, fails or times out on its own.
    WaitUntil([&] { return finished; }, std::numeric_limits<int>::max());
    session.Close();
    // The step named is the upload's current step at the moment the wait ended.
    if (!ok)
        return Fail(context, kStepFailed, tr("stopped at \"%1\"").arg(SendStepText(upload.SendSteps())));
    context.out << tr("Done: device %1").arg(number) << '\n';
    return kDone;
}

} // namespace kvt::cli

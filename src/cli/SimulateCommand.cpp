/*
 * Implements the simulate subcommand with the simulation logic the Settings page uses. Arguments
 * are parsed into one value per channel, then the detector's record is read and its firmware
 * checked. The logic's view is filled with the values and the Enabled flag, and its Set builds the
 * request that is sent once. The device's status byte decides the exit code, and any non-zero
 * status is a failure.
 */
#include "SimulateCommand.h"

#include "CliExitCode.h"
#include "InfoCommand.h"

#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "session/DeviceSession.h"
#include "settings/GasSettingsLogic.h"
#include "settings/SimulationLogic.h"

#include <map>

namespace kvt::cli {

namespace {

const QString kOff = QStringLiteral("off");

} // namespace

QString SimulateCommand::Summary() const
{
    return tr("Make the detector report fixed concentrations (the Simulation group's Set).");
}

QString SimulateCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("CH is a channel: 1 to 5, or CO, O2, CO2, CH4, H2S. VALUE is in the channel's unit as the\n"
                "Settings page shows it; channels not named get 0. --off sends the values with the simulation\n"
                "switched off. Needs firmware 3.21 or later.");
}

void SimulateCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(kOff, tr("Switch the simulation off (\"Enabled\" unchecked).")));
    AddDeviceOptions(parser);
    parser.addPositionalArgument(QStringLiteral("DEVICE"), DeviceArgumentHelp());
    parser.addPositionalArgument(QStringLiteral("CH=VALUE"), tr("A channel's concentration, e.g. CO=50 or 4=2.5."),
                                 QStringLiteral("[CH=VALUE...]"));
}

std::optional<GasChannel> SimulateCommand::ParseChannel(const QString &text)
{
    QString name = text.trimmed().toUpper();
    // A leading '#' is dropped, so "#4", "4" and "ch4" upper-cased to "CH4" all map to the same
    // channel.
    if (name.startsWith(QLatin1Char('#')))
        name.remove(0, 1);
    static const std::map<QString, GasChannel> names{
        {QStringLiteral("1"), GasChannel::CO},   {QStringLiteral("2"), GasChannel::O2},
        {QStringLiteral("3"), GasChannel::CO2},  {QStringLiteral("4"), GasChannel::CH4},
        {QStringLiteral("5"), GasChannel::H2S},  {QStringLiteral("CO"), GasChannel::CO},
        {QStringLiteral("O2"), GasChannel::O2},  {QStringLiteral("CO2"), GasChannel::CO2},
        {QStringLiteral("CH4"), GasChannel::CH4}, {QStringLiteral("H2S"), GasChannel::H2S}};
    const auto found = names.find(name);
    if (found == names.end())
        return std::nullopt;
    return found->second;
}

int SimulateCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return UsageError(context, tr("DEVICE is missing"));

    std::map<GasChannel, std::pair<QString, double>> values; // channel -> argument, value
    for (const QString &argument : arguments.mid(1)) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // A position of zero or less rejects both an argument without '=' and one starting with
        // it, such as "=5".
        if (equals <= 0)
            return UsageError(context, tr("bad argument '%1': give CH=VALUE").arg(argument));
        const std::optional<GasChannel> channel = ParseChannel(argument.left(equals));
        if (!channel)
            return UsageError(context, tr("unknown channel '%1': give 1 to 5, CO, O2, CO2, CH4 or H2S")
                                           .arg(argument.left(equals)));
        const std::optional<double> value = Conversion::StrToFloatPoint(argument.mid(equals + 1));
        if (!value)
            return UsageError(context, tr("bad value in '%1': give a number").arg(argument));
        // emplace keeps the first entry and reports the clash, so "CO=1 1=2" is refused because
        // both name channel #1.
        if (!values.emplace(*channel, std::make_pair(argument, *value)).second)
            return UsageError(context, tr("channel #%1 is given twice").arg(GasChannelNumber(*channel)));
    }
    // All arguments are checked before the timeout is read and before any connection is made.
    const std::optional<int> timeout = ReadTimeout(parser, context);
    if (!timeout)
        return CliExitCode::Usage;
    ApplySimDir(parser, context);

    int status = CliExitCode::Success;
    const auto connection = Connect(arguments.first(), context, status);
    if (!connection)
        return status;
    // The units and decimals of the channels come from the detector's record.
    const std::optional<TAllInfo> record = ReadSupportedRecord(*connection, *timeout, context, status);
    if (!record)
        return status;
    if (!SimulationLogic::FirmwareSupportsSimulation(*record)) {
        // The minor version is zero-padded to two digits, so a low byte of 5 prints as 3.05.
        return Fail(context, CliExitCode::BadReply,
                    tr("firmware %1.%2 cannot simulate concentrations; 3.21 or later is needed")
                        .arg(record->SWversionH)
                        .arg(record->SWversionL, 2, 10, QLatin1Char('0')));
    }

    // The logic objects work on a copy of the record. The gas settings are filled before the
    // simulation logic is built on them and its page is shown.
    TAllInfo ee = *record;
    GasSettingsLogic gas(ee, true);
    gas.Fill();
    SimulationLogic simulation(ee, gas);
    simulation.PageShown();
    for (const auto &[channel, given] : values) {
        // RawConcentration checks the value against the channel's range before the value goes into
        // the view. An out-of-range value stops the command as a usage error that names the
        // argument as typed.
        if (!simulation.RawConcentration(channel, given.second)) {
            return UsageError(context, tr("%1: %2").arg(given.first, SimulationLogic::OutOfRangeMessage(channel)));
        }
        // Seventeen significant digits keep the double's value when the view's text is read back.
        simulation.view().row(channel).concentration->setText(QString::number(given.second, 'g', 17));
    }
    // With --off the values are still sent, only with Enabled cleared.
    simulation.view().SimEnabled.checked = !parser.isSet(kOff);
    // Set may return an error instead of a request; its text is reported as a usage error before
    // anything is sent.
    const SettingsRequest request = simulation.Set();
    if (!request.ok())
        return UsageError(context, request.Error->text);

    const auto answer = Ask(*connection, request.Code, request.Payload, *timeout,
                            DeviceConnection::SameCode(request.Code), context, status);
    if (!answer)
        return status;
    // A reply that holds no status byte is reported as a bad reply.
    const std::optional<std::uint8_t> replyStatus = CommandSet::ReplyStatus(
        reinterpret_cast<const std::uint8_t *>(answer->constData()), std::uint16_t(answer->size()));
    if (!replyStatus)
        return Fail(context, CliExitCode::BadReply, tr("the answer of %1 holds no status").arg(connection->Uid()));
    const QString message = CommandSet::StatusMessage(request.Code, *replyStatus);
    // Status 0 is success and its message goes to standard output; any other status turns its
    // message into the failure text.
    if (*replyStatus != 0)
        return Fail(context, CliExitCode::BadReply, message);
    context.out << message << '\n';
    return CliExitCode::Success;
}

} // namespace kvt::cli

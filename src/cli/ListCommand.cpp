/*
 * Implements kvt list: it takes no arguments, asks DeviceLocator for the present cradles and
 * prints each one as a tab-separated line on standard output.
 */
#include "ListCommand.h"

#include "CliExitCode.h"
#include "DeviceLocator.h"
#include "HexText.h"

namespace kvt::cli {

QString ListCommand::Summary() const
{
    return tr("List the present cradles (vendor 0x0483, product 0x5754).");
}

QString ListCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("One line each, tab-separated: index, device path, vendor, product, version.");
}

void ListCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(SimDirOption());
}

int ListCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context, tr("no arguments expected"));
    // ApplySimDir runs before DeviceLocator is built from the context, so the option added in
    // Configure can take part in the search.
    ApplySimDir(parser, context);
    const TQZHIDNotifyInfoList cradles = DeviceLocator(context).Cradles();
    for (qsizetype i = 0; i < cradles.size(); ++i) {
        const TQZHIDNotifyInfo &c = cradles.at(i);
        context.out << i << '\t' << c.UID << '\t' << HexNumber(c.VendorID, 4) << '\t' << HexNumber(c.ProductID, 4) << '\t'
                    << HexNumber(c.VersionNumber, 4) << '\n';
    }
    // Finding no cradles is not an error: standard output stays empty, the note goes to standard
    // error and the status is still success.
    if (cradles.isEmpty())
        context.err << tr("kvt list: no cradles found") << '\n';
    return CliExitCode::Success;
}

} // namespace kvt::cli

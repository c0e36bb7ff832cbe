/*
 * Builds the certificate command: it checks --number, --calibration and --out, opens the
 * instrument history, picks either the named calibration or the detector's newest one, and writes
 * a PDF from it with the stored certificate settings. Usage problems go through UsageError before
 * the history is opened. Lookup and write failures go through Fail with CliExitCode values, and
 * only the path of a written file reaches stdout.
 */
#include "CertificateCommand.h"

#include "CliExitCode.h"
#include "CliHistory.h"
#include "HistoryCommand.h"

#include "history/CertificateContent.h"
#include "history/CertificateSettings.h"
#include "history/HistoryStore.h"
#include "report/CertificatePdf.h"

#include <QDir>
#include <QFileInfo>

namespace kvt::cli {

QString CertificateCommand::Summary() const
{
    return tr("Write the calibration certificate of a detector as a PDF file and print its path.");
}

QString CertificateCommand::Description() const
{
    return Summary() + QLatin1Char('\n')
           + tr("The newest calibration of the detector with number N in the instrument history, or the one with "
                "--calibration ID (an id 'kvt history --number N' lists; it must be of that detector). Without --out "
                "the file is Certificate_<number>_<yyyymmdd_hhmm>.pdf in the reports folder. Company, station, "
                "tolerances and the due interval come from the program's certificate settings.\n"
                "Exit status: 1 usage error, 2 no such detector or calibration in the history, 4 the history "
                "cannot be opened or the file cannot be written.");
}

void CertificateCommand::Configure(QCommandLineParser &parser)
{
    parser.addOption(QCommandLineOption(QStringLiteral("number"), tr("The detector's device number."),
                                        QStringLiteral("N")));
    parser.addOption(QCommandLineOption(QStringLiteral("calibration"), tr("The calibration with this id."),
                                        QStringLiteral("ID")));
    parser.addOption(QCommandLineOption(QStringLiteral("out"), tr("Write the certificate to FILE."),
                                        QStringLiteral("FILE.pdf")));
}

// The checks run in order: stray positional arguments, a missing or unparseable --number, a bad
// calibration id, then an empty --out or one that names a directory. The first failure ends the
// run.
int CertificateCommand::Execute(const QCommandLineParser &parser, CliContext &context)
{
    if (!parser.positionalArguments().isEmpty())
        return UsageError(context, tr("too many arguments"));
    if (!parser.isSet(QStringLiteral("number")))
        return UsageError(context, tr("--number is missing"));
    const std::optional<int> number = HistoryCommand::ParseNumber(parser.value(QStringLiteral("number")));
    if (!number)
        return UsageError(context,
                          tr("bad device number '%1': give 0 to 65000").arg(parser.value(QStringLiteral("number"))));
    // Zero stands for "no --calibration given", which is why a parsed id of 0 or below is refused.
    // For example, '--calibration 0' gives a usage error rather than falling back to the newest
    // calibration.
    qint64 calibrationId = 0;
    if (parser.isSet(QStringLiteral("calibration"))) {
        bool ok = false;
        calibrationId = parser.value(QStringLiteral("calibration")).trimmed().toLongLong(&ok);
        if (!ok || calibrationId <= 0)
            return UsageError(context, tr("bad calibration id '%1'").arg(parser.value(QStringLiteral("calibration"))));
    }
    QString out;
    if (parser.isSet(QStringLiteral("out"))) {
        out = parser.value(QStringLiteral("out"));
        if (out.isEmpty() || QFileInfo(out).isDir())
            return UsageError(context, tr("--out needs a file name"));
        // Made absolute here, so a relative name like 'cert.pdf' resolves against the current
        // directory and the printed path is the full one.
        out = QFileInfo(out).absoluteFilePath();
    }
    // The number as certificate text, used only in the messages below.
    const QString numberText = history::certificateDeviceNumber(*number);

    history::HistoryStore store;
    if (!store.open(CliHistory::DatabaseUrl()))
        return Fail(context, CliExitCode::FileError, tr("cannot open the history: %1").arg(store.errorText()));

    std::optional<history::CalibrationRecord> record;
    if (calibrationId > 0) {
        record = store.calibration(calibrationId);
        if (!record)
            return Fail(context, CliExitCode::DeviceAbsent, tr("no calibration %1 in the history").arg(calibrationId));
        // It belongs to the detector that carried the number then, or carries it now.
        bool belongs = record->detector.deviceNum == *number;
        // A calibration taken under another number still counts when any detector that carries the
        // number now has the same non-empty CPU id. The emptiness test keeps two detectors that
        // both lack a CPU id from matching each other.
        history::DetectorFilter filter;
        filter.deviceNum = *number;
        for (const history::DetectorSummary &d : store.detectors(filter))
            belongs = belongs || (!d.detector.cpuId.isEmpty() && d.detector.cpuId == record->detector.cpuId);
        if (!belongs)
            return Fail(context, CliExitCode::DeviceAbsent,
                        tr("calibration %1 is not one of detector %2").arg(calibrationId).arg(numberText));
    } else {
        record = store.latestCalibration(*number);
        if (!record)
            return Fail(context, CliExitCode::DeviceAbsent,
                        tr("no calibration of detector %1 in the history").arg(numberText));
    }

    const history::CertificateSettings settings = history::CertificateSettings::load();
    QString error;
    QString path;
    // Without --out, writeCertificateFor chooses the file name in the reports folder and returns
    // it, with an empty path meaning failure. With --out only the bool result tells success, so
    // path stays empty on failure and both cases meet at the single check below.
    if (out.isEmpty()) {
        path = report::writeCertificateFor(*record, CliHistory::ReportsDir(), settings, &error);
    } else if (report::writeCertificatePdf(out, history::CertificateContent::build(*record, settings), &error)) {
        path = out;
    }
    if (path.isEmpty())
        return Fail(context, CliExitCode::FileError, tr("cannot write the certificate: %1").arg(error));
    context.out << QDir::toNativeSeparators(path) << '\n';
    return CliExitCode::Success;
}

} // namespace kvt::cli

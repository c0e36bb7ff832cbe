/*
 * Turns certificate content into a PDF file on disk. writeCertificateFor builds the content from a
 * calibration record and picks the file name in the reports folder. writeCertificatePdf checks for
 * a graphical application object and a usable folder, then opens a QSaveFile on the target.
 * drawInto puts a 300 dpi A4 QPdfWriter with 18 mm margins on that file and hands a QPainter to
 * CertificatePainter. The save file is committed only when drawing and the painter's end both
 * succeed; otherwise writing is cancelled, so a partial PDF never replaces the target.
 */
#include "CertificatePdf.h"

#include "CertificatePainter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace kvt::report {

namespace {

// Every message of this file is looked up in the one "Certificate" translation context.
QString tr(const char *text)
{
    return QCoreApplication::translate("Certificate", text);
}

constexpr int kResolutionDpi = 300;
constexpr double kMarginMm = 18;

// Sets *errorText only when a pointer is given and always returns false, so callers can write
// return fail(...).
bool fail(QString *errorText, const QString &message)
{
    if (errorText)
        *errorText = message;
    return false;
}

// Draws into an open device; false when the painter could not start or finish.
bool drawInto(QIODevice &device, const history::CertificateContent &content)
{
    QPdfWriter writer(&device);
    writer.setResolution(kResolutionDpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
    // The document title is the content title, a space and the device number, with the CPU id used
    // when the device number is empty.
    const QString number = content.deviceNumber.isEmpty() ? content.cpuId : content.deviceNumber;
    writer.setTitle(content.title + QLatin1Char(' ') + number);
    writer.setCreator(QStringLiteral("KvtTool"));
    QPainter painter;
    // When begin fails nothing has been drawn, and the caller cancels the save file.
    if (!painter.begin(&writer))
        return false;
    // The painter gets the writer itself so it can measure pages in the writer's own units and
    // start new pages on it.
    CertificatePainter certificate(painter, writer);
    const bool drawn = certificate.paint(content);
    // end() runs even when paint failed, so the painter is closed before the writer goes out of
    // scope; both results must be true.
    return painter.end() && drawn;
}

} // namespace

bool writeCertificatePdf(const QString &path, const history::CertificateContent &content, QString *errorText)
{
    // Fonts come from the GUI platform; without it QPainter would abort the program.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return fail(errorText, tr("Certificates can only be drawn by a program with a graphical application object."));
    // A name made only of blanks is rejected like an empty one.
    if (path.trimmed().isEmpty())
        return fail(errorText, tr("No file name was given for the certificate."));

    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    // mkpath also returns true when the folder already exists.
    if (!QDir().mkpath(folder))
        return fail(errorText, tr("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));

    QSaveFile file(target.absoluteFilePath());
    if (!file.open(QIODevice::WriteOnly))
        return fail(errorText, tr("The certificate %1 cannot be written: %2")
                                   .arg(QDir::toNativeSeparators(target.absoluteFilePath()), file.errorString()));
    if (!drawInto(file, content)) {
        // Discards the temporary file, so a file already at the path stays as it was.
        file.cancelWriting();
        return fail(errorText, tr("The certificate %1 could not be drawn.")
                                   .arg(QDir::toNativeSeparators(target.absoluteFilePath())));
    }
    // Only commit moves the finished file into place, and it can still fail, which is reported
    // with the file's error text.
    if (!file.commit())
        return fail(errorText, tr("The certificate %1 cannot be written: %2")
                                   .arg(QDir::toNativeSeparators(target.absoluteFilePath()), file.errorString()));
    return true;
}

QString writeCertificateFor(const history::CalibrationRecord &record, const QString &reportsDir,
                            const history::CertificateSettings &settings, QString *errorText)
{
    // The false from fail is not needed here; the empty path is this function's failure signal.
    if (reportsDir.trimmed().isEmpty()) {
        fail(errorText, tr("No reports folder is set for the certificate."));
        return {};
    }
    const QString path = QDir(reportsDir).filePath(history::certificateFileName(record.detector, record.time));
    if (!writeCertificatePdf(path, history::CertificateContent::build(record, settings), errorText))
        return {};
    // cleanPath removes redundant separators and "." parts from the joined path.
    return QDir::cleanPath(path);
}

} // namespace kvt::report

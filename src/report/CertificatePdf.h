#pragma once

#include "history/CertificateContent.h"
#include "history/CertificateSettings.h"
#include "history/HistoryTypes.h"

#include <QString>

// Calibration certificates as PDF files. Drawing needs fonts, so the caller
// must run a QGuiApplication; without one both calls fail with a text instead
// of drawing. A program without windows (the command line) can create it on
// the "offscreen" platform: set QT_QPA_PLATFORM=offscreen before constructing
// the QGuiApplication when the variable is not set.
namespace kvt::report {

// Draws the certificate into `path` (A4). The file appears complete or not at
// all: it is written to a temporary file and renamed at the end, and a missing
// folder is created. On failure returns false and sets *errorText (if given).
bool writeCertificatePdf(const QString &path, const history::CertificateContent &content, QString *errorText);

// Builds the content of `record` with `settings` and writes it as
// reportsDir/Certificate_<number>_<yyyyMMdd_HHmm>.pdf. Returns the written
// path, or an empty text with *errorText set.
QString writeCertificateFor(const history::CalibrationRecord &record, const QString &reportsDir,
                            const history::CertificateSettings &settings, QString *errorText);

} // namespace kvt::report

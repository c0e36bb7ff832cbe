#pragma once

#include "PresetFormView.h"

#include <QByteArray>
#include <QChar>
#include <QString>

namespace kvt {

// The preset window's part of a preset file: the O2, CO and (for detectors
// with the H2S channel) H2S coefficients, the gas subset and the log
// interval and language. Files the device window saves read here too.
namespace PresetSubsetFile {

// The document, numbers written with `decimalPoint`.
QByteArray ToXml(const PresetFormView &view, bool h2sMode, QChar decimalPoint);
// Replaces the file (never leaves half a file); false with the reason.
bool Write(const QString &path, const PresetFormView &view, bool h2sMode, QString *error);

// Applies the elements to the view; stops at the first missing or
// unreadable element with a message naming it (what was set before stays).
bool FromXml(const QByteArray &xml, PresetFormView &view, bool h2sMode, QString *error);
bool Read(const QString &path, PresetFormView &view, bool h2sMode, QString *error);

} // namespace PresetSubsetFile

} // namespace kvt

#pragma once

#include "PresetSection.h"

#include <QCoreApplication>
#include <QString>

namespace kvt {

// Writes a preset: document element Preset, the sections and their value
// elements in the layout's order, no attributes and no XML declaration.
// The file is replaced only once it is completely written.
class PresetWriter {
    Q_DECLARE_TR_FUNCTIONS(PresetWriter)

public:
    // The document as text.
    static QByteArray Document(const PresetLayout &layout);
    // False with the reason in *error when the file cannot be written.
    static bool Write(const QString &path, const PresetLayout &layout, QString *error);

    // The text of one value, by the kind of its control.
    static QString ValueText(const PresetControl &control);
};

} // namespace kvt

#pragma once

#include "PresetElement.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <optional>

namespace kvt {

// A preset file parsed into its element tree. The document element is the
// first top-level element, whatever its name; a declaration, comments or
// processing instructions before it are passed over.
class PresetDocument {
    Q_DECLARE_TR_FUNCTIONS(PresetDocument)

public:
    // The document element, or nothing with the reason in *error.
    static std::optional<PresetElement> Parse(const QByteArray &xml, QString *error);
    // Reads and parses the file; the reason names the file.
    static std::optional<PresetElement> Load(const QString &path, QString *error);
};

} // namespace kvt

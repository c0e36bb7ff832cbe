#pragma once

#include "PresetElement.h"
#include "PresetSection.h"

#include <QCoreApplication>
#include <QString>

namespace kvt {

// Applies a parsed preset to the controls of a layout: sections and value
// elements are found by name (their order in the file does not matter,
// unknown ones are ignored) and taken in the layout's order. The first
// missing section, missing required element or text that does not convert
// stops the reading there; the controls set before it keep their new values.
class PresetReader {
    Q_DECLARE_TR_FUNCTIONS(PresetReader)

public:
    struct Result {
        bool ok = true;
        QString error;  // for the user, naming the section and element
        QString section; // where the reading stopped
        QString element; // empty when the section itself is missing
    };

    static Result Apply(const PresetElement &document, const PresetLayout &layout);
    // Converts the text by the control's kind and sets the control; false
    // when the text does not convert (the control is left as it was).
    static bool SetValue(const PresetControl &control, const QString &text);
};

} // namespace kvt

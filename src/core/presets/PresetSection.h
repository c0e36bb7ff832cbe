#pragma once

#include "settings/CheckBoxState.h"
#include "settings/ComboBoxState.h"
#include "settings/FSpinEditState.h"
#include "settings/SpinBoxState.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace kvt {

// The control behind a preset value; its type gives the value's kind:
// check box = flag, list = index, integer input = integer, numeric input =
// number, grid cell = text.
using PresetControl = std::variant<CheckBoxState *, ComboBoxState *, SpinBoxState *, FSpinEditState *, QString *>;

struct PresetField {
    QString name;
    PresetControl control;
    bool required = true;
    // An optional element that is absent sets this text (grid cells only);
    // without it an absent element leaves its control as it is.
    std::optional<QString> absentText = std::nullopt;
};

// A section element and its value elements, in the order they are written or read.
struct PresetSection {
    QString name;
    std::vector<PresetField> fields;
};

using PresetLayout = std::vector<PresetSection>;

} // namespace kvt

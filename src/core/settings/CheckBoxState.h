/*
 * A check box's state: ticked, caption, shown and enabled.
 */
#pragma once

#include <QString>

namespace kvt {

struct CheckBoxState {
    bool checked = false;
    QString caption;
    bool visible = true;
    bool enabled = true;
};

} // namespace kvt

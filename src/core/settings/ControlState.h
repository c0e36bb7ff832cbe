#pragma once

#include <QString>

namespace kvt {

// A control the page logic only shows, hides, enables or labels: group
// boxes, labels, headings, buttons and read-only text fields (text is the
// caption or the shown content).
struct ControlState {
    QString text;
    bool visible = true;
    bool enabled = true;
};

} // namespace kvt

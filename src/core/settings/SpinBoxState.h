#pragma once

#include <algorithm>

namespace kvt {

// An integer input. Setting a value clamps it to the range unless minimum
// and maximum are equal.
struct SpinBoxState {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    bool visible = true;
    bool enabled = true;

    SpinBoxState() = default;
    SpinBoxState(int min, int max, int initial = 0) : minimum(min), maximum(max) { setValue(initial); }

    void setValue(int v) { value = minimum == maximum ? v : std::clamp(v, minimum, maximum); }
};

} // namespace kvt

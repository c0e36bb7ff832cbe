#pragma once

#include <utility>

namespace kvt {

// The one process-wide implementation of an interface that the program and
// the tests replace (Notifier, FilePicker): the installed one or a fallback.
template <class Interface>
class CurrentInstance {
public:
    static Interface &get(Interface &fallback) { return s_installed ? *s_installed : fallback; }
    // Returns the previously installed one.
    static Interface *set(Interface *installed) { return std::exchange(s_installed, installed); }

private:
    static inline Interface *s_installed = nullptr;
};

} // namespace kvt

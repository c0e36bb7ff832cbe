#pragma once

#include <functional>

namespace kvt::cli {

// Runs the event loop until `done` holds or `timeoutMs` passed; the final
// value of `done`.
bool WaitUntil(const std::function<bool()> &done, int timeoutMs);

} // namespace kvt::cli

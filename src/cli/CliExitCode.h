#pragma once

namespace kvt::cli {

// Exit statuses of kvt.
namespace CliExitCode {
constexpr int Success = 0;
constexpr int Usage = 1;        // unknown command, bad argument
constexpr int DeviceAbsent = 2; // absent, cannot be opened, silent or gone
constexpr int BadReply = 3;     // the detector answered something unusable
constexpr int FileError = 4;    // a file cannot be read, is no usable datalog, or cannot be written
// Stopped by a signal (Ctrl-C, SIGTERM): 128 plus its number, as shells report it.
constexpr int InterruptedBase = 128;
} // namespace CliExitCode

} // namespace kvt::cli

#pragma once

namespace kvt::cli {

// Exit statuses of kvt.
namespace CliExitCode {
constexpr int Success = 0;
constexpr int Usage = 1;        // unknown command, bad argument
constexpr int DeviceAbsent = 2; // absent, cannot be opened, silent or gone
constexpr int BadReply = 3;     // the detector answered something unusable
} // namespace CliExitCode

} // namespace kvt::cli

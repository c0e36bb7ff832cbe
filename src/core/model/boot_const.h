#pragma once

#include <cstdint>

namespace kvt {

// Bootloader commands (boot frames).
constexpr std::uint8_t bootReqInfo = 16;
constexpr std::uint8_t bootWritePage = 17;
constexpr std::uint8_t bootReboot = 20;

// bootWritePage: u32 flash address, then one 512-byte page of the image.
constexpr int kBootPageSize = 512;
constexpr int kBootWritePagePayload = 4 + kBootPageSize;
constexpr std::uint32_t kBootFlashStart = 0x08003000;

// Status byte of the bootWritePage answer.
constexpr std::uint8_t kBootStatusOk = 0;
constexpr std::uint8_t kBootStatusUnknownCommand = 1;

} // namespace kvt

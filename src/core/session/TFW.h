#pragma once

#include "model/boot_const.h"

#include <QByteArray>

#include <cstdint>

namespace kvt {

// A loaded firmware image and the position of the page being written.
struct TFW {
    QByteArray Img;
    std::int32_t Size = 0;
    std::int32_t TotalBlocks = 0;
    std::int32_t BlockNum = 0; // from 1
    std::uint32_t StartFlashAddr = kBootFlashStart;
    std::uint32_t FlashAddr = kBootFlashStart;
    std::int32_t DataPos = 0;
};

} // namespace kvt

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kvt::sim {

// Firmware images for the simulated detectors. A simulated firmware names
// its version with the tag "KVTV" followed by major, minor and build bytes
// somewhere in the image; the detector runs that version after a reboot.
// A build above 5 is the hardware code (major x 10 + minor) the image is for.
namespace SimFirmwareImage {

struct Version {
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t build = 0;
};

// The first version tag in an image, if any.
std::optional<Version> FindVersion(const QByteArray &image);
// An image of `size` bytes (at least 7) carrying the tag near its start.
QByteArray BuildImage(const Version &version, int size);
// A firmware file: the 21-byte header (version bytes, text and image
// offsets and sizes, little-endian), the text as UTF-16LE, then the image.
QByteArray BuildFile(const Version &version, const QString &text, const QByteArray &image);

} // namespace SimFirmwareImage

} // namespace kvt::sim

/*
 * Builds and inspects simulated firmware: an image is a filler byte pattern carrying a version
 * tag, and a firmware file is a 21-byte header followed by optional text and then the image.
 * BuildImage's output is meant for BuildFile, and FindVersion reads the tag back out of any image.
 */
#include "SimFirmwareImage.h"

#include <QtEndian>

#include <algorithm>

namespace kvt::sim::SimFirmwareImage {

namespace {
constexpr char kTag[] = "KVTV";
constexpr int kTagSize = 4;
constexpr int kHeaderSize = 21;
constexpr int kTagOffset = 0x40; // after what would be the vector table

void putU32(QByteArray &bytes, int offset, std::uint32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}
} // namespace

std::optional<Version> FindVersion(const QByteArray &image)
{
    // Only the first tag counts, and three whole bytes must follow it, so a tag at the very end of
    // the image gives no version.
    const qsizetype at = image.indexOf(QByteArray(kTag, kTagSize));
    if (at < 0 || at + kTagSize + 3 > image.size())
        return std::nullopt;
    const auto *p = reinterpret_cast<const std::uint8_t *>(image.constData()) + at + kTagSize;
    return Version{p[0], p[1], p[2]};
}

QByteArray BuildImage(const Version &version, int size)
{
    size = std::max(size, kTagSize + 3);
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = char((i * 7 + 3) & 0xFF);
    // An image too short for the tag at 0x40 plus three bytes (under 71 bytes) carries the tag at
    // offset 0 instead.
    const int at = size >= kTagOffset + kTagSize + 3 ? kTagOffset : 0;
    image.replace(at, kTagSize, kTag, kTagSize);
    image[at + kTagSize] = char(version.major);
    image[at + kTagSize + 1] = char(version.minor);
    image[at + kTagSize + 2] = char(version.build);
    return image;
}

QByteArray BuildFile(const Version &version, const QString &text, const QByteArray &image)
{
    QByteArray textBytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QByteArray file(kHeaderSize, '\0');
    file[2] = char(version.major);
    file[3] = char(version.minor);
    file[4] = char(version.build);
    // The text offset is 0 when there is no text; the image offset always follows header and text,
    // e.g. 21 + 10 = 31 for five characters.
    putU32(file, 5, std::uint32_t(textBytes.isEmpty() ? 0 : kHeaderSize));
    putU32(file, 9, std::uint32_t(textBytes.size()));
    putU32(file, 13, std::uint32_t(kHeaderSize + textBytes.size()));
    putU32(file, 17, std::uint32_t(image.size()));
    return file + textBytes + image;
}

} // namespace kvt::sim::SimFirmwareImage

/*
 * Checks a firmware file's bytes and splits them into version, information text and image.
 * ParseHeader reads the fixed header fields without judging them. Parse then checks each region
 * against the real byte count with RegionFits before copying it, and reports the first failing
 * check through the optional error string.
 */
#include "FirmwareFile.h"

#include <QCoreApplication>

#include <limits>

namespace kvt {

namespace {

// Reads four bytes as a little-endian value: the byte at offset + 3 ends up highest, so 01 00 00
// 00 gives 1. The caller must keep offset + 3 inside the array; ParseHeader's largest offset, 17,
// reads up to byte 20 of the 21-byte header.
std::uint32_t U32At(const QByteArray &bytes, int offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | std::uint8_t(bytes[offset + i]);
    return value;
}

QString Tr(const char *text)
{
    return QCoreApplication::translate("FirmwareFile", text);
}

// A region [offset, offset + size) after the header and inside a file of fileSize bytes.
bool RegionFits(std::uint32_t offset, std::uint32_t size, qint64 fileSize)
{
    // The sum is taken in 64 bits so that a huge offset plus size cannot wrap around and pass; an
    // offset inside the header is refused too.
    return offset >= std::uint32_t(FirmwareFile::kHeaderSize) && qint64(offset) + qint64(size) <= fileSize;
}

} // namespace

std::optional<FirmwareFile::Header> FirmwareFile::ParseHeader(const QByteArray &bytes)
{
    if (bytes.size() < kHeaderSize)
        return std::nullopt;
    Header header;
    header.Major = std::uint8_t(bytes[2]);
    header.Minor = std::uint8_t(bytes[3]);
    header.Build = std::uint8_t(bytes[4]);
    header.TextOffset = U32At(bytes, 5);
    header.TextLength = U32At(bytes, 9);
    header.ImageOffset = U32At(bytes, 13);
    header.ImageSize = U32At(bytes, 17);
    return header;
}

std::optional<FirmwareFile> FirmwareFile::Parse(const QByteArray &bytes, QString *error)
{
    const auto fail = [error](const QString &text) -> std::optional<FirmwareFile> {
        if (error)
            *error = text;
        return std::nullopt;
    };
    const auto header = ParseHeader(bytes);
    if (!header)
        return fail(Tr("The file is too short for a firmware header."));
    // A text length of zero means there is no text, and its offset is not checked.
    if (header->TextLength != 0 && !RegionFits(header->TextOffset, header->TextLength, bytes.size()))
        return fail(Tr("The information text lies outside the file."));
    if (header->ImageSize == 0)
        return fail(Tr("The file holds no firmware image."));
    // The limit keeps the int casts for mid below from turning negative.
    if (header->ImageSize > std::uint32_t(std::numeric_limits<std::int32_t>::max())
        || !RegionFits(header->ImageOffset, header->ImageSize, bytes.size()))
        return fail(Tr("The firmware image lies outside the file."));

    FirmwareFile file;
    file.Major = header->Major;
    file.Minor = header->Minor;
    file.Build = header->Build;
    if (header->TextLength != 0) {
        const QByteArray text = bytes.mid(int(header->TextOffset), int(header->TextLength));
        // Byte pairs are joined low byte first into UTF-16 units; an odd trailing byte is dropped.
        file.Info.reserve(text.size() / 2);
        for (int i = 0; i + 1 < text.size(); i += 2)
            file.Info.append(QChar(char16_t(std::uint8_t(text[i]) | (std::uint8_t(text[i + 1]) << 8))));
    }
    file.Image = bytes.mid(int(header->ImageOffset), int(header->ImageSize));
    return file;
}

} // namespace kvt

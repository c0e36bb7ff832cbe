#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace kvt {

// A firmware file (".mbin"): a 21-byte little-endian header naming the
// version, an optional UTF-16LE information text and the image, each by
// offset and size. Everything is checked against the file's real size
// before a byte is taken, so a truncated or forged header loads nothing.
struct FirmwareFile {
    static constexpr int kHeaderSize = 21;
    // A build above this is the hardware code (major x 10 + minor) the image is for.
    static constexpr std::uint8_t kMaxPlainBuild = 5;

    std::uint8_t Major = 0;
    std::uint8_t Minor = 0;
    std::uint8_t Build = 0;
    QString Info;
    QByteArray Image;

    bool ForHardware(int hardwareCode) const { return Build <= kMaxPlainBuild || Build == hardwareCode; }

    struct Header {
        std::uint8_t Major = 0;
        std::uint8_t Minor = 0;
        std::uint8_t Build = 0;
        std::uint32_t TextOffset = 0;
        std::uint32_t TextLength = 0;
        std::uint32_t ImageOffset = 0;
        std::uint32_t ImageSize = 0;
    };
    static std::optional<Header> ParseHeader(const QByteArray &bytes);

    // The whole file from bytes; nothing with *error set when a field does not fit.
    static std::optional<FirmwareFile> Parse(const QByteArray &bytes, QString *error = nullptr);
};

} // namespace kvt

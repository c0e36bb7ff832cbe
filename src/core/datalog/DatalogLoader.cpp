/*
 * Loads datalog images from a file or from memory into a TLogUserAll. Both paths check the size
 * limit and the first version byte. They then hand the body after that byte to Assign, padded with
 * erased bytes up to kFileBodySize. The outcome comes back as a LogLoadResult status, with a log
 * only on lsOk.
 */
#include "DatalogLoader.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace kvt {

using namespace datalog;

namespace {

using Buffer = std::unique_ptr<std::uint8_t[]>;

Buffer NewErasedBody()
{
    // make_unique_for_overwrite leaves the bytes uninitialized, so each caller copies data in and
    // sets the rest to the erased byte before use.
    return std::make_unique_for_overwrite<std::uint8_t[]>(kFileBodySize);
}

LogLoadResult Loaded(std::uint8_t version, const std::uint8_t *body)
{
    auto log = std::make_shared<TLogUserAll>();
    // Assign is given a body of kFileBodySize bytes on every path in this file.
    log->Assign(version, body);
    return {lsOk, std::move(log)};
}

} // namespace

QString LogLoadResult::ErrorText() const
{
    switch (Status) {
    case lsOpenError:
        return QCoreApplication::translate("DatalogLoader", "Error opening file!");
    case lsTooLarge:
        return QCoreApplication::translate("DatalogLoader", "The file is too large!");
    case lsOk:
    case lsOldVersion:
        break;
    }
    // lsOk and lsOldVersion have no message and fall through to an empty string.
    return {};
}

LogLoadResult LoadDatalogFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {lsOpenError, nullptr};
    // The size is checked before reading, so an oversize file is refused without reading its
    // contents.
    if (quint64(file.size()) > kMaxFileSize)
        return {lsTooLarge, nullptr};
    char version = 0;
    // An empty file has no version byte and counts as an open error.
    if (file.read(&version, 1) != 1)
        return {lsOpenError, nullptr};
    if (std::uint8_t(version) < kFileVersion)
        return {lsOldVersion, nullptr};

    Buffer body = NewErasedBody();
    qint64 filled = 0;
    // read may return fewer bytes than asked for, so it is called until the body is full or the
    // file ends.
    while (filled < qint64(kFileBodySize)) {
        const qint64 got = file.read(reinterpret_cast<char *>(body.get()) + filled, qint64(kFileBodySize) - filled);
        if (got < 0)
            return {lsOpenError, nullptr};
        // A return of 0 means end of file: the log is short, and the rest is padded below.
        if (got == 0)
            break;
        filled += got;
    }
    // The file may have grown since its size was checked.
    if (filled == qint64(kFileBodySize) && !file.atEnd())
        return {lsTooLarge, nullptr};
    // For example, a file of 1 + 1000 bytes leaves filled at 1000, and every byte after that
    // becomes the erased byte.
    std::memset(body.get() + filled, kErasedByte, kFileBodySize - std::size_t(filled));
    return Loaded(std::uint8_t(version), body.get());
}

LogLoadResult LoadDatalogImage(QByteArrayView image)
{
    if (image.isEmpty())
        return {lsOpenError, nullptr};
    if (std::size_t(image.size()) > kMaxFileSize)
        return {lsTooLarge, nullptr};
    const auto version = std::uint8_t(image[0]);
    if (version < kFileVersion)
        return {lsOldVersion, nullptr};
    // filled does not count the version byte.
    const std::size_t filled = std::size_t(image.size()) - 1;
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(image.data());
    // A full-size image is given to Assign directly, without the intermediate buffer.
    if (filled == kFileBodySize)
        return Loaded(version, bytes + 1);
    Buffer body = NewErasedBody();
    std::memcpy(body.get(), bytes + 1, filled);
    std::memset(body.get() + filled, kErasedByte, kFileBodySize - filled);
    return Loaded(version, body.get());
}

} // namespace kvt

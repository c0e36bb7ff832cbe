// A firmware image file as the user picks it.
#include "session/FirmwareFile.h"

#include <QByteArray>

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    (void)FirmwareFile::ParseHeader(bytes);
    (void)FirmwareFile::Parse(bytes, &error);
    return 0;
}

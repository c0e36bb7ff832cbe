// Cross-table files (.crs): loading into the grids, the three Set payloads
// built from whatever the grids then hold, and saving them again.
#include "presets/CrossFile.h"
#include "settings/CrossSettingsLogic.h"

#include <QByteArray>

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    CrossSettingsLogic logic(QStringLiteral("."));
    (void)CrossFile::Read(xml, logic.view());
    (void)logic.CH4Payload();
    (void)logic.C3H8Payload();
    (void)logic.ScalePayload();
    (void)CrossFile::Write(logic.view());
    return 0;
}

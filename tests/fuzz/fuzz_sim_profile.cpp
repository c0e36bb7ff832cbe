// A simulator profile (JSON), as kvt-sim --profile reads it.
#include "SimProfileSet.h"

#include <QByteArray>

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const auto set = sim::SimProfileSet::fromJson(json, &error);
    if (!set)
        return 0;
    // Every described cradle and one beyond them, from the defaults.
    for (int i = 0; i <= set->describedCradles() && i < 64; ++i)
        (void)set->cradle(i);
    return 0;
}

/*
 * Chooses the backend by the device path's prefix: "sim:" and "mem:" get the socket and in-memory
 * backends, and any other path, the empty one included, goes to hidapi.
 */
#include "HidBackend.h"

#include "HidapiBackend.h"
#include "MemoryHidBackend.h"
#include "SimSocketBackend.h"

namespace kvt {

std::unique_ptr<HidBackend> CreateHidBackend(const QString &path)
{
    if (path.startsWith(QLatin1String("sim:")))
        return std::make_unique<SimSocketBackend>();
    if (path.startsWith(QLatin1String("mem:")))
        return std::make_unique<MemoryHidBackend>();
    return std::make_unique<HidapiBackend>();
}

} // namespace kvt

// A settings reply of any length: the reply decoding, the Settings page's
// Fill on its view-state, and what kvt info prints of it.
#include "AllInfoReport.h"
#include "model/CommandSet.h"
#include "settings/GasSettingsLogic.h"

using namespace kvt;
using namespace kvt::CommandSet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1 || size > 0xFFFF)
        return 0;
    const auto dataSize = std::uint16_t(size);
    std::optional<TAllInfo> info = DecodeAllInfo(data, dataSize);
    if (!info)
        info = DecodeOldAllInfo(data, dataSize, TAllInfo{});
    if (!info)
        return 0;
    for (const bool root : {false, true}) {
        TAllInfo ee = *info;
        GasSettingsLogic logic(ee, root);
        logic.Fill();
    }
    const cli::AllInfoReport report(*info, dataSize);
    (void)report.Text();
    (void)report.Json();
    (void)cli::AllInfoReport::ChannelsText(*info);
    return 0;
}

#include "ShownChannels.h"

#include "GasSettingsLogic.h"
#include "model/GasTables.h"
#include "model/SlotAccess.h"

namespace kvt {

std::vector<ShownChannel> ShownChannels(const TAllInfo &record)
{
    // The page's own fill on a copy, so the numbers are exactly the shown ones.
    TAllInfo ee = record;
    GasSettingsLogic logic(ee, true);
    logic.Fill();
    GasSettingsView &view = logic.view();

    std::vector<ShownChannel> channels;
    for (GasChannel ch : kGasChannels) {
        GasSettingsView::Channel c = view.channel(ch);
        ShownChannel shown;
        shown.Channel = ch;
        shown.Enabled = c.enableBox->checked;
        shown.GasCode = ch == GasChannel::H2S ? kGasCodeH2S : SlotValue(record.GasSettings.Gases, ch);
        if (const GasDescriptor *gas = FindGas(GasTableV1, shown.GasCode))
            shown.Gas = gas->name();
        // Without a selection the inputs hold first-unit values.
        shown.Unit = c.dimension->hasSelection() ? c.dimension->currentText() : logic.channelGas(ch).unit1Name();
        shown.Alarm1 = c.alarm1->value();
        shown.Alarm2 = c.alarm2->value();
        shown.Zero = c.zeroLevel->value();
        shown.Decimals = c.alarm1->decimals();
        channels.push_back(shown);
    }
    return channels;
}

} // namespace kvt

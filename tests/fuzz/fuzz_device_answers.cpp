// Replies of the device window's pages: samples, live values, battery
// records (into the change table and its CSV) and sensor-module answers.
#include "FuzzInput.h"
#include "model/CommandSet.h"
#include "sensors/BatteryLog.h"
#include "sensors/BatteryRecord.h"
#include "settings/SensorCommand.h"

using namespace kvt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    BatteryLog log;
    while (input.remaining() > 0) {
        const QByteArray reply = input.take(input.byte() % 64);
        const auto *packet = reinterpret_cast<const std::uint8_t *>(reply.constData());
        const auto dataSize = std::uint16_t(reply.size());
        if (dataSize == 0)
            continue;
        (void)CommandSet::DecodeSensors(packet, dataSize);
        (void)CommandSet::DecodeLiveValues(packet, dataSize);
        (void)SensorCommand::DecodeAnswer(packet, dataSize);
        if (const auto record = BatteryRecord::Decode(packet, dataSize))
            log.AddRecord(*record);
    }
    (void)log.TableCsvLines();
    return 0;
}

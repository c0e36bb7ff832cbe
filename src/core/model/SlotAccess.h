#pragma once

#include "GasChannel.h"
#include "kvt_mirvane_const.h"

#include <cstring>
#include <type_traits>

namespace kvt {

// Per-channel fields of the packed slot records (TAIAlarm, TAIAlarm_v1,
// TGas_Type, TZeroZone). Their members cannot be bound to references, so
// they are read and written through copies at the slot's offset.
template <typename Record>
concept SlotRecord = std::is_trivially_copyable_v<Record> && sizeof(Record) % kGasSlotCount == 0;

template <SlotRecord Record>
using SlotValueType = std::conditional_t<std::is_same_v<Record, TAIAlarm>, std::uint16_t,
                      std::conditional_t<std::is_same_v<Record, TAIAlarm_v1>, float, std::uint8_t>>;

template <SlotRecord Record>
SlotValueType<Record> SlotValue(const Record &record, GasChannel channel)
{
    using Value = SlotValueType<Record>;
    static_assert(sizeof(Record) == kGasSlotCount * sizeof(Value));
    Value value;
    std::memcpy(&value, reinterpret_cast<const char *>(&record) + GasSlot(channel) * sizeof(Value), sizeof(Value));
    return value;
}

template <SlotRecord Record>
void SetSlotValue(Record &record, GasChannel channel, SlotValueType<Record> value)
{
    using Value = SlotValueType<Record>;
    static_assert(sizeof(Record) == kGasSlotCount * sizeof(Value));
    std::memcpy(reinterpret_cast<char *>(&record) + GasSlot(channel) * sizeof(Value), &value, sizeof(Value));
}

} // namespace kvt

#include "LogGasInfo.h"

#include "model/GasTables.h"

namespace kvt {

LogGasInfo LogGasInfo::Of(std::uint8_t gasCode)
{
    // The log always names and scales its gases by GasTableV1.
    const GasDescriptor *gas = FindGas(GasTableV1, gasCode);
    if (gas == nullptr)
        return {};
    return {true, gas->Digits, gas->name(), gas->unit1Name()};
}

} // namespace kvt

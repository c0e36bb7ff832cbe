#pragma once

#include <QStringList>

#include <cstdint>

namespace kvt {

// The Chem-cell front end of channels #3 and #5: reference voltage,
// amplifier gain and bias, as selector items and the codes the gas settings
// store for them.
namespace FrontEndSelectors {

QStringList ReferenceItems(); // "0.5 V", "1.25 V", "1.675 V", "0 V"
QStringList AmplifierItems(); // "2.75k" ... "External"
QStringList BiasItems();      // "0", "1", "2", "4" ... "24"

// Code of an item; an index outside the items counts as item 0.
std::uint8_t ReferenceCode(int index);
std::uint8_t AmplifierCode(int index);
// Index of a stored code; unknown codes select item 0.
int ReferenceIndex(std::uint8_t code);
int AmplifierIndex(std::uint8_t code);

// The bias word holds one bit per item (item i: bit i) and bit 14 for "Negative".
inline constexpr std::uint16_t kBiasNegativeBit = 0x4000;
struct Bias {
    int Index = 0;
    bool Negative = false;
    bool operator==(const Bias &) const = default;
};
std::uint16_t BiasWord(const Bias &bias);
Bias BiasOfWord(std::uint16_t word);

} // namespace FrontEndSelectors

} // namespace kvt

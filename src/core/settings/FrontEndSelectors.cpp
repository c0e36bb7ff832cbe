/*
 * Maps front-end selector items to the codes the gas settings store, and back, through fixed code
 * tables. The reference and amplifier item i stores the table entry i. The bias item i is stored
 * as the single bit i, together with a separate "Negative" bit. Item texts are translated in the
 * "FrontEnd" context.
 */
#include "FrontEndSelectors.h"

#include <QCoreApplication>

#include <array>
#include <cstddef>

namespace kvt::FrontEndSelectors {

namespace {

// The reference item at index i stores entry i, so "1.25 V" stores 0x20.
constexpr std::array<std::uint8_t, 4> kReferenceCodes{0x00, 0x20, 0x40, 0x60};
constexpr std::array<std::uint8_t, 8> kAmplifierCodes{0x00, 0x01, 0x02, 0x04, 0x10, 0x20, 0x40, 0x80};
constexpr int kBiasItemCount = 14;

// The call sites mark the texts with QT_TRANSLATE_NOOP so they can be collected for translation.
// They are translated here at run time, in the same context.
template <std::size_t N>
QStringList translated(const std::array<const char *, N> &texts)
{
    QStringList items;
    for (const char *t : texts)
        items.append(QCoreApplication::translate("FrontEnd", t));
    return items;
}

template <std::size_t N>
std::uint8_t codeAt(const std::array<std::uint8_t, N> &codes, int index)
{
    // An index outside the table, such as -1 for no selection, yields the code of item 0.
    return index >= 0 && index < int(N) ? codes[std::size_t(index)] : codes[0];
}

template <std::size_t N>
int indexOf(const std::array<std::uint8_t, N> &codes, std::uint8_t code)
{
    // Returns the first matching index; a code found nowhere, such as 0x03, selects item 0.
    for (std::size_t i = 0; i < N; ++i) {
        if (codes[i] == code)
            return int(i);
    }
    return 0;
}

} // namespace

QStringList ReferenceItems()
{
    return translated(std::array<const char *, 4>{QT_TRANSLATE_NOOP("FrontEnd", "0.5 V"),
                                                  QT_TRANSLATE_NOOP("FrontEnd", "1.25 V"),
                                                  QT_TRANSLATE_NOOP("FrontEnd", "1.675 V"),
                                                  QT_TRANSLATE_NOOP("FrontEnd", "0 V")});
}

QStringList AmplifierItems()
{
    return translated(std::array<const char *, 8>{
        QT_TRANSLATE_NOOP("FrontEnd", "2.75k"), QT_TRANSLATE_NOOP("FrontEnd", "3.5k"),
        QT_TRANSLATE_NOOP("FrontEnd", "7k"), QT_TRANSLATE_NOOP("FrontEnd", "14k"),
        QT_TRANSLATE_NOOP("FrontEnd", "35k"), QT_TRANSLATE_NOOP("FrontEnd", "120k"),
        QT_TRANSLATE_NOOP("FrontEnd", "350k"), QT_TRANSLATE_NOOP("FrontEnd", "External")});
}

QStringList BiasItems()
{
    return {QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("4"),
            QStringLiteral("6"),  QStringLiteral("8"),  QStringLiteral("10"), QStringLiteral("12"),
            QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"),
            QStringLiteral("22"), QStringLiteral("24")};
}

std::uint8_t ReferenceCode(int index) { return codeAt(kReferenceCodes, index); }
std::uint8_t AmplifierCode(int index) { return codeAt(kAmplifierCodes, index); }
int ReferenceIndex(std::uint8_t code) { return indexOf(kReferenceCodes, code); }
int AmplifierIndex(std::uint8_t code) { return indexOf(kAmplifierCodes, code); }

std::uint16_t BiasWord(const Bias &bias)
{
    // An index outside 0 to 13 counts as item 0. For example, item 3 ("4") with Negative set gives
    // 0x0008 | 0x4000 = 0x4008.
    const int index = bias.Index >= 0 && bias.Index < kBiasItemCount ? bias.Index : 0;
    auto word = std::uint16_t(1u << index);
    if (bias.Negative)
        word |= kBiasNegativeBit;
    return word;
}

Bias BiasOfWord(std::uint16_t word)
{
    Bias bias;
    bias.Negative = (word & kBiasNegativeBit) != 0;
    word &= std::uint16_t(~kBiasNegativeBit);
    // The loop starts at 1, so a word that is exactly bit 0, or that is not a single bit of items
    // 1 to 13, leaves Index at 0. For example, 0x4008 gives Negative set with index 3, and 0x0006
    // gives index 0.
    for (int i = 1; i < kBiasItemCount; ++i) {
        if (word == (1u << i))
            bias.Index = i;
    }
    return bias;
}

} // namespace kvt::FrontEndSelectors

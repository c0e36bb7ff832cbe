#pragma once

#include "CrossLayout.h"
#include "CrossView.h"
#include "SettingsRequest.h"
#include "model/kvt_mirvane_const.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <optional>

namespace kvt {

// The "CH4 vs C3H8" page without its widgets: shows the cross-sensitivity
// record in the grids, turns the grids back into the three write commands,
// and fills defaults. The desktop page and "kvt cross" both use it.
class CrossSettingsLogic {
    Q_DECLARE_TR_FUNCTIONS(CrossSettingsLogic)

public:
    // A cell that cannot be sent: where it is and what it holds.
    struct CellFault {
        CrossSection section = CrossSection::CH4Poly22;
        QString element;
        QString text;
    };
    // The payload of one write command, or the first cell that stops it.
    struct CellConversion {
        QByteArray payload;
        std::optional<CellFault> fault;
        bool ok() const { return !fault.has_value(); }
    };

    // decimalPoint: what numbers shown in the grids use (the user's locale).
    explicit CrossSettingsLogic(const QString &decimalPoint = LocaleDecimalPoint());

    CrossView &view() { return m_view; }
    const CrossView &view() const { return m_view; }

    // "Get Cross": the value cells are emptied and cmdGetCross is asked for.
    SettingsRequest GetCross();
    // Reply 64: shown only when it carries the whole record (DataSize 593);
    // false, with the grids left alone, otherwise.
    bool OnCrossData(const std::uint8_t *packet, std::uint16_t dataSize);
    void Show(const TCrossSettings &cross);
    void ClearValues();

    // The three writes; "Conversion error!" and nothing to send on any bad cell.
    SettingsRequest SetCH4Cross() const;
    SettingsRequest SetC3H8Cross() const;
    SettingsRequest SetScale() const;

    // The same payloads, naming the first cell that cannot be converted.
    CellConversion CH4Payload() const;  // Poly22 + TABG23, 258 bytes
    CellConversion C3H8Payload() const; // Poly33 + TABG32, 258 bytes
    CellConversion ScalePayload() const; // Calb + Scale, 72 bytes

    void DefaultCH4();
    void DefaultC3H8();
    void DefaultScale();

    // A double in general format, up to 15 significant digits.
    static QString FormatGeneral(double value, const QString &decimalPoint);
    // A table cell as its 16-bit word: rounded to the nearest integer (ties to
    // even), which must lie in 0 to 65535.
    static std::optional<std::uint16_t> ToWord(const QString &text);
    static QString LocaleDecimalPoint();

private:
    void WriteLabels();
    CellConversion polyAndTable(CrossSection polySection, CrossSection tableSection) const;
    static SettingsRequest request(std::uint8_t code, const CellConversion &conversion);

    CrossView m_view;
    QString m_decimalPoint;
};

} // namespace kvt

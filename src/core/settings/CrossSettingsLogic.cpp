/*
 * Bridges the cross-sensitivity record and the page's text grids, which are the page's only state.
 * The constructor writes the label cells once. GetCross empties the value cells and asks for
 * cmdGetCross, then OnCrossData decodes the reply and Show spreads the record's six fields over
 * the grids. The Set methods go the other way: each walks a section's cells in file order through
 * CrossLayout, converts each text to a double, a 16-bit word or a float, and appends it
 * little-endian. The result is a command with that payload, or a refusal at the first cell that
 * will not convert. The Default methods only fill value cells with fixed texts; nothing is sent
 * until a Set call.
 */
#include "CrossSettingsLogic.h"

#include "model/CommandSet.h"
#include "model/Conversion.h"
#include "model/Rounding.h"

#include <QLocale>
#include <QtEndian>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace kvt {

namespace {

// Words in one table field: 21 rows × (6 − 1) columns = 105, because the label column carries no
// data.
constexpr std::size_t kTableWords = CrossView::kTableRows * (CrossView::kTableColumns - 1);
// Words in the Calb field: (9 − 1) rows × 4 columns = 32, because the title row carries no data.
constexpr std::size_t kScaleWords = (CrossView::kScaleRows - 1) * CrossView::kScaleColumns;
// Row r of the CH4 table is labelled 10000 + 500·r, so rows 0 to 20 run from 10000 to 20000. The
// C3H8 table uses 500·r, which runs from 0 to 10000.
constexpr int kTableLabelBase = 10000; // the CH4 sensor's table starts at 10000
constexpr int kTableLabelStep = 500;
// One title per scale column, written into row 0 of the scale grid.
const char *const kScaleTitles[CrossView::kScaleColumns] = {"CH4m", "CH4", "C3H8m", "C3H8"};
const char *const kPolyLabels[CrossView::kPolyRows] = {"A0", "A1", "A2", "A3", "A4", "A5"};
const char *const kUserLabels[CrossView::kUserRows] = {"CH4", "C3H8"};

// Writes the value's bytes low byte first whatever the host's byte order, so every payload has the
// same layout on any platform.
template <typename T>
void appendLittleEndian(QByteArray &out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Copies out of the packed record without binding to its misaligned fields.
template <typename T, std::size_t N>
void readField(const TCrossSettings &cross, std::size_t offset, T (&out)[N])
{
    // The number of bytes copied is the size of the destination array, so each local array in Show
    // must match its field's size exactly.
    std::memcpy(out, reinterpret_cast<const char *>(&cross) + offset, sizeof(out));
}

} // namespace

// Labels are written only here. ClearValues and the Default methods touch value cells only, so the
// labels stay for the object's lifetime.
CrossSettingsLogic::CrossSettingsLogic(const QString &decimalPoint) : m_decimalPoint(decimalPoint)
{
    WriteLabels();
}

QString CrossSettingsLogic::LocaleDecimalPoint()
{
    const QString point = QLocale().decimalPoint();
    // An empty locale decimal point falls back to ".", so FormatGeneral always has a separator to
    // use.
    return point.isEmpty() ? QStringLiteral(".") : point;
}

QString CrossSettingsLogic::FormatGeneral(double value, const QString &decimalPoint)
{
    // General format with 15 significant digits: 0.1 gives "0.1", 2.5 gives "2.5" and 1e20 gives
    // "1e+20". With "," as the decimal point, 2.5 is shown as "2,5".
    QString text = QString::number(value, 'g', 15);
    if (decimalPoint != QLatin1String("."))
        text.replace(QLatin1Char('.'), decimalPoint);
    return text;
}

// For example, "3.5" rounds to 4 and "2.5" rounds to 2. "65535.4" gives 65535, while "65535.5"
// rounds to 65536 and is refused.
std::optional<std::uint16_t> CrossSettingsLogic::ToWord(const QString &text)
{
    const std::optional<double> value = Conversion::StrToFloatPoint(text);
    if (!value)
        return std::nullopt;
    const double rounded = RoundHalfEven(*value);
    // The range test is negated so that a NaN, which compares false, is refused as well. A value
    // such as -0.4 rounds to -0.0, which passes as 0.
    if (!(rounded >= 0.0 && rounded <= double(std::numeric_limits<std::uint16_t>::max())))
        return std::nullopt;
    return std::uint16_t(rounded);
}

void CrossSettingsLogic::WriteLabels()
{
    for (std::size_t row = 0; row < CrossView::kPolyRows; ++row) {
        m_view.StringGridCoef22.cell(row, 0) = QString::fromLatin1(kPolyLabels[row]);
        m_view.StringGridCoef33.cell(row, 0) = QString::fromLatin1(kPolyLabels[row]);
    }
    for (std::size_t row = 0; row < CrossView::kTableRows; ++row) {
        // For example, row 3 is labelled 11500 in the CH4 table and 1500 in the C3H8 table.
        m_view.StringGridCoef23.cell(row, 0) = QString::number(kTableLabelBase + kTableLabelStep * int(row));
        m_view.StringGridCoef32.cell(row, 0) = QString::number(kTableLabelStep * int(row));
    }
    for (std::size_t column = 0; column < CrossView::kScaleColumns; ++column)
        m_view.StringGridCoefScale.cell(0, column) = QString::fromLatin1(kScaleTitles[column]);
    for (std::size_t row = 0; row < CrossView::kUserRows; ++row)
        m_view.StringGridUserScale.cell(row, 0) = QString::fromLatin1(kUserLabels[row]);
}

void CrossSettingsLogic::ClearValues()
{
    // Only the value cells that CrossLayout lists for each section are cleared, so labels and
    // titles survive.
    for (CrossSection section : kCrossSections) {
        for (const CrossCellRef &cell : CrossLayout::Cells(section))
            CrossLayout::Cell(m_view, section, cell).clear();
    }
}

SettingsRequest CrossSettingsLogic::GetCross()
{
    // The value cells are emptied before the request goes out, so old values are never taken for
    // the new reply. If the reply is refused, the cells stay empty.
    ClearValues();
    return SettingsRequest::Command(cmdGetCross);
}

bool CrossSettingsLogic::OnCrossData(const std::uint8_t *packet, std::uint16_t dataSize)
{
    // DecodeCross yields nothing for a packet that does not hold the whole record, and the grids
    // are then left as they are.
    const std::optional<TCrossSettings> cross = CommandSet::DecodeCross(packet, dataSize);
    if (!cross)
        return false;
    Show(*cross);
    return true;
}

void CrossSettingsLogic::Show(const TCrossSettings &cross)
{
    // Local copies hold each field: 6 doubles per polynomial, 105 words per table, 32 Calb words
    // and 2 floats.
    double poly22[CrossView::kPolyRows];
    double poly33[CrossView::kPolyRows];
    std::uint16_t tab23[kTableWords];
    std::uint16_t tab32[kTableWords];
    std::uint16_t calb[kScaleWords];
    float scale[CrossView::kUserRows];
    readField(cross, offsetof(TCrossSettings, Poly22), poly22);
    readField(cross, offsetof(TCrossSettings, Poly33), poly33);
    readField(cross, offsetof(TCrossSettings, TABG23), tab23);
    readField(cross, offsetof(TCrossSettings, TABG32), tab32);
    readField(cross, offsetof(TCrossSettings, Calb), calb);
    readField(cross, offsetof(TCrossSettings, Scale), scale);

    for (std::size_t row = 0; row < CrossView::kPolyRows; ++row) {
        m_view.StringGridCoef22.cell(row, 1) = FormatGeneral(poly22[row], m_decimalPoint);
        m_view.StringGridCoef33.cell(row, 1) = FormatGeneral(poly33[row], m_decimalPoint);
    }
    for (std::size_t row = 0; row < CrossView::kTableRows; ++row) {
        for (std::size_t column = 1; column < CrossView::kTableColumns; ++column) {
            // Column 0 is the label, so value column c maps to word c − 1 of its row. For example,
            // row 2, column 3 gives index 2 × 5 + 2 = 12.
            const std::size_t index = row * (CrossView::kTableColumns - 1) + column - 1;
            m_view.StringGridCoef23.cell(row, column) = QString::number(tab23[index]);
            m_view.StringGridCoef32.cell(row, column) = QString::number(tab32[index]);
        }
    }
    // Row 0 holds the titles, so grid row r takes the Calb words from (r − 1) × 4. Row 1, column 0
    // is word 0, and row 8, column 3 is word 31.
    for (std::size_t row = 1; row < CrossView::kScaleRows; ++row) {
        for (std::size_t column = 0; column < CrossView::kScaleColumns; ++column)
            m_view.StringGridCoefScale.cell(row, column)
                = QString::number(calb[(row - 1) * CrossView::kScaleColumns + column]);
    }
    for (std::size_t row = 0; row < CrossView::kUserRows; ++row)
        m_view.StringGridUserScale.cell(row, 1) = FormatGeneral(double(scale[row]), m_decimalPoint);
}

// Polynomial cells become 8-byte doubles without a range check, and table cells become words
// through ToWord. The total is 6 × 8 + 105 × 2 = 258 bytes. On the first bad cell the fault is
// returned together with the bytes gathered so far, and request then ignores those bytes.
CrossSettingsLogic::CellConversion CrossSettingsLogic::polyAndTable(CrossSection polySection,
                                                                CrossSection tableSection) const
{
    CellConversion result;
    for (const CrossCellRef &cell : CrossLayout::Cells(polySection)) {
        const QString &text = CrossLayout::Cell(m_view, polySection, cell);
        const std::optional<double> value = Conversion::StrToFloatPoint(text);
        if (!value) {
            result.fault = CellFault{polySection, cell.element, text};
            return result;
        }
        // Coefficients go first because the record places the polynomial before its table.
        appendLittleEndian(result.payload, *value);
    }
    // Cells in file order are row by row, five values per row: the record's order.
    for (const CrossCellRef &cell : CrossLayout::Cells(tableSection)) {
        const QString &text = CrossLayout::Cell(m_view, tableSection, cell);
        const std::optional<std::uint16_t> word = ToWord(text);
        if (!word) {
            result.fault = CellFault{tableSection, cell.element, text};
            return result;
        }
        appendLittleEndian(result.payload, *word);
    }
    return result;
}

CrossSettingsLogic::CellConversion CrossSettingsLogic::CH4Payload() const
{
    return polyAndTable(CrossSection::CH4Poly22, CrossSection::CH4Tab23);
}

CrossSettingsLogic::CellConversion CrossSettingsLogic::C3H8Payload() const
{
    return polyAndTable(CrossSection::C3H8Poly33, CrossSection::C3H8Tab32);
}

// The payload is 32 Calb words (64 bytes) followed by 2 singles (8 bytes), 72 bytes in all.
CrossSettingsLogic::CellConversion CrossSettingsLogic::ScalePayload() const
{
    CellConversion result;
    // Scale cells in file order run row by row over the four columns: the record's order.
    for (const CrossCellRef &cell : CrossLayout::Cells(CrossSection::Scale)) {
        const QString &text = CrossLayout::Cell(m_view, CrossSection::Scale, cell);
        const std::optional<std::uint16_t> word = ToWord(text);
        if (!word) {
            result.fault = CellFault{CrossSection::Scale, cell.element, text};
            return result;
        }
        appendLittleEndian(result.payload, *word);
    }
    for (const CrossCellRef &cell : CrossLayout::Cells(CrossSection::User)) {
        const QString &text = CrossLayout::Cell(m_view, CrossSection::User, cell);
        const std::optional<double> value = Conversion::StrToFloatPoint(text);
        // A value beyond the single's range does not fit the record.
        if (!value || std::fabs(*value) > double(std::numeric_limits<float>::max())) {
            result.fault = CellFault{CrossSection::User, cell.element, text};
            return result;
        }
        // After the range check, the narrowing only rounds the value to the nearest single; for
        // example 0.1 becomes the closest float to 0.1.
        appendLittleEndian(result.payload, float(*value));
    }
    return result;
}

// A fault turns into a refusal with a fixed message and no payload. The cell that caused it is
// available only through the Payload methods.
SettingsRequest CrossSettingsLogic::request(std::uint8_t code, const CellConversion &conversion)
{
    if (!conversion.ok())
        return SettingsRequest::Refused(tr("Conversion error!"));
    return SettingsRequest::Command(code, conversion.payload);
}

// Each Set call rebuilds its payload from the grids as they are at that moment.
SettingsRequest CrossSettingsLogic::SetCH4Cross() const { return request(cmdSetCoefCH4, CH4Payload()); }

SettingsRequest CrossSettingsLogic::SetC3H8Cross() const { return request(cmdSetCoefC3H8, C3H8Payload()); }

SettingsRequest CrossSettingsLogic::SetScale() const { return request(cmdSetCoefScale, ScalePayload()); }

// The CH4 defaults put "0" in every coefficient and "9999" in every table value. Labels are left
// alone.
void CrossSettingsLogic::DefaultCH4()
{
    for (std::size_t row = 0; row < CrossView::kPolyRows; ++row)
        m_view.StringGridCoef22.cell(row, 1) = QStringLiteral("0");
    for (const CrossCellRef &cell : CrossLayout::Cells(CrossSection::CH4Tab23))
        CrossLayout::Cell(m_view, CrossSection::CH4Tab23, cell) = QStringLiteral("9999");
}

void CrossSettingsLogic::DefaultC3H8()
{
    for (std::size_t row = 0; row < CrossView::kPolyRows; ++row)
        m_view.StringGridCoef33.cell(row, 1) = QStringLiteral("0");
    for (const CrossCellRef &cell : CrossLayout::Cells(CrossSection::C3H8Tab32))
        CrossLayout::Cell(m_view, CrossSection::C3H8Tab32, cell) = QStringLiteral("9999");
}

// The scale defaults put "10000" in every Calb cell and "1" in both user scales.
void CrossSettingsLogic::DefaultScale()
{
    for (const CrossCellRef &cell : CrossLayout::Cells(CrossSection::Scale))
        CrossLayout::Cell(m_view, CrossSection::Scale, cell) = QStringLiteral("10000");
    for (const CrossCellRef &cell : CrossLayout::Cells(CrossSection::User))
        CrossLayout::Cell(m_view, CrossSection::User, cell) = QStringLiteral("1");
}

} // namespace kvt

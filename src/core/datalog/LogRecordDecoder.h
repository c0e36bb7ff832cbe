#pragma once

#include "LogFormat.h"
#include "LogGasInfo.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kvt {

// Turns 42-byte log records into the texts of the log table. Built once per
// loaded log (gas types from its header); cells are decoded on demand, so a
// table of 200 000 rows never holds its strings.
class LogRecordDecoder
{
public:
    explicit LogRecordDecoder(const TGas_Type &gases);

    // Appends the text of one cell (TLogColumn 1..20) of a record's row.
    // Column 0, the row number, belongs to the table and stays empty here.
    void AppendCell(QString &out, const std::uint8_t *record, int column) const;
    QString Cell(const std::uint8_t *record, int column) const;
    // Cells 0..columnCount-1 of a record's row (cell 0 empty).
    QStringList Row(const std::uint8_t *record, int columnCount) const;

    // "Measurement", "Charge start", ...; "---" for types above 42.
    QString EventText(int recordType) const;
    // The information text of an event record; empty for measurements,
    // events without information and unknown types.
    QString InfoText(const std::uint8_t *record) const;
    // Record types 1..42 show their information text across lcInfo..lcInfoLast.
    static bool HasInfoSpan(int recordType) { return recordType >= 1 && recordType <= datalog::kLastRecordType; }

    // Scaled gas value of a measurement record, for the chart.
    struct GasValue {
        bool Known = false;     // the channel's gas type is in GasTableV1
        bool OverLimit = false; // the table shows "---"
        double Value = 0;
    };
    GasValue MeasurementValue(const std::uint8_t *record, GasChannel channel) const;

    // Texts of the set bits of a sensor state byte, each ending with a blank.
    QString StateText(std::uint8_t flags) const;

private:
    void AppendMeasurementCell(QString &out, const std::uint8_t *record, int column) const;
    void AppendInfo(QString &out, const std::uint8_t *record) const;
    void AppendGasCell(QString &out, const std::uint8_t *record, GasChannel channel) const;
    void AppendOffset(QString &out, std::uint16_t w) const;
    void AppendStates(QString &out, std::uint8_t flags) const;

    std::array<LogGasInfo, kGasSlotCount> FGas; // by GasSlot()
    std::array<QString, datalog::kLastRecordType + 1> FEvents;
    std::array<QString, 8> FStates;
    QString FUnknown;   // "---"
    QString FDecimalPoint; // the system's, for the offset form
    // Information text pieces.
    QString FCap, FVolt, FBattTime, FMeas, FPoint, FOk, FError, FOld, FNew;
    QString FWarning, FDanger, FEntered, FDisabled, FNewCode, FRangeLow, FRangeHigh;
    QString FChangeFromPC, FO2Diff, FCODiff, FH2SDiff, FDiff;
};

} // namespace kvt

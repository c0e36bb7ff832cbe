// Decoding log records into table cells, column titles and event groups.
#include "datalog/LogColumns.h"
#include "datalog/LogEventGroups.h"
#include "datalog/LogRecordBuilder.h"
#include "datalog/LogRecordDecoder.h"
#include "model/Conversion.h"

#include <QLocale>
#include <QTest>

using namespace kvt;
using namespace kvt::datalog;

// Checks how LogRecordDecoder turns raw log records, built here with the logrec helpers, into the
// text of each table column, and how column titles and event groups are derived. The decoder is
// built from a TGas_Type header of per-slot gas codes. Those codes set the digits of each gas
// channel, while each slot keeps its own upper limit. Most rows start from the Typical measurement
// at kTime and change one field. Event records fill a merged info cell whose form depends on the
// record type, and unknown types fall back to --- or empty text. The group tests tie each event
// type to at most one group and check that the group masks, captions and keys agree.
Q_DECLARE_METATYPE(kvt::LogRecordBytes)

namespace {

// CH4, CO2, O2, CO, H2S as a detector leaves the factory.
const TGas_Type kDefaultGases = {0, 3, 4, 5, 9};
constexpr std::uint32_t kTime = 1709647629; // 05.03.24 14:07:09

// Baseline measurement that the cell rows trace. Gas fields are raw counts whose scale depends on
// the channel's gas code, so CH4 125 shown with two digits becomes 1.25.
LogMeasurement Typical()
{
    LogMeasurement m;
    m.CH4 = 125;          // 1.25 Vol%
    m.CO2 = 4;            // 0.04 Vol%
    m.CO = 17;            // 17 ppm
    m.O2 = 209;           // 20.9 Vol%
    m.H2S = 35;           // 3.5 ppm
    m.WorkMinutes = 90;
    m.Temperature = 215;
    m.BatteryCapacity = 87;
    m.BatteryCode = 170;
    m.Pressure = 101325;
    // 0x81 sets the lowest and highest state bits, which decode to the first and last labels of
    // the full list, Self-test and Failure. StateCO2 0 leaves its cell empty.
    m.StateCH4 = 0x81;
    m.StateCO2 = 0;
    m.VoltCO = 123;
    m.VoltO2 = 4567;
    m.VoltCO2 = 1;
    m.VoltCH4 = 250;
    // VoltH2S sits at the 16-bit maximum so the volt column is checked at 655.35. The raw H2S gas
    // value 35 is a separate field.
    m.VoltH2S = 65535;
    return m;
}

// Builds a measurement record at kTime from Typical with one field changed, so each boundary row
// differs from the baseline in a single value. The lambdas passed in capture nothing, which lets
// them convert to this function pointer.
LogRecordBytes Measure(void (*change)(LogMeasurement &))
{
    LogMeasurement m = Typical();
    change(m);
    return logrec::Measurement(kTime, m);
}

// Decimal separator of the system locale. Among these rows only the pressure-compensation Diff
// text is expected to follow it; every other number is expected with a point.
QString Sep()
{
    return QLocale::system().decimalPoint();
}

} // namespace

// Each _data slot fills a table that the slot of the same name runs once per row.
class TestDatalogDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cells_data();
    void cells();
    void eventTexts();
    void eventRowsLeaveValueCellsEmpty();
    void gasScalingFollowsHeader_data();
    void gasScalingFollowsHeader();
    void measurementValueForChart();
    void rowHasColumnCountCells();
    void titles_data();
    void titles();
    void groups_data();
    void groups();
    void groupMasksAndKeys();
};

void TestDatalogDecoder::cells_data()
{
    QTest::addColumn<LogRecordBytes>("record");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");

    // All rows share one baseline record. The lambda keeps each row to one line and names it for
    // the failure report.
    const LogRecordBytes typical = logrec::Measurement(kTime, Typical());
    auto row = [&](const char *name, const LogRecordBytes &r, int column, const QString &text) {
        QTest::newRow(name) << r << column << text;
    };

    row("date", typical, lcDate, "05.03.24");
    row("time", typical, lcTime, "14:07:09");
    // The decoded date and time of each stamp are given in the expected text. Even the largest
    // 32-bit stamp still decodes, with its two-digit year.
    row("date of a leap day", logrec::Event(lrPumpOn, 951868799), lcDate, "29.02.00");
    row("time before midnight", logrec::Event(lrPumpOn, 951868799), lcTime, "23:59:59");
    row("largest time stamp", logrec::Event(lrPumpOn, 4294967295u), lcDate, "07.02.06");
    row("epoch", logrec::Event(lrPumpOn, 0), lcTime, "00:00:00");
    row("measurement event", typical, lcEvent, "Measurement");

    // Temperature is in tenths of a degree: 215 gives 21.5, and -5 keeps its sign as -0.5 although
    // the whole part is zero.
    row("temperature", typical, lcTemperature, "21.5");
    row("temperature below zero", Measure([](LogMeasurement &m) { m.Temperature = -5; }), lcTemperature, "-0.5");
    row("temperature -12.3", Measure([](LogMeasurement &m) { m.Temperature = -123; }), lcTemperature, "-12.3");
    // Pressure is shown divided by 1000 with two digits. 101325 is 101.325 and rounds half up to
    // 101.33, while 99994 rounds down to 99.99.
    row("pressure rounds half up", typical, lcPressure, "101.33");
    row("pressure rounds down", Measure([](LogMeasurement &m) { m.Pressure = 99994; }), lcPressure, "99.99");
    row("pressure zero", Measure([](LogMeasurement &m) { m.Pressure = 0; }), lcPressure, "0.00");

    // Digits come from each channel's gas code in kDefaultGases: two for CH4 and CO2, none for CO,
    // one for O2 and H2S.
    row("CH4 2 digits", typical, lcCH4, "1.25");
    row("CO2 leading zero", typical, lcCO2, "0.04");
    row("CO no digits", typical, lcCO, "17");
    row("O2 1 digit", typical, lcO2, "20.9");
    row("H2S tenths", typical, lcH2S, "3.5");
    // Each channel's upper limit is inclusive and in shown units: 100.00 for CH4 and CO2, 10000
    // for CO, 1000.0 for O2 and 200.0 for H2S. One raw step past it prints ---.
    row("CH4 exactly 100", Measure([](LogMeasurement &m) { m.CH4 = 10000; }), lcCH4, "100.00");
    row("CH4 100.01 off scale", Measure([](LogMeasurement &m) { m.CH4 = 10001; }), lcCH4, "---");
    row("CO2 100.01 off scale", Measure([](LogMeasurement &m) { m.CO2 = 10001; }), lcCO2, "---");
    row("CO 10000", Measure([](LogMeasurement &m) { m.CO = 10000; }), lcCO, "10000");
    row("CO 10001 off scale", Measure([](LogMeasurement &m) { m.CO = 10001; }), lcCO, "---");
    row("O2 1000.0", Measure([](LogMeasurement &m) { m.O2 = 10000; }), lcO2, "1000.0");
    row("O2 1000.1 off scale", Measure([](LogMeasurement &m) { m.O2 = 10001; }), lcO2, "---");
    row("H2S 200.0", Measure([](LogMeasurement &m) { m.H2S = 2000; }), lcH2S, "200.0");
    row("H2S 200.1 off scale", Measure([](LogMeasurement &m) { m.H2S = 2001; }), lcH2S, "---");
    // 65535, the largest raw value, is far past the 200.0 limit and also gives ---.
    row("H2S largest raw", Measure([](LogMeasurement &m) { m.H2S = 65535; }), lcH2S, "---");

    // Each set bit adds its label plus a trailing space, from the lowest bit up. 0xFF therefore
    // yields all eight labels in order.
    row("states 0x81", typical, lcStateCH4, "Self-test Failure ");
    row("no state bit", typical, lcStateCO2, "");
    row("every state bit", Measure([](LogMeasurement &m) { m.StateCO2 = 0xFF; }), lcStateCO2,
        "Self-test Sharp change Levels below Non-static mode Dynamic mode The sharp drop "
        "Exceeding the boundaries Failure ");
    // Work time is minutes shown as hours:minutes with no cap on hours: 65535 is 1092 h 15 min,
    // and zero is 0:00.
    row("work time 90 min", typical, lcWorkTime, "1:30");
    row("work time 6000 min", Measure([](LogMeasurement &m) { m.WorkMinutes = 6000; }), lcWorkTime, "100:00");
    row("work time 0", Measure([](LogMeasurement &m) { m.WorkMinutes = 0; }), lcWorkTime, "0:00");
    row("work time 65535 min", Measure([](LogMeasurement &m) { m.WorkMinutes = 65535; }), lcWorkTime, "1092:15");
    // The expected texts fit volts = 2 + code / 100 rounded to one digit. So 170 is 3.70 shown as
    // 3.7, 175 is 3.75 shown as 3.8, and 255 is 4.55 shown as 4.6.
    row("battery code 170", typical, lcVoltage, "3.7");
    row("battery code 175 rounds up", Measure([](LogMeasurement &m) { m.BatteryCode = 175; }), lcVoltage, "3.8");
    row("battery code 255", Measure([](LogMeasurement &m) { m.BatteryCode = 255; }), lcVoltage, "4.6");
    row("capacity", typical, lcCapacity, "87");
    // Capacity is signed and printed as is.
    row("negative capacity", Measure([](LogMeasurement &m) { m.BatteryCapacity = -3; }), lcCapacity, "-3");
    // Sensor volts are raw hundredths with two digits, so 65535 reaches 655.35.
    row("volt CH4", typical, lcVoltCH4, "2.50");
    row("volt CO2", typical, lcVoltCO2, "0.01");
    row("volt CO", typical, lcVoltCO, "1.23");
    row("volt O2", typical, lcVoltO2, "45.67");
    row("volt H2S", typical, lcVoltH2S, "655.35");
    // The decoder leaves the number column empty for a record.
    row("measurement has no number", typical, lcNumber, "");

    // Event information forms, all in the merged info cell.
    row("change from PC", logrec::Event(lrChangeSettings, kTime), lcInfo, "Change gas settings from PC");
    // The set-time form prints the new time stamp as date and time in one text.
    row("setting the time", logrec::SetTime(kTime, 1709647629), lcInfo, "05.03.24 14:07:09");
    // The battery form pads with spaces and applies the volt rule with two digits, so code 0 gives
    // 2.00. Capacity stays signed and time 65535 prints raw.
    row("battery form", logrec::Battery(lrChargeStart, kTime, 85, 170, 120), lcInfo,
        " Cap: 85   Volt: 3.70   Time: 120");
    row("battery form negative", logrec::Battery(lrSwitchOff, kTime, -1, 0, 65535), lcInfo,
        " Cap: -1   Volt: 2.00   Time: 65535");
    row("invalid password", logrec::Code(lrInvalidPassword, kTime, 4321), lcInfo, "Entered: 4321");
    // A new password code of 0 reads as DISABLED rather than New: 0.
    row("password disabled", logrec::Code(lrChangePassword, kTime, 0), lcInfo, "DISABLED");
    row("password changed", logrec::Code(lrChangePassword, kTime, 7), lcInfo, "New: 7");
    // Calibration prints the measured and point values with the gas's digits, then OK or Error!
    // from the flag. CO rounds 48.6 to 49, O2 shows 20.94 as 20.9, and H2S shows -0.2 as 0 with no
    // minus.
    row("calibration CH4 ok", logrec::Calibration(lrCalibrationCH4, kTime, 2.2f, 2.5f, false), lcInfo,
        "Meas: 2.20  Point: 2.50  OK");
    row("calibration CO failed", logrec::Calibration(lrCalibrationCOb, kTime, 48.6f, 50.f, true), lcInfo,
        "Meas: 49  Point: 50  Error!");
    row("calibration O2", logrec::Calibration(lrCalibrationO2, kTime, 20.94f, 20.9f, false), lcInfo,
        "Meas: 20.9  Point: 20.9  OK");
    row("calibration H2S", logrec::Calibration(lrCalibrationH2Sb, kTime, -0.2f, 0.f, false), lcInfo,
        "Meas: 0  Point: 0  OK");
    // NaN is expected to print whatever Conversion::FloatToStrPoint makes of it with two digits.
    // The row thus checks that the calibration form goes through that function.
    row("calibration not a number", logrec::Calibration(lrCalibrationCO2, kTime, qQNaN(), 1.f, false), lcInfo,
        "Meas: " + Conversion::FloatToStrPoint(qQNaN(), 2) + "  Point: 1.00  OK");
    row("range low", logrec::Event(lrRangeLow, kTime), lcInfo, "Set range to LOW");
    row("range high", logrec::Event(lrRangeHigh, kTime), lcInfo, "Set range to HIGH");
    // Alarm values are divided per gas: CH4 and CO2 by 100 with two digits, O2 by 10 with one, CO
    // by 1 with none. H2S is not divided but gets one digit, so 15.5 stays 15.5 and 7 becomes 7.0.
    row("warning CH4 /100", logrec::AlarmChange(lrWarningAlarmCH4, kTime, 100.f, 250.f), lcInfo,
        "Warning alarm Old: 1.00    New: 2.50");
    row("danger CO2 /100", logrec::AlarmChange(lrDangerAlarmCO2, kTime, 50.f, 1.f), lcInfo,
        "Danger alarm Old: 0.50    New: 0.01");
    row("warning CO /1", logrec::AlarmChange(lrWarningAlarmCO, kTime, 20.f, 35.f), lcInfo,
        "Warning alarm Old: 20    New: 35");
    row("danger O2 /10", logrec::AlarmChange(lrDangerAlarmO2, kTime, 235.f, 180.f), lcInfo,
        "Danger alarm Old: 23.5    New: 18.0");
    row("danger H2S /1", logrec::AlarmChange(lrDangerAlarmH2S, kTime, 20.f, 15.5f), lcInfo,
        "Danger alarm Old: 20.0    New: 15.5");
    row("warning H2S /1", logrec::AlarmChange(lrWarningAlarmH2S, kTime, 10.f, 7.f), lcInfo,
        "Warning alarm Old: 10.0    New: 7.0");
    // Only the O2 difference is divided by 10, so 100 becomes 10, while CO 12 and H2S 3 print raw.
    row("zero changed", logrec::ZeroChanged(kTime, 100, 12, 3), lcInfo, "O2Diff=10; COdiff=12; H2Sdiff=3;");
    // Offsets above 100 read as negative tenths below 100 and offsets under 100 as positive
    // tenths. So 110 is -1, 105 is -0.5, 101 is -0.1 and 37 is 3.7, all with the locale separator.
    row("offset 110", logrec::PressureCompensation(kTime, 110), lcInfo, "Diff = -1");
    row("offset 0", logrec::PressureCompensation(kTime, 0), lcInfo, "Diff = 0");
    row("offset 105", logrec::PressureCompensation(kTime, 105), lcInfo, "Diff = -0" + Sep() + "5");
    row("offset 37", logrec::PressureCompensation(kTime, 37), lcInfo, "Diff = 3" + Sep() + "7");
    row("offset 101", logrec::PressureCompensation(kTime, 101), lcInfo, "Diff = -0" + Sep() + "1");
    // An event type with no info form leaves the info cell empty.
    row("no info", logrec::Event(lrFlashlightOn, kTime), lcInfo, "");

    // Type 43 is one past the last known type 42. The type byte is overwritten after building, and
    // Seal is run on the edited record.
    LogRecordBytes unknown = logrec::Event(lrPumpOn, kTime);
    unknown[0] = 43;
    logrec::Seal(unknown);
    // An unknown type shows --- as its event and no info, but its time stamp still decodes.
    row("type 43 event", unknown, lcEvent, "---");
    row("type 43 info", unknown, lcInfo, "");
    row("type 43 date", unknown, lcDate, "05.03.24");
}

void TestDatalogDecoder::cells()
{
    QFETCH(LogRecordBytes, record);
    QFETCH(int, column);
    QFETCH(QString, expected);
    // Every cells row decodes with the factory gas codes.
    const LogRecordDecoder decoder(kDefaultGases);
    QCOMPARE(decoder.Cell(record.data(), column), expected);
    // Appending goes after what the buffer already holds.
    QString buffer = QStringLiteral("x");
    // AppendCell must add the same text behind existing buffer contents, which the leading x
    // shows.
    decoder.AppendCell(buffer, record.data(), column);
    QCOMPARE(buffer, "x" + expected);
}

void TestDatalogDecoder::eventTexts()
{
    // Texts indexed by type 0 to 42. Several types share a text, such as Calibration CH4 at 16 and
    // 18.
    const char *const expected[] = {
        "Measurement", "Battery empty", "Change settings", "Flashlight ON", "Flashlight OFF",
        "Setting the time", "Charge start", "Charge done", "Charge break", "Switching on",
        "Switching off", "Unlocking device", "Invalid password", "Changing the password",
        "Setting menu", "Connecting to a PC", "Calibration CH4", "Calibration CO2",
        "Calibration CH4", "Calibration CO2", "Calibration CO", "Calibration CO",
        "Calibration O2", "Calibration O2", "Change range", "Change range", "Change alarm CH4",
        "Change alarm CO2", "Change alarm CO", "Change alarm O2", "Change alarm CH4",
        "Change alarm CO2", "Change alarm CO", "Change alarm O2", "Change alarm H2S",
        "Change alarm H2S", "Calibration H2S", "Calibration H2S", "Sensors Zero Changed",
        "Pump ON", "Pump OFF", "Log erased", "Pressure compensation",
    };
    const LogRecordDecoder decoder(kDefaultGases);
    // Each type is checked both through EventText and through the event column of a record of that
    // type, so the two paths must agree.
    for (int t = 0; t <= 42; ++t) {
        QCOMPARE(decoder.EventText(t), QString::fromLatin1(expected[t]));
        LogRecordBytes r = logrec::Event(TLogRecordType(t), kTime);
        QCOMPARE(decoder.Cell(r.data(), lcEvent), QString::fromLatin1(expected[t]));
    }
    // Any type past 42, up to the byte maximum 255, falls back to ---.
    QCOMPARE(decoder.EventText(43), QStringLiteral("---"));
    QCOMPARE(decoder.EventText(255), QStringLiteral("---"));
}

void TestDatalogDecoder::eventRowsLeaveValueCellsEmpty()
{
    // An event record whose payload would look like a measurement.
    LogRecordBytes r = logrec::Measurement(kTime, Typical());
    // Changing only the type byte turns the measurement payload into a charge-done event. Every
    // value column after lcInfo must then stay empty instead of decoding that payload.
    r[0] = lrChargeDone;
    logrec::Seal(r);
    const LogRecordDecoder decoder(kDefaultGases);
    QVERIFY(!decoder.Cell(r.data(), lcInfo).isEmpty());
    for (int c = lcInfo + 1; c < kLogColumnsFull; ++c)
        QVERIFY2(decoder.Cell(r.data(), c).isEmpty(), qPrintable(QString::number(c)));
    // HasInfoSpan is true for event types such as these two and false for a measurement and for
    // unknown type 43. A measurement's InfoText is empty.
    QVERIFY(LogRecordDecoder::HasInfoSpan(lrChargeDone));
    QVERIFY(LogRecordDecoder::HasInfoSpan(lrPressureCompensation));
    QVERIFY(!LogRecordDecoder::HasInfoSpan(lrMeasurement));
    QVERIFY(!LogRecordDecoder::HasInfoSpan(43));
    QVERIFY(decoder.InfoText(logrec::Measurement(kTime, Typical()).data()).isEmpty());
}

void TestDatalogDecoder::gasScalingFollowsHeader_data()
{
    QTest::addColumn<int>("gasCode");
    QTest::addColumn<int>("raw");
    QTest::addColumn<QString>("expected");
    // The CH4 slot's gas code sets its digits, while the slot keeps its limit of 100. CO placed
    // there shows 57 with no digits, but 101 is still off scale.
    QTest::newRow("CO on the CH4 slot: 0 digits") << 5 << 57 << "57";
    QTest::newRow("CO on the CH4 slot: limit 100 still applies") << 5 << 101 << "---";
    QTest::newRow("H2S code: 1 digit") << 9 << 1000 << "100.0";
    QTest::newRow("C3H8: 2 digits") << 1 << 7 << "0.07";
    // A null expected string only requires some text, since code 96 is the last known gas. Codes
    // from 97 up give an empty cell.
    QTest::newRow("code 96 is the last known") << 96 << 0 << QString();
    QTest::newRow("code 97 unknown: empty") << 97 << 5 << "";
    QTest::newRow("code 255 unknown: empty") << 255 << 5 << "";
}

void TestDatalogDecoder::gasScalingFollowsHeader()
{
    QFETCH(int, gasCode);
    QFETCH(int, raw);
    QFETCH(QString, expected);
    TGas_Type gases = kDefaultGases;
    // Only the CH4 slot's code and raw value change. O2 must still show 20.9 under its own code.
    gases.CH4 = std::uint8_t(gasCode);
    LogMeasurement m = Typical();
    m.CH4 = std::uint16_t(raw);
    const LogRecordBytes r = logrec::Measurement(kTime, m);
    const LogRecordDecoder decoder(gases);
    const QString text = decoder.Cell(r.data(), lcCH4);
    if (expected.isNull())
        QVERIFY(!text.isEmpty()); // known gas: some value is shown
    else
        QCOMPARE(text, expected);
    // Other channels keep their own scaling.
    QCOMPARE(decoder.Cell(r.data(), lcO2), QStringLiteral("20.9"));
}

void TestDatalogDecoder::measurementValueForChart()
{
    TGas_Type gases = kDefaultGases;
    // CO2's slot gets the unknown code 97, and CO is raised past its 10000 limit.
    gases.CO2 = 97;
    LogMeasurement m = Typical();
    m.CO = 12000;
    const LogRecordBytes r = logrec::Measurement(kTime, m);
    const LogRecordDecoder decoder(gases);

    const auto ch4 = decoder.MeasurementValue(r.data(), GasChannel::CH4);
    // MeasurementValue returns the scaled number with two flags. Known is false for an unknown gas
    // code. OverLimit is set above the channel's limit while Value still holds the number, 12000
    // for CO.
    QVERIFY(ch4.Known && !ch4.OverLimit);
    QCOMPARE(ch4.Value, 1.25);
    const auto co = decoder.MeasurementValue(r.data(), GasChannel::CO);
    QVERIFY(co.Known && co.OverLimit);
    QCOMPARE(co.Value, 12000.0);
    const auto h2s = decoder.MeasurementValue(r.data(), GasChannel::H2S);
    QCOMPARE(h2s.Value, 3.5);
    const auto o2 = decoder.MeasurementValue(r.data(), GasChannel::O2);
    QCOMPARE(o2.Value, 20.9);
    QVERIFY(!decoder.MeasurementValue(r.data(), GasChannel::CO2).Known);
}

void TestDatalogDecoder::rowHasColumnCountCells()
{
    const LogRecordDecoder decoder(kDefaultGases);
    const LogRecordBytes r = logrec::Measurement(kTime, Typical());
    // kLogColumnsUser gives 15 cells ending at V. kLogColumnsFull gives 21, with capacity and the
    // sensor volts after V. Cells are indexed by the lc column constants.
    const QStringList user = decoder.Row(r.data(), kLogColumnsUser);
    QCOMPARE(user.size(), 15);
    QCOMPARE(user.last(), QStringLiteral("3.7")); // V is the last column at slUser
    const QStringList full = decoder.Row(r.data(), kLogColumnsFull);
    QCOMPARE(full.size(), 21);
    QCOMPARE(full[lcCapacity], QStringLiteral("87"));
}

void TestDatalogDecoder::titles_data()
{
    QTest::addColumn<int>("logVersion");
    QTest::addColumn<int>("ch4Gas");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("expected");
    // Each title list is a fixed start, four gas titles and a fixed middle; for 21 columns,
    // capacity and five volt titles follow.
    const QStringList fixedStart = {"№", "Date", "Time", "Events", "Temp C", "Press kPa"};
    const QStringList middle = {"H2S ppm", "State CH4", "State CO2", "Work time", "V"};

    QTest::newRow("version 2, 21 columns") << 2 << 0 << 21
        << fixedStart + QStringList{"CH4 Vol%", "CO2 Vol%", "CO ppm", "O2 Vol%"} + middle
               + QStringList{"Cap", "VoltCH4", "VoltCO2", "VoltCO", "VoltO2", "VoltH2S"};
    QTest::newRow("version 2, 15 columns") << 2 << 0 << 15
        << fixedStart + QStringList{"CH4 Vol%", "CO2 Vol%", "CO ppm", "O2 Vol%"} + middle;
    // With log version 2, an unknown code on the CH4 slot blanks both its gas title and its volt
    // title. Version 1 ignores the gas codes and uses fixed titles.
    QTest::newRow("unknown gas has no titles") << 2 << 97 << 21
        << fixedStart + QStringList{"", "CO2 Vol%", "CO ppm", "O2 Vol%"} + middle
               + QStringList{"Cap", "", "VoltCO2", "VoltCO", "VoltO2", "VoltH2S"};
    QTest::newRow("version 1: fixed titles") << 1 << 97 << 21
        << fixedStart + QStringList{"CH4 %vol", "CO2 %vol", "CO ppm", "O2 %vol"} + middle
               + QStringList{"Cap", "V.CHEM4", "V.CHEM3", "V.CO", "V.O2", "V.H2S"};
}

void TestDatalogDecoder::titles()
{
    QFETCH(int, logVersion);
    QFETCH(int, ch4Gas);
    QFETCH(int, columns);
    QFETCH(QStringList, expected);
    TGas_Type gases = kDefaultGases;
    gases.CH4 = std::uint8_t(ch4Gas);
    QCOMPARE(LogColumnTitles(logVersion, gases, columns), expected);
}

void TestDatalogDecoder::groups_data()
{
    QTest::addColumn<int>("type");
    // -1 marks a type that has no group.
    QTest::addColumn<int>("group"); // -1: none
    // Group of each type 0 to 42 in type order. Types 38 and 42 belong to no group.
    const int expected[] = {
        egMeasurement, egBatteryEmpty, egChangeFromPC, egFlashlight, egFlashlight, egSetTime,
        egCharge, egCharge, egCharge, egPowerOnOff, egPowerOnOff, egUnlock, egInvalidPassword,
        egChangingPassword, egSettingMenu, egConnectingPC,
        egCalibration, egCalibration, egCalibration, egCalibration, egCalibration, egCalibration,
        egCalibration, egCalibration, egChangingRange, egChangingRange,
        egChangingAlarms, egChangingAlarms, egChangingAlarms, egChangingAlarms, egChangingAlarms,
        egChangingAlarms, egChangingAlarms, egChangingAlarms, egChangingAlarms, egChangingAlarms,
        egCalibration, egCalibration, -1, egPump, egPump, egLogErased, -1,
    };
    for (int t = 0; t <= 42; ++t)
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(t))) << t << expected[t];
    // Types past 42 have no group, including 63, the top bit of a mask, and 200.
    QTest::newRow("type 43") << 43 << -1;
    QTest::newRow("type 63") << 63 << -1;
    QTest::newRow("type 200") << 200 << -1;
}

void TestDatalogDecoder::groups()
{
    QFETCH(int, type);
    QFETCH(int, group);
    // LogEventGroupOf gives an optional group. When one is found, its type mask must also contain
    // the type, so the table and the masks agree.
    const auto found = LogEventGroupOf(type);
    QCOMPARE(found ? int(*found) : -1, group);
    if (found)
        QVERIFY(LogTypeInMask(LogEventGroupTypes(*found), type));
}

void TestDatalogDecoder::groupMasksAndKeys()
{
    // Calibration covers types 16 to 23 plus 36 and 37 as mask bits.
    QCOMPARE(LogEventGroupTypes(egCalibration), LogTypeMask(0xFF0000) | (LogTypeMask(3) << 36));
    QCOMPARE(LogTypeMaskOfGroups(0), LogTypeMask(0));
    // With every group bit set, the mask covers types 0 to 41 except 38, since 38 and 42 have no
    // group.
    const LogTypeMask all = LogTypeMaskOfGroups((1u << kLogEventGroupCount) - 1);
    QVERIFY(!LogTypeInMask(all, 38));
    QVERIFY(!LogTypeInMask(all, 42));
    QCOMPARE(all, ((LogTypeMask(1) << 42) - 1) & ~(LogTypeMask(1) << 38));
    // Type 64 lies outside a 64-bit mask, so even an all-ones mask does not contain it.
    QVERIFY(!LogTypeInMask(~LogTypeMask(0), 64));
    QCOMPARE(LogEventGroupCaption(egPowerOnOff), QStringLiteral("Power ON/OFF"));
    QCOMPARE(LogEventGroupCaption(egConnectingPC), QStringLiteral("Connecting to PC"));
    // Each group's key must map back to the same group. An event text such as Measurement is not a
    // key.
    for (int g = 0; g < kLogEventGroupCount; ++g) {
        const auto back = LogEventGroupFromKey(LogEventGroupKey(TLogEventGroup(g)));
        QVERIFY(back && *back == g);
    }
    QVERIFY(!LogEventGroupFromKey(QStringLiteral("Measurement")));
}

QTEST_GUILESS_MAIN(TestDatalogDecoder)
#include "tst_datalog_decoder.moc"

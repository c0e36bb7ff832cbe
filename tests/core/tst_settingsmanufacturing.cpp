// Manufacturing, device info, system flags and power settings on their view states.
#include "SettingsRecords.h"
#include "model/Conversion.h"
#include "settings/ManufacturingLogic.h"
#include "settings/PowerSettingsLogic.h"

#include <QtTest>

#include <cstring>

using namespace kvt;
using namespace kvt::test;

namespace {

// Fixed "window opened" moment handed to every ManufacturingLogic; DevelopCalendar starts at it,
// and SetManufDate keeps its 09:30 time of day when only the date is changed.
const QDateTime kOpened(QDate(2024, 6, 1), QTime(9, 30), Qt::LocalTime);

// Copies four payload bytes starting at offset at into a host-order integer; the caller must make
// sure at + 4 does not exceed the payload size.
std::uint32_t u32(const QByteArray &bytes, int at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.constData() + at, 4);
    return v;
}

// ee is declared before logic, so it is built from record first; the tests then change m.ee and
// see the logic react, so the logic works on this copy.
struct Manufacturing {
    // root defaults to true, the production access level; accessLevels passes false to get the
    // restricted view.
    explicit Manufacturing(const TAllInfo &record, bool root = true) : ee(record), logic(ee, root, kOpened) {}
    TAllInfo ee;
    ManufacturingLogic logic;
};

// Same pairing as Manufacturing: the record copy is declared first so PowerSettingsLogic is built
// on an initialised ee.
struct Power {
    explicit Power(const TAllInfo &record) : ee(record), logic(ee) {}
    TAllInfo ee;
    PowerSettingsLogic logic;
};

// Starts from the current-detector fixture and overrides only the hardware major and the software
// major and minor bytes, which the option gates read.
TAllInfo withFirmware(int hw, int major, int minor)
{
    TAllInfo r = CurrentDetectorRecord();
    r.HWversionH = std::uint8_t(hw);
    r.SWversionH = std::uint8_t(major);
    r.SWversionL = std::uint8_t(minor);
    return r;
}

} // namespace

class TestSettingsManufacturing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fillShowsTheRecord();
    void optionGates_data();
    void optionGates();
    void motionDetectFollowsTheAccelerometer();
    void sysFlagsPayload_data();
    void sysFlagsPayload();
    void hiddenBoxesKeepTheirState();
    void smallCommands();
    void setTimeSendsLocalWallClock();
    void datesOutsideTheClockAreRefused();
    void languageAndNumberConfirmations();
    void accessLevels();

    void powerRowsByEdition_data();
    void powerRowsByEdition();
    void powerCells_data();
    void powerCells();
    void powerDefaultAndConfirmation();
};

void TestSettingsManufacturing::fillShowsTheRecord()
{
    TAllInfo record = CurrentDetectorRecord();
    record.SWversionH = 3;
    record.SWversionL = 5;
    record.HWversionH = 3;
    record.HWversionL = 1;
    // Each expected text below is derived from the fixture here; the time and manufacture date are
    // formatted as dd.MM.yy, and only the year goes into ManufDateEdit.
    record.Time = 1709647629;           // 05.03.24 14:07:09
    record.DeviceManufDate = 1672531200; // 01.01.23
    Manufacturing m(record);
    // Before Fill the view holds placeholders: the date label is "-" and the calendar is the open
    // time, not the record's date.
    QCOMPARE(m.logic.view().ManufDateTimeLabel.text, QStringLiteral("-"));
    QCOMPARE(m.logic.view().DevelopCalendar, kOpened);
    m.logic.Fill();
    const ManufacturingView &v = m.logic.view();
    // The software minor is padded to two digits (5 shows as "05"), while the hardware minor is
    // not.
    QCOMPARE(v.VerEdit.text, QStringLiteral("SW 3.05   HW 3.1"));
    // The ID, password, log period, language and device number come from CurrentDetectorRecord's
    // own fixture values.
    QCOMPARE(v.IDEdit.text, QStringLiteral("A0A1A2A3A4A5A6A7A8A9AAAB"));
    QCOMPARE(v.CurrentPwd.text, QStringLiteral("4321"));
    QCOMPARE(v.TimeEdit.text, QStringLiteral("05.03.24 14:07:09"));
    QCOMPARE(v.ManufDateEdit.text, QStringLiteral("2023"));
    QCOMPARE(v.ManufDateTimeLabel.text, QStringLiteral("01.01.23"));
    QCOMPARE(v.LogPeriodEdit.value, 10);
    QCOMPARE(v.LangComboBox.currentText(), QStringLiteral("English"));
    QCOMPARE(v.NumEdit.value, 1234);
}

void TestSettingsManufacturing::optionGates_data()
{
    QTest::addColumn<int>("hw");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<bool>("motion");
    QTest::addColumn<bool>("hideOptions");

    QTest::newRow("hw 4, 5.07") << 4 << 5 << 7 << false << false;
    QTest::newRow("hw 4, 5.08") << 4 << 5 << 8 << true << false;
    QTest::newRow("hw 4, 5.14") << 4 << 5 << 14 << true << false;
    QTest::newRow("hw 4, 5.15") << 4 << 5 << 15 << true << true;
    QTest::newRow("hw 4, 4.99") << 4 << 4 << 99 << false << false;
    QTest::newRow("hw 3, 3.89") << 3 << 3 << 89 << false << false;
    QTest::newRow("hw 3, 3.90") << 3 << 3 << 90 << true << false;
    QTest::newRow("hw 3, 3.97") << 3 << 3 << 97 << true << true;
    QTest::newRow("hw 3, 4.00") << 3 << 4 << 0 << true << true;
    QTest::newRow("hw 2, 5.50") << 2 << 5 << 50 << false << false;
    QTest::newRow("hw 2, 6.00") << 2 << 6 << 0 << true << true;
    QTest::newRow("hw 4, 6.00") << 4 << 6 << 0 << true << true;
}

void TestSettingsManufacturing::optionGates()
{
    QFETCH(int, hw);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(bool, motion);
    QFETCH(bool, hideOptions);

    TAllInfo record = withFirmware(hw, major, minor);
    // All three gated flags are set in the record, so a box's checked state equals its visibility:
    // a visible box shows the record's bit, and a hidden one stays unchecked.
    record.FlagsSys = SysFlag::MotionDetect | SysFlag::HideClock | SysFlag::HideTemperature;
    Manufacturing m(record);
    m.logic.Fill();
    const ManufacturingView &v = m.logic.view();
    QCOMPARE(v.MotionCheckBox.visible, motion);
    QCOMPARE(v.MotionCheckBox.checked, motion);
    QCOMPARE(v.ClockCheckBox.visible, hideOptions);
    QCOMPARE(v.TermCheckBox.visible, hideOptions);
    QCOMPARE(v.ClockCheckBox.checked, hideOptions);
    QCOMPARE(v.TermCheckBox.checked, hideOptions);
}

void TestSettingsManufacturing::motionDetectFollowsTheAccelerometer()
{
    TAllInfo record = CurrentDetectorRecord();
    // With the accelerometer disabled, the motion box is still shown but cannot be changed.
    record.PS.Flags = PowerFlag::SensorAccelDisable;
    Manufacturing m(record);
    m.logic.Fill();
    QVERIFY(m.logic.view().MotionCheckBox.visible);
    QVERIFY(!m.logic.view().MotionCheckBox.enabled);
    m.ee.PS.Flags = PowerFlag::SensorPressDisable;
    // PowerSettingsChanged re-reads m.ee, so changing the power flags alone re-enables the box
    // without another Fill.
    m.logic.PowerSettingsChanged();
    QVERIFY(m.logic.view().MotionCheckBox.enabled);
}

void TestSettingsManufacturing::sysFlagsPayload_data()
{
    QTest::addColumn<int>("flagsSys");
    QTest::addColumn<bool>("battery");
    QTest::addColumn<int>("sentFlags");

    QTest::newRow("none") << 0 << false << 0;
    // 0x1FF minus bit 4 gives 0x1EF, so bit 4 is cleared before sending even when the record has
    // it set.
    QTest::newRow("every bit") << 0x1FF << false << 0x1EF; // bit 4 is not the tool's
    QTest::newRow("beep, pump, block O2") << 0x25 << false << 0x25;
    QTest::newRow("debug, model 2, hide clock") << 0x8A << true << 0x8A;
    // Bits 9 to 15 are dropped completely, so only the low nine bits can reach the payload.
    QTest::newRow("upper bits") << 0xFE00 << false << 0;
}

void TestSettingsManufacturing::sysFlagsPayload()
{
    QFETCH(int, flagsSys);
    QFETCH(bool, battery);
    QFETCH(int, sentFlags);

    // Firmware 6.00 on hw 4 passes every option gate, so no box is hidden and every low bit from
    // the record can round-trip.
    TAllInfo record = withFirmware(4, 6, 0);
    record.FlagsSys = std::uint16_t(flagsSys);
    Manufacturing m(record);
    m.logic.Fill();
    // Fill never ticks the battery box, whatever the record says, so the test sets it by hand.
    QVERIFY(!m.logic.view().chkBattCapacity.checked);
    m.logic.view().chkBattCapacity.checked = battery;
    const SettingsRequest request = m.logic.SetSysFlags();
    QVERIFY(request.ok());
    QCOMPARE(request.Code, cmdSetSysFlags);
    // The payload is two 32-bit words: the battery capacity word (or 0 when the box is clear),
    // then the system flags.
    QCOMPARE(request.Payload.size(), 8);
    QCOMPARE(u32(request.Payload, 0), battery ? kBatteryCapacity1850Word : 0u);
    QCOMPARE(u32(request.Payload, 4), std::uint32_t(sentFlags));
}

void TestSettingsManufacturing::hiddenBoxesKeepTheirState()
{
    // Firmware without the newer options: their boxes stay hidden and are
    // sent as they stand, not as the record says.
    TAllInfo record = withFirmware(4, 5, 0);
    record.FlagsSys = SysFlag::MotionDetect | SysFlag::HideClock | SysFlag::Pump;
    Manufacturing m(record);
    m.logic.Fill();
    // 5.00 on hw 4 is below both the 5.08 and 5.15 gates, so MotionDetect and HideClock from the
    // record are left out and only Pump remains.
    QCOMPARE(m.logic.SysFlagsWord(), SysFlag::Pump);
    m.logic.view().ClockCheckBox.checked = true;
    // A hidden box still counts with whatever state it holds, so ticking ClockCheckBox by hand
    // adds HideClock to the word.
    QCOMPARE(m.logic.SysFlagsWord(), std::uint16_t(SysFlag::Pump | SysFlag::HideClock));
}

void TestSettingsManufacturing::smallCommands()
{
    Manufacturing m(CurrentDetectorRecord());
    m.logic.Fill();
    ManufacturingView &v = m.logic.view();

    v.LogPeriodEdit.setValue(61);
    SettingsRequest r = m.logic.SetLogPeriod();
    QCOMPARE(r.Code, cmdSetPeriod);
    // 61 is sent as 0x003c little-endian, that is 60, so the period is not passed through
    // unchanged.
    QCOMPARE(r.Payload, QByteArray::fromHex("3c00"));

    v.LangComboBox.select(2);
    r = m.logic.SetLanguage();
    QCOMPARE(r.Code, cmdSetLang);
    QCOMPARE(r.Payload, QByteArray::fromHex("02"));

    v.NumEdit.setValue(65000);
    r = m.logic.SetDeviceNum();
    QCOMPARE(r.Code, cmdSetNum);
    // 65000 is 0xfde8, written low byte first as e8 fd.
    QCOMPARE(r.Payload, QByteArray::fromHex("e8fd"));

    // The calendar keeps the time of day the window opened with.
    v.DevelopCalendar.setDate(QDate(2024, 3, 5));
    r = m.logic.SetManufDate();
    QCOMPARE(r.Code, cmdSetManufDate);
    // 1709631000 is 5 March 2024 09:30:00 counted as if it were UTC; the 09:30 comes from kOpened.
    QCOMPARE(u32(r.Payload, 0), 1709631000u); // 05.03.24 09:30:00

    // An index of -1 means no language is selected; the request fails and carries no bytes.
    v.LangComboBox.select(-1);
    r = m.logic.SetLanguage();
    QVERIFY(!r.ok());
    QVERIFY(r.Payload.isEmpty());
}

void TestSettingsManufacturing::setTimeSendsLocalWallClock()
{
    Manufacturing m(CurrentDetectorRecord());
    const QDateTime now(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime);
    const SettingsRequest r = m.logic.SetTime(now);
    QVERIFY(r.ok());
    QCOMPARE(r.Code, cmdSetTime);
    // The expected count is the local wall-clock reading taken as if it were UTC, so the test
    // gives the same result in any time zone; SetTime also writes the same moment into TimeEdit.
    QCOMPARE(u32(r.Payload, 0), 1709647629u);
    QCOMPARE(m.logic.view().TimeEdit.text, QStringLiteral("05.03.24 14:07:09"));
}

void TestSettingsManufacturing::datesOutsideTheClockAreRefused()
{
    Manufacturing m(CurrentDetectorRecord());
    // One hour before 1970 cannot be written as an unsigned second count, so the request is
    // refused.
    QVERIFY(!m.logic.SetTime(QDateTime(QDate(1969, 12, 31), QTime(23, 0), Qt::LocalTime)).ok());
    // 2107 lies past the end of an unsigned 32-bit second count from 1970, which runs out in
    // February 2106.
    m.logic.view().DevelopCalendar = QDateTime(QDate(2107, 1, 1), QTime(0, 0), Qt::LocalTime);
    const SettingsRequest r = m.logic.SetManufDate();
    QVERIFY(!r.ok());
    QVERIFY(r.Payload.isEmpty());
    // A refused request carries an Error message of the Error kind rather than just an empty
    // payload.
    QCOMPARE(r.Error->kind, SettingsMessage::Kind::Error);
}

void TestSettingsManufacturing::languageAndNumberConfirmations()
{
    Manufacturing m(CurrentDetectorRecord());
    m.logic.Fill();
    m.logic.view().LangComboBox.select(0);
    QVERIFY(m.logic.SetLanguage().ok());
    m.logic.view().LangComboBox.select(2); // changed again before the answer
    // LanguageAccepted stores the value that was sent (0), not the one the combo box shows now
    // (2).
    m.logic.LanguageAccepted();
    QCOMPARE(m.ee.LangMode, std::uint16_t(0));

    m.logic.view().NumEdit.setValue(77);
    QVERIFY(m.logic.SetDeviceNum().ok());
    m.logic.view().NumEdit.setValue(78);
    // DeviceNumAccepted hands back the number that was sent (77) once; a second call finds nothing
    // pending and returns nullopt.
    QCOMPARE(m.logic.DeviceNumAccepted(), std::optional<std::uint16_t>(77));
    QCOMPARE(m.logic.DeviceNumAccepted(), std::nullopt);
    // The record's number changes only with the next read.
    QCOMPARE(m.ee.DeviceNum, std::uint16_t(1234));
}

void TestSettingsManufacturing::accessLevels()
{
    // Without root, the production-only controls are hidden, while the log period and language
    // controls stay visible.
    Manufacturing user(CurrentDetectorRecord(), false);
    const ManufacturingView &u = user.logic.view();
    for (const CheckBoxState *box : {&u.chkBattCapacity, &u.DisplayType, &u.PumpCheckBox, &u.CheckBoxBlockO2,
                                     &u.DebugCheckBox, &u.BeepOffCheckBox})
        QVERIFY(!box->visible);
    QVERIFY(!u.DisplayType.enabled);
    QVERIFY(!u.NumEdit.visible && !u.NumEdit.enabled);
    QVERIFY(!u.SetNumButton.visible && !u.LabelNumEdit.visible);
    QVERIFY(!u.GroupProductionDate.visible);
    QVERIFY(!u.RebootButton.visible);
    QVERIFY(u.LogPeriodEdit.visible && u.LangComboBox.visible);

    // Hidden flags still go back as read.
    TAllInfo record = CurrentDetectorRecord();
    record.FlagsSys = SysFlag::Pump | SysFlag::Debug;
    Manufacturing userWithFlags(record, false);
    userWithFlags.logic.Fill();
    // The hidden Pump and Debug boxes still send the bits they were filled with, so a restricted
    // user does not clear them.
    QCOMPARE(u32(userWithFlags.logic.SetSysFlags().Payload, 4), std::uint32_t(SysFlag::Pump | SysFlag::Debug));

    Manufacturing root(CurrentDetectorRecord(), true);
    QVERIFY(root.logic.view().chkBattCapacity.visible);
    QVERIFY(root.logic.view().GroupProductionDate.visible);
    QVERIFY(root.logic.view().RebootButton.visible);
}

void TestSettingsManufacturing::powerRowsByEdition_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("enabled");

    // Edition 2 shows only rows 0 to 2, with 8, 0, 0 rather than the record's values, and the grid
    // and the Set button are disabled. Rows 3 and 4 appear from edition 4 on, and row 5 from
    // edition 5 on.
    QTest::newRow("2") << 2 << QStringList{"8", "0", "0", "", "", ""} << false;
    QTest::newRow("3") << 3 << QStringList{"55", "1", "0", "", "", ""} << true;
    QTest::newRow("4") << 4 << QStringList{"55", "1", "0", "1", "0", ""} << true;
    QTest::newRow("5") << 5 << QStringList{"55", "1", "0", "1", "0", "1"} << true;
}

void TestSettingsManufacturing::powerRowsByEdition()
{
    QFETCH(int, version);
    QFETCH(QStringList, values);
    QFETCH(bool, enabled);

    TAllInfo record = CurrentDetectorRecord();
    record.GasSettings.Version = std::uint8_t(version);
    // VibroPower 55 with three flags set; the "1"/"0" pattern in the table columns shows which
    // rows these flags fill.
    record.PS = {55, PowerFlag::SensorPressDisable | PowerFlag::COAvgEnable | PowerFlag::O2PressureIgnore};
    Power p(record);
    // Before Fill the value cells are empty, but the row labels are already set.
    QCOMPARE(p.logic.view().value(0), QString());
    QCOMPARE(p.logic.view().label(2), QStringLiteral("Sensor Accel Disable"));
    p.logic.Fill();
    const PowerSettingsView &v = p.logic.view();
    for (int row = 0; row < PowerSettingsView::kRows; ++row) {
        QCOMPARE(v.value(row), values.at(row));
        // Rows not shown are empty in both columns.
        QCOMPARE(v.StringGridPS.cell(std::size_t(row), 0).isEmpty(), values.at(row).isEmpty());
    }
    // Row 4 shows up only from edition 4 on.
    QCOMPARE(v.StringGridPS.cell(4, 0).isEmpty(), version < 4);
    QCOMPARE(v.StringGridPS.enabled, enabled);
    QCOMPARE(v.SetButton.enabled, enabled);
    // Set succeeds only for editions whose grid is enabled.
    QCOMPARE(p.logic.Set().ok(), enabled);

    // Old firmware takes edition 0 whatever the record says.
    TAllInfo old = OldFirmwareRecord();
    old.GasSettings.Version = std::uint8_t(version);
    Power o(old);
    o.logic.Fill();
    QVERIFY(!o.logic.view().SetButton.enabled);
}

void TestSettingsManufacturing::powerCells_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("flags");

    // Outcomes taken from the table: a power value outside 0 to 100 gives the Vibro power error,
    // and text or an empty row 2 gives a conversion error. With "2" in row 1 the flags are 0x01
    // and "-1" in row 2 adds nothing, and empty rows 3 to 5 are accepted there. "01", "yes" and "
    // 1" add no bits.
    QTest::newRow("all clear") << QStringList{"8", "0", "0", "0", "0", "0"} << QString() << 8 << 0;
    QTest::newRow("all set") << QStringList{"100", "1", "1", "1", "1", "1"} << QString() << 100 << 0x1F;
    QTest::newRow("row 1 = 2") << QStringList{"0", "2", "-1", "", "", ""} << QString() << 0 << 0x01;
    QTest::newRow("row 3 01 / yes") << QStringList{"5", "0", "0", "01", "yes", " 1"} << QString() << 5 << 0;
    QTest::newRow("power text") << QStringList{"abc", "0", "0", "0", "0", "0"} << "Conversion error!" << 0 << 0;
    QTest::newRow("power 101") << QStringList{"101", "0", "0", "0", "0", "0"} << "Incorrect Vibro power value" << 0 << 0;
    QTest::newRow("power -1") << QStringList{"-1", "0", "0", "0", "0", "0"} << "Incorrect Vibro power value" << 0 << 0;
    QTest::newRow("row 2 empty") << QStringList{"8", "0", "", "0", "0", "0"} << "Conversion error!" << 0 << 0;
}

void TestSettingsManufacturing::powerCells()
{
    QFETCH(QStringList, values);
    QFETCH(QString, error);
    QFETCH(int, power);
    QFETCH(int, flags);

    Power p(CurrentDetectorRecord());
    p.logic.Fill();
    for (int row = 0; row < PowerSettingsView::kRows; ++row)
        p.logic.view().value(row) = values.at(row);
    const SettingsRequest r = p.logic.Set();
    // When Set fails it must leave nothing pending, so a later confirmation cannot apply rejected
    // values.
    if (!error.isEmpty()) {
        QVERIFY(!r.ok());
        QCOMPARE(r.Error->text, error);
        QVERIFY(r.Payload.isEmpty());
        QVERIFY(!p.logic.pending());
        return;
    }
    QVERIFY(r.ok());
    QCOMPARE(r.Code, cmdSetPowerSettings);
    // The success payload is two bytes: the power, then the flag byte built from rows 1 to 5.
    QByteArray expected;
    expected.append(char(power));
    expected.append(char(flags));
    QCOMPARE(r.Payload, expected);
}

void TestSettingsManufacturing::powerDefaultAndConfirmation()
{
    TAllInfo record = CurrentDetectorRecord();
    record.GasSettings.Version = 4;
    record.PS = {60, 0x0F};
    Power p(record);
    p.logic.Fill();
    // Default puts in 8 and zeros for the rows this edition shows; row 5 stays empty because
    // edition 4 does not have it.
    p.logic.Default();
    const QStringList expected{"8", "0", "0", "0", "0", ""};
    for (int row = 0; row < PowerSettingsView::kRows; ++row)
        QCOMPARE(p.logic.view().value(row), expected.at(row));

    p.logic.view().value(PowerSettingsView::kRowAccelDisable) = QStringLiteral("1");
    QVERIFY(p.logic.Set().ok());
    QCOMPARE(p.ee.PS.VibroPower, std::uint8_t(60)); // not before the detector confirms
    // Only SetAccepted copies the sent values into ee: power 8 from Default and only the
    // accelerometer flag from the edited row.
    p.logic.SetAccepted();
    QCOMPARE(p.ee.PS.VibroPower, std::uint8_t(8));
    QCOMPARE(p.ee.PS.Flags, PowerFlag::SensorAccelDisable);
}

// Builds main() with a QCoreApplication, so the test runs without a display; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSettingsManufacturing)
#include "tst_settingsmanufacturing.moc"

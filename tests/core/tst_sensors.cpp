// Sensor polling: shown values of samples and live records, the user chart's
// CSV, and the poll timer with Frost and Defrost.
#include "FakeDetector.h"
#include "SettingsRecords.h"
#include "model/GasUnits.h"
#include "sensors/DebugSensorPoll.h"
#include "sensors/SensorPoll.h"
#include "session/CradleTable.h"
#include "session/DeviceSession.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;
using kvt::test::FakeDetector;

// Lets GasChannel be a QTest column type in sampleToShown_data.
Q_DECLARE_METATYPE(kvt::GasChannel)

namespace {

// Starts from the current detector record and sets LangMode and the channel's unit2 flag; the gas
// code goes into the channel's slot for every channel except H2S, which keeps the base record's
// value.
TAllInfo recordWith(GasChannel channel, std::uint8_t code, bool unit2, int langMode)
{
    TAllInfo r = test::CurrentDetectorRecord();
    r.LangMode = std::uint16_t(langMode);
    if (channel != GasChannel::H2S)
        SetSlotValue(r.GasSettings.Gases, channel, code);
    SetShowsUnit2(std::span<std::uint8_t, kOptionFlagsSize>(r.GasSettings.OptionFlags), channel, unit2);
    return r;
}

void setRaw(TDbgShort4 &s, GasChannel channel, std::uint16_t raw)
{
    switch (channel) {
    case GasChannel::CO: s.ValueCO = raw; break;
    case GasChannel::O2: s.ValueO2 = raw; break;
    case GasChannel::CO2: s.ValueCO2 = raw; break;
    case GasChannel::CH4: s.ValueCH4 = raw; break;
    case GasChannel::H2S: s.ValueH2S = raw; break;
    }
}

// Code byte plus the 44-byte sample, 45 bytes in all: the only size OnSample takes, as shown at
// 497.
QByteArray samplePacket(const TDbgShort4 &s)
{
    return QByteArray(1, char(cmdGetSensors)) + QByteArray(reinterpret_cast<const char *>(&s), sizeof(s));
}

// Builds 1 + 4 + 10 = 15 bytes: code, four zero bytes, then the five values as little-endian
// uint16 in the order CH4, CO2, O2, CO, H2S; one byte more is ignored, as shown at 499.
QByteArray livePacket(std::uint16_t ch4, std::uint16_t co2, std::uint16_t o2, std::uint16_t co, std::uint16_t h2s)
{
    QByteArray p(1, char(cmdLiveValues));
    p += QByteArray(4, '\0');
    for (std::uint16_t v : {ch4, co2, o2, co, h2s}) {
        p += char(v & 0xFF);
        p += char(v >> 8);
    }
    return p;
}

// Always passes the packet's own size, so a short or long packet reaches the poll with its true
// length.
void feed(SensorPoll &poll, const QByteArray &p, bool live)
{
    const auto *data = reinterpret_cast<const std::uint8_t *>(p.constData());
    if (live)
        poll.OnLiveValues(data, std::uint16_t(p.size()));
    else
        poll.OnSample(data, std::uint16_t(p.size()));
}

int sensorRequests(const FakeDetector &detector)
{
    int n = 0;
    // The emptiness check comes before r[0] so an empty request is never indexed.
    for (const QByteArray &r : detector.requests)
        n += !r.isEmpty() && std::uint8_t(r[0]) == cmdGetSensors;
    return n;
}

} // namespace

class TestSensors : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Worked rows: CO 100 ppm shows as 116 mg/m3 at 20 C but 113 at 30 C, so the unit2 value
    // depends on the sample's temperature; O2 209 and H2S 123 are tenths, CO2 50 is hundredths;
    // CH4 raw 100 is 1.0 Vol%, which shows as 20.0 %LEL for LangMode 0 or 1 and as 22.73 for
    // LangMode 2 (100 / 5 and 100 / 4.4).
    void sampleToShown_data()
    {
        QTest::addColumn<GasChannel>("channel");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("unit2");
        QTest::addColumn<int>("langMode");
        QTest::addColumn<float>("temperature");
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("shown");
        QTest::newRow("CO ppm") << GasChannel::CO << 5 << false << 1 << 30.0f << 100 << 100.0;
        QTest::newRow("CO mg/m3 at 30 C") << GasChannel::CO << 5 << true << 1 << 30.0f << 100 << 113.0;
        QTest::newRow("CO mg/m3 at 20 C") << GasChannel::CO << 5 << true << 1 << 20.0f << 100 << 116.0;
        QTest::newRow("O2 tenths") << GasChannel::O2 << 4 << false << 1 << 20.0f << 209 << 20.9;
        QTest::newRow("CO2 hundredths") << GasChannel::CO2 << 3 << false << 1 << 20.0f << 50 << 0.5;
        QTest::newRow("CH4 #4 LEL english") << GasChannel::CH4 << 0 << true << 1 << 20.0f << 100 << 20.0;
        // The CO2 slot (#3) is given code 0, so this row reads a CH4 sensor in slot #3 through the
        // CO2 channel.
        QTest::newRow("CH4 #3 LEL polish") << GasChannel::CO2 << 0 << true << 0 << 20.0f << 100 << 20.0;
        QTest::newRow("CH4 #4 LEL russian") << GasChannel::CH4 << 0 << true << 2 << 20.0f << 100 << 22.73;
        QTest::newRow("CH4 #4 Vol%") << GasChannel::CH4 << 0 << false << 1 << 20.0f << 100 << 1.0;
        QTest::newRow("H2S ppm") << GasChannel::H2S << 9 << false << 1 << 20.0f << 123 << 12.3;
        QTest::newRow("H2S mg/m3 at 20 C") << GasChannel::H2S << 9 << true << 1 << 20.0f << 123 << 17.4;
    }
    void sampleToShown()
    {
        QFETCH(GasChannel, channel);
        QFETCH(int, code);
        QFETCH(bool, unit2);
        QFETCH(int, langMode);
        QFETCH(float, temperature);
        QFETCH(int, raw);
        QFETCH(double, shown);
        const TAllInfo record = recordWith(channel, std::uint8_t(code), unit2, langMode);
        TDbgShort4 sample{};
        sample.Temp = temperature;
        setRaw(sample, channel, std::uint16_t(raw));
        const auto values = SampleToShown(record, sample);
        QVERIFY(values);
        QVERIFY((*values)[ChannelIndex(channel)]);
        QCOMPARE(*(*values)[ChannelIndex(channel)], shown);
    }

    // The live record carries no temperature and is not rounded: CO 100 with unit2 gives 116.44
    // here, while a sample at 20 C gives 116.
    void liveRecordIsUnroundedWithoutTemperature()
    {
        TAllInfo record = recordWith(GasChannel::CO, 5, true, 1);
        const std::span<std::uint8_t, kOptionFlagsSize> flags(record.GasSettings.OptionFlags);
        SetShowsUnit2(flags, GasChannel::CH4, true);
        TAIAlarm raw{};
        SetSlotValue(raw, GasChannel::CO, std::uint16_t(100));
        SetSlotValue(raw, GasChannel::CH4, std::uint16_t(123));
        SetSlotValue(raw, GasChannel::H2S, std::uint16_t(45));
        const auto values = LiveRecordToShown(record, raw);
        QVERIFY(values);
        QVERIFY(qAbs(*(*values)[ChannelIndex(GasChannel::CO)] - 116.44) < 1e-4);
        // 123 is 1.23 Vol%, which shows as 24.6 %LEL at LangMode 1 (times 20).
        QVERIFY(qAbs(*(*values)[ChannelIndex(GasChannel::CH4)] - 24.6) < 1e-9); // CH4 rule, not rounded to 2
        QCOMPARE(*(*values)[ChannelIndex(GasChannel::H2S)], 4.5);
    }

    // With HWversionH 1, H2S has no value even though raw 45 was set, while CO still has one.
    void liveRecordWithoutH2sOnFirstHardware()
    {
        TAllInfo record = test::CurrentDetectorRecord();
        record.HWversionH = 1;
        TAIAlarm raw{};
        SetSlotValue(raw, GasChannel::H2S, std::uint16_t(45));
        const auto values = LiveRecordToShown(record, raw);
        QVERIFY(values);
        QVERIFY(!(*values)[ChannelIndex(GasChannel::H2S)]);
        QVERIFY((*values)[ChannelIndex(GasChannel::CO)]);
    }

    // An unknown gas code in any slot makes both conversions return nothing at all: with a nonzero
    // Version, 96 is known and 97 is not; with Version 0, 82 is known and 90 is not.
    void unknownGasCodeDropsTheRecord_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("kept");
        QTest::newRow("edition 1, code 96") << 5 << 96 << true;
        QTest::newRow("edition 1, code 97") << 5 << 97 << false;
        QTest::newRow("edition 0, code 82") << 0 << 82 << true;
        QTest::newRow("edition 0, code 90") << 0 << 90 << false;
    }
    void unknownGasCodeDropsTheRecord()
    {
        QFETCH(int, version);
        QFETCH(int, code);
        QFETCH(bool, kept);
        TAllInfo record = recordWith(GasChannel::CH4, std::uint8_t(code), false, 1);
        record.GasSettings.Version = std::uint8_t(version);
        QCOMPARE(bool(SampleToShown(record, TDbgShort4{})), kept);
        QCOMPARE(bool(LiveRecordToShown(record, TAIAlarm{})), kept);
    }

    void seriesTitles()
    {
        TAllInfo record = recordWith(GasChannel::CO, 5, true, 1);
        // Code 17 in the CH4 slot titles that series "Petrol"; CO shows mg/m3 because only its
        // unit2 flag is set, and H2S stays in ppm.
        SetSlotValue(record.GasSettings.Gases, GasChannel::CH4, std::uint8_t(17));
        QCOMPARE(SensorSeriesTitle(record, GasChannel::CO), QStringLiteral("CO, mg/m3"));
        QCOMPARE(SensorSeriesTitle(record, GasChannel::O2), QStringLiteral("O2, Vol%"));
        QCOMPARE(SensorSeriesTitle(record, GasChannel::CH4), QStringLiteral("Petrol, Vol%"));
        QCOMPARE(SensorSeriesTitle(record, GasChannel::H2S), QStringLiteral("H2S, ppm"));
        // Clearing EnableO2 disables only the O2 channel.
        record.GasSettings.Flags &= ~GasFlag::EnableO2;
        QVERIFY(!SensorChannelEnabled(record, GasChannel::O2));
        QVERIFY(SensorChannelEnabled(record, GasChannel::CO));
    }

    void csvFillsShortSeriesWithDashes_data()
    {
        QTest::addColumn<QChar>("decimalPoint");
        QTest::addColumn<QStringList>("expected");
        // The header joins the titles with ';', and each row puts ';' after every value. Series
        // shorter than the longest get '-'. The decimal point becomes the given character,
        // 0.000015 is written 1.5e-05, and 123456789012.345 keeps every digit.
        QTest::newRow("point") << QChar('.')
                               << QStringList{"CO;O2", "1;20.9;", "2;20.95;", "3;1.5e-05;", "-;123456789012.345;",
                                              "-;0.1;"};
        QTest::newRow("comma") << QChar(',')
                               << QStringList{"CO;O2", "1;20,9;", "2;20,95;", "3;1,5e-05;", "-;123456789012,345;",
                                              "-;0,1;"};
    }
    void csvFillsShortSeriesWithDashes()
    {
        QFETCH(QChar, decimalPoint);
        QFETCH(QStringList, expected);
        SensorChartData chart({QStringLiteral("CO"), QStringLiteral("O2")});
        for (double v : {1.0, 2.0, 3.0})
            chart.append(0, v);
        for (double v : {20.9, 20.95, 0.000015, 123456789012.345, 0.1})
            chart.append(1, v);
        QCOMPARE(chart.CsvLines(decimalPoint), expected);
        // Every line, the last included, ends with CR LF, and ';' inside a line is left as is.
        QCOMPARE(CsvFileContents({"a", "b;"}), QByteArray("a\r\nb;\r\n"));

        // After clear only the header line is left.
        chart.clear();
        QCOMPARE(chart.CsvLines(decimalPoint), QStringList{"CO;O2"});
    }

    void repliesFillTheUserChart()
    {
        DeviceSession session;
        session.EE() = recordWith(GasChannel::CO, 5, false, 1);
        SensorPoll poll(session);
        QSignalSpy added(&poll, &SensorPoll::pointsAdded);
        TDbgShort4 sample{};
        sample.ValueCO = 42;
        // Both the sample and the live record add to series 0 (CO), giving points 42 and 7; the
        // two wrongly sized packets add nothing and emit no signal.
        feed(poll, samplePacket(sample), false);
        feed(poll, samplePacket(sample).left(44), false); // wrong size: ignored
        feed(poll, livePacket(0, 0, 0, 7, 0), true);
        feed(poll, livePacket(0, 0, 0, 7, 0) + '\0', true); // wrong size: ignored
        QCOMPARE(added.count(), 2);
        QCOMPARE(poll.chart().points(0), (std::vector<double>{42.0, 7.0}));

        // While another page is current the sample goes to the debug chart.
        bool userPage = false;
        // The callback is asked on each sample; while it returns false, samples go out as
        // debugSample instead of onto the user chart.
        poll.setUserChartTarget([&userPage] { return userPage; });
        QSignalSpy debug(&poll, &SensorPoll::debugSample);
        feed(poll, samplePacket(sample), false);
        QCOMPARE(debug.count(), 1);
        QCOMPARE(poll.chart().points(0).size(), std::size_t(2));
        // The live record always goes to the user chart.
        feed(poll, livePacket(0, 0, 0, 8, 0), true);
        QCOMPARE(poll.chart().points(0).size(), std::size_t(3));

        poll.Clear();
        QCOMPARE(poll.chart().longestSeries(), 0);
    }

    void pollRunsUntilStopAndSurvivesFrost()
    {
        // The fake detector is found through the cradle table, and the session opens it only after
        // the table marks the entry established.
        FakeDetector detector(QStringLiteral("sensorpoll"), 7);
        CradleTable table;
        table.DeviceArrival({detector.path()});
        QTRY_VERIFY(table.entry(0)->Established);
        QObject window;
        DeviceSession session;
        SensorPoll poll(session);
        // The default poll interval is 1000 ms.
        QCOMPARE(poll.interval(), 1000);
        session.OpenDevice(table.entry(0), &window);

        // Get sends a single request without starting the timer.
        QVERIFY(poll.Get());
        QTRY_COMPARE(sensorRequests(detector), 1);
        QVERIFY(!poll.running());

        // Poll sends at once and starts the timer, so the third request comes from the first timer
        // tick.
        poll.Poll();
        QVERIFY(poll.running());
        QTRY_COMPARE(sensorRequests(detector), 2);
        QTRY_COMPARE(sensorRequests(detector), 3); // the first tick

        // Frost stops a running poll and Defrost restarts it; a poll stopped before Frost stays
        // stopped after Defrost.
        session.Frost();
        QVERIFY(!poll.running());
        session.Defrost();
        QVERIFY(poll.running());

        poll.Stop();
        QVERIFY(!poll.running());
        session.Frost();
        session.Defrost();
        QVERIFY(!poll.running()); // was not running when frozen

        // A request that cannot be sent ends the polling.
        poll.Poll();
        QVERIFY(poll.running());
        // Once the session is closed, Get cannot send, returns false and leaves the poll stopped.
        session.Close();
        QVERIFY(!poll.Get());
        QVERIFY(!poll.running());
    }

    void debugPeriod_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("period"); // -1: refused
        // Only whole non-negative numbers are taken, and values below 1000 (200, 0) are raised to
        // 1000; a sign, letters, a fraction or an empty answer are refused.
        QTest::newRow("1500") << "1500" << 1500;
        QTest::newRow("200 becomes 1000") << "200" << 1000;
        QTest::newRow("0 becomes 1000") << "0" << 1000;
        QTest::newRow("negative") << "-5" << -1;
        QTest::newRow("not a number") << "fast" << -1;
        QTest::newRow("fraction") << "1500.5" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void debugPeriod()
    {
        QFETCH(QString, answer);
        QFETCH(int, period);
        const std::optional<int> parsed = DebugSensorPoll::ParsePeriod(answer);
        QCOMPARE(parsed.value_or(-1), period);
    }

    void debugSampleOnFirstHardware()
    {
        DeviceSession session;
        session.EE() = test::CurrentDetectorRecord();
        session.EE().HWversionH = 1;
        DebugSensorPoll poll(session);
        // The period starts at 1000 ms and the caption shows it.
        QCOMPARE(poll.period(), 1000);
        QCOMPARE(poll.PeriodCaption(), QStringLiteral("Poll period: 1000 ms"));
        poll.RefreshTitles();
        // With HWversionH 1 the titles list five sensor series, pressure, temperature and six
        // voltages, yet the H2S voltage series is reported unavailable.
        QCOMPARE(poll.chart().titles(),
                 (QStringList{"#1: CO, ppm", "#2: O2, Vol%", "#3: CO2, Vol%", "#4: CH4, Vol%", "#5: H2S, ppm",
                              "Press, Pa", "Temp, C", "V. Temp", "V#1: CO", "V#2: O2", "V#3: CO2", "V#4: CH4",
                              "V#5: H2S"}));
        QVERIFY(!poll.seriesAvailable(dsVH2S));

        TDbgShort4 sample{};
        sample.Press = 101325;
        sample.Temp = 21.5f;
        sample.ValueCO = 12;
        sample.VoltTemp = 0.5f;
        sample.VoltCO = 0.25f;
        sample.VoltO2 = 1.5f;
        sample.VoltCHEM3 = 2.0f;
        sample.VoltCHEM4 = 3.0f;
        sample.VoltH2S = 0.125f;
        poll.AddSample(sample);
        // The CHEM3 and CHEM4 voltages set above are not charted on this hardware, and the line
        // below shows them as '-' while V#5 still shows 0,125.
        QVERIFY(poll.chart().points(dsVCHEM3).empty());
        QVERIFY(poll.chart().points(dsVCHEM4).empty());
        const QDateTime at(QDate(2024, 3, 5), QTime(7, 8, 9));
        // The line starts with the time as dd.MM.yy hh:mm:ss, then CO 12, four zeros, pressure,
        // temperature and the voltages, each followed by ';' and using the given decimal
        // character.
        QCOMPARE(poll.DebugLine(at, QChar(',')),
                 QStringLiteral("05.03.24 07:08:09;12;0;0;0;0;101325;21,5;0,5;0,25;1,5;-;-;0,125;"));
    }

    void debugFileAppendsAHeaderOnEveryOpen()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("debug.csv"));
        DeviceSession session;
        session.EE() = test::CurrentDetectorRecord();
        DebugSensorPoll poll(session);
        poll.setDecimalPoint(QChar('.'));
        const QString header = poll.DebugHeader();
        QVERIFY(header.startsWith(QStringLiteral(";CO;O2;")));
        QVERIFY(header.endsWith(QStringLiteral(";V.H2S")));

        // Opening appends the header line to the file, so a second open writes it again below the
        // earlier data.
        QVERIFY(poll.OpenDebugFile(path));
        QVERIFY(poll.debugFileOpen());
        TDbgShort4 sample{};
        sample.ValueO2 = 209;
        // The file line holds shown values (O2 209 becomes 20.9); on this record the CHEM3 and
        // CHEM4 voltages are written as 0, not '-'.
        poll.AddSample(sample, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
        poll.CloseDebugFile();
        QVERIFY(!poll.debugFileOpen());
        QVERIFY(poll.OpenDebugFile(path));
        poll.CloseDebugFile();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray h = header.toUtf8();
        QCOMPARE(file.readAll(), h + "\r\n02.01.24 03:04:05;0;20.9;0;0;0;0;0;0;0;0;0;0;0;\r\n" + h + "\r\n");

        // A file that can be neither appended to nor created stays closed.
        QVERIFY(!poll.OpenDebugFile(dir.filePath(QStringLiteral("missing/debug.csv"))));
        QVERIFY(!poll.debugFileOpen());
    }
};

QTEST_GUILESS_MAIN(TestSensors)
#include "tst_sensors.moc"

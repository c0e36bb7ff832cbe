// The calibration record file: names, line kinds and order, value fields,
// appending, and failures that leave the run without a record.
#include "calibration/CalibrationBarChartModel.h"
#include "calibration/CalibrationChannel.h"
#include "CalibrationDetector.h"
#include "calibration/CalibrationRecordFile.h"
#include "model/SlotAccess.h"

#include <QtTest>

using namespace kvt;

namespace {

// Fixed start moment shared by the name tests and the fixture clock; every expected file name and
// event stamp below is derived from it, so changing it means rewriting those strings.
const QDateTime kStart(QDate(2026, 12, 11), QTime(21, 30, 5));

TAllInfo Detector(std::uint16_t number)
{
    return test::CalibrationDetector(number);
}

// Builds a poll sample with a fixed temperature and the five raw channel values in the order CO,
// O2, CO2, CH4, H2S; every other member stays value-initialised.
TDbgShort4 Sample(std::uint16_t co, std::uint16_t o2, std::uint16_t co2, std::uint16_t ch4, std::uint16_t h2s)
{
    TDbgShort4 s{};
    s.Temp = 20.0f;
    s.ValueCO = co;
    s.ValueO2 = o2;
    s.ValueCO2 = co2;
    s.ValueCH4 = ch4;
    s.ValueH2S = h2s;
    return s;
}

// Returns an empty array when the file cannot be opened, so a missing file simply compares unequal
// to any non-empty expectation.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Header lines carry the numero sign, so their expected bytes go through the local 8-bit encoding;
// event and row lines are plain ASCII and are compared as byte literals.
QByteArray Local(const QString &text) { return text.toLocal8Bit(); }

// A record file whose clock moves one second per event.
struct RecordFixture {
    // The temporary folder and everything in it is removed when the fixture dies, so each test
    // starts from an empty folder.
    QTemporaryDir dir;
    CalibrationRecordFile file;
    QDateTime now = kStart;

    RecordFixture()
    {
        // Each clock call returns the current moment and only then advances one second: the first
        // stamped event reads 21:30:05, the next 21:30:06. The lambda captures this, so the
        // fixture must not be copied or moved.
        file.setClock([this] {
            const QDateTime at = now;
            now = now.addSecs(1);
            return at;
        });
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

// One detector slot as the calibration window holds it.
struct Slot {
    // The detector record whose gas settings and scaling the chart reads when it builds a field.
    TAllInfo record;
    // The latest polled sample; tests replace it between rounds to make the next row differ.
    TDbgShort4 sample;
    // False means the slot has no link: PollRound writes nothing for it, yet its bar and header
    // cell still exist.
    bool established;
    // Device number text, used both for the bar and for the detector header; it is empty for the
    // unlinked slot.
    QString cell;
};

// The end of a poll round: the bars show the channels and each shown
// channel's field goes into the row; slots without a link add nothing.
void PollRound(CalibrationBarChartModel &chart, CalibrationRecordFile &file, const std::vector<Slot> &slots,
               const std::vector<int> &channels, const std::array<std::uint8_t, 5> &calbGas, float conc)
{
    // A row is opened even when no slot is linked, so an empty round still writes "\t" then
    // "\t\r\n", giving "\t\t\r\n".
    file.beginRow();
    // The slot index doubles as the bar index, so bars must be created in the same order as the
    // slots.
    for (int i = 0; i < int(slots.size()); ++i) {
        const Slot &slot = slots[std::size_t(i)];
        if (!slot.established)
            continue;
        // The order of the channel list fixes the field order inside each detector's run of
        // fields.
        for (int c : channels) {
            ShowChannelInput in;
            in.Record = &slot.record;
            in.Sample = &slot.sample;
            in.ChannelIndex = c;
            // calbGas is indexed by channel number, so each channel must lie in 0..4.
            in.CalbGas = calbGas[std::size_t(c)];
            in.CalbConc = conc;
            in.DeviceNumberCell = slot.cell;
            const ShowChannelResult shown = chart.showChannel(i, in);
            // The result of writeValue is ignored; if the file has closed, the remaining fields
            // are dropped without a failure here.
            file.writeValue(shown.ValueField);
        }
    }
    file.endRow();
}

} // namespace

class TestCalibrationRecordFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a moment, an accumulation mode and the expected name: mode 4 adds "_zero",
    // modes 2 and 3 both add "_calb", mode 0 adds no suffix. Day, month, year, hour and minute are
    // zero-padded, as the last row shows.
    void defaultFileName_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("accumMode");
        QTest::addColumn<QString>("name");
        QTest::newRow("zero") << kStart << 4 << QStringLiteral("11122026_2130_zero.clb");
        QTest::newRow("span settling") << kStart << 2 << QStringLiteral("11122026_2130_calb.clb");
        QTest::newRow("span starting") << kStart << 3 << QStringLiteral("11122026_2130_calb.clb");
        QTest::newRow("idle") << kStart << 0 << QStringLiteral("11122026_2130.clb");
        QTest::newRow("morning, leading zeros") << QDateTime(QDate(2027, 1, 2), QTime(7, 5)) << 4
                                                << QStringLiteral("02012027_0705_zero.clb");
    }

    void defaultFileName()
    {
        QFETCH(QDateTime, at);
        QFETCH(int, accumMode);
        QFETCH(QString, name);
        // The name goes through RunKindOfAccumMode, so this checks the mode mapping and the name
        // format together.
        QCOMPARE(CalibrationRecordFile::DefaultFileName(at, CalibrationRecordFile::RunKindOfAccumMode(accumMode)),
                 name);
    }

    // Fields are right-aligned to five characters with the given decimals, and longer text is kept
    // whole. Raw 65531 and 65535 print "---" whatever value is passed, while 65530 still prints
    // its number.
    void valueField_data()
    {
        QTest::addColumn<int>("raw");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("field");
        QTest::newRow("ppm") << 48 << 48.0 << 0 << QStringLiteral("   48");
        QTest::newRow("one decimal") << 209 << 20.9 << 1 << QStringLiteral(" 20.9");
        QTest::newRow("three decimals") << 45 << 0.045 << 3 << QStringLiteral("0.045");
        QTest::newRow("trailing zeros kept") << 250 << 2.5 << 2 << QStringLiteral(" 2.50");
        // "1234.5" is six characters, wider than five, so it gets no padding and is not truncated.
        QTest::newRow("longer is not cut") << 12345 << 1234.5 << 1 << QStringLiteral("1234.5");
        QTest::newRow("last valid") << 65530 << 65530.0 << 0 << QStringLiteral("65530");
        QTest::newRow("no value") << 65531 << 65531.0 << 0 << QStringLiteral("---");
        // The scaled value 6553.5 never appears, because the raw code alone decides "---".
        QTest::newRow("no answer") << 65535 << 6553.5 << 1 << QStringLiteral("---");
    }

    void valueField()
    {
        QFETCH(int, raw);
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(QString, field);
        QCOMPARE(CalibrationRecordFile::ValueField(std::uint16_t(raw), value, digits), field);
    }

    void valueFieldIgnoresLocale()
    {
        // A default-constructed QLocale copies the current default, so it can be restored
        // afterwards.
        const QLocale saved;
        // Polish uses a comma as the decimal separator, so a locale-aware format would give "
        // 20,9".
        QLocale::setDefault(QLocale(QLocale::Polish));
        const QString field = CalibrationRecordFile::ValueField(209, 20.9, 1);
        // Restored before the compare: a failed QCOMPARE returns at once and would otherwise leave
        // the locale changed for the tests that follow.
        QLocale::setDefault(saved);
        QCOMPARE(field, QStringLiteral(" 20.9"));
    }

    void headers()
    {
        // An empty cell still gets the numero sign with no number after it; cells are
        // tab-separated, with a leading and a trailing tab.
        QCOMPARE(CalibrationRecordFile::DetectorHeader({QStringLiteral("000123"), QString()}),
                 QStringLiteral("\t\u2116000123\t\u2116\t"));
        const std::vector<TAllInfo> slots{Detector(1), Detector(2)};
        // The second argument is the channel count per detector: 4 repeats ch1..ch4 for each slot,
        // and 5 adds ch5:H2S.
        QCOMPARE(CalibrationRecordFile::ZeroGasHeader(slots, 4),
                 QStringLiteral("\tch1:CO\tch2:O2\tch3:CO2\tch4:CH4\tch1:CO\tch2:O2\tch3:CO2\tch4:CH4\t"));
        QCOMPARE(CalibrationRecordFile::ZeroGasHeader(std::span<const TAllInfo>(slots).first(1), 5),
                 QStringLiteral("\tch1:CO\tch2:O2\tch3:CO2\tch4:CH4\tch5:H2S\t"));
        TAllInfo other = Detector(3);
        TGas_Type gases = other.GasSettings.Gases;
        // Gas code 6 on the CO channel shows up as [NO], so the span header takes each detector's
        // own gas for the chosen channel.
        gases.CO = 6; // NO
        other.GasSettings.Gases = gases;
        const std::vector<TAllInfo> spanSlots{Detector(1), other};
        QCOMPARE(CalibrationRecordFile::SpanGasHeader(spanSlots, 0), QStringLiteral("\t[CO]\t[NO]\t"));
        // Channel index 0 prints as Channel1, and a concentration of 50.0 prints with no decimals.
        QCOMPARE(CalibrationRecordFile::SpanChannelEvent(0, QStringLiteral("CO"), 50.0f),
                 QStringLiteral("Calibration Channel1: CO=50"));
        QCOMPARE(CalibrationRecordFile::Caption(), QStringLiteral("Calibration"));
        QCOMPARE(CalibrationRecordFile::Caption(QStringLiteral("/data/calbs/a.clb")),
                 QStringLiteral("Calibration to /data/calbs/a.clb"));
    }

    // A zero run: header, "Start", gas header, settling rows, "Set Zero", final row.
    // The second detector has no link: the header names it, the rows skip it,
    // so the third detector's fields move left.
    void zeroRunLines()
    {
        RecordFixture fx;
        CalibrationBarChartModel chart;
        std::vector<Slot> slots{
            {Detector(123), Sample(48, 209, 3, 65531, 12), true, QStringLiteral("000123")},
            {Detector(7), CalibrationChannel::NoAnswerSample(), false, QString()},
            {Detector(45), CalibrationChannel::NoAnswerSample(), true, QStringLiteral("000045")},
        };
        // A bar is made for every cell, including the unlinked slot's empty one, which keeps bar
        // and slot indices aligned.
        const QStringList cells{slots[0].cell, slots[1].cell, slots[2].cell};
        for (const QString &cell : cells)
            chart.createBar(cell);
        const std::array<std::uint8_t, 5> calbGas{kGasCodeCO, kGasCodeO2, kGasCodeCO2, kGasCodeCH4, kGasCodeH2S};

        const QString path = fx.path(CalibrationRecordFile::DefaultFileName(kStart, CalibrationRecordFile::RunKind::Zero));
        // Opening writes the detector header at once and names all three cells, the unlinked one
        // included.
        QVERIFY(fx.file.open(path, cells));
        QVERIFY(fx.file.isOpen());
        QCOMPARE(fx.file.path(), path);
        QVERIFY(fx.file.writeEvent(QStringLiteral("Start")));
        // "Set Zero" walks the bars up to the first slot without a link.
        const std::vector<TAllInfo> walked{slots[0].record};
        // The gas header comes from the walked slot only, with five channels, so it has five names
        // even though rows carry ten fields.
        QVERIFY(fx.file.writeLine(CalibrationRecordFile::ZeroGasHeader(walked, 5)));
        for (int c = 0; c < 3; ++c)
            chart.setZeroLayout(c, {QStringLiteral("CO"), QStringLiteral("O2"), QStringLiteral("CO2"),
                                    QStringLiteral("CH4"), QStringLiteral("H2S")});
        const std::vector<int> all{0, 1, 2, 3, 4};
        // First round: slot 0 gives "   48", " 20.9", " 0.03", "---" for CH4 65531, and "  1.2"
        // for H2S 12. Slot 1 is skipped, and slot 2's no-answer sample gives five "---".
        PollRound(chart, fx.file, slots, all, calbGas, 0.0f);
        slots[0].sample = Sample(1, 208, 0, 65531, 0);
        PollRound(chart, fx.file, slots, all, calbGas, 0.0f);
        // The stamp is 21:30:06, the clock's second tick, so rows never read the clock; only
        // events do.
        QVERIFY(fx.file.writeEvent(QStringLiteral("Set Zero")));
        slots[0].sample = Sample(0, 209, 0, 65531, 0);
        PollRound(chart, fx.file, slots, all, calbGas, 0.0f);
        fx.file.close();
        QVERIFY(!fx.file.isOpen());

        const QByteArray expected = Local(QStringLiteral("\t\u2116000123\t\u2116\t\u2116000045\t\r\n"))
            + "11.12.26 21:30:05 Start\r\n"
              "\tch1:CO\tch2:O2\tch3:CO2\tch4:CH4\tch5:H2S\t\r\n"
              "\t   48\t 20.9\t 0.03\t---\t  1.2\t---\t---\t---\t---\t---\t\t\r\n"
              "\t    1\t 20.8\t 0.00\t---\t  0.0\t---\t---\t---\t---\t---\t\t\r\n"
              "11.12.26 21:30:06 Set Zero\r\n"
              "\t    0\t 20.9\t 0.00\t---\t  0.0\t---\t---\t---\t---\t---\t\t\r\n";
        // Every line ends in CRLF, and each row ends with a field tab followed by the row's
        // closing tab, hence "\t\t".
        QCOMPARE(ReadAll(path), expected);
    }

    // A span run of one channel: its event, the gas header, rows of the
    // active channel only, "Calibrate", the final row.
    void spanRunLines()
    {
        RecordFixture fx;
        CalibrationBarChartModel chart;
        std::vector<Slot> slots{
            {Detector(1), Sample(40, 209, 0, 0, 0), true, QStringLiteral("000001")},
            {Detector(2), Sample(65535, 0, 0, 0, 0), true, QStringLiteral("000002")},
        };
        const QStringList cells{slots[0].cell, slots[1].cell};
        for (const QString &cell : cells)
            chart.createBar(cell);
        const std::array<std::uint8_t, 5> calbGas{kGasCodeCO, kGasCodeO2, kGasCodeCO2, kGasCodeCH4, kGasCodeH2S};
        const QString path = fx.path(CalibrationRecordFile::DefaultFileName(kStart, CalibrationRecordFile::RunKind::Span));
        // The span kind yields the "_calb" suffix, matching accumulation modes 2 and 3 above.
        QVERIFY(path.endsWith(QStringLiteral("11122026_2130_calb.clb")));
        QVERIFY(fx.file.open(path, cells));
        // The channel event takes the clock's first tick, 21:30:05.
        QVERIFY(fx.file.writeEvent(CalibrationRecordFile::SpanChannelEvent(0, QStringLiteral("CO"), 50.0f)));
        const std::vector<TAllInfo> records{slots[0].record, slots[1].record};
        // Both detectors report CO on channel 0, so the header shows [CO] twice.
        QVERIFY(fx.file.writeLine(CalibrationRecordFile::SpanGasHeader(records, 0)));
        // Only channel 0 is polled, so each linked slot adds one field; slot 1's raw 65535 prints
        // as "---".
        PollRound(chart, fx.file, slots, {0}, calbGas, 50.0f);
        QVERIFY(fx.file.writeEvent(QStringLiteral("Calibrate")));
        slots[0].sample = Sample(50, 209, 0, 0, 0);
        PollRound(chart, fx.file, slots, {0}, calbGas, 50.0f);
        fx.file.close();

        const QByteArray expected = Local(QStringLiteral("\t\u2116000001\t\u2116000002\t\r\n"))
            + "11.12.26 21:30:05 Calibration Channel1: CO=50\r\n"
              "\t[CO]\t[CO]\t\r\n"
              "\t   40\t---\t\t\r\n"
              "11.12.26 21:30:06 Calibrate\r\n"
              "\t   50\t---\t\t\r\n";
        QCOMPARE(ReadAll(path), expected);
    }

    // The same minute and kind of run again: the file grows, the new run
    // starts with its own header, nothing of the first is lost.
    void appendsWithOwnHeader()
    {
        RecordFixture fx;
        const QString path = fx.path(QStringLiteral("11122026_2130_zero.clb"));
        QVERIFY(fx.file.open(path, {QStringLiteral("000001")}));
        QVERIFY(fx.file.writeEvent(QStringLiteral("Start")));
        fx.file.close();
        // Reopening the same path appends instead of truncating, and the new run gets its own
        // header listing both cells.
        QVERIFY(fx.file.open(path, {QStringLiteral("000001"), QStringLiteral("000002")}));
        QVERIFY(fx.file.writeEvent(QStringLiteral("Start")));
        fx.file.close();
        const QByteArray expected = Local(QStringLiteral("\t\u2116000001\t\r\n"))
            + "11.12.26 21:30:05 Start\r\n" + Local(QStringLiteral("\t\u2116000001\t\u2116000002\t\r\n"))
            + "11.12.26 21:30:06 Start\r\n";
        const QByteArray content = ReadAll(path);
        QCOMPARE(content, expected);
        // Every newline in the file belongs to a CRLF pair; no bare LF is written.
        QCOMPARE(content.count('\n'), content.count("\r\n"));
    }

    // Every field is on the disk as soon as it is written.
    void fieldsFlushedAtOnce()
    {
        RecordFixture fx;
        const QString path = fx.path(QStringLiteral("a.clb"));
        // With an empty cell list, the header is a single tab followed by CRLF.
        QVERIFY(fx.file.open(path, {}));
        QVERIFY(fx.file.beginRow());
        QVERIFY(fx.file.writeValue(QStringLiteral("   48")));
        // The file is read while still open and the field is already there, so each write reaches
        // the disk before it returns.
        QCOMPARE(ReadAll(path), QByteArray("\t\r\n\t   48\t"));
        QVERIFY(fx.file.endRow());
        QCOMPARE(ReadAll(path), QByteArray("\t\r\n\t   48\t\t\r\n"));
    }

    void closedFileWritesNothing()
    {
        RecordFixture fx;
        QVERIFY(!fx.file.isOpen());
        // Every writer returns false while no file is open.
        QVERIFY(!fx.file.writeEvent(QStringLiteral("Start")));
        QVERIFY(!fx.file.writeLine(QStringLiteral("\tch1:CO\t")));
        QVERIFY(!fx.file.beginRow());
        QVERIFY(!fx.file.writeValue(QStringLiteral("   48")));
        QVERIFY(!fx.file.endRow());
        // A failed write must not create any file in the folder.
        QVERIFY(QDir(fx.dir.path()).entryList(QDir::Files).isEmpty());
    }

    void unopenableFileLeavesRunWithoutRecord_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("missing folder") << QStringLiteral("no/such/folder/a.clb");
        QTest::newRow("a folder's name") << QStringLiteral("folder");
    }

    void unopenableFileLeavesRunWithoutRecord()
    {
        RecordFixture fx;
        // The folder is created so that the second data row names an existing directory rather
        // than a file.
        QVERIFY(QDir(fx.dir.path()).mkdir(QStringLiteral("folder")));
        QFETCH(QString, relative);
        QVERIFY(!fx.file.open(fx.path(relative), {QStringLiteral("000001")}));
        QVERIFY(!fx.file.isOpen());
        // A failed open leaves a non-empty reason that the caller can show.
        QVERIFY(!fx.file.errorString().isEmpty());
        QVERIFY(!fx.file.writeEvent(QStringLiteral("Start")));
    }

    // A disk that takes nothing: the file closes with a reason, nothing crashes.
    void fullDiskClosesTheFile()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        RecordFixture fx;
        // /dev/full accepts opening but rejects every write, so open failing here shows that the
        // header write is checked and the file is closed again.
        QVERIFY(!fx.file.open(QStringLiteral("/dev/full"), {QStringLiteral("000001")}));
        QVERIFY(!fx.file.isOpen());
        // The reason names the path it failed on.
        QVERIFY(fx.file.errorString().contains(QStringLiteral("/dev/full")));
        QVERIFY(!fx.file.writeEvent(QStringLiteral("Start")));
    }

    void readOnlyFileIsNotAppended()
    {
        RecordFixture fx;
        const QString path = fx.path(QStringLiteral("kept.clb"));
        {
            // The earlier content is written inside its own scope, so the QFile is closed before
            // the permissions change.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier run\r\n");
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        // Some accounts can write regardless of permission bits; there the case cannot be checked.
        if (QFileInfo(path).isWritable())
            QSKIP("running with rights that ignore file permissions");
        QVERIFY(!fx.file.open(path, {QStringLiteral("000001")}));
        QVERIFY(!fx.file.isOpen());
        // The refused open must not touch what an earlier run left behind.
        QCOMPARE(ReadAll(path), QByteArray("earlier run\r\n"));
    }

    void secondOpenRefused()
    {
        RecordFixture fx;
        const QString first = fx.path(QStringLiteral("a.clb"));
        QVERIFY(fx.file.open(first, {}));
        // A second open while one file is open is refused: the first path stays current and b.clb
        // is never created.
        QVERIFY(!fx.file.open(fx.path(QStringLiteral("b.clb")), {}));
        QVERIFY(fx.file.isOpen());
        QCOMPARE(fx.file.path(), first);
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("b.clb"))));
    }
};

// The tests need no GUI application object, only an event-loop-free main.
QTEST_GUILESS_MAIN(TestCalibrationRecordFile)
#include "tst_calibrationrecordfile.moc"

// The preset window's sequence against a recording detector: command order,
// exact payloads, refusals, silence, conversion errors and the link handback.
#include "FakeDetector.h"
#include "ManualStepTimer.h"
#include "presets/PresetFormLogic.h"
#include "presets/PresetSession.h"
#include "presets/PresetUploadPlan.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>

using namespace kvt;
using kvt::test::FakeDetector;
using kvt::test::ManualStepTimer;

namespace {

// The production date goes into the view and comes back as the SetManufDate payload in seconds
// since the epoch.
const QDateTime kProductionDate(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
// Rig installs this as the upload's clock, so the SetTime payload is known in advance.
const QDateTime kNow(QDate(2026, 12, 13), QTime(8, 30, 15), Qt::UTC);

// Builds the little-endian two-byte form of a value, for example 30 gives 1E 00, for comparison
// with the 16-bit payloads.
QByteArray U16(std::uint16_t v)
{
    QByteArray b(2, '\0');
    b[0] = char(v & 0xFF);
    b[1] = char(v >> 8);
    return b;
}

// Builds the little-endian four-byte form, with the low byte first.
QByteArray U32(std::uint32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

template <typename Record>
QByteArray Bytes(const Record &r)
{
    // Copies the object's in-memory bytes, so expected records are compared with payloads in
    // exactly their memory layout.
    return QByteArray(reinterpret_cast<const char *>(&r), sizeof r);
}

// A detector with the H2S channel and recognisable option bytes.
TAllInfo CurrentRecord()
{
    // Option bytes are filled with 0xA0 + index so that each byte the upload leaves alone is
    // recognisable in the expected gas record.
    TAllInfo info{};
    info.DeviceNum = 77;
    info.SWversionH = 5;
    info.HWversionH = 4;
    info.LogPeriod = 10;
    info.LangMode = 1;
    TGasSettings &gs = info.GasSettings;
    for (int i = 0; i < 30; ++i)
        gs.OptionFlags[i] = std::uint8_t(0xA0 + i);
    gs.OptionFlags[OptionByte::Units] = 0x41;   // #2 alternative unit, CH4 in "% LEL"
    gs.OptionFlags[OptionByte::Options] = 0x80; // #3 alternative unit
    gs.ChemType = 0x05;
    gs.Version = 4;
    gs.Gases = {1, 3, 4, 5, 9};
    // The preset view has no field for this coefficient. The expected record in
    // currentDetectorGetsEveryStep keeps 1.5, which shows that the upload starts from the
    // detector's own record.
    gs.Coef[2] = 1.5f;
    return info;
}

struct Rig {
    // Connects a fake detector, a connection entry with an opened USB link, two manual timers and
    // a session whose upload clock returns kNow.
    explicit Rig(const QByteArray &getAllPayload = {})
    {
        detector.record = CurrentRecord();
        detector.getAllPayload = getAllPayload;
        entry.UID = detector.path();
        entry.Link = std::make_unique<TMVlinkUSB>();
        entry.Open = entry.Link->Open(entry.UID);
        auto step = std::make_unique<ManualStepTimer>(true);
        auto answer = std::make_unique<ManualStepTimer>(false);
        // Raw pointers are taken before ownership moves into the session. They stay valid for as
        // long as the session lives.
        stepTimer = step.get();
        answerTimer = answer.get();
        session = std::make_unique<PresetSession>(std::move(step), std::move(answer));
        session->Upload().setClock([] { return kNow; });
    }
    bool open()
    {
        session->OpenDevice(&entry);
        // Waits up to five seconds for the session to read the detector's record after opening.
        return QTest::qWaitFor([this] { return session->recordRead(); }, 5000);
    }
    // The commands the detector received after the opening read.
    QList<std::uint8_t> commands() const
    {
        QList<std::uint8_t> codes;
        // mid(1) skips the opening read request. The first byte of each request is its command
        // code.
        for (const QByteArray &r : detector.requests.mid(1))
            codes.append(std::uint8_t(r.at(0)));
        return codes;
    }
    QByteArray payloadOf(std::uint8_t code) const
    {
        for (const QByteArray &r : detector.requests.mid(1)) {
            if (std::uint8_t(r.at(0)) == code)
                return r.mid(1);
        }
        // A non-empty sentinel makes a missing command fail the comparison. An empty result would
        // have matched the empty LogErase payload.
        return QByteArray("missing");
    }

    FakeDetector detector{QStringLiteral("preset")};
    TConnectInfo entry;
    ManualStepTimer *stepTimer = nullptr;
    ManualStepTimer *answerTimer = nullptr;
    std::unique_ptr<PresetSession> session;
};

// Sets every field the upload sends, with values chosen so that each payload can be predicted byte
// by byte.
void FillView(PresetFormView &v)
{
    v.ProductionDate = kProductionDate;
    v.DeviceNum = 1234;
    v.LogInterval = 30;
    v.Language = 1;
    v.EnableCH4 = v.EnableCO2 = v.EnableCO = v.EnableO2 = v.EnableH2S = true;
    v.CH4.Alarm1 = 22.73; // % LEL: 1 % VOL
    v.CH4.Alarm2 = 45.46;
    v.CO2.Alarm1 = 0.5;
    v.CO2.Alarm2 = 1.0;
    v.CO.Alarm1 = 20;
    v.CO.Alarm2 = 100;
    v.O2.Alarm1 = 23.5;
    v.O2.Alarm2 = 19.5;
    v.H2S.Alarm1 = 10;
    v.H2S.Alarm2 = 20.5;
    v.CH4Type = 2;
    v.CO2Sensor = 1; // "NO"
    v.CO2Amp = 5;    // "120k"
    v.CO2Bias = 13;
    v.CO2BiasNeg = true;
    v.H2SAmp = 3;
    v.H2SBias = 2;
    v.COrange = 1;
    v.ComboSensor = true;
    v.SensorAutoZero = true;
    // The 19 cells mix a comma, a point and a negative sign. ExpectedO2 shows "0,25" becoming 0.25
    // and "14.5" becoming 14 for dPRS.
    v.CoefO2 = QStringList{"0,25", "1.5", "-3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                           "14.5", "4", "3", "1.6", "2.5", "99"};
    v.CoefCO.clear();
    v.CoefH2S.clear();
    v.CoefCHEM3.clear();
    // Each chemical grid gets 14 rows holding i, 10·i and -i. These match ExpectedChem(1),
    // ExpectedChem(10) and ExpectedChem(-1).
    for (int i = 1; i <= 14; ++i) {
        v.CoefCO << QString::number(i);
        v.CoefH2S << QString::number(i * 10);
        v.CoefCHEM3 << QString::number(-i);
    }
}

// The O2 coefficient record the upload should send for FillView's cells, compared byte by byte.
TAICoefO2 ExpectedO2()
{
    TAICoefO2 c{};
    c.TarOfs = 0.25f;
    c.TarAmp = 1.5f;
    c.InitOfs = -3;
    c.InitAmp = 4;
    c.dT = 5;
    c.CoefD[0] = 6;
    c.CoefD[1] = 7;
    c.CoefD[2] = 8;
    c.CoefD[3] = 9;
    c.CoefT[0] = 10;
    c.CoefT[1] = 11;
    c.CoefT[2] = 12;
    c.CoefT[3] = 13;
    c.dPRS = 14; // 14.5 rounds to even
    // The sum is formed in double and then narrowed, so the expected bytes follow that order of
    // rounding.
    c.CoefP[0] = float(4 + 0.1);
    c.CoefP[1] = float(3 + 0.1);
    c.CoefP[2] = float(1.6 + 0.1);
    c.CoefP[3] = 2.5f;
    return c;
}

// The 14 grid rows in their order, each multiplied by scale. For example, scale 10 gives TarOfs 10
// and CoefB[2] 140, as in the H2S grid.
TAICoefCHEM ExpectedChem(float scale)
{
    TAICoefCHEM c{};
    c.TarOfs = 1 * scale;
    c.TarAmp = 2 * scale;
    c.InitOfs = 3 * scale;
    c.InitAmp = 4 * scale;
    c.dT = 5 * scale;
    c.CoefD[0] = 6 * scale;
    c.CoefD[1] = 7 * scale;
    c.CoefT[0] = 8 * scale;
    c.CoefT[1] = 9 * scale;
    c.CoefT[2] = 10 * scale;
    c.CoefT[3] = 11 * scale;
    c.CoefB[0] = 12 * scale;
    c.CoefB[1] = 13 * scale;
    c.CoefB[2] = 14 * scale;
    return c;
}

} // namespace

class TestPresetUpload : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs the full upload against a detector with H2S mode, then checks the command order and
    // every payload.
    void currentDetectorGetsEveryStep()
    {
        Rig rig;
        QVERIFY(rig.open());
        QVERIFY(rig.session->H2S_mode());
        FillView(rig.session->View());
        QSignalSpy done(&rig.session->Upload(), &PresetUpload::done);
        QSignalSpy steps(&rig.session->Upload(), &PresetUpload::stepEntered);
        QString message;
        QVERIFY2(rig.session->Start(&message), qPrintable(message));
        QTRY_COMPARE(done.count(), 1);

        // Eleven commands follow the opening read. SetCoefH2S is included because the detector has
        // H2S mode.
        const QList<std::uint8_t> expected{cmdSetPeriod, cmdSetLang,   cmdSetManufDate, cmdSetNum,
                                           cmdSetGasSettings, cmdSetCoefO2, cmdSetCoefCO, cmdSetCoefH2S,
                                           cmdSetCoefCHEM3, cmdSetTime, cmdLogErase};
        QCOMPARE(rig.commands(), expected);
        // stepEntered fires twelve times for eleven commands, so one step sends nothing.
        QCOMPARE(steps.count(), 12);
        QCOMPARE(rig.session->Upload().Panel0(), QStringLiteral("Done"));
        QCOMPARE(rig.session->Upload().Panel1(), QString());
        QCOMPARE(rig.stepTimer->interval, PresetUpload::kStepDelayMs);

        QCOMPARE(rig.payloadOf(cmdSetPeriod), U16(30));
        QCOMPARE(rig.payloadOf(cmdSetLang), QByteArray(1, '\1'));
        QCOMPARE(rig.payloadOf(cmdSetManufDate), U32(std::uint32_t(kProductionDate.toSecsSinceEpoch())));
        QCOMPARE(rig.payloadOf(cmdSetNum), U16(1234));
        QCOMPARE(rig.payloadOf(cmdSetTime), U32(std::uint32_t(kNow.toSecsSinceEpoch())));
        QCOMPARE(rig.payloadOf(cmdLogErase), QByteArray());

        // The gas record is the detector's own with the window's fields set.
        TGasSettings gs = CurrentRecord().GasSettings;
        // Traced from FillView: CH4 22.73 % LEL is 1 % VOL, which gives 100. CO2 0.5 gives 50, O2
        // 23.5 gives 235, CO 20 gives 20 and H2S 10 gives 100. The second thresholds follow the
        // same scales, for example H2S 20.5 gives 205.
        gs.Alarm1 = {100, 50, 235, 20, 100};
        gs.Alarm2 = {200, 100, 195, 100, 205};
        gs.Flags = 0x7F;
        gs.OptionFlags[0] = 32;   // "NO" with "120k"
        gs.OptionFlags[1] = 4;    // H2S "14k"
        gs.OptionFlags[2] = 0xC1; // combined sensor; other unit bits kept
        gs.OptionFlags[4] = 0x81; // auto zero; other bits kept
        gs.OptionFlags[5] = 0x04;
        gs.OptionFlags[6] = 0x00;
        gs.OptionFlags[7] = 0x00;
        gs.OptionFlags[8] = 0x60; // bit 13 and "Bias Negative"
        // CH4Type 2 from the view replaces the detector's first gas code of 1.
        gs.Gases.CH4 = 2;
        // Comparing in hex shows which byte differs when a record does not match.
        QCOMPARE(rig.payloadOf(cmdSetGasSettings).toHex(), Bytes(gs).toHex());

        QCOMPARE(rig.payloadOf(cmdSetCoefO2).toHex(), Bytes(ExpectedO2()).toHex());
        QCOMPARE(rig.payloadOf(cmdSetCoefCO).toHex(), Bytes(ExpectedChem(1)).toHex());
        QCOMPARE(rig.payloadOf(cmdSetCoefH2S).toHex(), Bytes(ExpectedChem(10)).toHex());
        QCOMPARE(rig.payloadOf(cmdSetCoefCHEM3).toHex(), Bytes(ExpectedChem(-1)).toHex());
    }

    void olderDetectorGetsTheShortForm()
    {
        TAllInfoOld old{};
        old.DeviceNum = 12;
        old.LogPeriod = 5;
        old.Alarm1[0] = 100;
        old.Flags = GasFlag::EnableCH4 | GasFlag::EnableH2S; // bit 4: CO range "0-2000" here
        old.CoefCO.dT = 2.5f;
        // The opening read is answered with the first kAllInfoDataSizeOld - 1 bytes of an older
        // record. The session then works without H2S mode.
        Rig rig(Bytes(old).left(kAllInfoDataSizeOld - 1));
        QVERIFY(rig.open());
        QVERIFY(!rig.session->H2S_mode());
        PresetFormView &v = rig.session->View();
        QCOMPARE(v.DeviceNum, 12);
        QCOMPARE(v.COrange, 1);
        // The H2S flag bit is set in the record, but with the older form H2S stays disabled in the
        // view.
        QVERIFY(!v.EnableH2S);
        FillView(v);
        v.EnableH2S = false;
        v.H2S.Alarm1 = v.H2S.Alarm2 = 0;
        QCOMPARE(v.CH4Dim, 0); // the older record has no unit bits: "% VOL"
        // With CH4Dim 0 these are % VOL, so 1.0 and 2.0 become 100 and 200 in the record below.
        v.CH4.Alarm1 = 1.0;
        v.CH4.Alarm2 = 2.0;
        QSignalSpy done(&rig.session->Upload(), &PresetUpload::done);
        QString message;
        QVERIFY2(rig.session->Start(&message), qPrintable(message));
        QTRY_COMPARE(done.count(), 1);

        // This matches the full sequence with the CoefH2S step left out.
        const QList<std::uint8_t> expected{cmdSetPeriod, cmdSetLang,   cmdSetManufDate, cmdSetNum,
                                           cmdSetGasSettings, cmdSetCoefO2, cmdSetCoefCO,
                                           cmdSetCoefCHEM3, cmdSetTime, cmdLogErase};
        QCOMPARE(rig.commands(), expected);
        QByteArray gas;
        // The short form holds eight 16-bit thresholds, the first alarms for CH4, CO2, O2 and CO
        // and then the second ones, with no H2S. A 32-bit flag word follows.
        for (std::uint16_t a : {100, 50, 235, 20, 200, 100, 195, 100})
            gas += U16(a);
        // CH4, custom, O2, CO enabled, "NO" sensor, CO range "0-2000" in bit 4.
        gas += U32(0x1F | 0x40);
        QCOMPARE(rig.payloadOf(cmdSetGasSettings).toHex(), gas.toHex());
    }

    void stopsAtARefusedStep()
    {
        Rig rig;
        QVERIFY(rig.open());
        FillView(rig.session->View());
        // Only SetGasSettings frames are intercepted. Byte 6 holds the command code, and the
        // recorded request drops the six leading bytes and the two trailing ones. Other frames
        // return false and are handled by the fake detector as usual.
        rig.detector.onFrame = [&rig](const QByteArray &frame) {
            if (frame.size() < 9 || std::uint8_t(frame[6]) != cmdSetGasSettings)
                return false;
            rig.detector.requests.append(frame.mid(6, frame.size() - 8));
            // A stray frame first: it neither stops nor advances the step.
            rig.detector.reply(cmdLiveValues, QByteArray(14, '\x05'));
            // A one-byte status of 3 in answer to the gas step counts as a refusal, and failed
            // reports ssSendGas.
            rig.detector.reply(cmdSetGasSettings, QByteArray(1, '\x03'));
            return true;
        };
        QSignalSpy failed(&rig.session->Upload(), &PresetUpload::failed);
        QString message;
        QVERIFY(rig.session->Start(&message));
        QTRY_COMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).value<TSendSteps>(), ssSendGas);
        QCOMPARE(rig.session->Upload().Panel1(), QStringLiteral("Error"));
        QCOMPARE(rig.session->Upload().Panel0(), QStringLiteral("Set gas sensors"));
        // The wait gives any later step time to be sent. SetGasSettings staying last shows that
        // the sequence stopped at the refused step.
        QTest::qWait(50);
        QCOMPARE(rig.commands().last(), cmdSetGasSettings);
        QVERIFY(!rig.session->Upload().running());
    }

    void silentStepTimesOut()
    {
        Rig rig;
        QVERIFY(rig.open());
        FillView(rig.session->View());
        // SetNum frames are swallowed with no reply, so only the answer timer can end that step.
        rig.detector.onFrame = [](const QByteArray &frame) {
            return frame.size() >= 9 && std::uint8_t(frame[6]) == cmdSetNum;
        };
        QSignalSpy failed(&rig.session->Upload(), &PresetUpload::failed);
        QSignalSpy entered(&rig.session->Upload(), &PresetUpload::stepEntered);
        QString message;
        QVERIFY(rig.session->Start(&message));
        QTRY_VERIFY(!entered.isEmpty() && entered.last().at(0).value<TSendSteps>() == ssSendNum);
        QVERIFY(rig.answerTimer->isActive());
        QCOMPARE(rig.answerTimer->interval, PresetUpload::kAnswerTimeoutMs);
        // Firing the answer timer by hand stands in for the timeout. Failure is reported at once,
        // without waiting.
        rig.answerTimer->fire();
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).value<TSendSteps>(), ssSendNum);
        QCOMPARE(rig.session->Upload().Panel1(), QStringLiteral("Error"));
        QVERIFY(rig.session->Upload().Panel0().startsWith(QStringLiteral("Set device №")));
        // The step timer is stopped too, so no further step starts after the timeout.
        QVERIFY(!rig.stepTimer->isActive());
        QVERIFY(!rig.session->Upload().running());
    }

    void conversionErrorSendsNothing_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("rowName");
        // The row numbers are grid indices. O2 row 13 is dPRS, CO row 9 is T2, H2S row 13 is B2,
        // and row 0 of CHEM3 is TarOfs.
        QTest::newRow("O2 dPRS") << "O2" << 13 << "dPRS";
        QTest::newRow("CO T2") << "CO" << 9 << "T2";
        QTest::newRow("H2S B2") << "H2S" << 13 << "B2";
        QTest::newRow("CHEM3 TarOfs") << "CHEM3" << 0 << "TarOfs";
    }
    void conversionErrorSendsNothing()
    {
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(QString, rowName);
        Rig rig;
        QVERIFY(rig.open());
        PresetFormView &v = rig.session->View();
        FillView(v);
        QStringList &cells = grid == "O2" ? v.CoefO2 : grid == "CO" ? v.CoefCO : grid == "H2S" ? v.CoefH2S : v.CoefCHEM3;
        // "1.2.3" cannot be read with either decimal character.
        cells[row] = QStringLiteral("1.2.3");
        QString message;
        QVERIFY(!rig.session->Start(&message));
        QVERIFY2(message.startsWith(QStringLiteral("Conversion error!")), qPrintable(message));
        QVERIFY2(message.contains(grid) && message.contains(rowName) && message.contains("1.2.3"), qPrintable(message));
        QTest::qWait(20);
        QVERIFY(rig.commands().isEmpty());
        // Nothing was sent and the step timer never started, so every cell is converted before the
        // first command.
        QCOMPARE(rig.stepTimer->starts, 0);
    }

    void thresholdThatDoesNotFitSendsNothing()
    {
        Rig rig;
        QVERIFY(rig.open());
        FillView(rig.session->View());
        // 70000 does not fit the 16-bit threshold, whose limit is 65535, because CO thresholds are
        // sent unscaled.
        rig.session->View().CO.Alarm2 = 70000;
        QString message;
        QVERIFY(!rig.session->Start(&message));
        QVERIFY2(message.startsWith(QStringLiteral("Conversion error!")) && message.contains("CO"), qPrintable(message));
        QTest::qWait(20);
        QVERIFY(rig.commands().isEmpty());
    }

    void autoincrementAfterDone_data()
    {
        QTest::addColumn<bool>("autoincrement");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("next");
        QTest::newRow("off") << false << 100 << 100;
        QTest::newRow("on") << true << 100 << 101;
        // At 65000 the number stays unchanged even with autoincrement on.
        QTest::newRow("at the limit") << true << 65000 << 65000;
    }
    void autoincrementAfterDone()
    {
        QFETCH(bool, autoincrement);
        QFETCH(int, number);
        QFETCH(int, next);
        Rig rig;
        QVERIFY(rig.open());
        FillView(rig.session->View());
        rig.session->View().AutoIncrement = autoincrement;
        rig.session->View().DeviceNum = number;
        QSignalSpy done(&rig.session->Upload(), &PresetUpload::done);
        QString message;
        QVERIFY(rig.session->Start(&message));
        QTRY_COMPARE(done.count(), 1);
        // The detector receives the number from before the increment. The view changes only after
        // done.
        QCOMPARE(rig.payloadOf(cmdSetNum), U16(std::uint16_t(number)));
        QCOMPARE(rig.session->View().DeviceNum, next);
    }

    // The device window takes the link's receive handler first. Opening the preset window takes it
    // over, and closing must return it.
    void closingHandsTheLinkBack()
    {
        Rig rig;
        QObject deviceWindow;
        int deviceWindowFrames = 0;
        rig.entry.Link->TakeDataReceiveEvent(&deviceWindow, [&](TMVlinkUSB *, int, const std::uint8_t *, std::uint16_t) {
            ++deviceWindowFrames;
        });
        QVERIFY(rig.open());
        QCOMPARE(deviceWindowFrames, 0); // the preset window had the frames
        rig.session->Close();
        QCOMPARE(rig.entry.Link->DataReceiveOwner(), &deviceWindow);
        // A frame sent after closing reaches the device window's handler.
        rig.entry.Link->SendCommand(cmdGetAll);
        QTRY_COMPARE(deviceWindowFrames, 1);
    }

    // When the preset window took the link with no earlier holder, closing leaves both the handler
    // and its owner empty.
    void closingWithoutAPreviousHolderLeavesNone()
    {
        Rig rig;
        QVERIFY(rig.open());
        rig.session->Close();
        QVERIFY(!rig.entry.Link->OnDataReceiveEvent);
        QCOMPARE(rig.entry.Link->DataReceiveOwner(), nullptr);
    }
};

// Runs the test class with a core application and no GUI.
QTEST_GUILESS_MAIN(TestPresetUpload)
#include "tst_presetupload.moc"

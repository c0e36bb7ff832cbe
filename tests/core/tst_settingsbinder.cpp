// The Settings page logic wired to a device session and a detector behind
// an in-memory cradle: fill on read, sending, and the confirmations.
#include "FakeDetector.h"
#include "SettingsRecords.h"
#include "session/CradleTable.h"
#include "session/DeviceSession.h"
#include "settings/SettingsBinder.h"

#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

using namespace kvt;
using namespace kvt::test;

namespace {

// A detector whose set-commands change its record, read through a session.
struct Bench {
    // Storing the record before the arrival means the session's first read already returns the
    // standard detector values that the tests compare against.
    Bench()
    {
        detector.record = CurrentDetectorRecord();
        table.DeviceArrival({detector.path()});
    }

    // Returns false if the cradle entry is not established within qWaitFor's default timeout, or
    // if the page is never filled after the open; root is passed on to the binder as its access
    // level.
    bool open(bool root = true)
    {
        if (!QTest::qWaitFor([this] { return table.entry(0) && table.entry(0)->Established; }))
            return false;
        binder = std::make_unique<SettingsBinder>(session, root, &table);
        // The spy is connected before OpenDevice, so a fill that happens during the open is still
        // counted.
        QSignalSpy filled(binder.get(), &SettingsBinder::gasSettingsChanged);
        session.OpenDevice(table.entry(0), &window);
        // wait() returns false when the signal fired before it started listening, for example
        // synchronously inside OpenDevice; the count check still accepts that case.
        return filled.wait(2000) || filled.count() > 0;
    }

    // The last request the detector received with this command code.
    QByteArray lastPayload(std::uint8_t code) const
    {
        // Each recorded request starts with its one-byte command code. Walking from the newest
        // request gives the latest one, and the payload is everything after that byte.
        for (auto it = detector.requests.crbegin(); it != detector.requests.crend(); ++it) {
            if (!it->isEmpty() && std::uint8_t(it->at(0)) == code)
                return it->mid(1);
        }
        // An empty array means the detector never received this code.
        return {};
    }
    int count(std::uint8_t code) const
    {
        // Empty requests have no code byte, so they are skipped rather than read.
        int n = 0;
        for (const QByteArray &r : detector.requests)
            n += !r.isEmpty() && std::uint8_t(r.at(0)) == code;
        return n;
    }

    // Declared first, so it already exists when the constructor announces its path; 1234 is the
    // device number that a refused change must leave in place.
    FakeDetector detector{QStringLiteral("settings"), 1234};
    CradleTable table;
    QObject window;
    DeviceSession session;
    // Last member, so it is destroyed before the session, table and detector it was built from.
    std::unique_ptr<SettingsBinder> binder;
};

} // namespace

class TestSettingsBinder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void changedThresholdIsThereAfterTheNextRead();
    void refusedGasSettingsLeaveTheRecord();
    void tooWideValueSendsNothing();
    void deviceNumberConfirmation_data();
    void deviceNumberConfirmation();
    void languageAndPowerConfirmations();
    void timeUsesTheClock();
};

void TestSettingsBinder::changedThresholdIsThereAfterTheNextRead()
{
    Bench bench;
    QVERIFY(bench.open());
    GasSettingsView &view = bench.binder->gas().view();
    // 20 is the CO first threshold of the standard record.
    QCOMPARE(view.Alarm1COEdit.text(), QStringLiteral("20"));

    view.Alarm1COEdit.setText(QStringLiteral("35"));
    // Each edit is followed by the handler the view would call, so the logic picks up the change.
    bench.binder->gas().AlarmChanged(GasChannel::CO, 1);
    view.H2SDimension.select(1);
    bench.binder->gas().UnitChanged(GasChannel::H2S);

    QSignalSpy status(&bench.session, &DeviceSession::statusReported);
    QSignalSpy refilled(bench.binder.get(), &SettingsBinder::gasSettingsChanged);
    // True only means the page's checks passed and a request went out; the OK status comes later
    // from the detector's answer, hence the QTRY wait.
    QVERIFY(bench.binder->SetGasSettings());
    QTRY_COMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(2).toString(), QStringLiteral("Set gas settings: OK."));
    QVERIFY(refilled.count() >= 2); // after "Set" and after the confirmation

    // 160 bytes is the current-edition gas record; the older edition sends 120.
    const QByteArray sent = bench.lastPayload(cmdSetGasSettings);
    QCOMPARE(sent.size(), 160);
    // The session record takes the new values only after the confirmation; 0x04 in the units byte
    // is H2S in mg/m3.
    QCOMPARE(bench.session.EE().GasSettings.Alarm1.CO, std::uint16_t(35));
    QCOMPARE(bench.session.EE().GasSettings.OptionFlags[OptionByte::Units] & 0x04, 0x04);

    // The detector stores what it got; reading again shows the change.
    TGasSettings1 stored{};
    // The payload is a raw TGasSettings1 image, so copying it into the fake record stores exactly
    // what was sent.
    std::memcpy(&stored, sent.constData(), sizeof(stored));
    bench.detector.record.GasSettings = stored.GasSettings;
    bench.detector.record.Alarm1 = stored.Alarm1;
    bench.detector.record.Alarm2 = stored.Alarm2;
    QSignalSpy ready(&bench.session, &DeviceSession::recordReady);
    bench.session.GetSettings();
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(view.Alarm1COEdit.text(), QStringLiteral("35"));
    QCOMPARE(view.H2SDimension.currentText(), QStringLiteral("mg/m3"));
    // The H2S threshold word is unchanged, so after the unit switch it reads as 14.2 mg/m3.
    QCOMPARE(view.Alarm1H2SEdit.text(), QStringLiteral("14.2"));
}

void TestSettingsBinder::refusedGasSettingsLeaveTheRecord()
{
    Bench bench;
    QVERIFY(bench.open());
    // A non-zero status makes the fake detector answer the set with a refusal.
    bench.detector.statusAnswer = 3;
    const TAllInfo before = bench.session.EE();
    GasSettingsView &view = bench.binder->gas().view();
    view.Alarm2COEdit.setText(QStringLiteral("70"));
    bench.binder->gas().AlarmChanged(GasChannel::CO, 2);

    QSignalSpy status(&bench.session, &DeviceSession::statusReported);
    QVERIFY(bench.binder->SetGasSettings());
    QTRY_COMPARE(status.count(), 1);
    QCOMPARE(status.at(0).at(2).toString(), QStringLiteral("Set gas settings: Error!"));
    // The refusal leaves the session record as it was, while the view keeps the typed 70.
    QCOMPARE(bench.session.EE().GasSettings.Alarm2.CO, before.GasSettings.Alarm2.CO);
    QCOMPARE(view.Alarm2COEdit.text(), QStringLiteral("70"));
}

void TestSettingsBinder::tooWideValueSendsNothing()
{
    Bench bench;
    QVERIFY(bench.open());
    QSignalSpy messages(bench.binder.get(), &SettingsBinder::messageRaised);
    // 2550 is far above the 0 to 255 a max-threshold byte can hold, so the page refuses before
    // anything is sent.
    bench.binder->gas().view().COMAX5.setValue(2550);
    QVERIFY(!bench.binder->SetGasSettings());
    QCOMPARE(messages.count(), 1);
    const auto message = messages.at(0).at(0).value<SettingsMessage>();
    QCOMPARE(message.kind, SettingsMessage::Kind::Error);
    QVERIFY(message.text.contains(QStringLiteral("#1 Max Threshold")));

    // 150 in row 0 yields the vibro power error, and again no request is made.
    bench.binder->power().view().value(0) = QStringLiteral("150");
    QVERIFY(!bench.binder->SetPowerSettings());
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.at(1).at(0).value<SettingsMessage>().text, QStringLiteral("Incorrect Vibro power value"));

    // Lets the event loop run, so any queued request would reach the detector before the counts
    // are checked.
    QTest::qWait(50);
    QCOMPARE(bench.count(cmdSetGasSettings), 0);
    QCOMPARE(bench.count(cmdSetPowerSettings), 0);
}

void TestSettingsBinder::deviceNumberConfirmation_data()
{
    // status is the detector's answer; shownNumber is the cradle entry's number afterwards, and
    // the fake detector's 1234 stays when the change is refused.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("shownNumber");
    QTest::newRow("accepted") << 0 << 77;
    QTest::newRow("refused") << 3 << 1234;
}

void TestSettingsBinder::deviceNumberConfirmation()
{
    QFETCH(int, status);
    QFETCH(int, shownNumber);
    Bench bench;
    QVERIFY(bench.open());
    bench.detector.statusAnswer = std::uint8_t(status);
    QSignalSpy caption(bench.binder.get(), &SettingsBinder::captionChanged);
    QSignalSpy reported(&bench.session, &DeviceSession::statusReported);
    bench.binder->manufacturing().view().NumEdit.setValue(77);
    QVERIFY(bench.binder->SetDeviceNum());
    QTRY_COMPARE(reported.count(), 1);
    QCOMPARE(reported.at(0).at(2).toString(),
             status == 0 ? QStringLiteral("Set num: OK.") : QStringLiteral("Set num: Error!"));
    // Only a confirmed change is copied into the cradle table entry.
    QCOMPARE(int(bench.table.entry(0)->DeviceNum), shownNumber);
    QCOMPARE(caption.count(), status == 0 ? 1 : 0);
    if (status == 0)
        QCOMPARE(caption.at(0).at(0).toString(), QStringLiteral("№: 000077"));
    // 4d00 is 77 as a little-endian 16-bit word; the same request is sent whether or not it is
    // refused.
    QCOMPARE(bench.lastPayload(cmdSetNum), QByteArray::fromHex("4d00"));
}

void TestSettingsBinder::languageAndPowerConfirmations()
{
    Bench bench;
    QVERIFY(bench.open());
    ManufacturingLogic &m = bench.binder->manufacturing();
    QVERIFY(m.view().MotionCheckBox.enabled);

    QSignalSpy reported(&bench.session, &DeviceSession::statusReported);
    m.view().LangComboBox.select(2);
    QVERIFY(bench.binder->SetLanguage());
    QTRY_COMPARE(reported.count(), 1);
    // LangMode takes the combo index once the change is confirmed.
    QCOMPARE(bench.session.EE().LangMode, std::uint16_t(2));

    PowerSettingsView &pv = bench.binder->power().view();
    // "1" in the accelerometer row sets SensorAccelDisable and nothing else, as the exact Flags
    // comparison shows.
    pv.value(PowerSettingsView::kRowVibroPower) = QStringLiteral("40");
    pv.value(PowerSettingsView::kRowAccelDisable) = QStringLiteral("1");
    QSignalSpy manufacturingChanged(bench.binder.get(), &SettingsBinder::manufacturingChanged);
    QVERIFY(bench.binder->SetPowerSettings());
    QTRY_COMPARE(reported.count(), 2);
    QCOMPARE(reported.at(1).at(2).toString(), QStringLiteral("Set power settings: OK."));
    QCOMPARE(bench.session.EE().PS.VibroPower, std::uint8_t(40));
    QCOMPARE(bench.session.EE().PS.Flags, PowerFlag::SensorAccelDisable);
    // Disabling the accelerometer greys out the motion option on the manufacturing view, announced
    // once through manufacturingChanged.
    QVERIFY(!m.view().MotionCheckBox.enabled);
    QCOMPARE(manufacturingChanged.count(), 1);

    // A refused language leaves the record.
    bench.detector.statusAnswer = 1;
    m.view().LangComboBox.select(0);
    QVERIFY(bench.binder->SetLanguage());
    // The refusal still produces a third status report, but LangMode stays at 2.
    QTRY_COMPARE(reported.count(), 3);
    QCOMPARE(bench.session.EE().LangMode, std::uint16_t(2));
}

void TestSettingsBinder::timeUsesTheClock()
{
    Bench bench;
    QVERIFY(bench.open());
    // Injecting the clock fixes both the shown time and the payload.
    bench.binder->setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::LocalTime); });
    QSignalSpy changed(bench.binder.get(), &SettingsBinder::manufacturingChanged);
    QVERIFY(bench.binder->SetTime());
    // The view updates synchronously, before the request reaches the detector, which is why only
    // the command count needs QTRY.
    QCOMPARE(changed.count(), 1);
    // The format is day.month.two-digit year, then 24-hour time.
    QCOMPARE(bench.binder->manufacturing().view().TimeEdit.text, QStringLiteral("05.03.24 14:07:09"));
    QTRY_COMPARE(bench.count(cmdSetTime), 1);
    QCOMPARE(bench.lastPayload(cmdSetTime), QByteArray::fromHex("0d27e765"));
}

QTEST_GUILESS_MAIN(TestSettingsBinder)
#include "tst_settingsbinder.moc"

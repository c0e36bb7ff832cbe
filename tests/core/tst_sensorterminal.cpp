// Sensor module pass-through: request rules, answer decoding, the terminal
// sub-page and where answers go.
#include "SettingsRecords.h"
#include "session/DeviceSession.h"
#include "settings/GasSettingsLogic.h"
#include "settings/MetrologyBinder.h"
#include "settings/MipexTerminalLogic.h"
#include "settings/SensorCommand.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvt;
using namespace kvt::test;

namespace {

// Gas code written into slot #4 in radioGates; with it there the CH4 radio is disabled.
constexpr std::uint8_t kCodePID = 12;

// The reply is code, status, selector, then the text with no length field, so the text runs to the
// reply's end.
QByteArray answerReply(std::uint8_t status, std::uint8_t selector, const QByteArray &text)
{
    QByteArray reply;
    reply.append(char(cmdSnsCmd)).append(char(status)).append(char(selector)).append(text);
    return reply;
}

const std::uint8_t *bytes(const QByteArray &b) { return reinterpret_cast<const std::uint8_t *>(b.constData()); }

// One call the terminal made to its sender: command code and payload.
struct Sent {
    std::uint8_t code;
    QByteArray payload;
};

struct Terminal {
    Terminal()
    {
        // The stub keeps each request in sent and reports success, so no device is needed.
        logic.setSender([this](std::uint8_t code, const QByteArray &payload) {
            sent.push_back({code, payload});
            return true;
        });
        logic.Shown(CurrentDetectorRecord()); // CO2 on #3, CH4 on #4: two modules
    }
    MipexTerminalLogic logic;
    std::vector<Sent> sent;
};

} // namespace

class tst_sensorterminal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The payload is the selector byte followed by the text as one byte per character. The limit
    // counts the whole text, CR included: 19 characters pass and 20 are refused. U+00B5 fits in
    // one byte as 0xB5, while U+20AC does not and is refused. A refusal carries no payload and a
    // non-empty error text.
    void request_data()
    {
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("payload"); // empty: refused
        QTest::newRow("CH4 module") << 1 << "ZERO2\r" << QByteArray("\x01ZERO2\r");
        QTest::newRow("CO2 module") << 2 << "CALB 0250\r\n" << QByteArray("\x02" "CALB 0250\r\n");
        QTest::newRow("only CR") << 2 << "\r" << QByteArray("\x02\r");
        QTest::newRow("19 characters") << 1 << QString(18, QLatin1Char('A')) + QLatin1Char('\r')
                                       << QByteArray("\x01") + QByteArray(18, 'A') + "\r";
        QTest::newRow("20 characters") << 1 << QString(19, QLatin1Char('A')) + QLatin1Char('\r') << QByteArray();
        QTest::newRow("Latin-1 character") << 1 << QStringLiteral("\u00B5\r") << QByteArray("\x01\xB5\r");
        QTest::newRow("beyond one byte") << 1 << QStringLiteral("\u20AC\r") << QByteArray();
    }
    void request()
    {
        QFETCH(int, selector);
        QFETCH(QString, text);
        QFETCH(QByteArray, payload);
        const SettingsRequest r = SensorCommand::Request(std::uint8_t(selector), text);
        QCOMPARE(r.ok(), !payload.isEmpty());
        if (r.ok()) {
            QCOMPARE(r.Code, cmdSnsCmd);
            QCOMPARE(r.Payload, payload);
        } else {
            QVERIFY(r.Payload.isEmpty());
            QVERIFY(!r.Error->text.isEmpty());
        }
    }

    // The text is cut at the first CR and its blanks are trimmed; without a CR the whole text is
    // kept. A text of only CR gives an empty answer.
    void answer_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("OK with CR") << QByteArray("OK\r") << "OK";
        // The whole text counts, not the reply size minus four.
        QTest::newRow("without CR keeps last character") << QByteArray("OK") << "OK";
        QTest::newRow("blanks trimmed") << QByteArray("  1234 \r") << "1234";
        QTest::newRow("stops at first CR") << QByteArray("A\rB\r") << "A";
        QTest::newRow("empty") << QByteArray("\r") << "";
    }
    void answer()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        const QByteArray reply = answerReply(0, 2, text);
        const auto a = SensorCommand::DecodeAnswer(bytes(reply), std::uint16_t(reply.size()));
        QVERIFY(a);
        QCOMPARE(a->text, shown);
        QCOMPARE(a->selector, std::uint8_t(2));
        QVERIFY(a->answered());
        // Length 2 stops before the selector, so there is no answer.
        QVERIFY(!SensorCommand::DecodeAnswer(bytes(reply), 2));
    }

    // Period 0 sends once; any other period repeats, with values below 1000 raised to 1000 and
    // written back into the period field.
    void sendOnceOrRepeat_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("interval"); // 0: sent once
        QTest::newRow("0 once") << 0 << 0;
        QTest::newRow("200 becomes 1000") << 200 << 1000;
        QTest::newRow("2500") << 2500 << 2500;
    }
    void sendOnceOrRepeat()
    {
        QFETCH(int, period);
        QFETCH(int, interval);
        Terminal t;
        MipexTerminalView &v = t.logic.view();
        v.EditTermCmd.text = QStringLiteral(" DATA ");
        v.CBoxR.checked = true;
        v.EditTermTime.setValue(period);
        t.logic.BtTermCmdClick();
        if (interval == 0) {
            QVERIFY(!t.logic.repeating());
            QCOMPARE(t.sent.size(), std::size_t(1));
            // The command text is trimmed (" DATA " becomes "DATA") and CR is appended; the
            // default radio gives selector 1.
            QCOMPARE(t.sent[0].payload, QByteArray("\x01" "DATA\r"));
            QCOMPARE(v.BtTermCmd.text, QStringLiteral("Send"));
            return;
        }
        QVERIFY(t.logic.repeating());
        QCOMPARE(t.logic.DbgTermTimer.interval(), interval);
        QCOMPARE(v.EditTermTime.value, interval);
        QCOMPARE(v.BtTermCmd.text, QStringLiteral("Stop"));
        QVERIFY(!v.RBtCH4.enabled && !v.RBtCO2.enabled && !v.EditTermCmd.enabled && !v.EditTermTime.enabled);
        // Starting the repeat sends nothing yet; each timeout call stands for one timer tick, and
        // each tick sends once.
        QVERIFY(t.sent.empty()); // the first send is the first tick
        t.logic.DbgTermTimer.timeout({});
        t.logic.DbgTermTimer.timeout({});
        QCOMPARE(t.sent.size(), std::size_t(2));
        // A second click while repeating stops the repeat and enables the controls again.
        t.logic.BtTermCmdClick(); // Stop
        QVERIFY(!t.logic.repeating());
        QCOMPARE(v.BtTermCmd.text, QStringLiteral("Send"));
        QVERIFY(v.RBtCH4.enabled && v.RBtCO2.enabled && v.EditTermCmd.enabled && v.EditTermTime.enabled);
    }

    // CR and LF are appended in that order when their boxes are checked; the CO2 radio gives
    // selector 2 and CH4 gives 1. An empty command still sends its line ending.
    void lineEndingsAndChannel_data()
    {
        QTest::addColumn<bool>("cr");
        QTest::addColumn<bool>("lf");
        QTest::addColumn<bool>("co2");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("empty with CR") << true << false << false << "" << QByteArray("\x01\r");
        QTest::newRow("CR LF on CO2") << true << true << true << "ZERO2" << QByteArray("\x02ZERO2\r\n");
        QTest::newRow("bare") << false << false << false << "SN" << QByteArray("\x01SN");
        QTest::newRow("LF only") << false << true << true << "SN" << QByteArray("\x02SN\n");
    }
    void lineEndingsAndChannel()
    {
        QFETCH(bool, cr);
        QFETCH(bool, lf);
        QFETCH(bool, co2);
        QFETCH(QString, command);
        QFETCH(QByteArray, payload);
        Terminal t;
        MipexTerminalView &v = t.logic.view();
        v.CBoxR.checked = cr;
        v.CBoxN.checked = lf;
        v.RBtCO2.checked = co2;
        v.RBtCH4.checked = !co2;
        v.EditTermCmd.text = command;
        t.logic.BtTermCmdClick();
        QCOMPARE(t.sent.size(), std::size_t(1));
        QCOMPARE(t.sent[0].code, cmdSnsCmd);
        QCOMPARE(t.sent[0].payload, payload);
    }

    void tooLongStopsRepeatAndSendsNothing()
    {
        Terminal t;
        QSignalSpy messages(&t.logic, &MipexTerminalLogic::messageRaised);
        // 19 characters plus the CR make 20, one over the limit, so the first tick refuses the
        // request, raises one message and ends the repeat.
        t.logic.view().EditTermCmd.text = QString(19, QLatin1Char('X'));
        t.logic.view().CBoxR.checked = true;
        t.logic.view().EditTermTime.setValue(1000);
        t.logic.BtTermCmdClick();
        t.logic.DbgTermTimer.timeout({});
        QVERIFY(t.sent.empty());
        QCOMPARE(messages.size(), 1);
        QVERIFY(!t.logic.repeating());
    }

    void radioGates_data()
    {
        QTest::addColumn<int>("co2Code");
        QTest::addColumn<int>("ch4Code");
        QTest::addColumn<bool>("co2Enabled");
        QTest::addColumn<bool>("ch4Enabled");
        // The CO2 radio is enabled by code 3 in slot #3, the CH4 radio by code 0 in slot #4; code
        // 6 in #3 or kCodePID in #4 disables that radio. The log, period and Send controls are
        // enabled when either radio is.
        QTest::newRow("two modules") << 3 << 0 << true << true;
        QTest::newRow("PID #4, CO2 #3") << 3 << int(kCodePID) << true << false;
        QTest::newRow("cell #3, CH4 #4") << 6 << 0 << false << true;
        QTest::newRow("no module") << 6 << int(kCodePID) << false << false;
    }
    void radioGates()
    {
        QFETCH(int, co2Code);
        QFETCH(int, ch4Code);
        QFETCH(bool, co2Enabled);
        QFETCH(bool, ch4Enabled);
        TAllInfo r = CurrentDetectorRecord();
        SetSlotValue(r.GasSettings.Gases, GasChannel::CO2, std::uint8_t(co2Code));
        SetSlotValue(r.GasSettings.Gases, GasChannel::CH4, std::uint8_t(ch4Code));
        Terminal t;
        t.logic.Shown(r);
        const MipexTerminalView &v = t.logic.view();
        QCOMPARE(v.RBtCO2.enabled, co2Enabled);
        QCOMPARE(v.RBtCH4.enabled, ch4Enabled);
        const bool any = co2Enabled || ch4Enabled;
        QCOMPARE(v.MemoTerm.enabled, any);
        QCOMPARE(v.EditTermTime.enabled, any);
        QCOMPARE(v.BtTermCmd.enabled, any);
        // When only CO2 is enabled, the selector moves to CO2.
        if (co2Enabled && !ch4Enabled)
            QCOMPARE(t.logic.Selector(), kSensorSelectorCO2);
    }

    void logClearAndSave()
    {
        Terminal t;
        // Status 0 appends the text; a nonzero status appends an empty line and then "no answer".
        t.logic.AppendAnswer({0, 1, QStringLiteral("OK")});
        t.logic.AppendAnswer({1, 1, QString()});
        QCOMPARE(t.logic.view().MemoTermLines, (QStringList{"OK", "", "no answer"}));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("terminal.log"));
        // Save returns false after writing the file and true when the file cannot be created;
        // lines are written with CR LF endings.
        QVERIFY(!t.logic.Save(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("OK\r\n\r\nno answer\r\n"));
        QVERIFY(t.logic.Save(dir.filePath(QStringLiteral("missing/terminal.log"))));
        t.logic.Clear();
        QVERIFY(t.logic.view().MemoTermLines.isEmpty());
    }

    // Answers go to the terminal while it is shown, else to the Metrology page.
    void answerRouting()
    {
        // The binder takes sensor answers from the session's data path: selector CH4 fills
        // EditSnsAnsw1, CO2 fills EditSnsAnsw2, and a nonzero status raises "Error!" instead.
        DeviceSession session;
        session.EE() = CurrentDetectorRecord();
        GasSettingsLogic settings(session.EE(), true);
        settings.Fill();
        MetrologyBinder binder(session, settings);
        QSignalSpy messages(&binder, &MetrologyBinder::messageRaised);

        QByteArray reply = answerReply(0, kSensorSelectorCH4, "1234\r");
        session.OnDeviceData(bytes(reply), std::uint16_t(reply.size()));
        QCOMPARE(binder.metrology().view().EditSnsAnsw1.text, QStringLiteral("1234"));
        reply = answerReply(0, kSensorSelectorCO2, "OK\r");
        session.OnDeviceData(bytes(reply), std::uint16_t(reply.size()));
        QCOMPARE(binder.metrology().view().EditSnsAnsw2.text, QStringLiteral("OK"));
        QCOMPARE(messages.size(), 0);
        reply = answerReply(3, kSensorSelectorCO2, "\r");
        session.OnDeviceData(bytes(reply), std::uint16_t(reply.size()));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).value<SettingsMessage>().text, QStringLiteral("Error!"));

        // Once the terminal is shown, answers, including a nonzero status, go to its log only: the
        // Metrology field keeps "1234" and no further message is raised.
        binder.setTerminalShown(true);
        reply = answerReply(0, kSensorSelectorCH4, "ZERO OK\r");
        session.OnDeviceData(bytes(reply), std::uint16_t(reply.size()));
        reply = answerReply(1, kSensorSelectorCH4, "\r");
        session.OnDeviceData(bytes(reply), std::uint16_t(reply.size()));
        QCOMPARE(binder.terminal().view().MemoTermLines, (QStringList{"ZERO OK", "", "no answer"}));
        QCOMPARE(binder.metrology().view().EditSnsAnsw1.text, QStringLiteral("1234"));
        QCOMPARE(messages.size(), 1);
    }

    void leavingStopsRepeat()
    {
        DeviceSession session;
        session.EE() = CurrentDetectorRecord();
        GasSettingsLogic settings(session.EE(), true);
        MetrologyBinder binder(session, settings);
        binder.setTerminalShown(true);
        binder.terminal().view().EditTermTime.setValue(5000);
        binder.terminal().BtTermCmdClick();
        QVERIFY(binder.terminal().repeating());
        // Hiding the terminal stops a running repeat and restores the Send caption.
        binder.setTerminalShown(false);
        QVERIFY(!binder.terminal().repeating());
        QCOMPARE(binder.terminal().view().BtTermCmd.text, QStringLiteral("Send"));
    }
};

QTEST_GUILESS_MAIN(tst_sensorterminal)
#include "tst_sensorterminal.moc"

// The numeric input: it shows its state's text, takes typing as typed,
// clamps only when editing ends, steps by the state's step.
#include "widgets/TFSpinEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

class TestTFSpinEdit : public QObject {
    Q_OBJECT

    static kvt::FSpinEditState threshold(const QString &text)
    {
        // A range of 0..50 shown with one decimal and a step of 0.1, so 49.9 steps up to 50.0.
        kvt::FSpinEditState state(0.0, 50.0, 1, 0.1);
        state.setText(text);
        return state;
    }

    // The inner line edit is what takes the typing.
    static QLineEdit *editorOf(TFSpinEdit &edit) { return edit.findChild<QLineEdit *>(); }

private Q_SLOTS:
    // What the program sets is shown as it stands, even beyond the range:
    // the state decides when to clamp, not the widget.
    void showsTheStateWithoutClamping()
    {
        TFSpinEdit edit;
        // Setting the state from code emits no edited signal.
        QSignalSpy edited(&edit, &TFSpinEdit::edited);
        edit.setState(threshold(QStringLiteral("75.0")));
        QCOMPARE(editorOf(edit)->text(), QStringLiteral("75.0"));
        QCOMPARE(edit.value(), 75.0);
        QCOMPARE(edited.count(), 0);

        kvt::FSpinEditState hidden = threshold(QStringLiteral("1.0"));
        hidden.visible = false;
        hidden.enabled = false;
        edit.setState(hidden);
        QVERIFY(edit.isHidden());
        QVERIFY(!edit.isEnabled());
    }

    void typingThenEndingTheEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("whileTyping");
        QTest::addColumn<QString>("afterEditing");
        // Each row gives the keys typed, the value while still typing, and the text after Return;
        // the clamping and rounding happen only at the end of the edit.
        QTest::newRow("comma read as point") << "12,5" << 12.5 << "12.5";
        QTest::newRow("above the maximum") << "80" << 80.0 << "50.0";
        QTest::newRow("below the minimum") << "-3" << -3.0 << "0.0";
        QTest::newRow("no number reads as the minimum") << "-" << 0.0 << "0.0";
        QTest::newRow("more decimals than shown") << "1.26" << 1.26 << "1.3";
    }
    void typingThenEndingTheEdit()
    {
        QFETCH(QString, typed);
        QFETCH(double, whileTyping);
        QFETCH(QString, afterEditing);
        TFSpinEdit edit;
        edit.setState(threshold(QStringLiteral("10.0")));
        QSignalSpy edited(&edit, &TFSpinEdit::edited);
        editorOf(edit)->selectAll();
        QTest::keyClicks(editorOf(edit), typed);
        QCOMPARE(edit.state().text(), typed);
        QCOMPARE(edit.value(), whileTyping);
        // edited fires once for each key typed.
        QCOMPARE(edited.count(), typed.size());

        // Return ends the edit: the value is clamped into 0..50 and rounded to one decimal, for
        // example 1.26 becomes 1.3.
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(edit.state().text(), afterEditing);
        QCOMPARE(editorOf(edit)->text(), afterEditing);
    }

    void lettersAreRefused()
    {
        TFSpinEdit edit;
        edit.setState(threshold(QStringLiteral("10.0")));
        editorOf(edit)->selectAll();
        // The 'x' is dropped and the digits on either side of it are kept.
        QTest::keyClicks(editorOf(edit), QStringLiteral("2x0"));
        QCOMPARE(edit.state().text(), QStringLiteral("20"));
    }

    void stepsByTheStateStep()
    {
        TFSpinEdit edit;
        edit.setState(threshold(QStringLiteral("49.9")));
        QSignalSpy edited(&edit, &TFSpinEdit::edited);
        // The step lands exactly on the maximum and emits edited once; a further step up changes
        // nothing.
        edit.stepBy(1);
        QCOMPARE(edit.state().text(), QStringLiteral("50.0"));
        QCOMPARE(edited.count(), 1);
        // At the maximum only the down button works.
        edit.stepBy(1);
        QCOMPARE(edit.state().text(), QStringLiteral("50.0"));
        // Two Down keys take two 0.1 steps down from 50.0 to 49.8.
        QTest::keyClick(&edit, Qt::Key_Down);
        QTest::keyClick(&edit, Qt::Key_Down);
        QCOMPARE(edit.state().text(), QStringLiteral("49.8"));
    }
};

QTEST_MAIN(TestTFSpinEdit)
#include "tst_TFSpinEdit.moc"

// "Save preset" and "Load preset" of the device window against two
// simulated detectors: what one window saves, another window shows.
#include "DiscoveryShell.h"
#include "ScriptedFilePicker.h"
#include "SimFixture.h"

#include "device/DeviceUnit.h"
#include "device/MetrologyPage.h"
#include "device/PowerSettingsPage.h"
#include "device/SettingsPage.h"
#include "presets/DevicePresetBinder.h"
#include "settings/SettingsBinder.h"
#include "shell/TSoftStatus.h"
#include "SpinEditInput.h"
#include "widgets/TFSpinEdit.h"

#include "ui_DeviceUnit.h"
#include "ui_MetrologyPage.h"
#include "ui_PowerSettingsPage.h"
#include "ui_SettingsPage.h"

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QtTest>

#include <cstring>

namespace {

struct Shell : DiscoveryShell {
    // The level is set before any window is built, so every device window opened from this shell
    // is created at that level.
    explicit Shell(kvt::TSoftLevel level) : DiscoveryShell(QSize(1400, 1000)) { kvt::SoftStatus().Level = level; }

    // Opens every cradle's device window and waits until each shows its record.
    QList<TDeviceForm *> openAll(const QStringList &uids)
    {
        find->DeviceArrival(uids);
        // Checks the row count first, so the loop reads only entries that exist. It needs every
        // announced cradle to be present and established.
        const auto established = [this, &uids] {
            if (find->CI().count() != uids.size())
                return false;
            for (int i = 0; i < uids.size(); ++i) {
                if (!find->CI().entry(i)->Established)
                    return false;
            }
            return true;
        };
        // Returns an empty list after 5 seconds, which makes the callers' size comparisons fail.
        if (!QTest::qWaitFor(established, 5000))
            return {};
        QList<TDeviceForm *> forms;
        // The forms come back in the order of uids, not of the table. The inner loop finds each
        // row by its UID because the grid may list the rows differently.
        for (const QString &uid : uids) {
            for (int row = 0; row < uids.size(); ++row) {
                if (find->CI().entry(row)->UID != uid)
                    continue;
                find->OpenRow(row);
                TDeviceForm *form = TFindForm::DeviceWindowOf(*find->CI().entry(row));
                // Any window that fails to appear or to show its record within 5 seconds discards
                // all forms opened so far.
                if (!form || !QTest::qWaitFor([form] { return form->Session().recordShown(); }, 5000))
                    return {};
                forms << form;
            }
        }
        return forms;
    }
};

} // namespace

class TestDevicePresets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test changes the global level, so it is reset to user after every test.
    void cleanup() { kvt::SoftStatus().Level = kvt::slUser; }

    void presetActionsFollowTheAccessLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        QTest::newRow("user") << int(kvt::slUser) << false;
        QTest::newRow("root") << int(kvt::slRoot) << true;
    }

    void presetActionsFollowTheAccessLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, shown);
        kvt::test::SimFixture sim;
        QVERIFY(sim.start(1));
        Shell shell{kvt::TSoftLevel(level)};
        const QList<TDeviceForm *> forms = shell.openAll({sim.host->uid(0)});
        QCOMPARE(forms.size(), 1);
        Ui::TDeviceForm &ui = forms.at(0)->UI();
        // Both preset actions are visible only at root level, while their texts and tooltips are
        // checked at every level.
        QCOMPARE(ui.ActionLoadPreset->isVisible(), shown);
        QCOMPARE(ui.ActionSavePreset->isVisible(), shown);
        QCOMPARE(ui.ActionLoadPreset->text(), QStringLiteral("Load preset"));
        QCOMPARE(ui.ActionLoadPreset->toolTip(), QStringLiteral("Load all settings from file"));
        QCOMPARE(ui.ActionSavePreset->text(), QStringLiteral("Save preset"));
        QCOMPARE(ui.ActionSavePreset->toolTip(), QStringLiteral("Save all settings as preset"));
    }

    void presetOfOneDetectorShowsInAnothersWindow()
    {
        kvt::test::SimFixture sim;
        QVERIFY(sim.start(2));
        Shell shell(kvt::slRoot);
        ScriptedFilePicker picker;
        const QList<TDeviceForm *> forms = shell.openAll({sim.host->uid(0), sim.host->uid(1)});
        QCOMPARE(forms.size(), 2);
        TDeviceForm *first = forms.at(0);
        TDeviceForm *second = forms.at(1);
        Ui::TSettingsPage &a = first->SettingsPage()->UI();
        Ui::TSettingsPage &b = second->SettingsPage()->UI();

        // The first window shows edits the second detector does not have.
        typeInto(a.Alarm1COEdit, QStringLiteral("31"));
        // Picks 42 unless the field already holds 42, and 43 otherwise, so the value always
        // changes.
        a.LogPeriodEdit->setValue(a.LogPeriodEdit->value() == 42 ? 43 : 42);
        a.NumEdit->setValue(4711);
        // Uses the opposite of the second window's state, so after loading, the second box must
        // have flipped.
        a.BeepOffCheckBox->setChecked(!b.BeepOffCheckBox->isChecked());
        a.StartUpDelay->setValue(77);
        first->PowerSettingsPage()->UI().StringGridPS->item(0, 1)->setText(QStringLiteral("63"));
        // The cell is stored as text with a comma as the decimal mark, and it must come back with
        // exactly that text.
        first->MetrologyPage().UI().StringGridCO->item(3, 1)->setText(QStringLiteral("1,75"));
        // Establishes that the second window does not already show 31, so the later check proves
        // the value came from the preset.
        QVERIFY(shownText(b.Alarm1COEdit) != QStringLiteral("31"));

        const QString path = shell.env.dataDir() + QStringLiteral("/Ardivon Tool/presets/both.prs");
        picker.scriptAnswer(path);
        first->UI().ActionSavePreset->trigger();
        QVERIFY(QFile::exists(path));
        QCOMPARE(picker.requests.at(0).title, QStringLiteral("Save preset"));
        // The save dialog starts in SoftStatus().PresetDir.
        QCOMPARE(picker.requests.at(0).directory, kvt::SoftStatus().PresetDir);

        // A snapshot of detector 1 before loading. Loading must only change the window, and the
        // comparisons at the end rely on this.
        const kvt::TAllInfo before = sim.host->allInfo(1);
        picker.scriptAnswer(path);
        second->UI().ActionLoadPreset->trigger();
        QCOMPARE(picker.requests.at(1).title, QStringLiteral("Open preset"));

        QCOMPARE(shownText(b.Alarm1COEdit), QStringLiteral("31"));
        QCOMPARE(b.LogPeriodEdit->value(), a.LogPeriodEdit->value());
        QCOMPARE(b.NumEdit->value(), 4711);
        QCOMPARE(b.BeepOffCheckBox->isChecked(), a.BeepOffCheckBox->isChecked());
        QCOMPARE(b.StartUpDelay->value(), 77);
        QCOMPARE(second->PowerSettingsPage()->UI().StringGridPS->item(0, 1)->text(), QStringLiteral("63"));
        QCOMPARE(second->MetrologyPage().UI().StringGridCO->item(3, 1)->text(), QStringLiteral("1,75"));
        // Every control of the gas settings shows what the first window shows.
        for (TFSpinEdit *edit : first->SettingsPage()->findChildren<TFSpinEdit *>()) {
            auto *twin = second->SettingsPage()->findChild<TFSpinEdit *>(edit->objectName());
            QVERIFY(twin);
            QCOMPARE(shownText(twin), shownText(edit));
        }

        // Nothing went to the detector: no answer came, its record is as it was.
        QTest::qWait(200);
        QVERIFY2(shell.notifier.texts().isEmpty(), qPrintable(shell.notifier.texts().join(QLatin1Char('|'))));
        const kvt::TAllInfo after = sim.host->allInfo(1);
        // Compares the gas settings byte by byte, padding included.
        QVERIFY(std::memcmp(&before.GasSettings, &after.GasSettings, sizeof before.GasSettings) == 0);
        QCOMPARE(after.LogPeriod, before.LogPeriod);
        QCOMPARE(after.DeviceNum, before.DeviceNum);
        QCOMPARE(after.PS.VibroPower, before.PS.VibroPower);
    }
};

QTEST_MAIN(TestDevicePresets)
#include "tst_DevicePresets.moc"

// kvt preset save against the simulator: the file is the preset the device
// window writes right after reading the detector, and reads back.
#include "KvtRunner.h"
#include "SimFixture.h"

#include "CliExitCode.h"

#include "presets/DevicePresetLayout.h"
#include "presets/PresetDocument.h"
#include "presets/PresetReader.h"
#include "presets/RecordPreset.h"
#include "model/SlotAccess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kvt;
using namespace kvt::cli;

namespace {

// Returns an empty array when the file cannot be opened, so a missing preset fails the comparison
// with the expected document instead of stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestCliPreset : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savedPresetIsTheWindowsAndReadsBack()
    {
        test::SimFixture sim;
        QVERIFY(sim.start(1));
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("sim.prs"));
        const KvtResult r = RunKvt({"preset", "save", "0", path}, sim.dir.path());
        QVERIFY2(r.status == CliExitCode::Success, qPrintable(r.err));

        const TAllInfo record = sim.host->allInfo(0);
        const QByteArray written = readFile(path);
        // The expected bytes are what RecordPreset builds from the same record the simulator
        // holds, so any difference between the CLI's file and the window's file shows up here.
        RecordPreset expected(record);
        QCOMPARE(written, expected.Document());

        // The core reader takes it into views that showed something else.
        TAllInfo other = record;
        // Four fields are moved away from the record: the CO alarm in both its stored and float
        // forms, the log period (1 becomes 2, anything else becomes 1, so it always differs) and
        // the CO TarAmp coefficient.
        SetSlotValue(other.GasSettings.Alarm1, GasChannel::CO, std::uint16_t(SlotValue(record.GasSettings.Alarm1, GasChannel::CO) + 7));
        SetSlotValue(other.Alarm1, GasChannel::CO, SlotValue(record.Alarm1, GasChannel::CO) + 7.0f);
        other.LogPeriod = std::uint16_t(record.LogPeriod == 1 ? 2 : 1);
        other.CoefCO.TarAmp = record.CoefCO.TarAmp + 1.0f;
        RecordPreset target(other);
        // Without this check the final comparison could pass even if the reader did nothing.
        QVERIFY(target.Document() != written);
        QString error;
        const auto document = PresetDocument::Load(path, &error);
        QVERIFY2(document, qPrintable(error));
        // The views are filled in the order DevicePresetLayout::ReadOrder gives; afterwards the
        // target must render byte for byte the file that was read, so every changed field came
        // back.
        const PresetReader::Result result = PresetReader::Apply(*document, DevicePresetLayout::ReadOrder(target.Views()));
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(target.Document(), written);
    }

    void failuresHaveTheirExitStatus_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("status");
        // Only one cradle runs, so index 7 has no detector.
        QTest::newRow("no such device") << "7" << "x.prs" << CliExitCode::DeviceAbsent;
        // The subfolder is never created inside the temporary directory, so the file cannot be
        // opened.
        QTest::newRow("folder missing") << "0" << "missing/x.prs" << CliExitCode::FileError;
        // An empty file leaves out the path argument entirely, which makes it a usage error.
        QTest::newRow("file missing") << "0" << "" << CliExitCode::Usage;
    }

    void failuresHaveTheirExitStatus()
    {
        QFETCH(QString, device);
        QFETCH(QString, file);
        QFETCH(int, status);
        test::SimFixture sim;
        QVERIFY(sim.start(1));
        QTemporaryDir out;
        QStringList arguments{"preset", "save", device};
        if (!file.isEmpty())
            arguments << out.filePath(file);
        const KvtResult r = RunKvt(arguments, sim.dir.path());
        QCOMPARE(r.status, status);
        QVERIFY(!r.err.isEmpty());
        QVERIFY(!QFile::exists(out.filePath(QStringLiteral("x.prs"))));
    }
};

QTEST_GUILESS_MAIN(TestCliPreset)
#include "tst_cli_preset.moc"

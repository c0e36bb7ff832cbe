// Calibration certificates: the verdict per channel, the overall result and
// due date, the file name, the stored settings, and the PDF as a reader sees it.
#include "CertificatePdf.h"
#include "TempUserEnvironment.h"
#include "history/CertificateContent.h"
#include "history/CertificateSettings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace kvt;
using namespace kvt::history;

namespace {

// Used as a channel reading to mean "no reading". The verdict tests expect it to fail as "no
// reading", and the number tests expect it to print as "—".
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// Fixed calibration time shared by every record. The expected file names, the printed date and the
// due dates are all derived from it, so changing it means changing those expectations too.
const QDateTime kCalibrated(QDate(2026, 12, 11), QTime(21, 30, 15), Qt::LocalTime);
// Twenty-four hex digits in upper case. The file-name test also feeds a lower-case copy and
// expects the name to carry this upper-case form.
const QString kCpuId = QStringLiteral("0123456789ABCDEF01234567");

// Builds one channel record. Only the result has a default, "Ok", so the verdict rows must pass
// every other field explicitly.
CalibrationChannelRecord channel(int index, const QString &gas, double reference, const QString &unit, double step,
                                 double before, double after, const QString &result = QStringLiteral("Ok"))
{
    CalibrationChannelRecord ch;
    ch.channel = index;
    ch.gas = gas;
    ch.reference = reference;
    ch.unit = unit;
    ch.displayStep = step;
    ch.before = before;
    ch.after = after;
    ch.result = result;
    return ch;
}

// Wraps the channels in a record whose identity fields are fixed, so tests differ only in
// procedure and channels. The device number 123 is where the expected "000123" texts and file
// names come from.
CalibrationRecord record(const QString &procedure, const QVector<CalibrationChannelRecord> &channels)
{
    CalibrationRecord r;
    r.id = 7;
    r.time = kCalibrated;
    r.station = QStringLiteral("bench-3");
    r.operatorName = QStringLiteral("Anna Kowalska");
    // Fields in order: CPU id, device number, hardware version, firmware version, as the identity
    // test reads them back.
    r.detector = {kCpuId, 123, QStringLiteral("2.1"), QStringLiteral("5.12")};
    r.procedure = procedure;
    r.channels = channels;
    return r;
}

// One span channel that passes (H2S) and one that fails (CH4).
CalibrationRecord mixedSpan()
{
    // Worked numbers for the default 10 % span tolerance: H2S 25.3 against 25 lies within 22.5 to
    // 27.5, while CH4 1.85 against 2.2 is below 1.98. The channels are listed in reverse channel
    // order so the sorting check in identity has something to sort.
    return record(QStringLiteral("span"),
                  {channel(4, QStringLiteral("H2S"), 25, QStringLiteral("ppm"), 0.1, 21.4, 25.3),
                   channel(3, QStringLiteral("CH4"), 2.2, QStringLiteral("Vol%"), 0.01, 1.71, 1.85)});
}

// Only company and station are set. The tolerances and due interval keep the defaults that
// settingsStore checks.
CertificateSettings testSettings()
{
    CertificateSettings s;
    s.company = QStringLiteral("Gas Safety Service Ltd");
    s.station = QStringLiteral("Service bench 3");
    return s;
}

// The PDF's text laid out as on the page; empty when pdftotext failed.
QString readPdfText(const QString &path)
{
    QProcess p;
    // With "-layout" a table row stays on one text line, which lineWith depends on. The "-"
    // argument sends the text to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 30 seconds. A timeout or a non-zero exit gives an empty string, which the
    // callers check for.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns the first line containing the needle, or an empty string when none does, so a missing
// row makes the caller's contains checks fail.
QString lineWith(const QString &text, const QString &needle)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (line.contains(needle))
            return line;
    }
    return {};
}

} // namespace

class TestCertificate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // "," decimals in the user's locale must not reach the certificate.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Each row is one CO channel with a before reading of 1.0; only the procedure, reference,
    // step, after reading and device result vary. "calibrated" is false only for Skip and Off.
    void verdict_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<double>("reference");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("after");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("pass");
        QTest::addColumn<bool>("calibrated");
        const QString ok = QStringLiteral("Ok");
        // The default span tolerance is 10 % of the reference: 50 ± 5 gives 45 to 55 inclusive, so
        // 55 and 45 pass while 56 and 44 fail.
        QTest::newRow("span at +10%") << "span" << 50.0 << 1.0 << 55.0 << ok << "Pass" << true << true;
        QTest::newRow("span at -10%") << "span" << 50.0 << 1.0 << 45.0 << ok << "Pass" << true << true;
        QTest::newRow("span beyond +10%") << "span" << 50.0 << 1.0 << 56.0 << ok << "Fail" << false << true;
        QTest::newRow("span beyond -10%") << "span" << 50.0 << 1.0 << 44.0 << ok << "Fail" << false << true;
        // Single-precision readings: 0.99 against 0.9 is exactly at the edge as printed.
        QTest::newRow("span edge in floats")
            << "span" << double(0.9f) << 0.01 << double(0.99f) << ok << "Pass" << true << true;
        // Ten percent below 20.9 is 18.81. The reading 18.7 is under it, so the row must fail even
        // with float readings.
        QTest::newRow("span O2 just outside")
            << "span" << double(20.9f) << 0.1 << double(18.7f) << ok << "Fail" << false << true;
        // A span with reference 0 has no percentage band, so it gets its own failure text.
        QTest::newRow("span without reference") << "span" << 0.0 << 1.0 << 0.0 << ok << "Fail (no reference)" << false
                                                << true;
        // Zero checks count display steps, not percent. The default is one step either way, so
        // ±0.1 passes at step 0.1 and 0.2 fails.
        QTest::newRow("zero one step up") << "zero" << 0.0 << 0.1 << 0.1 << ok << "Pass" << true << true;
        QTest::newRow("zero one step down") << "zero" << 0.0 << 0.1 << -0.1 << ok << "Pass" << true << true;
        QTest::newRow("zero two steps") << "zero" << 0.0 << 0.1 << 0.2 << ok << "Fail" << false << true;
        QTest::newRow("zero whole step") << "zero" << 0.0 << 1.0 << 1.0 << ok << "Pass" << true << true;
        // A float 0.01 is not exactly the double 0.01. This row requires that difference not to
        // count as more than one step.
        QTest::newRow("zero float step") << "zero" << 0.0 << 0.01 << double(0.01f) << ok << "Pass" << true << true;
        // A device result other than Ok fails even when the reading equals the reference.
        QTest::newRow("error") << "span" << 50.0 << 1.0 << 50.0 << "Error" << "Fail (error)" << false << true;
        // NaN as the after reading fails with "no reading" in both procedures.
        QTest::newRow("no reading") << "span" << 50.0 << 1.0 << kNaN << ok << "Fail (no reading)" << false << true;
        QTest::newRow("zero no reading") << "zero" << 0.0 << 1.0 << kNaN << ok << "Fail (no reading)" << false << true;
        // Skip and Off give neither pass nor calibrated. Off reports "Not calibrated" even with a
        // reading of 5.
        QTest::newRow("skip") << "span" << 50.0 << 1.0 << kNaN << "Skip" << "Not calibrated (skipped)" << false
                              << false;
        QTest::newRow("off") << "zero" << 0.0 << 1.0 << 5.0 << "Off" << "Not calibrated (off)" << false << false;
        // An unrecognised device result is shown as it came, inside the failure text.
        QTest::newRow("unknown result") << "span" << 50.0 << 1.0 << 50.0 << "Busy" << "Fail (Busy)" << false << true;
        // The device result is matched without regard to case.
        QTest::newRow("lower-case ok") << "span" << 50.0 << 1.0 << 50.0 << "ok" << "Pass" << true << true;
    }
    // Builds with default settings, so the tolerances in play are the defaults settingsStore
    // checks: 10 % and one step.
    void verdict()
    {
        QFETCH(QString, procedure);
        QFETCH(double, reference);
        QFETCH(double, step);
        QFETCH(double, after);
        QFETCH(QString, result);
        const auto r = record(procedure, {channel(0, QStringLiteral("CO"), reference, QStringLiteral("ppm"), step, 1.0,
                                                  after, result)});
        const CertificateContent c = CertificateContent::build(r, CertificateSettings());
        QCOMPARE(c.channels.size(), 1);
        QTEST(c.channels[0].verdict, "verdict");
        QTEST(c.channels[0].pass, "pass");
        QTEST(c.channels[0].calibrated, "calibrated");
    }

    void tolerances_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<double>("after");
        QTest::addColumn<bool>("pass");
        // Span 5 % of 50 and zero 2 steps of 0.1.
        QTest::newRow("span at 5%") << "span" << 52.5 << true;
        QTest::newRow("span beyond 5%") << "span" << 52.6 << false;
        QTest::newRow("zero two steps") << "zero" << 0.2 << true;
        // The zero band is symmetric: -0.3 is three steps below 0, one more than allowed.
        QTest::newRow("zero three steps") << "zero" << -0.3 << false;
    }
    void tolerances()
    {
        QFETCH(QString, procedure);
        QFETCH(double, after);
        CertificateSettings s;
        s.spanTolerancePercent = 5;
        s.zeroToleranceSteps = 2;
        // Zero runs take reference 0 so the after value alone is the offset; span runs use 50, so
        // the percentage is of 50.
        const double reference = procedure == QLatin1String("span") ? 50.0 : 0.0;
        const auto r = record(procedure, {channel(1, QStringLiteral("O2"), reference, QStringLiteral("Vol%"), 0.1, 1.0,
                                                  after)});
        QTEST(CertificateContent::build(r, s).channels[0].pass, "pass");
    }

    // Every channel reads 50 against a reference of 50, so only the device result decides each
    // verdict.
    void overall_data()
    {
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("allPassed");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QDate>("due");
        // All calibrated channels pass, so a due date is set 180 days after the calibration day.
        QTest::newRow("all pass") << QStringList{"Ok", "Ok"} << 180 << true << "Passed" << QDate(2027, 6, 9);
        // One failed channel makes the whole certificate Failed and leaves the due date invalid.
        QTest::newRow("one error") << QStringList{"Ok", "Error"} << 180 << false << "Failed" << QDate();
        // Skipped and off channels do not spoil the result as long as at least one channel passed.
        QTest::newRow("pass and skip") << QStringList{"Ok", "Skip", "Off"} << 180 << true << "Passed"
                                       << QDate(2027, 6, 9);
        // With nothing calibrated there is no pass to base a due date on, so allPassed is false
        // and no date is set.
        QTest::newRow("nothing calibrated") << QStringList{"Skip", "Off"} << 180 << false << "No channel calibrated"
                                            << QDate();
        // An empty channel list counts the same as one where nothing was calibrated.
        QTest::newRow("no channels") << QStringList{} << 180 << false << "No channel calibrated" << QDate();
        // A shorter interval moves the due date to 30 days after the calibration day.
        QTest::newRow("30 days") << QStringList{"Ok"} << 30 << true << "Passed" << QDate(2027, 1, 10);
    }
    void overall()
    {
        QFETCH(QStringList, results);
        QFETCH(int, interval);
        QVector<CalibrationChannelRecord> channels;
        for (int i = 0; i < results.size(); ++i)
            channels << channel(i, QStringLiteral("CO"), 50, QStringLiteral("ppm"), 1, 40, 50, results[i]);
        CertificateSettings s;
        s.dueIntervalDays = interval;
        const CertificateContent c = CertificateContent::build(record(QStringLiteral("span"), channels), s);
        QTEST(c.allPassed, "allPassed");
        QTEST(c.overallText(), "overall");
        QTEST(c.dueDate, "due");
        QFETCH(QDate, due);
        // The due date prints as dd.MM.yyyy with dots under the German default locale; an invalid
        // date prints as a dash.
        QCOMPARE(c.dueDateText(), due.isValid() ? due.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("—"));
    }

    // The display step picks the number of decimals: 0.01 gives two, 0.1 gives one and 1.0 gives
    // none. Before and after get the same value, so one expected text covers both.
    void numbers_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("hundredths") << 0.01 << 2.5 << "2.50";
        QTest::newRow("tenths of a float") << 0.1 << double(20.9f) << "20.9";
        // At step 1, 49.6 prints as 50, so values are rounded rather than cut off.
        QTest::newRow("whole") << 1.0 << 49.6 << "50";
        // A step of 0.25 needs two decimals to show, so 1.5 prints as 1.50.
        QTest::newRow("quarter step") << 0.25 << 1.5 << "1.50";
        // -0.01 rounds to zero at one decimal and must print without a minus sign.
        QTest::newRow("negative zero") << 0.1 << -0.01 << "0.0";
        QTest::newRow("no reading") << 0.1 << kNaN << "—";
        // A step of 0 gives no decimal count of its own; two decimals are used, so 3.14159 prints
        // as 3.14.
        QTest::newRow("bad step") << 0.0 << 3.14159 << "3.14";
    }
    void numbers()
    {
        QFETCH(double, step);
        QFETCH(double, value);
        const auto r = record(QStringLiteral("span"), {channel(2, QStringLiteral("CO2"), 2.5, QStringLiteral("Vol%"),
                                                               step, value, value)});
        const CertificateChannelLine line = CertificateContent::build(r, CertificateSettings()).channels[0];
        QTEST(line.before, "text");
        QTEST(line.after, "text");
    }

    // Checks the identity fields copied from the settings and the record, and how they are
    // formatted.
    void identity()
    {
        const CertificateContent c = CertificateContent::build(mixedSpan(), testSettings());
        QCOMPARE(c.title, QStringLiteral("Calibration certificate"));
        QCOMPARE(c.company, QStringLiteral("Gas Safety Service Ltd"));
        QCOMPARE(c.station, QStringLiteral("Service bench 3"));
        // The device number 123 is zero-padded to six digits.
        QCOMPARE(c.deviceNumber, QStringLiteral("000123"));
        QCOMPARE(c.cpuId, kCpuId);
        QCOMPARE(c.hardwareVersion, QStringLiteral("2.1"));
        QCOMPARE(c.firmwareVersion, QStringLiteral("5.12"));
        // The recorded procedure "span" is shown with a capital letter.
        QCOMPARE(c.procedure, QStringLiteral("Span"));
        QCOMPARE(c.date, kCalibrated);
        QCOMPARE(c.operatorName, QStringLiteral("Anna Kowalska"));
        // Listed in channel order whatever order they were recorded in.
        QCOMPARE(c.channels.size(), 2);
        QCOMPARE(c.channels[0].gas, QStringLiteral("CH4"));
        // References use each channel's own step: 2.2 at step 0.01 gives 2.20, and 25 at step 0.1
        // gives 25.0.
        QCOMPARE(c.channels[0].reference, QStringLiteral("2.20"));
        QCOMPARE(c.channels[1].gas, QStringLiteral("H2S"));
        QCOMPARE(c.channels[1].reference, QStringLiteral("25.0"));
    }

    // Decides which station name is shown: the configured one, the one stored with the record, or
    // this computer's name.
    void station_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("shown");
        const QString host = CertificateSettings::hostStationName();
        // A configured name other than the host name wins over the name recorded with the
        // calibration.
        QTest::newRow("configured name") << "Bench 3" << "pc-17" << "Bench 3";
        // The host name counts as not configured, so the station recorded with the calibration is
        // shown instead.
        QTest::newRow("host name: where it was done") << host << "pc-17" << "pc-17";
        QTest::newRow("nothing configured") << "" << "pc-17" << "pc-17";
        // With neither a configured nor a recorded name, the host name is the last choice.
        QTest::newRow("nothing at all") << "" << "" << host;
    }
    void station()
    {
        QFETCH(QString, configured);
        QFETCH(QString, recorded);
        CertificateSettings s;
        s.station = configured;
        CalibrationRecord r = mixedSpan();
        r.station = recorded;
        QTEST(CertificateContent::build(r, s).station, "shown");
    }

    // Names follow Certificate_<id>_<yyyyMMdd>_<HHmm>.pdf, taken from the calibration time with
    // its seconds dropped.
    void fileName_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("cpuId");
        QTest::addColumn<QString>("name");
        // Device numbers are zero-padded to six digits, up to 65534.
        QTest::newRow("six digits") << 123 << kCpuId << "Certificate_000123_20261211_2130.pdf";
        QTest::newRow("zero") << 0 << kCpuId << "Certificate_000000_20261211_2130.pdf";
        QTest::newRow("largest") << 65534 << kCpuId << "Certificate_065534_20261211_2130.pdf";
        // A negative number is not usable, so the CPU id is used instead, written in upper case.
        QTest::newRow("unknown: CPU id") << -1 << "0123456789abcdef01234567"
                                         << "Certificate_0123456789ABCDEF01234567_20261211_2130.pdf";
        // 0xFFFF is not taken as a device number either and falls back to the CPU id.
        QTest::newRow("cradle's unknown") << 0xFFFF << kCpuId
                                          << "Certificate_0123456789ABCDEF01234567_20261211_2130.pdf";
        // A CPU id with dots and slashes is refused too, so neither id appears and the name says
        // "unknown".
        QTest::newRow("no usable id") << -1 << "../../etc" << "Certificate_unknown_20261211_2130.pdf";
    }
    void fileName()
    {
        QFETCH(int, number);
        QFETCH(QString, cpuId);
        DetectorIdentity detector{cpuId, number, {}, {}};
        QTEST(certificateFileName(detector, kCalibrated), "name");
        // The overload taking only the number is checked just where the number itself is usable, 0
        // to 0xFFFE.
        if (number >= 0 && number < 0xFFFF)
            QTEST(certificateFileName(number, kCalibrated), "name");
    }

    // Reads the defaults from a fresh TempUserEnvironment, then saves every field and loads it
    // back.
    void settingsStore()
    {
        TempUserEnvironment env;
        QVERIFY(env.isValid());
        const CertificateSettings defaults = CertificateSettings::load();
        QCOMPARE(defaults.company, QString());
        // With no stored station, load returns this computer's name.
        QCOMPARE(defaults.station, CertificateSettings::hostStationName());
        QCOMPARE(defaults.spanTolerancePercent, 10.0);
        QCOMPARE(defaults.zeroToleranceSteps, 1.0);
        QCOMPARE(defaults.dueIntervalDays, 180);

        CertificateSettings s;
        s.company = QStringLiteral("Gas Safety Service Ltd");
        s.station = QStringLiteral("Bench 3");
        s.spanTolerancePercent = 7.5;
        s.zeroToleranceSteps = 2;
        s.dueIntervalDays = 365;
        s.save();
        const CertificateSettings back = CertificateSettings::load();
        QCOMPARE(back.company, s.company);
        QCOMPARE(back.station, s.station);
        QCOMPARE(back.spanTolerancePercent, 7.5);
        QCOMPARE(back.zeroToleranceSteps, 2.0);
        QCOMPARE(back.dueIntervalDays, 365);

        // The host name is kept as "this computer", not as a fixed name.
        s.station = CertificateSettings::hostStationName();
        s.save();
        // Saving the host name as the station writes an empty value, which load turns back into
        // the host name as checked above.
        QCOMPARE(env.openSettings()->value(QStringLiteral("Certificate/Station")).toString(), QString());
    }

    // Each row stores one invalid value; load must fall back to the default for that field.
    void settingsOutOfRange_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("negative span") << "SpanTolerancePercent" << QVariant(-1.0);
        QTest::newRow("span text") << "SpanTolerancePercent" << QVariant(QStringLiteral("ten"));
        QTest::newRow("negative zero") << "ZeroToleranceSteps" << QVariant(-0.5);
        // Zero days is refused as an interval, not only negative ones.
        QTest::newRow("zero interval") << "DueIntervalDays" << QVariant(0);
        QTest::newRow("negative interval") << "DueIntervalDays" << QVariant(-30);
        QTest::newRow("interval text") << "DueIntervalDays" << QVariant(QStringLiteral("half a year"));
    }
    void settingsOutOfRange()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        TempUserEnvironment env;
        env.openSettings()->setValue(QStringLiteral("Certificate/") + key, value);
        const CertificateSettings loaded = CertificateSettings::load();
        // All three numeric fields are compared for every row, so one bad key must not disturb the
        // others.
        const CertificateSettings defaults;
        QCOMPARE(loaded.spanTolerancePercent, defaults.spanTolerancePercent);
        QCOMPARE(loaded.zeroToleranceSteps, defaults.zeroToleranceSteps);
        QCOMPARE(loaded.dueIntervalDays, defaults.dueIntervalDays);
    }

    // Two versions of the same record: as built, CH4 fails; with allPass, CH4 is moved within
    // tolerance.
    void pdfText_data()
    {
        QTest::addColumn<bool>("allPass");
        QTest::addColumn<QString>("overall");
        QTest::addColumn<QString>("due");
        QTest::newRow("pass and fail") << false << "Failed" << "—";
        QTest::newRow("all pass") << true << "Passed" << "09.06.2027";
    }
    void pdfText()
    {
        QFETCH(bool, allPass);
        // Skips rather than fails on machines without pdftotext, since the page text is read
        // through it.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        CalibrationRecord r = mixedSpan();
        // 2.3 lies within 1.98 to 2.42, the 10 % band around CH4's reference of 2.2, so every
        // channel passes.
        if (allPass)
            r.channels[1].after = 2.3;
        QString error;
        const QString path = report::writeCertificateFor(r, dir.path(), testSettings(), &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        // The name comes from the record's device number and time, as in fileName.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Certificate_000123_20261211_2130.pdf"));

        const QString text = readPdfText(path);
        QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
        // Each identity field must appear somewhere in the text; the date prints as dd.MM.yyyy
        // HH:mm without seconds.
        for (const QString &expected : {QStringLiteral("Calibration certificate"), QStringLiteral("000123"), kCpuId,
                                        QStringLiteral("Gas Safety Service Ltd"), QStringLiteral("Service bench 3"),
                                        QStringLiteral("5.12"), QStringLiteral("11.12.2026 21:30"),
                                        QStringLiteral("Anna Kowalska"), QStringLiteral("Signature")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing in:\n") + text));

        const QString h2s = lineWith(text, QStringLiteral("H2S"));
        // Reading a whole row through lineWith shows that the values and the verdict sit on the
        // same line as the gas.
        QVERIFY2(h2s.contains(QStringLiteral("25.0")) && h2s.contains(QStringLiteral("ppm"))
                     && h2s.contains(QStringLiteral("21.4")) && h2s.contains(QStringLiteral("25.3"))
                     && h2s.contains(QStringLiteral("Pass")),
                 qPrintable(h2s));
        const QString ch4 = lineWith(text, QStringLiteral("CH4"));
        QVERIFY2(ch4.contains(QStringLiteral("2.20")) && ch4.contains(QStringLiteral("Vol%")), qPrintable(ch4));
        QVERIFY2(ch4.contains(allPass ? QStringLiteral("Pass") : QStringLiteral("Fail")), qPrintable(ch4));
        // Also checks that the opposite word is absent, so a row cannot pass by showing both.
        QVERIFY2(!ch4.contains(allPass ? QStringLiteral("Fail") : QStringLiteral("Pass")), qPrintable(ch4));

        QFETCH(QString, overall);
        QFETCH(QString, due);
        // The overall result and due date must be on the same line as their labels; the failing
        // case shows a dash as the due date.
        QVERIFY2(lineWith(text, QStringLiteral("Overall result")).contains(overall), qPrintable(text));
        QVERIFY2(lineWith(text, QStringLiteral("Next calibration due")).contains(due), qPrintable(text));
    }

    // Forty rows do not fit on one page, so the table must go on to a second one.
    void longTableRunsOntoNextPage()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        QVector<CalibrationChannelRecord> channels;
        // Two-digit gas names keep one name from being a substring of another, so count and
        // lineWith each match a single row.
        for (int i = 0; i < 40; ++i)
            channels << channel(i, QStringLiteral("Gas-%1").arg(i, 2, 10, QLatin1Char('0')), 50, QStringLiteral("ppm"),
                                1, 40, 50);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        const QString path = report::writeCertificateFor(record(QStringLiteral("span"), channels), dir.path(),
                                                         testSettings(), &error);
        QVERIFY2(!path.isEmpty(), qPrintable(error));
        const QString text = readPdfText(path);
        // Every row once, none lost at the page break, and the signature after them.
        for (int i = 0; i < 40; ++i) {
            const QString gas = QStringLiteral("Gas-%1").arg(i, 2, 10, QLatin1Char('0'));
            // Exactly once: this fails whether a row is lost or repeated at the page break.
            QCOMPARE(text.count(gas), 1);
            QVERIFY2(lineWith(text, gas).contains(QStringLiteral("Pass")), qPrintable(gas));
        }
        QVERIFY(text.contains(QStringLiteral("Page 2")));
        // The signature must come after the last row.
        QVERIFY(text.indexOf(QStringLiteral("Signature")) > text.indexOf(QStringLiteral("Gas-39")));
        QVERIFY(lineWith(text, QStringLiteral("Next calibration due")).contains(QStringLiteral("09.06.2027")));
    }

    // writeCertificatePdf must create the missing folders on the way to the given path.
    void createsMissingFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("reports/2026/cert.pdf"));
        QString error;
        QVERIFY2(report::writeCertificatePdf(path, CertificateContent::build(mixedSpan(), testSettings()), &error),
                 qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Checks the file is a PDF by its "%PDF" start, not only that it exists.
        QVERIFY(file.readAll().startsWith("%PDF"));
        // Only the target file is left in the new folder.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("reports/2026"))).entryList(QDir::Files),
                 QStringList{QStringLiteral("cert.pdf")});
    }

    // The target folder would lie under a regular file, so it can never be created.
    void failsWhereNoFolderCanBe_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::newRow("below a file") << "plain.txt/reports";
        QTest::newRow("deeper below a file") << "plain.txt/a/b";
    }
    void failsWhereNoFolderCanBe()
    {
        QFETCH(QString, relative);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Creates the regular file that blocks the path.
        QFile blocker(dir.filePath(QStringLiteral("plain.txt")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.write("not a folder");
        blocker.close();

        QString error;
        const QString written =
            report::writeCertificateFor(mixedSpan(), dir.filePath(relative), testSettings(), &error);
        // Failure shows as an empty path together with an error message.
        QVERIFY(written.isEmpty());
        QVERIFY(!error.isEmpty());
        // Nothing else may be left in the temporary folder, and the blocking file must still hold
        // its text.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("plain.txt")});
        QVERIFY(blocker.open(QIODevice::ReadOnly));
        QCOMPARE(blocker.readAll(), QByteArray("not a folder"));
    }

    void replacesWholeFile()
    {
        // Printing the same calibration again replaces the earlier file and leaves no temporary behind.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString error;
        const QString first = report::writeCertificateFor(mixedSpan(), dir.path(), testSettings(), &error);
        QVERIFY2(!first.isEmpty(), qPrintable(error));
        const QString second = report::writeCertificateFor(mixedSpan(), dir.path(), testSettings(), &error);
        // The same record and time give the same name, so the second write lands on the first
        // file.
        QCOMPARE(second, first);
        // Hidden entries are listed too, so a leftover temporary file would show up here.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Certificate_000123_20261211_2130.pdf")});
    }

    void refusesEmptyTargets()
    {
        QString error;
        // An empty target folder gives no file and an error message.
        QVERIFY(report::writeCertificateFor(mixedSpan(), QString(), testSettings(), &error).isEmpty());
        QVERIFY(!error.isEmpty());
        error.clear();
        // An empty path is refused even with empty content.
        QVERIFY(!report::writeCertificatePdf(QString(), CertificateContent(), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestCertificate)
#include "tst_certificate.moc"

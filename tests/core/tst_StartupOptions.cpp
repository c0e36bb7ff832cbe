// Command-line arguments of the program.
#include "shell/ProgramVersion.h"
#include "shell/StartupOptions.h"

#include <QtTest>

using namespace kvt;

class TestStartupOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the arguments and the expected Demo, DemoCradles, ShowHelp, Error and
    // ShowVersion.
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<int>("cradles");
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("version");

        // With no arguments, every switch is off, the cradle count is 0 and the error is empty.
        QTest::newRow("none") << QStringList{} << false << 0 << false << "" << false;
        QTest::newRow("demo") << QStringList{"--demo"} << true << TStartupOptions::kDefaultDemoCradles << false
                              << "" << false;
        QTest::newRow("demo with count") << QStringList{"--demo=5"} << true << 5 << false << "" << false;
        // 32 is the largest count accepted; the too-many row shows 33 being rejected.
        QTest::newRow("largest count") << QStringList{"--demo=32"} << true << 32 << false << "" << false;
        // Options are applied in order, so a bare --demo after --demo=3 sets the count back to
        // kDefaultDemoCradles.
        QTest::newRow("later wins") << QStringList{"--demo=3", "--demo"} << true
                                    << TStartupOptions::kDefaultDemoCradles << false << "" << false;
        QTest::newRow("help") << QStringList{"--help"} << false << 0 << true << "" << false;
        // On a bad count Demo stays false and the count stays 0. The message repeats the given
        // text and the range 1 to 32.
        QTest::newRow("zero cradles") << QStringList{"--demo=0"} << false << 0 << false
                                      << "Invalid number of demo cradles: 0 (1 to 32)" << false;
        QTest::newRow("too many") << QStringList{"--demo=33"} << false << 0 << false
                                  << "Invalid number of demo cradles: 33 (1 to 32)" << false;
        QTest::newRow("not a number") << QStringList{"--demo=two"} << false << 0 << false
                                      << "Invalid number of demo cradles: two (1 to 32)" << false;
        // The given text is empty, so the message has two spaces between the colon and the
        // parenthesis.
        QTest::newRow("empty count") << QStringList{"--demo="} << false << 0 << false
                                     << "Invalid number of demo cradles:  (1 to 32)" << false;
        // An unknown option sets Error, but an option read before it keeps its effect. The message
        // names the option without its dashes.
        QTest::newRow("unknown option") << QStringList{"--demo", "--fast"} << true
                                        << TStartupOptions::kDefaultDemoCradles << false
                                        << "Unknown option 'fast'." << false;
        // Option names must match in full, so a longer word that begins with demo is unknown
        // rather than read as --demo.
        QTest::newRow("prefix only") << QStringList{"--demonstrate"} << false << 0 << false
                                     << "Unknown option 'demonstrate'." << false;
        // A bare --demo never takes the next argument as its count.
        QTest::newRow("count apart") << QStringList{"--demo", "5"} << true << TStartupOptions::kDefaultDemoCradles
                                     << false << "Unknown argument: 5" << false;
        // Once a bad count is met, the later valid --demo=4 is not applied: Demo stays false and
        // the count stays 0.
        QTest::newRow("bad count before a good one") << QStringList{"--demo=0", "--demo=4"} << false << 0 << false
                                                     << "Invalid number of demo cradles: 0 (1 to 32)" << false;
        // -h is taken like --help.
        QTest::newRow("short help") << QStringList{"-h"} << false << 0 << true << "" << false;
        QTest::newRow("version") << QStringList{"--version"} << false << 0 << false << "" << true;
        // -v is taken like --version and combines with an earlier --demo=3.
        QTest::newRow("short version with demo") << QStringList{"--demo=3", "-v"} << true << 3 << false << ""
                                                 << true;
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, demo);
        QFETCH(int, cradles);
        QFETCH(bool, help);
        QFETCH(QString, error);
        QFETCH(bool, version);

        // The list holds only the arguments and no program name, since a lone "--demo" as the
        // first element is read as an option.
        const TStartupOptions options = TStartupOptions::Parse(arguments);
        QCOMPARE(options.Error, error);
        QCOMPARE(options.Demo, demo);
        QCOMPARE(options.DemoCradles, cradles);
        QCOMPARE(options.ShowHelp, help);
        QCOMPARE(options.ShowVersion, version);
    }

    void versionNamesProgramAndLibraries()
    {
        const QString text = TStartupOptions::VersionText();
        // The version text must have exactly two non-empty lines: the program name with its
        // number, then Qt, hidapi and libudev.
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("kvttool ") + ProgramVersion::Number());
        // The program number must be three dot-separated groups of digits.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(ProgramVersion::Number()).hasMatch());
        QVERIFY(lines[1].startsWith(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()) + QStringLiteral(", hidapi ")));
        QVERIFY(lines[1].contains(QStringLiteral(", libudev ")));
        QVERIFY(!ProgramVersion::Hidapi().isEmpty());
        // The usage text mentions both --version and the optional count of --demo.
        QVERIFY(TStartupOptions::Usage().contains(QStringLiteral("--version")));
        QVERIFY(TStartupOptions::Usage().contains(QStringLiteral("--demo[=N]")));
    }
};

QTEST_GUILESS_MAIN(TestStartupOptions)
#include "tst_StartupOptions.moc"

// Command-line arguments of the program.
#include "shell/StartupOptions.h"

#include <QtTest>

using namespace kvt;

class TestStartupOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("demo");
        QTest::addColumn<int>("cradles");
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("error");

        QTest::newRow("none") << QStringList{} << false << 0 << false << "";
        QTest::newRow("demo") << QStringList{"--demo"} << true << TStartupOptions::kDefaultDemoCradles << false
                              << "";
        QTest::newRow("demo with count") << QStringList{"--demo=5"} << true << 5 << false << "";
        QTest::newRow("largest count") << QStringList{"--demo=32"} << true << 32 << false << "";
        QTest::newRow("later wins") << QStringList{"--demo=3", "--demo"} << true
                                    << TStartupOptions::kDefaultDemoCradles << false << "";
        QTest::newRow("help") << QStringList{"--help"} << false << 0 << true << "";
        QTest::newRow("zero cradles") << QStringList{"--demo=0"} << false << 0 << false
                                      << "Invalid number of demo cradles: 0 (1 to 32)";
        QTest::newRow("too many") << QStringList{"--demo=33"} << false << 0 << false
                                  << "Invalid number of demo cradles: 33 (1 to 32)";
        QTest::newRow("not a number") << QStringList{"--demo=two"} << false << 0 << false
                                      << "Invalid number of demo cradles: two (1 to 32)";
        QTest::newRow("empty count") << QStringList{"--demo="} << false << 0 << false
                                     << "Invalid number of demo cradles:  (1 to 32)";
        QTest::newRow("unknown option") << QStringList{"--demo", "--fast"} << true
                                        << TStartupOptions::kDefaultDemoCradles << false
                                        << "Unknown argument: --fast";
        QTest::newRow("prefix only") << QStringList{"--demonstrate"} << false << 0 << false
                                     << "Unknown argument: --demonstrate";
    }

    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, demo);
        QFETCH(int, cradles);
        QFETCH(bool, help);
        QFETCH(QString, error);

        const TStartupOptions options = TStartupOptions::Parse(arguments);
        QCOMPARE(options.Error, error);
        QCOMPARE(options.Demo, demo);
        QCOMPARE(options.DemoCradles, cradles);
        QCOMPARE(options.ShowHelp, help);
    }
};

QTEST_GUILESS_MAIN(TestStartupOptions)
#include "tst_StartupOptions.moc"

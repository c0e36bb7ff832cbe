// The remaining-time estimate of long transfers.
#include "session/RemainingTime.h"

#include <QtTest>

using kvt::RemainingTime;

class TestRemainingTime : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void estimate()
    {
        qint64 now = 1000;
        // The clock is a lambda that captures now by reference, so each now += moves the
        // estimate's time without the test having to wait.
        RemainingTime remaining([&now] { return now; });
        QCOMPARE(remaining.RemainingMs(), -1);
        remaining.Update(0, 100); // not started: the wait before it is no speed
        now += 5000;
        remaining.Update(1, 100);
        QCOMPARE(remaining.RemainingMs(), -1); // one step gives no speed yet
        now += 2000;
        remaining.Update(11, 100); // 10 steps in 2 s
        // Speed is measured from the one-step update at 6000 ms to this one at 8000 ms. That is 10
        // steps in 2000 ms, or 200 ms a step, and with 89 steps left this gives 17800 ms.
        QCOMPARE(remaining.RemainingMs(), 89 * 200);
        QCOMPARE(remaining.Percent(), 11);
        now += 8000;
        remaining.Update(51, 100); // 50 steps in 10 s
        // From step 1 at 6000 ms to step 51 at 16000 ms is 50 steps in 10000 ms, again 200 ms a
        // step, so the 49 steps left give 9800 ms.
        QCOMPARE(remaining.RemainingMs(), 49 * 200);
        remaining.Update(100, 100);
        QCOMPARE(remaining.RemainingMs(), 0);

        // A new run starts the estimate over.
        remaining.Update(3, 100);
        // After the run reached 100 of 100, this update is the first sample of a new estimate, so
        // there is no speed yet.
        QCOMPARE(remaining.RemainingMs(), -1);
        now += 600;
        remaining.Update(6, 100);
        // 3 steps in 600 ms is 200 ms a step, and the 94 steps left give 18800 ms.
        QCOMPARE(remaining.RemainingMs(), 94 * 200);
    }

    void texts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0LL << "00:00:00";
        QTest::newRow("under a second") << 999LL << "00:00:00";
        QTest::newRow("minutes") << 83'000LL << "00:01:23";
        // 26 hours and 61 seconds; the hours field does not wrap at 24.
        QTest::newRow("beyond a day") << 26 * 3600'000LL + 61'000 << "26:01:01";
        QTest::newRow("negative") << -5000LL << "00:00:00";
    }

    void texts()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(RemainingTime::Text(ms), text);
    }

    void barFormat()
    {
        // Without a remaining-time text, the format is the percentage alone.
        QCOMPARE(RemainingTime::BarFormat(QString()), QStringLiteral("%p%"));
        QCOMPARE(RemainingTime::BarFormat(QStringLiteral("00:01:23")), QStringLiteral("%p% - 00:01:23 remaining"));
    }
};

QTEST_GUILESS_MAIN(TestRemainingTime)
#include "tst_RemainingTime.moc"

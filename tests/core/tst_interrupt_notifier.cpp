// SIGINT and SIGTERM as a Qt signal while a notifier lives, and the previous
// handlers back afterwards.
#include "shell/InterruptNotifier.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

using namespace kvt;

namespace {

// A signal handler writes this flag, so it has the `volatile std::sig_atomic_t` type, which is the
// only object type the C++ standard lets a handler assign to. The test clears it before each
// check.
volatile std::sig_atomic_t g_previousHandlerRan = 0;

void PreviousHandler(int)
{
    g_previousHandlerRan = 1;
}

} // namespace

class TestInterruptNotifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row runs `signalsArriveOnTheEventLoop` once, so SIGINT and SIGTERM go through the same
    // checks.
    void signalsArriveOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
    }
    void signalsArriveOnTheEventLoop()
    {
        QFETCH(int, signalNumber);
        InterruptNotifier notifier;
        QVERIFY(notifier.isActive());
        // The spy is attached before any `raise`, so it records every emission. `QTRY_COMPARE`
        // then runs the event loop until the count matches or the wait times out.
        QSignalSpy interrupted(&notifier, &InterruptNotifier::interrupted);
        // Two quick signals are two reports, not a lost one or a dead process.
        QCOMPARE(::raise(signalNumber), 0);
        QCOMPARE(::raise(signalNumber), 0);
        QTRY_COMPARE(interrupted.count(), 2);
        // The signal's single argument carries the signal number, here the number of the current
        // row.
        QCOMPARE(interrupted.at(0).at(0).toInt(), signalNumber);
    }

    void onlyOneHoldsTheSignals()
    {
        auto first = std::make_unique<InterruptNotifier>();
        InterruptNotifier second;
        QVERIFY(first->isActive());
        QVERIFY(!second.isActive());
        // The first notifier is destroyed while `second` is still alive. `third` is only active if
        // that destruction released the signals.
        first.reset();
        InterruptNotifier third;
        QVERIFY(third.isActive());
    }

    void thePreviousHandlerComesBack()
    {
        // This installs `PreviousHandler` for SIGINT and keeps the old action in `original`. The
        // old action is put back at the end so later tests see the process as before.
        struct sigaction action{};
        action.sa_handler = PreviousHandler;
        sigemptyset(&action.sa_mask);
        struct sigaction original{};
        QCOMPARE(::sigaction(SIGINT, &action, &original), 0);
        g_previousHandlerRan = 0;
        {
            InterruptNotifier notifier;
            QSignalSpy interrupted(&notifier, &InterruptNotifier::interrupted);
            QCOMPARE(::raise(SIGINT), 0);
            QTRY_COMPARE(interrupted.count(), 1);
            // While a notifier lives, SIGINT reaches only the notifier and the earlier handler
            // does not run.
            QCOMPARE(int(g_previousHandlerRan), 0);
        }
        QCOMPARE(::raise(SIGINT), 0);
        // `raise` returns only after the handler has run, so the flag is already set here without
        // waiting on the event loop.
        QCOMPARE(int(g_previousHandlerRan), 1);
        ::sigaction(SIGINT, &original, nullptr);
    }
};

QTEST_GUILESS_MAIN(TestInterruptNotifier)
#include "tst_interrupt_notifier.moc"

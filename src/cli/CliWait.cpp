/*
 * Polls a condition every 10 ms inside a local event loop, so timers and I/O keep running while a
 * command waits; the loop stops at the condition or at the time limit.
 */
#include "CliWait.h"

#include <QEventLoop>
#include <QTimer>

namespace kvt::cli {

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(10);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(timeoutMs);
    loop.exec();
    // Checked again after the loop, so a condition met just as the limit fired still returns true.
    return done();
}

} // namespace kvt::cli

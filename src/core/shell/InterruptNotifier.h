#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace kvt {

// Turns SIGINT and SIGTERM into a Qt signal on the owner's thread, so that a
// command-line program can finish what it holds open instead of dying in the
// middle. While one lives, the two signals no longer end the process; the
// previous handlers come back when it goes. One at a time per process.
class InterruptNotifier : public QObject {
    Q_OBJECT
public:
    explicit InterruptNotifier(QObject *parent = nullptr);
    ~InterruptNotifier() override;
    InterruptNotifier(const InterruptNotifier &) = delete;
    InterruptNotifier &operator=(const InterruptNotifier &) = delete;

    // False when the handlers could not be installed (or another notifier holds them).
    bool isActive() const { return m_active; }

Q_SIGNALS:
    void interrupted(int signalNumber);

private:
    void readPipe();

    bool m_active = false;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace kvt

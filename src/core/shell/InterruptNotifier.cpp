/*
 * Uses a self-pipe. The signal handler writes the signal number as one byte to a socket pair, and
 * a QSocketNotifier on the other end reads it on the event loop and emits interrupted. The pipe,
 * saved handlers and taken flag are process globals. Only the first live instance installs
 * anything; later ones stay inactive, and destroying the active one restores the old handlers and
 * frees the flag.
 */
#include "InterruptNotifier.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace kvt {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
constexpr int kSignalCount = int(std::size(kSignals));

// A signal handler may only write to a descriptor; the notifier reads it.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[kSignalCount];
std::atomic<bool> g_taken{false};

void OnSignal(int signalNumber)
{
    // write can change errno, and the interrupted code may be in the middle of reading errno.
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    // A failed write, such as one to a full non-blocking pipe, drops that signal instead of
    // blocking.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

void ClosePipe()
{
    for (int &fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace

InterruptNotifier::InterruptNotifier(QObject *parent) : QObject(parent)
{
    // exchange claims the globals atomically, so a second instance returns here inactive.
    if (g_taken.exchange(true))
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        g_taken = false;
        return;
    }
    // A flood of signals must not block the handler on a full pipe.
    ::fcntl(g_pipe[1], F_SETFL, ::fcntl(g_pipe[1], F_GETFL) | O_NONBLOCK);

    struct sigaction action{};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    int installed = 0;
    for (; installed < kSignalCount; ++installed) {
        if (::sigaction(kSignals[installed], &action, &g_previous[installed]) != 0)
            break;
    }
    // On a partial failure, the signals already taken get their old handlers back and the pipe is
    // closed, leaving the process as it was.
    if (installed < kSignalCount) {
        for (int i = 0; i < installed; ++i)
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
        ClosePipe();
        g_taken = false;
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &InterruptNotifier::readPipe);
    m_active = true;
}

InterruptNotifier::~InterruptNotifier()
{
    if (!m_active)
        return;
    // The notifier goes first, so it no longer watches a descriptor that ClosePipe is about to
    // close.
    m_notifier.reset();
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    ClosePipe();
    g_taken = false;
}

void InterruptNotifier::readPipe()
{
    char byte = 0;
    // Reads one byte per activation; bytes still pending keep the socket readable, so the notifier
    // fires again. The unsigned cast restores the signal number written by OnSignal.
    if (::read(g_pipe[0], &byte, 1) == 1)
        Q_EMIT interrupted(int(static_cast<unsigned char>(byte)));
}

} // namespace kvt

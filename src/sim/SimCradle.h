#pragma once

#include "SimDetector.h"
#include "SimProfile.h"
#include "SimTrace.h"
#include "link/FrameAssembler.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace kvt::sim {

// One simulated cradle: a SOCK_SEQPACKET socket that any number of tools may
// connect to (like a hidraw node: every input report goes to every
// connection, output reports are taken from any), with its detector. The
// socket work runs on the cradle's own thread; the public calls are
// thread-safe.
class SimCradle {
public:
    struct Stats {
        int connections = 0;
        long framesIn = 0;   // good frames from the tools
        long badFrames = 0;  // frames from the tools dropped for their CRC
        long acks = 0;       // acknowledgement frames received
        long cancels = 0;    // cancel frames received
        long framesOut = 0;
        long reportsOut = 0;
        long blocksSent = 0; // datalog blocks of the last transfer
    };

    SimCradle(int index, const CradleProfile &profile, const QString &socketPath,
              std::shared_ptr<SimTrace> trace = nullptr);
    ~SimCradle();
    SimCradle(const SimCradle &) = delete;
    SimCradle &operator=(const SimCradle &) = delete;

    // Creates the socket (plugged) and starts the thread.
    bool start(QString *error = nullptr);
    // Closes every connection, removes the socket file and ends the thread.
    void stop();

    // Re-creates the socket file; false with a reason when it cannot.
    bool plug(QString *error = nullptr);
    // Removes the socket file and closes every connection. The detector keeps its state.
    void unplug();
    bool isPlugged() const { return m_plugged.load(); }

    int index() const { return m_index; }
    QString name() const { return m_name; }
    QString socketPath() const { return m_socketPath; }
    // The device path the tool opens: "sim:" + the socket path.
    QString uid() const { return QStringLiteral("sim:") + m_socketPath; }

    // Runs fn(detector, nowMs) with the detector locked.
    template <typename Fn>
    auto withDetector(Fn &&fn)
    {
        struct Waker {
            SimCradle *cradle;
            ~Waker() { cradle->wake(); }
        } waker{this};
        std::lock_guard lock(m_stateMutex);
        return fn(m_detector, nowMs());
    }

    void setPace(Pace pace);
    Pace pace() const { return m_pace.load(); }
    void setFaults(const SimFaults &faults);
    SimFaults faults();
    void setStateBits(std::uint8_t bits);
    Stats stats() const;

private:
    struct Client {
        int fd = -1;
        FrameAssembler assembler;
        std::deque<LinkReport> backlog;
        bool resetSeen = false;
    };

    void run();
    void runCommands();
    void post(std::function<void()> command, bool wait);
    void wake();
    std::int64_t nowMs() const;
    std::int64_t nowUs() const;

    bool doPlug(QString *error);
    void doUnplug();
    void acceptClients();
    void readClient(Client &client);
    void handleReport(Client &client, const std::uint8_t *report);
    void sendFrame(const QByteArray &frame);
    void queueReport(const LinkReport &report);
    void pump();
    void flushClients();
    int produceStream(); // frames produced
    void dropDeadClients();
    int pollTimeoutUs() const;

    const int m_index;
    const QString m_name;
    const QString m_socketPath;
    std::shared_ptr<SimTrace> m_trace;
    const std::chrono::steady_clock::time_point m_epoch;

    // Guarded by m_stateMutex.
    mutable std::mutex m_stateMutex;
    SimDetector m_detector;
    Stats m_stats;

    std::atomic<Pace> m_pace;
    std::atomic<bool> m_plugged{false};
    std::atomic<bool> m_stopRequested{false};

    // Commands for the loop thread.
    std::mutex m_commandMutex;
    std::condition_variable m_commandDone;
    std::vector<std::function<void()>> m_commands;
    long m_commandsPosted = 0;
    long m_commandsRun = 0;
    std::thread m_thread;
    std::atomic<std::thread::id> m_loopThread{};
    bool m_loopRunning = false; // guarded by m_commandMutex

    // Loop thread only.
    int m_wakeFd = -1;
    int m_listenFd = -1;
    std::vector<std::unique_ptr<Client>> m_clients;
    std::deque<LinkReport> m_out;                  // reports waiting for their turn on the wire
    std::multimap<std::int64_t, QByteArray> m_late; // frames due at a later time (ms)
    std::int64_t m_nextEmitUs = 0;
    std::int64_t m_nextLiveMs = -1;
    bool m_unplugWhenFlushed = false;
    std::mt19937 m_random;
};

} // namespace kvt::sim

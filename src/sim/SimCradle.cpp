/*
 * Runs one simulated cradle on its own thread. run() loops over queued commands, due delayed
 * frames, periodic live-value frames and any running log stream. It then pumps queued reports to
 * the connected clients and blocks in ppoll on the wake eventfd, the listening socket and each
 * client. Incoming reports pass through readClient and handleReport into the detector, whose
 * replies sendFrame may damage per the fault settings and splits into reports in m_out. pump moves
 * m_out into per-client backlogs, paced by a 1 ms timer or by the slowest client, and flushClients
 * writes them without blocking. Other threads reach the loop through post or withDetector;
 * m_stateMutex guards the detector and stats.
 */
#include "SimCradle.h"

#include "model/kvt_cradle_const.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace kvt::sim {

namespace {

// Report interval in Usb pace; pump adds it to m_nextEmitUs for each report, so 40 queued reports
// take about 40 ms to leave.
constexpr int kUsbReportUs = 1000;       // a full-speed HID interrupt pipe: one report per ms
// Bounds catch-up: after a stall m_nextEmitUs is lifted to at least now - 2000 before the interval
// is added, so only a few reports go out back to back before pacing resumes.
constexpr int kUsbBurstUs = 2000;        // how far a late loop may catch up
// In Fast pace pump stops moving reports while any client backlog holds this many; produceStream
// already stops at half of it.
constexpr std::size_t kBacklogHigh = 256;  // a tool this far behind holds the cradle back
// Per-client cap: once a backlog reaches it, pump drops the oldest report before appending, so
// memory per client stays bounded.
constexpr std::size_t kBacklogMax = 8192;  // beyond this a stuck tool loses its oldest reports
// produceStream stops making stream frames once m_out holds this many reports.
constexpr std::size_t kStreamAhead = 40;   // reports queued ahead while a log streams

// Encodes the path in the local file name encoding; an empty path, or one that leaves no room for
// the terminating zero in sun_path, is refused.
bool FillAddress(const QString &path, sockaddr_un &address, QString *error)
{
    const QByteArray bytes = QFile::encodeName(path);
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || std::size_t(bytes.size()) >= sizeof address.sun_path) {
        if (error)
            *error = QStringLiteral("socket path too long: %1").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

// True when a socket file exists at the path but nobody listens on it.
bool IsStaleSocket(const sockaddr_un &address)
{
    struct stat info{};
    // A missing path or a file that is not a socket is never reported stale, so doPlug never
    // unlinks other files.
    if (::lstat(address.sun_path, &info) != 0 || !S_ISSOCK(info.st_mode))
        return false;
    // Probes with a throwaway connect: only ECONNREFUSED counts as stale; any other failure, or a
    // connect that succeeds, leaves the file alone.
    const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool refused = ::connect(probe, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        && errno == ECONNREFUSED;
    ::close(probe);
    return refused;
}

} // namespace

// The name falls back to cradle<index>. The generator is seeded from the index, so each cradle's
// fault injection runs a distinct but repeatable sequence. m_epoch is time zero for nowMs and
// nowUs.
SimCradle::SimCradle(int index, const CradleProfile &profile, const QString &socketPath,
                     std::shared_ptr<SimTrace> trace)
    : m_index(index),
      m_name(profile.name.isEmpty() ? QStringLiteral("cradle%1").arg(index) : profile.name),
      m_socketPath(socketPath),
      m_trace(std::move(trace)),
      m_epoch(std::chrono::steady_clock::now()),
      m_detector(profile),
      m_pace(profile.pace),
      m_random(0xC4AD1Eu + std::uint32_t(index))
{
    // Non-blocking eventfd for wake(). On failure it stays -1 and start refuses to run a loop that
    // could not be woken.
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SimCradle::~SimCradle()
{
    // The loop is joined before the eventfd is closed, because the loop polls it.
    stop();
    if (m_wakeFd >= 0)
        ::close(m_wakeFd);
}

std::int64_t SimCradle::nowMs() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_epoch).count();
}

std::int64_t SimCradle::nowUs() const
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - m_epoch).count();
}

void SimCradle::wake()
{
    if (m_wakeFd >= 0) {
        const std::uint64_t one = 1;
        // Adds 1 to the eventfd counter so a blocked ppoll in run returns; run drains it. The
        // write result is ignored.
        [[maybe_unused]] const ssize_t n = ::write(m_wakeFd, &one, sizeof one);
    }
}

// ---------------------------------------------------------------- public calls

bool SimCradle::start(QString *error)
{
    // A second start while the thread runs succeeds without doing anything.
    if (m_thread.joinable())
        return true;
    if (m_wakeFd < 0) {
        if (error)
            *error = QStringLiteral("cannot create an event descriptor: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The socket is bound on the calling thread before the loop exists, so a bind error reaches
    // the caller directly.
    if (!doPlug(error))
        return false;
    m_stopRequested = false;
    {
        std::lock_guard lock(m_commandMutex);
        // Set before the thread starts, so post() queues commands from now on instead of running
        // them inline.
        m_loopRunning = true;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void SimCradle::stop()
{
    if (m_thread.joinable()) {
        // Set before wake so the loop sees the flag when ppoll returns.
        m_stopRequested = true;
        wake();
        m_thread.join();
    }
    // Also closes a socket left open when the thread never started.
    doUnplug();
}

void SimCradle::post(std::function<void()> command, bool wait)
{
    std::unique_lock lock(m_commandMutex);
    // Runs the command inline when no loop runs or when called from the loop thread; queueing and
    // waiting there would block the loop on itself.
    if (!m_loopRunning || std::this_thread::get_id() == m_loopThread.load()) {
        lock.unlock();
        command();
        return;
    }
    m_commands.push_back(std::move(command));
    // Tickets number the posts, and runCommands adds the count it ran to m_commandsRun. A waiter
    // is released once every command up to its own has run, e.g. the 5th post waits until
    // m_commandsRun reaches 5, or when the loop stops.
    const long ticket = ++m_commandsPosted;
    wake();
    if (wait)
        m_commandDone.wait(lock, [&] { return m_commandsRun >= ticket || !m_loopRunning; });
}

void SimCradle::runCommands()
{
    // The queue is swapped out under the lock and run without it, so commands posted meanwhile
    // wait for the next round.
    std::vector<std::function<void()>> commands;
    {
        std::lock_guard lock(m_commandMutex);
        commands.swap(m_commands);
    }
    for (auto &command : commands)
        command();
    {
        std::lock_guard lock(m_commandMutex);
        m_commandsRun += long(commands.size());
    }
    m_commandDone.notify_all();
}

bool SimCradle::plug(QString *error)
{
    bool ok = false;
    QString reason;
    // Waits for the loop thread, so ok and reason are filled before they are read.
    post([&] { ok = doPlug(&reason); }, true);
    if (!ok && error)
        *error = reason;
    return ok;
}

void SimCradle::unplug()
{
    // Waits as well, so the socket file is gone when unplug returns.
    post([this] { doUnplug(); }, true);
}

void SimCradle::setPace(Pace pace)
{
    // Atomic; the wake makes the loop recompute its poll timeout under the new pace.
    m_pace = pace;
    wake();
}

void SimCradle::setFaults(const SimFaults &faults)
{
    // withDetector locks the detector and wakes the loop on return, so new rates apply from the
    // next frame sent.
    withDetector([&](SimDetector &detector, std::int64_t) { detector.faults() = faults; });
}

SimFaults SimCradle::faults()
{
    return withDetector([](SimDetector &detector, std::int64_t) { return detector.faults(); });
}

void SimCradle::setStateBits(std::uint8_t bits)
{
    withDetector([&](SimDetector &detector, std::int64_t) { detector.setCradleState(bits); });
}

SimCradle::Stats SimCradle::stats() const
{
    std::lock_guard lock(m_stateMutex);
    return m_stats;
}

// ---------------------------------------------------------------- socket

bool SimCradle::doPlug(QString *error)
{
    // Already listening: plug is idempotent.
    if (m_listenFd >= 0)
        return true;
    sockaddr_un address;
    if (!FillAddress(m_socketPath, address, error))
        return false;
    // Only a socket file nobody answers on is removed; a live one makes bind fail below with the
    // path in the error.
    if (IsStaleSocket(address))
        ::unlink(address.sun_path); // left behind by a simulator that did not end cleanly
    // SEQPACKET keeps each report a separate message; non-blocking so acceptClients can call
    // accept4 until it fails.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        // errno is saved before close can change it.
        const int code = errno;
        ::close(fd);
        if (error)
            *error = QStringLiteral("%1: %2").arg(m_socketPath, QString::fromLocal8Bit(std::strerror(code)));
        return false;
    }
    m_listenFd = fd;
    m_plugged = true;
    if (m_trace)
        m_trace->note(m_name, QStringLiteral("plugged at %1").arg(m_socketPath));
    return true;
}

void SimCradle::doUnplug()
{
    for (const auto &client : m_clients) {
        // Read what the tool sent last, so that it still gets what is queued for it.
        std::uint8_t discard[link::kReportSize];
        while (::recv(client->fd, discard, sizeof discard, MSG_DONTWAIT) > 0) {
        }
        ::close(client->fd);
    }
    // Pending output, delayed replies and a deferred unplug go with the connections; the detector
    // keeps its state.
    m_clients.clear();
    m_out.clear();
    m_late.clear();
    m_unplugWhenFlushed = false;
    {
        std::lock_guard lock(m_stateMutex);
        // A running log stream is cancelled because no tool is left to receive it.
        m_detector.cancelStream();
        m_stats.connections = 0;
    }
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        ::unlink(QFile::encodeName(m_socketPath).constData());
        if (m_trace)
            m_trace->note(m_name, QStringLiteral("unplugged"));
    }
    m_plugged = false;
}

void SimCradle::acceptClients()
{
    while (m_listenFd >= 0) {
        // Accepts until accept4 fails, normally with EAGAIN on the non-blocking listener. Each
        // client starts with an empty assembler and backlog.
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto client = std::make_unique<Client>();
        client->fd = fd;
        m_clients.push_back(std::move(client));
        std::lock_guard lock(m_stateMutex);
        m_stats.connections = int(m_clients.size());
    }
}

void SimCradle::readClient(Client &client)
{
    // Twice the report size, so a longer message still fits; only the first kReportSize bytes are
    // kept and a shorter one is zero-padded.
    std::uint8_t buffer[link::kReportSize * 2];
    for (;;) {
        const ssize_t got = ::recv(client.fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            std::uint8_t report[link::kReportSize] = {};
            std::memcpy(report, buffer, std::min<std::size_t>(std::size_t(got), sizeof report));
            handleReport(client, report);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // A tool that closed with our reports unread shows a reset first;
        // what it sent before closing (a cancel, say) is still queued.
        if (got < 0 && errno == ECONNRESET && !client.resetSeen) {
            // Only the first reset is passed over; a second one closes the client.
            client.resetSeen = true;
            continue;
        }
        // End of stream (0) or a real error closes the client; EAGAIN just means everything was
        // read. dropDeadClients later removes clients whose fd is -1.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            ::close(client.fd);
            client.fd = -1; // the tool went away
        }
        return;
    }
}

void SimCradle::dropDeadClients()
{
    // Clients closed by readClient or flushClients (fd -1) are removed here in one pass.
    const auto dead = std::remove_if(m_clients.begin(), m_clients.end(), [](const auto &c) { return c->fd < 0; });
    if (dead == m_clients.end())
        return;
    m_clients.erase(dead, m_clients.end());
    std::lock_guard lock(m_stateMutex);
    m_stats.connections = int(m_clients.size());
    if (m_clients.empty())
        m_detector.cancelStream(); // nobody is left to read it
}

// ---------------------------------------------------------------- traffic

void SimCradle::handleReport(Client &client, const std::uint8_t *report)
{
    // Cradle commands never reach the detector's frame handling: only get-state is answered, from
    // cradleState; any other command is traced and ignored.
    if (report[0] == link::kReportCradleCommand) {
        if (m_trace)
            m_trace->frame(m_name, SimTrace::Direction::CradleIn, report, link::kReportSize);
        if (report[1] != cradleGetState)
            return;
        LinkReport answer{};
        answer[0] = link::kReportCradle;
        answer[1] = cradleGetState;
        {
            std::lock_guard lock(m_stateMutex);
            answer[1 + kCradleStateByte] = m_detector.cradleState();
        }
        if (m_trace)
            m_trace->frame(m_name, SimTrace::Direction::CradleOut, answer.data(), link::kReportSize);
        queueReport(answer);
        return;
    }
    // Reports that are neither cradle commands nor frame pieces are dropped silently.
    if (report[0] != link::kReportFramePiece)
        return;
    // Each client has its own assembler, so pieces from two tools never mix.
    const FrameAssembler::Result result = client.assembler.Feed(report, link::kReportSize);
    if (result == FrameAssembler::Result::BadCrc) {
        std::lock_guard lock(m_stateMutex);
        ++m_stats.badFrames;
        if (m_trace)
            m_trace->note(m_name, QStringLiteral("frame with a bad CRC dropped"));
        return;
    }
    // An incomplete frame returns here and waits for more pieces.
    if (result != FrameAssembler::Result::GoodFrame)
        return;
    const std::uint8_t *frame = client.assembler.frame();
    const int size = client.assembler.frameSize();
    if (m_trace)
        m_trace->frame(m_name, SimTrace::Direction::In, frame, size);
    std::vector<SimDetector::Reply> replies;
    {
        std::lock_guard lock(m_stateMutex);
        ++m_stats.framesIn;
        // The ack and cancel counts need at least six bytes, so that offset 5 exists.
        if (size >= 6 && frame[0] == link::kFrameStart && frame[5] == link::kFrameTypeAck)
            ++m_stats.acks;
        if (size >= 6 && frame[0] == link::kFrameStart && frame[5] == link::kFrameTypeCancel)
            ++m_stats.cancels;
        // The detector fills replies under m_stateMutex. They are sent after the lock is released,
        // because sendFrame takes the same non-recursive mutex.
        m_detector.handleFrame(frame, size, nowMs(), replies);
    }
    for (const SimDetector::Reply &reply : replies) {
        // Delayed replies go into m_late, keyed by their due time in ms; run sends them once nowMs
        // reaches the key.
        if (reply.delayMs > 0)
            m_late.emplace(nowMs() + reply.delayMs, reply.frame);
        else
            sendFrame(reply.frame);
    }
}

void SimCradle::sendFrame(const QByteArray &frame)
{
    // Faults are copied under the lock, so the injection below works from one consistent snapshot.
    SimFaults faults;
    {
        std::lock_guard lock(m_stateMutex);
        faults = m_detector.faults();
        ++m_stats.framesOut;
    }
    if (m_trace)
        m_trace->frame(m_name, SimTrace::Direction::Out, reinterpret_cast<const std::uint8_t *>(frame.constData()),
                       int(frame.size()));
    // Faults change only this copy; the trace above already recorded the intact frame.
    QByteArray wire = frame;
    const auto chance = [this](double rate) {
        // A rate of 0 or less never fires and rates above 1 are clamped; a rate of 0.25 hits about
        // one frame in four.
        return rate > 0.0 && std::bernoulli_distribution(std::min(rate, 1.0))(m_random);
    };
    if (chance(faults.crcErrorRate))
        wire[wire.size() - 1] = char(wire[wire.size() - 1] ^ 0xA5);
    if (chance(faults.leadingFFRate))
        wire.prepend(char(0xFF));
    std::vector<LinkReport> reports = SplitIntoReports(wire, link::kReportFramePiece);
    // Dropping the last piece leaves the tool holding an incomplete frame.
    if (chance(faults.lostLastPieceRate) && !reports.empty())
        reports.pop_back();
    for (const LinkReport &report : reports)
        queueReport(report);
}

void SimCradle::queueReport(const LinkReport &report)
{
    // Only queues; pump decides when the report reaches the clients.
    m_out.push_back(report);
}

void SimCradle::pump()
{
    // Pace is read once per call, so a change applies from the next pump.
    const bool usb = m_pace.load() == Pace::Usb;
    while (!m_out.empty()) {
        if (usb) {
            const std::int64_t now = nowUs();
            if (now < m_nextEmitUs)
                break;
            // Each report reserves the next 1 ms slot. E.g. with m_nextEmitUs 0 and now 10000, the
            // slots become 9000, 10000 and 11000: three reports go at once, then one per ms.
            m_nextEmitUs = std::max(m_nextEmitUs, now - kUsbBurstUs) + kUsbReportUs;
        } else {
            // In Fast pace the slowest client sets the speed: nothing moves while any backlog
            // holds kBacklogHigh.
            const bool behind = std::any_of(m_clients.begin(), m_clients.end(),
                                            [](const auto &c) { return c->backlog.size() >= kBacklogHigh; });
            if (behind)
                break;
        }
        // Each report is copied into every backlog. With no clients it is dropped, though still
        // counted in reportsOut.
        for (const auto &client : m_clients) {
            if (client->backlog.size() >= kBacklogMax)
                client->backlog.pop_front();
            client->backlog.push_back(m_out.front());
        }
        m_out.pop_front();
        std::lock_guard lock(m_stateMutex);
        ++m_stats.reportsOut;
    }
    // Flushing runs even when nothing moved, so backlogs drain as soon as the sockets have room.
    flushClients();
}

void SimCradle::flushClients()
{
    for (const auto &client : m_clients) {
        // Sends in order until the socket would block; a short send, or any error but EINTR or
        // EAGAIN, counts as a departed tool.
        while (client->fd >= 0 && !client->backlog.empty()) {
            const ssize_t sent = ::send(client->fd, client->backlog.front().data(), link::kReportSize,
                                        MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent == link::kReportSize) {
                client->backlog.pop_front();
                continue;
            }
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            // The tool went away: take what it sent last before letting go.
            client->backlog.clear();
            // readClient handles what the tool sent before leaving and may close the fd itself; it
            // is closed here only if still open.
            readClient(*client);
            if (client->fd >= 0) {
                ::close(client->fd);
                client->fd = -1;
            }
        }
    }
}

int SimCradle::produceStream()
{
    int produced = 0;
    // Makes stream frames until m_out holds kStreamAhead reports or a deferred unplug is pending.
    // The count it returns lets run alternate it with pump.
    while (m_out.size() < kStreamAhead && !m_unplugWhenFlushed) {
        // In Fast pace generation stops at half of kBacklogHigh, before pump itself stalls.
        if (m_pace.load() == Pace::Fast
            && std::any_of(m_clients.begin(), m_clients.end(),
                           [](const auto &c) { return c->backlog.size() >= kBacklogHigh / 2; }))
            break;
        std::optional<QByteArray> frame;
        int unplugAfter = -1;
        {
            std::lock_guard lock(m_stateMutex);
            frame = m_detector.nextStreamFrame(nowMs());
            if (!frame)
                break;
            m_stats.blocksSent = m_detector.streamBlocksSent();
            unplugAfter = m_detector.faults().unplugAfterBlocks;
            // A non-negative unplugAfterBlocks simulates a pulled cable. After that many blocks
            // the stream is cancelled, and run unplugs once the queued reports have reached the
            // tools.
            if (unplugAfter >= 0 && m_detector.streamBlocksSent() >= unplugAfter) {
                m_detector.cancelStream();
                m_unplugWhenFlushed = true;
            }
        }
        // Sent outside the lock because sendFrame locks m_stateMutex itself.
        sendFrame(*frame);
        ++produced;
    }
    return produced;
}

int SimCradle::pollTimeoutUs() const
{
    // -1 means no deadline and becomes an infinite ppoll wait. Each pending deadline is clamped to
    // zero when already past, and the earliest wins.
    std::int64_t timeout = -1;
    const auto consider = [&](std::int64_t us) {
        us = std::max<std::int64_t>(0, us);
        timeout = timeout < 0 ? us : std::min(timeout, us);
    };
    const std::int64_t now = nowUs();
    // Only Usb pace waits on a timer; in Fast pace queued output waits for POLLOUT instead.
    if (!m_out.empty() && m_pace.load() == Pace::Usb)
        consider(m_nextEmitUs - now);
    if (!m_late.empty())
        consider(m_late.begin()->first * 1000 - now);
    if (m_nextLiveMs >= 0)
        consider(m_nextLiveMs * 1000 - now);
    return int(std::min<std::int64_t>(timeout, 3600LL * 1000 * 1000));
}

void SimCradle::run()
{
    // Recorded so post() runs commands inline when called from this thread.
    m_loopThread = std::this_thread::get_id();
    std::vector<pollfd> fds;
    while (!m_stopRequested.load()) {
        // Commands run first, so a plug, unplug or fault change applies before this round's
        // traffic.
        runCommands();

        // Frames whose time has come, and the detector's own live values.
        const std::int64_t now = nowMs();
        // Frames sharing a due time all go out; multimap keeps equal keys in insertion order.
        while (!m_late.empty() && m_late.begin()->first <= now) {
            sendFrame(m_late.begin()->second);
            m_late.erase(m_late.begin());
        }
        int livePeriod = 0;
        {
            std::lock_guard lock(m_stateMutex);
            livePeriod = m_detector.liveValuesPeriodMs();
        }
        // Live values go out only while a client is connected and the period is nonzero; otherwise
        // the timer resets, so the first frame after a reconnect waits a full period.
        if (livePeriod > 0 && !m_clients.empty()) {
            // E.g. period 500 and now 1200: the first frame goes at 1700, then 500 ms after each
            // send.
            if (m_nextLiveMs < 0)
                m_nextLiveMs = now + livePeriod;
            if (now >= m_nextLiveMs) {
                QByteArray frame;
                {
                    std::lock_guard lock(m_stateMutex);
                    frame = m_detector.liveValuesFrame(now);
                }
                sendFrame(frame);
                m_nextLiveMs = now + livePeriod;
            }
        } else {
            m_nextLiveMs = -1;
        }

        // Keep a running log transfer going until the pace or a slow tool holds it back.
        do
            pump();
        while (produceStream() > 0);
        // The loop above pumps, then makes more stream frames while any are produced, keeping
        // m_out filled up to the pace limit.
        pump();
        dropDeadClients();
        // A deferred unplug waits until m_out and every backlog are empty, so the tool gets every
        // block sent before the socket goes.
        if (m_unplugWhenFlushed && m_out.empty()
            && std::all_of(m_clients.begin(), m_clients.end(), [](const auto &c) { return c->backlog.empty(); })) {
            doUnplug();
        }

        fds.clear();
        // The wake fd is always entry 0 and the listener, if any, entry 1; the reading code below
        // relies on this order.
        fds.push_back({m_wakeFd, POLLIN, 0});
        if (m_listenFd >= 0)
            fds.push_back({m_listenFd, POLLIN, 0});
        for (const auto &client : m_clients)
            fds.push_back({client->fd, short(POLLIN | (client->backlog.empty() ? 0 : POLLOUT)), 0});
        const int timeoutUs = pollTimeoutUs();
        // Splits microseconds into seconds and nanoseconds, e.g. 1500000 us gives 1 s and
        // 500000000 ns.
        timespec wait{timeoutUs / 1000000, long(timeoutUs % 1000000) * 1000};
        const int ready = ::ppoll(fds.data(), fds.size(), timeoutUs < 0 ? nullptr : &wait, nullptr);
        // A timeout or an interrupted wait starts the next round, which redoes the timed work.
        if (ready <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            std::uint64_t count;
            // One read resets the eventfd counter to zero, however many wakes were posted.
            [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &count, sizeof count);
        }
        std::size_t next = 1;
        if (m_listenFd >= 0 && fds.size() > next && fds[next].fd == m_listenFd) {
            if (fds[next].revents & POLLIN)
                acceptClients();
            ++next;
        }
        // Clients accepted just now are not in fds; they are polled next round.
        for (std::size_t i = next; i < fds.size(); ++i) {
            // Clients are matched by fd, because m_clients may have changed since fds was built.
            const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                         [&](const auto &c) { return c->fd == fds[i].fd; });
            if (it == m_clients.end())
                continue;
            // Hangup and error also go to readClient, which sees the end and closes the fd.
            // Writable sockets need nothing here; the next round's pump flushes them.
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR))
                readClient(**it);
        }
    }
    // The loop ends unplugged; clearing m_loopRunning then makes later posts run inline.
    doUnplug();
    {
        std::lock_guard lock(m_commandMutex);
        m_loopRunning = false;
    }
    runCommands(); // whatever was posted meanwhile
    // Releases waiters whose ticket will never be reached; their wait condition also accepts
    // !m_loopRunning.
    m_commandDone.notify_all();
}

} // namespace kvt::sim

/*
 * Queues history events from any thread and writes them in order on a worker thread that owns its
 * own HistoryStore. record fills in defaults and pushes onto a mutex-guarded deque. The worker
 * takes up to kBatchSize events at a time, fills in the operator, and writes each batch with one
 * recordAll call. flush waits on a second condition variable until the queue is empty and no batch
 * is in progress. The first open or write failure is reported once and the queue is dropped; stop,
 * run by start and the destructor, lets the worker drain the queue before joining it.
 */
#include "HistoryRecorder.h"

#include "HistoryLocation.h"
#include "HistoryStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace kvt::history {

namespace {

// Atomic so recordEvent can read the installed recorder from any thread while its owner sets or
// clears it.
std::atomic<HistoryRecorder *> g_instance{nullptr};

// Events written in one transaction at most: keeps a burst from holding the
// database for long.
constexpr std::size_t kBatchSize = 200;

} // namespace

struct HistoryRecorder::Impl {
    std::mutex mutex;
    std::condition_variable wake;    // the worker: something queued, or stop
    std::condition_variable drained; // flush(): the queue is written
    std::deque<HistoryEvent> queue;
    // Lets flush also wait for a batch already taken off the queue: an empty queue alone does not
    // mean the events are in the database.
    std::size_t writing = 0; // taken off the queue, not yet written
    bool stopping = false;
    // Read without the mutex by record and isAvailable; set only by start and stop.
    std::atomic<bool> running{false};
    std::atomic<bool> failed{false};
    std::unique_ptr<QThread> worker;
    QString station;

    void work(HistoryRecorder *owner, const QString &url);
    void reportFailure(HistoryRecorder *owner, const QString &text);
    void stop();
};

void HistoryRecorder::Impl::reportFailure(HistoryRecorder *owner, const QString &text)
{
    // exchange lets only the first failure report; every later call, from open and write errors
    // alike, returns here.
    if (failed.exchange(true))
        return;
    {
        const std::lock_guard lock(mutex);
        queue.clear(); // nothing more will be written
    }
    // Wakes flush callers so they re-check now that the queue is empty.
    drained.notify_all();
    const QString message = QCoreApplication::translate("HistoryRecorder", "History not recorded: %1")
                                .arg(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // Delivered in the recorder's thread; dropped if the recorder is gone by then.
    QMetaObject::invokeMethod(
        owner, [owner, message] { Q_EMIT owner->unavailable(message); }, Qt::QueuedConnection);
}

void HistoryRecorder::Impl::work(HistoryRecorder *owner, const QString &url)
{
    // Created and opened on the worker thread, because a Qt SQL connection may only be used in the
    // thread that created it. If opening fails, the loop still takes events off the queue without
    // writing them, until stop.
    HistoryStore store;
    if (!store.open(url))
        reportFailure(owner, store.errorText());

    for (;;) {
        QVector<HistoryEvent> batch;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                break; // stopping, and all is written
            // Example: with 450 events queued, three passes take 200, 200 and 50, and each is
            // written in its own transaction.
            while (!queue.empty() && std::size_t(batch.size()) < kBatchSize) {
                batch.append(std::move(queue.front()));
                queue.pop_front();
            }
            writing = std::size_t(batch.size());
        }
        if (!failed) {
            // Looked up once per batch, not once per event.
            const QString currentOperator = operatorName();
            for (HistoryEvent &event : batch) {
                if (event.operatorName.isEmpty())
                    event.operatorName = currentOperator;
                if (event.calibration)
                    event.calibration->operatorName = event.operatorName;
            }
        }
        if (!failed && !store.recordAll(batch))
            reportFailure(owner, store.errorText());
        {
            // Only here, after the batch is handled, can flush see an empty queue and writing at
            // zero together.
            const std::lock_guard lock(mutex);
            writing = 0;
            if (queue.empty())
                drained.notify_all();
        }
    }
}

void HistoryRecorder::Impl::stop()
{
    if (!worker)
        return;
    {
        // Set under the mutex so the worker cannot miss it between checking its predicate and
        // waiting.
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // The worker leaves its loop only when the queue is empty, so this join returns after
    // everything queued is handled.
    worker->wait();
    worker.reset();
    running = false;
    const std::lock_guard lock(mutex);
    stopping = false;
    queue.clear();
    writing = 0;
    drained.notify_all();
}

HistoryRecorder::HistoryRecorder(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Impl>())
{
    d->station = stationName();
}

HistoryRecorder::~HistoryRecorder()
{
    HistoryRecorder *self = this;
    // Clears the global only if it still points at this recorder; another installed recorder is
    // left untouched.
    g_instance.compare_exchange_strong(self, nullptr);
    d->stop();
}

void HistoryRecorder::start(const QString &url)
{
    d->stop();
    // Cleared so the new database gets its own single failure report.
    d->failed = false;
    // An empty url leaves no worker and running false, so record drops every event and flush
    // returns at once.
    if (url.trimmed().isEmpty())
        return;
    d->worker.reset(QThread::create([this, url] { d->work(this, url); }));
    d->worker->setObjectName(QStringLiteral("History recorder"));
    d->running = true;
    d->worker->start(QThread::LowPriority);
}

bool HistoryRecorder::isAvailable() const
{
    return d->running && !d->failed;
}

void HistoryRecorder::record(HistoryEvent event)
{
    // A cheap early out without the lock; failed is checked again under it below.
    if (!d->running || d->failed)
        return;
    if (!event.time.isValid())
        event.time = QDateTime::currentDateTime();
    if (event.station.isEmpty())
        event.station = d->station;
    // The operator is looked up by the worker: reading the settings costs
    // more than the rest of this call.
    if (event.calibration) {
        // The certificate shows the procedure as the event recorded it.
        event.calibration->time = event.time;
        event.calibration->station = event.station;
        // The event's detector is copied only when the calibration carries none of its own.
        if (event.calibration->detector.cpuId.isEmpty())
            event.calibration->detector = event.detector;
    }
    {
        const std::lock_guard lock(d->mutex);
        // reportFailure clears the queue under this same lock, so this check keeps an event from
        // being queued after that clear.
        if (d->failed)
            return;
        d->queue.push_back(std::move(event));
    }
    d->wake.notify_one();
}

void HistoryRecorder::flush()
{
    std::unique_lock lock(d->mutex);
    if (!d->worker)
        return;
    // Woken by the worker after each batch, by reportFailure and by stop.
    d->drained.wait(lock, [this] { return d->queue.empty() && d->writing == 0; });
}

HistoryRecorder *HistoryRecorder::instance()
{
    return g_instance.load();
}

void HistoryRecorder::setInstance(HistoryRecorder *recorder)
{
    g_instance.store(recorder);
}

void recordEvent(HistoryEvent event)
{
    if (HistoryRecorder *recorder = HistoryRecorder::instance())
        recorder->record(std::move(event));
}

} // namespace kvt::history

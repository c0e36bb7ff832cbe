#pragma once

#include "HistoryTypes.h"

#include <QObject>
#include <QString>

#include <memory>

namespace kvt::history {

// Records events without blocking the caller: a worker thread with its own
// HistoryStore connection writes them in order. A database that cannot be
// opened or written is reported once (unavailable) and later events are
// dropped quietly; no caller ever fails because of the history.
class HistoryRecorder : public QObject {
    Q_OBJECT
public:
    explicit HistoryRecorder(QObject *parent = nullptr);
    ~HistoryRecorder() override; // writes what is queued, then stops the worker

    // Starts the worker on url (see HistoryStore::open). An empty url: no history.
    void start(const QString &url);
    bool isAvailable() const;     // false once the database failed

    // Fills time, station and operator when empty, then queues the event.
    void record(HistoryEvent event);
    // Blocks until everything queued so far is written (tests, "kvt" before exit).
    void flush();

    // The program's recorder (set by whoever owns it; null: nothing is recorded).
    static HistoryRecorder *instance();
    static void setInstance(HistoryRecorder *recorder);

Q_SIGNALS:
    // Once per recorder, with a text ready for the status bar.
    void unavailable(const QString &text);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Convenience for the places that record: does nothing without an instance.
void recordEvent(HistoryEvent event);

} // namespace kvt::history

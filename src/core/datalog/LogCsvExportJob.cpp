/*
 * Runs WriteLogCsv on a QThread created for each export, writing through QSaveFile. The worker and
 * the job share only a result held by shared_ptr. The thread's finished signal reaches Done in
 * this object's thread, which drops the thread and emits Finished with the result and the path.
 * Start refuses while a thread is held, so one export runs at a time.
 */
#include "LogCsvExportJob.h"

#include "LogCsvExport.h"

#include <QSaveFile>
#include <QThread>

namespace kvt {

LogCsvExportJob::LogCsvExportJob(QObject *parent)
    : QObject(parent)
{
}

LogCsvExportJob::~LogCsvExportJob()
{
    if (FThread)
        FThread->wait();
}

bool LogCsvExportJob::IsRunning() const
{
    return FThread != nullptr;
}

bool LogCsvExportJob::Start(const LogTable &table, std::optional<std::vector<int>> rows, const QString &path)
{
    if (FThread)
        return false;
    FPath = path;
    // A fresh result for each start, preset to erWriteError until the worker sets it.
    FResult = std::make_shared<TResult>(erWriteError);
    // The table is captured by value, so later refills of the caller's table do not touch this
    // export.
    FThread.reset(QThread::create([copy = table, rows = std::move(rows), path, result = FResult]() {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            *result = erOpenError;
            return;
        }
        // commit is skipped when writing fails.
        const bool written = WriteLogCsv(copy, file, rows ? &*rows : nullptr) && file.commit();
        *result = written ? erWritten : erWriteError;
    }));
    connect(FThread.get(), &QThread::finished, this, &LogCsvExportJob::Done);
    FThread->start();
    return true;
}

void LogCsvExportJob::Wait()
{
    if (!FThread)
        return;
    FThread->wait();
    // Calling Done here makes Finished come before Wait returns; the queued finished signal later
    // finds FThread null.
    Done();
}

void LogCsvExportJob::Done()
{
    // Reached twice after Wait(): once directly, once from the queued signal.
    if (!FThread)
        return;
    // The thread is dropped before the signal, so a slot sees IsRunning false and may Start again.
    FThread.reset();
    Q_EMIT Finished(*FResult, FPath);
}

} // namespace kvt

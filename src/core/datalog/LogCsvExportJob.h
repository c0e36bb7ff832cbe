#pragma once

#include "LogTable.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QThread;

namespace kvt {

// Writes the CSV export of a log table on a worker thread, so that a full
// log (some 20 MiB of text) does not hold up the window. The job works on
// its own copy of the table, so the window may refill meanwhile. The file
// appears under its name only when complete (QSaveFile).
class LogCsvExportJob : public QObject
{
    Q_OBJECT

public:
    enum TResult { erWritten, erOpenError, erWriteError };
    Q_ENUM(TResult)

    explicit LogCsvExportJob(QObject *parent = nullptr);
    // Waits for an export that is still running.
    ~LogCsvExportJob() override;

    // Starts writing the given table rows (every row when none are given);
    // false while another export runs.
    bool Start(const LogTable &table, std::optional<std::vector<int>> rows, const QString &path);
    bool IsRunning() const;
    // Blocks until the running export has finished and Finished was emitted.
    void Wait();

Q_SIGNALS:
    void Finished(kvt::LogCsvExportJob::TResult result, const QString &path);

private:
    void Done();

    std::unique_ptr<QThread> FThread;
    std::shared_ptr<TResult> FResult;
    QString FPath;
};

} // namespace kvt

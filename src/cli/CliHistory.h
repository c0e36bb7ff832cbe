#pragma once

#include "CliContext.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <memory>

namespace kvt::history {
class HistoryRecorder;
}

namespace kvt::cli {

// The instrument history as kvt uses it: the database's location, and the
// recorder the commands that change detectors record into for as long as
// they run.
class CliHistory {
    Q_DECLARE_TR_FUNCTIONS(CliHistory)
public:
    // KVT_DB, else the tool's configuration file's Database=, else
    // history.sqlite in the per-user data folder.
    static QString DatabaseUrl();
    // The reports folder certificates go to by default (created when missing).
    static QString ReportsDir();
    // True for "calibrate", "log download", "firmware" and "production"
    // (not when they are only asked for their help).
    static bool Records(const QStringList &commandArguments);

    // Starts the recorder and makes it the program's.
    explicit CliHistory(CliContext &context);
    ~CliHistory();
    CliHistory(const CliHistory &) = delete;
    CliHistory &operator=(const CliHistory &) = delete;

    // Writes everything recorded; a database that failed is told in one
    // line on standard error. The command's result is not touched.
    void Finish();

private:
    CliContext &m_context;
    std::unique_ptr<history::HistoryRecorder> m_recorder;
    QString m_problem;
    bool m_finished = false;
};

} // namespace kvt::cli

/*
 * Connects kvt to the instrument history. It locates the database through the configuration file
 * shared with the desktop tool, picks the reports folder, decides which command lines record, and
 * owns one recorder for the length of a command. The constructor starts the recorder and installs
 * it as the program-wide instance. Finish flushes it, drains its posted events, warns once on
 * standard error when it was unavailable, and removes the instance only if it is still this one.
 * The destructor calls Finish, and m_finished makes any second call do nothing.
 */
#include "CliHistory.h"

#include "history/HistoryLocation.h"
#include "history/HistoryRecorder.h"
#include "shell/AccessCodes.h"
#include "shell/ConfigFile.h"
#include "shell/DataFolders.h"
#include "shell/TSoftStatus.h"

#include <QDir>

namespace kvt::cli {

QString CliHistory::DatabaseUrl()
{
    // kvt shares the desktop tool's configuration file, so both write one history.
    TSoftStatus status;
    // Read's result is not checked: databaseUrl gets whatever Database holds afterwards.
    ConfigFile::Read(ConfigFile::DesktopToolPath(), status, TAccessCodes{});
    return history::databaseUrl(status.Database, DataFolders::DefaultBaseDir());
}

QString CliHistory::ReportsDir()
{
    TSoftStatus status;
    DataFolders::Assign(status, DataFolders::DefaultBaseDir());
    // Creates the folder and any missing parents, so callers can write certificates into it
    // straight away.
    QDir().mkpath(status.RepDir);
    return status.RepDir;
}

bool CliHistory::Records(const QStringList &commandArguments)
{
    // A help flag anywhere on the line wins, so "calibrate --help" records nothing.
    if (commandArguments.contains(QLatin1String("--help")) || commandArguments.contains(QLatin1String("-h")))
        return false;
    const QString name = commandArguments.value(0);
    // Only the download member of the log group records; value(1) is empty for a bare "log", so
    // that does not record either.
    if (name == QLatin1String("log"))
        return commandArguments.value(1) == QLatin1String("download");
    return name == QLatin1String("calibrate") || name == QLatin1String("firmware")
           || name == QLatin1String("production");
}

CliHistory::CliHistory(CliContext &context)
    : m_context(context)
    , m_recorder(std::make_unique<history::HistoryRecorder>())
{
    // Keeps the last reason the recorder gave. Finish shows it, or a generic text when none came.
    QObject::connect(m_recorder.get(), &history::HistoryRecorder::unavailable, m_recorder.get(),
                     [this](const QString &text) { m_problem = text; });
    m_recorder->start(DatabaseUrl());
    history::HistoryRecorder::setInstance(m_recorder.get());
}

CliHistory::~CliHistory()
{
    Finish();
}

void CliHistory::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_recorder->flush();
    // The report may still wait in the event queue.
    QCoreApplication::sendPostedEvents(m_recorder.get());
    if (!m_recorder->isAvailable()) {
        m_context.err << QStringLiteral("kvt: ")
                      << tr("warning: the history is unavailable, nothing was recorded: %1")
                             .arg(m_problem.isEmpty() ? tr("the database cannot be written") : m_problem)
                      << '\n';
        m_context.err.flush();
    }
    // Clears the instance only while it still points at this recorder, so an instance installed
    // meanwhile is left alone.
    if (history::HistoryRecorder::instance() == m_recorder.get())
        history::HistoryRecorder::setInstance(nullptr);
}

} // namespace kvt::cli

/*
 * Creates, runs and removes a temporary PostgreSQL cluster for tests. The constructor calls start,
 * which checks that initdb exists, hands the temporary folder to the postgres user when running as
 * root, picks a port, runs initdb and then starts the server with pg_ctl. Every tool goes through
 * run, which launches it from binDir, directly or through runuser, and puts standard error into
 * m_error on failure. Callers should check isRunning, and read errorText when it is false, before
 * using url, createDatabase or sql.
 */
#pragma once

// A throw-away PostgreSQL 15 cluster for tests: created in a temporary
// folder, listening only on a Unix socket in that folder, run as the
// unprivileged "postgres" user when the tests run as root, stopped and
// removed at the end. Superuser "kvt", trust authentication (nobody else can
// reach the socket folder).
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

class TempPostgres {
public:
    static QString binDir() { return QStringLiteral("/usr/lib/postgresql/15/bin"); }
    static QString superUser() { return QStringLiteral("kvt"); }

    // m_running comes only from start's result; after a failed start the destructor does not try
    // to stop anything, and sql or createDatabase fail because no server is listening.
    TempPostgres() { m_running = start(); }
    ~TempPostgres()
    {
        // The destructor body runs before m_dir is destroyed, so the server is stopped before
        // QTemporaryDir deletes its data folder; immediate mode skips a clean shutdown the cluster
        // does not need.
        if (m_running)
            run(QStringLiteral("pg_ctl"),
                {QStringLiteral("-D"), dataDir(), QStringLiteral("-m"), QStringLiteral("immediate"),
                 QStringLiteral("-w"), QStringLiteral("stop")});
    }
    TempPostgres(const TempPostgres &) = delete;
    TempPostgres &operator=(const TempPostgres &) = delete;

    bool isRunning() const { return m_running; }
    QString errorText() const { return m_error; }
    QString socketDir() const { return m_dir.path(); }
    int port() const { return m_port; }

    // "postgresql://user@%2Fsocket%2Ffolder:port/database"
    QString url(const QString &database, const QString &user = superUser(), const QString &password = {}) const
    {
        QString userInfo = user;
        if (!password.isEmpty())
            userInfo += QLatin1Char(':') + QString::fromUtf8(QUrl::toPercentEncoding(password));
        return QStringLiteral("postgresql://%1@%2:%3/%4")
            .arg(userInfo, QString::fromUtf8(QUrl::toPercentEncoding(socketDir())), QString::number(m_port), database);
    }

    bool createDatabase(const QString &name) { return run(QStringLiteral("createdb"), connection() << name); }

    // Runs SQL as the superuser; the output is unaligned, tuples only.
    bool sql(const QString &database, const QString &statements, QString *output = nullptr)
    {
        // -X skips any psqlrc, and ON_ERROR_STOP makes psql exit nonzero at the first failing
        // statement, so run returns false.
        return run(QStringLiteral("psql"),
                   connection() << QStringLiteral("-X") << QStringLiteral("-q") << QStringLiteral("-A")
                                << QStringLiteral("-t") << QStringLiteral("-v") << QStringLiteral("ON_ERROR_STOP=1")
                                << QStringLiteral("-d") << database << QStringLiteral("-c") << statements,
                   output);
    }

private:
    // Short and reachable by the postgres user whatever TMPDIR says: a socket
    // path must stay under about 100 characters.
    QTemporaryDir m_dir{QStringLiteral("/tmp/kvt-pg-XXXXXX")};
    int m_port = 0;
    bool m_running = false;
    QString m_error;

    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    static bool asRoot() { return ::geteuid() == 0; }

    QStringList connection() const
    {
        return {QStringLiteral("-h"),    socketDir(),          QStringLiteral("-p"),
                QString::number(m_port), QStringLiteral("-U"), superUser()};
    }

    bool run(const QString &tool, const QStringList &arguments, QString *output = nullptr)
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.setProcessChannelMode(QProcess::SeparateChannels);
        const QString program = QDir(binDir()).filePath(tool);
        // Under root every tool runs as postgres, the same user that owns the folder after the
        // chown in start, so files it creates belong to that user.
        if (asRoot())
            process.start(QStringLiteral("runuser"),
                          QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program}
                              + arguments);
        else
            process.start(program, arguments);
        // A timeout after two minutes, a crash or a nonzero exit code all count as failure;
        // standard output is only read and trimmed on success.
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            m_error = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError())
                + process.errorString();
            return false;
        }
        if (output)
            *output = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        return true;
    }

    bool start()
    {
        if (!QFileInfo(QDir(binDir()).filePath(QStringLiteral("initdb"))).isExecutable()) {
            m_error = QStringLiteral("PostgreSQL 15 is not installed (no %1/initdb); "
                                     "scripts/install-deps.sh installs it")
                          .arg(binDir());
            return false;
        }
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return false;
        }
        // "postgres:" with a trailing colon also sets the group to that user's login group;
        // without this chown, the tools run through runuser cannot write the data folder.
        if (asRoot()) {
            QProcess chown;
            chown.start(QStringLiteral("chown"), {QStringLiteral("postgres:"), m_dir.path()});
            if (!chown.waitForFinished(10000) || chown.exitCode() != 0) {
                m_error = QStringLiteral("cannot hand the temporary folder to the postgres user");
                return false;
            }
        }
        // The socket lives in our own folder, so any port number is free there.
        m_port = 20000 + int(::getpid() % 40000);
        if (!run(QStringLiteral("initdb"),
                 {QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), superUser(), QStringLiteral("-A"),
                  QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale"),
                  QStringLiteral("--no-sync")}))
            return false;
        const QString log = m_dir.filePath(QStringLiteral("server.log"));
        // An empty listen_addresses turns TCP off, leaving only the socket; fsync and
        // full_page_writes are off for speed, since the cluster is thrown away.
        const QString options = QStringLiteral("-c listen_addresses='' -c unix_socket_directories='%1' -p %2 "
                                               "-c fsync=off -c full_page_writes=off")
                                    .arg(socketDir())
                                    .arg(m_port);
        // -w makes pg_ctl wait until the server accepts connections, so a true result means it is
        // ready for use.
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), dataDir(), QStringLiteral("-l"), log, QStringLiteral("-w"),
                    QStringLiteral("-o"), options, QStringLiteral("start")});
    }
};

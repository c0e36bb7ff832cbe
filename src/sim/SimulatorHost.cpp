/*
 * Runs a set of simulated cradles in one directory, each with its own socket and with the trace
 * shared by all of them. start() first stops whatever is running. It then makes sure the directory
 * exists and belongs to the current user, and creates the cradles in profile order, stopping them
 * all if any one fails. The other methods find a cradle by index and pass the call on to it.
 * Detector changes go through withDetector(), which gives the callback the detector and the
 * current time. A trace set after start() reaches only cradles started later, because each cradle
 * receives m_trace when it is built.
 */
#include "SimulatorHost.h"

#include "hid/SimCradleSource.h"

#include "SimProfileSet.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

namespace kvt::sim {

QString SimulatorHost::DefaultDirectory()
{
    // The same folder the tool's watcher looks in.
    return SimCradleSource::DefaultDirectory();
}

SimulatorHost::SimulatorHost(QString directory) : m_directory(std::move(directory)) {}

SimulatorHost::~SimulatorHost()
{
    stop();
}

bool SimulatorHost::setTraceFile(const QString &path, QString *error)
{
    // The new trace replaces m_trace only after it opens, so a failed open keeps any earlier trace
    // in place.
    auto trace = std::make_shared<SimTrace>();
    if (!trace->open(path, error))
        return false;
    m_trace = std::move(trace);
    return true;
}

bool SimulatorHost::start(const std::vector<CradleProfile> &profiles, QString *error)
{
    // Calling start() again replaces the running cradles and does not add to them.
    stop();
    const QDir dir(m_directory);
    if (!dir.exists()) {
        if (!QDir().mkpath(m_directory)) {
            if (error)
                *error = QStringLiteral("cannot create the directory %1").arg(m_directory);
            return false;
        }
        // Only this user's tools talk to its cradles.
        QFile::setPermissions(m_directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A directory someone else owns (say a planted /tmp/kvt-sim-<uid>) could
    // swap our sockets for theirs.
    struct stat info{};
    // stat() follows a symbolic link, so the check applies to the directory the path resolves to.
    if (::stat(QFile::encodeName(m_directory).constData(), &info) != 0 || !S_ISDIR(info.st_mode)
        || info.st_uid != ::getuid()) {
        if (error)
            *error = QStringLiteral("%1 is not a directory of this user").arg(m_directory);
        return false;
    }
    QSet<QString> names;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const CradleProfile &profile = profiles[i];
        // An unnamed profile is named after its index, so profile 2 becomes "cradle2.sock". An
        // explicit name "cradle1" on profile 0 therefore clashes with an unnamed profile 1, and
        // that clash is reported as a duplicate.
        const QString name = profile.name.isEmpty() ? QStringLiteral("cradle%1").arg(i) : profile.name;
        if (names.contains(name)) {
            if (error)
                *error = QStringLiteral("two cradles are named %1").arg(name);
            // Cradles started earlier in the loop are already running, so stop() tears them down
            // before returning.
            stop();
            return false;
        }
        names.insert(name);
        const QString path = dir.absoluteFilePath(name + QStringLiteral(".sock"));
        // The cradle receives its index, its socket path and a shared reference to the trace, so
        // the trace stays alive as long as any cradle uses it.
        auto cradle = std::make_unique<SimCradle>(int(i), profile, path, m_trace);
        if (!cradle->start(error)) {
            stop();
            return false;
        }
        m_cradles.push_back(std::move(cradle));
    }
    return true;
}

bool SimulatorHost::start(int count, const SimProfileSet *profiles, QString *error)
{
    std::vector<CradleProfile> list;
    // Profiles come from the set when one is given, otherwise from the built-in defaults by index.
    // A count of 0 builds an empty list, which starts nothing and still succeeds.
    for (int i = 0; i < count; ++i)
        list.push_back(profiles ? profiles->cradle(i) : DefaultCradleProfile(i));
    return start(list, error);
}

void SimulatorHost::stop()
{
    for (auto &cradle : m_cradles)
        cradle->stop();
    m_cradles.clear();
}

bool SimulatorHost::unplug(int index)
{
    if (!valid(index))
        return false;
    cradle(index).unplug();
    return true;
}

bool SimulatorHost::plug(int index, QString *error)
{
    if (!valid(index)) {
        if (error)
            *error = QStringLiteral("no cradle %1").arg(index);
        return false;
    }
    return cradle(index).plug(error);
}

bool SimulatorHost::isPlugged(int index) const
{
    // isPlugged() reads the vector directly because cradle() is not const. An index out of range
    // simply gives false.
    return valid(index) && m_cradles[std::size_t(index)]->isPlugged();
}

TAllInfo SimulatorHost::allInfo(int index)
{
    // allInfo() does no index check. cradle() uses at(), so a bad index throws std::out_of_range.
    return cradle(index).withDetector([](SimDetector &d, std::int64_t now) { return d.allInfo(now); });
}

bool SimulatorHost::setConcentration(int index, int channel, double value)
{
    // A bad index returns false without touching any cradle. Otherwise the detector's own result
    // for the channel is returned.
    return valid(index)
        && cradle(index).withDetector([&](SimDetector &d, std::int64_t) { return d.setChannelConcentration(channel, value); });
}

void SimulatorHost::setGasConcentration(int index, std::uint8_t gasCode, double value)
{
    if (valid(index))
        cradle(index).withDetector([&](SimDetector &d, std::int64_t) { d.setConcentration(gasCode, value); });
}

void SimulatorHost::setFaults(int index, const SimFaults &faults)
{
    if (valid(index))
        cradle(index).setFaults(faults);
}

SimFaults SimulatorHost::faults(int index)
{
    // An unknown index reports default-constructed faults, as if none were set.
    return valid(index) ? cradle(index).faults() : SimFaults{};
}

void SimulatorHost::setPace(int index, Pace pace)
{
    if (valid(index))
        cradle(index).setPace(pace);
}

void SimulatorHost::advanceClock(int index, std::int64_t ms)
{
    if (valid(index))
        cradle(index).withDetector([&](SimDetector &d, std::int64_t) { d.advanceClock(ms); });
}

} // namespace kvt::sim

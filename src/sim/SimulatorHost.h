#pragma once

#include "SimCradle.h"
#include "SimProfile.h"
#include "SimTrace.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace kvt::sim {

class SimProfileSet;

// Starts simulated cradles in a directory, each on its own thread, and
// keeps them until stop(). The desktop program's demo mode, the tests and
// kvt-sim all use it. Calls are meant for one controlling thread; the
// cradles themselves are thread-safe.
class SimulatorHost {
public:
    // $KVT_SIM_DIR, else $XDG_RUNTIME_DIR/kvt-sim, else /tmp/kvt-sim-<uid>.
    static QString DefaultDirectory();

    explicit SimulatorHost(QString directory = DefaultDirectory());
    ~SimulatorHost();
    SimulatorHost(const SimulatorHost &) = delete;
    SimulatorHost &operator=(const SimulatorHost &) = delete;

    // Writes every frame of every cradle to this file (before start()).
    bool setTraceFile(const QString &path, QString *error = nullptr);

    // Starts one cradle per profile (sockets "<directory>/<name>.sock").
    // Creates the directory if needed. On failure nothing stays running.
    bool start(const std::vector<CradleProfile> &profiles, QString *error = nullptr);
    // Starts `count` cradles from a profile set (or the defaults without one).
    bool start(int count, const SimProfileSet *profiles = nullptr, QString *error = nullptr);
    // Stops every cradle and removes its socket.
    void stop();

    QString directory() const { return m_directory; }
    int count() const { return int(m_cradles.size()); }
    SimCradle &cradle(int index) { return *m_cradles.at(std::size_t(index)); }
    QString socketPath(int index) const { return m_cradles.at(std::size_t(index))->socketPath(); }
    QString uid(int index) const { return m_cradles.at(std::size_t(index))->uid(); }

    bool unplug(int index);
    bool plug(int index, QString *error = nullptr);
    bool isPlugged(int index) const;

    // Thread-safe views of and changes to a detector.
    TAllInfo allInfo(int index);
    bool setConcentration(int index, int channel, double value); // channel #1..#5, first unit
    void setGasConcentration(int index, std::uint8_t gasCode, double value);
    void setFaults(int index, const SimFaults &faults);
    SimFaults faults(int index);
    void setPace(int index, Pace pace);
    void advanceClock(int index, std::int64_t ms);

private:
    bool valid(int index) const { return index >= 0 && index < count(); }

    QString m_directory;
    std::shared_ptr<SimTrace> m_trace;
    std::vector<std::unique_ptr<SimCradle>> m_cradles;
};

} // namespace kvt::sim

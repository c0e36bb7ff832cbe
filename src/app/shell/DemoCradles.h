#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kvt::sim {
class SimulatorHost;
struct CradleProfile;
} // namespace kvt::sim

// Simulated cradles for the demo mode: started in a private temporary folder
// inside this process, removed again when the object goes.
class DemoCradles {
public:
    DemoCradles();
    ~DemoCradles();
    DemoCradles(const DemoCradles &) = delete;
    DemoCradles &operator=(const DemoCradles &) = delete;

    bool start(int count, QString *error = nullptr);
    void stop();
    QString directory() const { return m_directory.path(); }
    kvt::sim::SimulatorHost *host() const { return m_host.get(); }

    // A mix of detectors: hardware 3 with the classic five gases, hardware 4
    // with a PID sensor on channel #4, then the simulator's own defaults.
    static std::vector<kvt::sim::CradleProfile> Profiles(int count);

private:
    QTemporaryDir m_directory;
    std::unique_ptr<kvt::sim::SimulatorHost> m_host;
};

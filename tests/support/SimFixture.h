#pragma once

// Simulated cradles in a temporary directory, for tests.
#include "SimProfileSet.h"
#include "SimulatorHost.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace kvt::test {

// Profiles for tests: fast pace, no leading 0xFF unless asked, no noise.
inline sim::CradleProfile QuietProfile(int index)
{
    sim::CradleProfile profile = sim::DefaultCradleProfile(index);
    profile.pace = sim::Pace::Fast;
    profile.faults.leadingFFRate = 0.0;
    for (auto &sensor : profile.detector.sensors)
        sensor.noise = 0.0;
    profile.detector.rebootMs = 100;
    profile.detector.settleMs = 0; // readings take a new calibration at once
    return profile;
}

struct SimFixture {
    QTemporaryDir dir;
    std::unique_ptr<sim::SimulatorHost> host;

    // Starts the cradles; a failed start fails the calling test.
    bool start(const std::vector<sim::CradleProfile> &profiles)
    {
        if (!dir.isValid())
            return false;
        host = std::make_unique<sim::SimulatorHost>(dir.path());
        QString error;
        if (!host->start(profiles, &error)) {
            qWarning("simulator did not start: %s", qPrintable(error));
            return false;
        }
        return true;
    }

    // One cradle with the quiet profile, adjusted.
    template <typename Adjust>
    bool startWith(Adjust &&adjust)
    {
        sim::CradleProfile profile = QuietProfile(0);
        adjust(profile);
        return start(std::vector<sim::CradleProfile>{profile});
    }

    bool start(int count = 1)
    {
        std::vector<sim::CradleProfile> profiles;
        for (int i = 0; i < count; ++i)
            profiles.push_back(QuietProfile(i));
        return start(profiles);
    }
};

} // namespace kvt::test

/*
 * Builds the demo cradle profiles and runs them in a simulator host rooted in this object's
 * temporary folder. Profiles adapts the simulator's default profile for each index. start creates
 * the host only when that folder exists, and drops it again if the host fails to start, so host()
 * is null whenever no simulation runs. stop and the destructor shut the host down and release it.
 */
#include "DemoCradles.h"

#include "SimProfile.h"
#include "SimulatorHost.h"
#include "model/GasChannel.h"

#include <QCoreApplication>

namespace {

constexpr std::uint8_t kPidIsobutylene = 14; // "i-C4H8", a PID gas

} // namespace

DemoCradles::DemoCradles() = default;

DemoCradles::~DemoCradles()
{
    // The host is stopped and released here, in the destructor body, before any member is
    // destroyed.
    stop();
}

std::vector<kvt::sim::CradleProfile> DemoCradles::Profiles(int count)
{
    using namespace kvt;
    std::vector<sim::CradleProfile> profiles;
    // Example: Profiles(3) gives device numbers 101, 102 and 103, named demo1, demo2 and demo3.
    // Indices 0 and 2 take the hardware 3 branch and index 1 takes the hardware 4 branch.
    for (int i = 0; i < count; ++i) {
        sim::CradleProfile p = sim::DefaultCradleProfile(i);
        TAllInfo &info = p.detector.info;
        info.DeviceNum = std::uint16_t(101 + i);
        // Derived again below for the new number.
        std::fill(std::begin(info.CPUid), std::end(info.CPUid), 0);
        if (i % 2 == 0) {
            info.HWversionH = 3;
            info.HWversionL = 2;
            info.SWversionH = 3;
            info.SWversionL = 95;
            info.GasSettings.Gases = {kGasCodeCH4, kGasCodeCO2, kGasCodeO2, kGasCodeCO, kGasCodeH2S};
        } else {
            info.HWversionH = 4;
            info.HWversionL = 1;
            info.SWversionH = 5;
            info.SWversionL = 21;
            info.GasSettings.Gases.CH4 = kPidIsobutylene;
            // Thresholds in tenths of a ppm (the gas has one decimal).
            info.GasSettings.Alarm1.CH4 = 100;
            info.GasSettings.Alarm2.CH4 = 200;
            info.GasSettings.ZeroZone.CH4 = 5;
        }
        // Called only after DeviceNum and the alarm thresholds are set, so the derived fields
        // follow the final values.
        sim::DeriveCpuId(info);
        sim::DeriveFloatAlarms(info);
        p.name = QStringLiteral("demo%1").arg(i + 1);
        profiles.push_back(p);
    }
    return profiles;
}

bool DemoCradles::start(int count, QString *error)
{
    if (!m_directory.isValid()) {
        if (error)
            *error = QCoreApplication::translate("DemoCradles", "Cannot create a folder for the demo cradles.");
        return false;
    }
    m_host = std::make_unique<kvt::sim::SimulatorHost>(m_directory.path());
    if (!m_host->start(Profiles(count), error)) {
        m_host.reset();
        return false;
    }
    return true;
}

void DemoCradles::stop()
{
    if (m_host) {
        m_host->stop();
        m_host.reset();
    }
}

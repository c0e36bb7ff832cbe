#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace kvt {

// One channel group of the calibration panel ("№ 1: CO" ...).
struct CalibrationChannelView {
    QString caption;
    bool visible = true;
    bool checked = false;
    double concentration = 0.0;
    int decimals = 0;
    double maximum = 100000.0;
    double step = 1.0;
    QStringList units;
    int unitIndex = 0;
};

// Everything the calibration window shows outside the bar chart.
struct CalibrationView {
    QString caption;
    std::array<CalibrationChannelView, 5> channels;
    bool airChecked = true;
    bool panelEnabled = true;
    bool zeroEnabled = true;
    bool calbEnabled = true;
    bool writeEnabled = true;
    bool closeEnabled = false;
    bool toolbarVisible = false;
    QString status;
    int progressMaximum = 0;
    int progressPosition = 0;
};

} // namespace kvt

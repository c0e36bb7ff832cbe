#pragma once

#include <QString>

#include <optional>

class QSettings;

namespace kvt {

// A window's placement as kept between runs: in the store's group named after
// the window, as the values <name>State, <name>Left, <name>Top, <name>Width
// and <name>Height.
struct TWindowPlacement {
    enum State : int { Normal = 0, Maximized = 1, Minimized = 2 };

    State WindowState = Normal;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool operator==(const TWindowPlacement &) const = default;

    // Writes all five values; false when the store cannot be written.
    static bool Save(QSettings &settings, const QString &windowName, const TWindowPlacement &placement);
    // Nothing unless the State value exists; nothing either when any of the
    // five values is missing or not a valid number, so the window keeps its
    // design-time placement.
    static std::optional<TWindowPlacement> Restore(const QSettings &settings, const QString &windowName);
};

} // namespace kvt

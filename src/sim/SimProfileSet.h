#pragma once

#include "SimProfile.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <vector>

namespace kvt::sim {

// A profile file: settings shared by every cradle ("defaults") and per-cradle
// overrides ("cradles", one object per cradle in order). Cradles beyond the
// list get the defaults; without any profile, DefaultCradleProfile(i).
// The format is described in docs/sim-profile.md.
class SimProfileSet {
public:
    // Parses and checks a profile; nothing (with a message naming the
    // offending key) when it is malformed.
    static std::optional<SimProfileSet> fromJson(const QByteArray &json, QString *error = nullptr);
    static std::optional<SimProfileSet> load(const QString &path, QString *error = nullptr);

    // Number of cradles the file describes one by one.
    int describedCradles() const { return int(m_cradles.size()); }
    // The profile of cradle i (checked when loaded, so this cannot fail).
    CradleProfile cradle(int index) const;

    // Applies one cradle object over `profile`; false with a message on an
    // unknown key or a bad value. `path` prefixes the messages.
    static bool apply(const QJsonObject &object, CradleProfile &profile, const QString &path, QString *error);

private:
    std::optional<CradleProfile> build(int index, QString *error) const;

    QJsonObject m_defaults;
    std::vector<QJsonObject> m_cradles;
};

// True for names usable as a socket file name: letters, digits, ".", "_",
// "-", not starting with ".", at most 64 characters.
bool IsValidCradleName(const QString &name);

} // namespace kvt::sim

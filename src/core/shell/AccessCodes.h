#pragma once

#include "TSoftLevel.h"

#include <QString>

class QSettings;

namespace kvt {

// The two "Startup" values of the configuration file that raise the access
// level. They are settings (per user) so they can be changed without a new
// build; the defaults are the codes the configuration files in use carry.
struct TAccessCodes {
    static constexpr char kDefaultRoot[] = "vemx";
    static constexpr char kDefaultCalb[] = "yorq";

    QString Root = QString::fromLatin1(kDefaultRoot);
    QString Calb = QString::fromLatin1(kDefaultCalb);

    // Reads the codes from the store; missing values keep the defaults.
    static TAccessCodes Load(const QSettings *settings);

    // Exact, case-sensitive comparison; an empty code never matches.
    TSoftLevel LevelFor(const QString &startupValue) const;
};

} // namespace kvt

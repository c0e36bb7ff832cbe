#pragma once

// Points the per-user store (QSettings) and the per-user data folder into a
// temporary folder for the lifetime of the object, so tests running in
// parallel never share a file.
#include "shell/ShellEnvironment.h"
#include "shell/UserSettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

class TempUserEnvironment {
public:
    TempUserEnvironment()
    {
        qputenv("XDG_CONFIG_HOME", configDir().toLocal8Bit());
        qputenv("XDG_DATA_HOME", dataDir().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configDir());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, configDir());
    }

    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &relative = {}) const { return m_dir.filePath(relative); }
    QString configDir() const { return path(QStringLiteral("config")); }
    QString dataDir() const { return path(QStringLiteral("data")); }
    QString configFilePath() const { return path(QStringLiteral("kvttool.ini")); }

    // The store the program would use (now inside the temporary folder).
    std::unique_ptr<QSettings> openSettings() const { return kvt::UserSettings::Open(); }

    kvt::TShellEnvironment shellEnvironment(QSettings *settings) const
    {
        return {configFilePath(), dataDir() + QStringLiteral("/Ardivon Tool/"), settings};
    }

    // Writes the configuration file next to the "program".
    bool writeConfig(const QByteArray &content) const
    {
        QFile file(configFilePath());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
    }

private:
    QTemporaryDir m_dir;
};

#pragma once

// The main window with its Device Discovery window, as the program starts
// them, in a temporary user environment, with messages recorded. Needs kvtapp.
#include "RecordingNotifier.h"
#include "TempUserEnvironment.h"
#include "shell/DiscoverySetup.h"
#include "shell/FindUnit.h"
#include "shell/MainUnit.h"

#include <QSize>

#include <memory>

struct DiscoveryShell {
    TempUserEnvironment env;
    RecordingNotifier notifier;
    std::unique_ptr<QSettings> settings = env.openSettings();
    std::unique_ptr<TMainForm> main = std::make_unique<TMainForm>(env.shellEnvironment(settings.get()));
    TFindForm *find = nullptr;

    explicit DiscoveryShell(QSize size = QSize(1100, 800))
    {
        main->resize(size);
        main->show();
        find = CreateDiscoveryWindow(*main);
    }
};

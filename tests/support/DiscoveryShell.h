#pragma once

// The main window with its Device Discovery window, as the program starts
// them, in a temporary user environment, with messages recorded. Needs kvtapp.
#include "RecordingNotifier.h"
#include "TempUserEnvironment.h"
#include "device/DeviceUnit.h"
#include "shell/DiscoverySetup.h"
#include "shell/FindUnit.h"
#include "shell/MainUnit.h"

#include <QSize>
#include <QTest>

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

    // Opens the first cradle's device window and waits until its pages show
    // the record; nullptr when that does not happen.
    TDeviceForm *openDeviceWindow(const QString &uid)
    {
        find->DeviceArrival({uid});
        if (!QTest::qWaitFor([&] { return find->CI().count() > 0 && find->CI().entry(0)->Established; }, 5000))
            return nullptr;
        find->OpenRow(0);
        TDeviceForm *form = TFindForm::DeviceWindowOf(*find->CI().entry(0));
        if (!form || !QTest::qWaitFor([form] { return form->Session().recordShown(); }, 5000))
            return nullptr;
        return form;
    }
};

#include "DiscoverySetup.h"

#include "calibration/CalbUnit.h"
#include "device/DeviceUnit.h"
#include "device/DeviceWindowFit.h"
#include "presets/PresetForm.h"
#include "shell/FindUnit.h"
#include "shell/MainUnit.h"
#include "shell/TSoftStatus.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

TFindForm *CreateDiscoveryWindow(TMainForm &mainForm)
{
    auto *findForm = new TFindForm;
    QMdiSubWindow *findChild = mainForm.addChildWindow(findForm, kvt::TChildKind::Discovery);
    // It stays open for the program's life.
    findChild->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                              | Qt::WindowMinMaxButtonsHint);
    findChild->resize(findForm->size() + QSize(12, 32));
    findChild->show();
    mainForm.setDeviceWindowDesignSize(TDeviceForm::kDesignSize);
    TMainForm *main = &mainForm;
    findForm->setDeviceWindowFactory([main](TFindForm *) {
        auto *form = new TDeviceForm;
        QMdiSubWindow *child = main->addChildWindow(form);
        // Inside the frame; the pages keep their size and scroll when it is smaller.
        FitDeviceWindow(*main->mdiArea(), *child, *form);
        return form;
    });
    findForm->setPresetWindowFactory([main](TFindForm *) {
        auto *form = new TPresetForm;
        main->addChildWindow(form);
        return form;
    });
    QObject::connect(mainForm.mdiArea(), &QMdiArea::subWindowActivated, findForm,
                     [findChild, findForm](QMdiSubWindow *w) {
                         if (w == findChild)
                             findForm->Activated();
                     });
    findForm->setCalbWindowFactory([main](TFindForm *find) {
        auto *form = new TCalbForm(find->CI());
        QMdiSubWindow *child = main->addChildWindow(form, kvt::TChildKind::Calibration);
        if (kvt::SoftStatus().Level == kvt::slCalb) {
            // Kept maximised, without system menu and window buttons.
            child->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            child->showMaximized();
        } else {
            child->resize(form->size().boundedTo(main->mdiArea()->viewport()->size()));
            child->show();
        }
        // Activation and deactivation of its frame freeze and free the device windows.
        auto active = std::make_shared<bool>(false);
        QObject::connect(main->mdiArea(), &QMdiArea::subWindowActivated, form, [form, child, active](QMdiSubWindow *w) {
            if (w == child && !*active) {
                *active = true;
                form->FormActivate();
            } else if (w != child && *active) {
                *active = false;
                form->FormDeactivate();
            }
        });
        child->setFocus();
        main->mdiArea()->setActiveSubWindow(child);
        // A new window is the active one, whether or not the frame said so yet.
        if (!*active) {
            *active = true;
            form->FormActivate();
        }
        return form;
    });
    // At slCalb the calibration window is there from the start.
    if (kvt::SoftStatus().Level == kvt::slCalb)
        findForm->ActionCalibrationExecute();
    return findForm;
}

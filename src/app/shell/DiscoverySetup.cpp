#include "DiscoverySetup.h"

#include "device/DeviceWindowFit.h"

#include "device/DeviceUnit.h"
#include "shell/FindUnit.h"
#include "shell/MainUnit.h"

#include <QMdiArea>
#include <QMdiSubWindow>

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
    QObject::connect(mainForm.mdiArea(), &QMdiArea::subWindowActivated, findForm,
                     [findChild, findForm](QMdiSubWindow *w) {
                         if (w == findChild)
                             findForm->Activated();
                     });
    return findForm;
}

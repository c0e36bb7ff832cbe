/*
 * Shows a modal message box for a notifier request. The kind picks the icon and title. The
 * requested buttons are translated into Qt standard buttons through one mapping table, and the
 * same table maps the clicked Qt button back to the program's own button value.
 */
#include "MessageBoxNotifier.h"

#include <QApplication>
#include <QMessageBox>

kvt::Notifier::Button MessageBoxNotifier::show(Kind kind, const QString &text, Buttons buttons)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    switch (kind) {
    case Kind::Information:
        icon = QMessageBox::Information;
        title = tr("Information");
        break;
    case Kind::Confirmation:
        icon = QMessageBox::Question;
        title = tr("Confirm");
        break;
    case Kind::Warning:
        icon = QMessageBox::Warning;
        title = tr("Warning");
        break;
    case Kind::Error:
        icon = QMessageBox::Critical;
        title = tr("Error");
        break;
    }

    const struct {
        Button ours;
        QMessageBox::StandardButton theirs;
    } mapping[] = {{Ok, QMessageBox::Ok},
                   {Yes, QMessageBox::Yes},
                   {No, QMessageBox::No},
                   {Cancel, QMessageBox::Cancel}};
    QMessageBox::StandardButtons standard;
    for (const auto &m : mapping) {
        if (buttons.testFlag(m.ours))
            standard |= m.theirs;
    }
    // When no button is requested, the box still gets Ok so that it can be closed.
    if (standard == QMessageBox::NoButton)
        standard = QMessageBox::Ok;

    QMessageBox box(icon, title, text, standard, QApplication::activeWindow());
    const auto clicked = QMessageBox::StandardButton(box.exec());
    for (const auto &m : mapping) {
        if (clicked == m.theirs)
            return m.ours;
    }
    // A result that matches no entry in the table, such as the box being closed without a listed
    // button, gets its answer from EscapeButton for the requested set.
    return EscapeButton(buttons);
}

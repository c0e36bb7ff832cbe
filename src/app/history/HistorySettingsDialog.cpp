/*
 * Edits the certificate settings and the operator name. The constructor fills the fields through
 * Load, and accept calls Save before closing, so cancelling writes nothing. Company, station,
 * tolerances and due interval go through CertificateSettings, while the operator name lives in the
 * per-user store under kOperatorKey. When the saved station equals the host name, the station
 * field stays empty and the host name shows as its placeholder; an empty field is saved back as
 * the host name.
 */
#include "HistorySettingsDialog.h"

#include "ui_HistorySettingsDialog.h"

#include "history/CertificateSettings.h"
#include "shell/UserSettings.h"

#include <QLocale>

HistorySettingsDialog::HistorySettingsDialog(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::HistorySettingsDialog>())
{
    ui->setupUi(this);
    // Numbers shown by the program always use ".".
    for (QAbstractSpinBox *spin :
         std::initializer_list<QAbstractSpinBox *>{ui->SpinSpanTolerance, ui->SpinZeroTolerance, ui->SpinDueInterval})
        spin->setLocale(QLocale::c());
    ui->EditStation->setPlaceholderText(kvt::history::CertificateSettings::hostStationName());
    // The operator hint is the login name from USER, or from LOGNAME when USER is unset or empty;
    // it stays empty when neither is set.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    ui->EditOperator->setPlaceholderText(user);
    Load();
}

HistorySettingsDialog::~HistorySettingsDialog() = default;

void HistorySettingsDialog::Load()
{
    const kvt::history::CertificateSettings settings = kvt::history::CertificateSettings::load();
    ui->EditCompany->setText(settings.company);
    // The host name is the default; it shows as the field's hint.
    ui->EditStation->setText(settings.station == kvt::history::CertificateSettings::hostStationName()
                                 ? QString()
                                 : settings.station);
    ui->SpinSpanTolerance->setValue(settings.spanTolerancePercent);
    ui->SpinZeroTolerance->setValue(settings.zeroToleranceSteps);
    ui->SpinDueInterval->setValue(settings.dueIntervalDays);
    // When the per-user store cannot be opened, the operator field stays empty.
    if (const auto store = kvt::UserSettings::Open())
        ui->EditOperator->setText(store->value(QLatin1String(kOperatorKey)).toString());
}

void HistorySettingsDialog::Save() const
{
    kvt::history::CertificateSettings settings;
    settings.company = ui->EditCompany->text().trimmed();
    settings.station = ui->EditStation->text().trimmed();
    // A blank station is stored as the host name, so the next Load shows it again as an empty
    // field with the hint.
    if (settings.station.isEmpty())
        settings.station = kvt::history::CertificateSettings::hostStationName();
    settings.spanTolerancePercent = ui->SpinSpanTolerance->value();
    settings.zeroToleranceSteps = ui->SpinZeroTolerance->value();
    settings.dueIntervalDays = ui->SpinDueInterval->value();
    settings.save();
    if (const auto store = kvt::UserSettings::Open()) {
        const QString name = ui->EditOperator->text().trimmed();
        // A blank operator name removes the key instead of storing an empty string.
        if (name.isEmpty())
            store->remove(QLatin1String(kOperatorKey));
        else
            store->setValue(QLatin1String(kOperatorKey), name);
        store->sync();
    }
}

void HistorySettingsDialog::accept()
{
    Save();
    QDialog::accept();
}

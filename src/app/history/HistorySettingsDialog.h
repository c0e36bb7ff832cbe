#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class HistorySettingsDialog;
}

// The settings of the history and the calibration certificates: company,
// station, operator, the tolerances a channel is judged by and the interval
// until the next calibration. Accepting saves them.
class HistorySettingsDialog : public QDialog {
    Q_OBJECT
public:
    // The per-user store's key of the operator name recorded in the history.
    static constexpr char kOperatorKey[] = "History/Operator";

    explicit HistorySettingsDialog(QWidget *parent = nullptr);
    ~HistorySettingsDialog() override;

    Ui::HistorySettingsDialog &UI() { return *ui; }

    // Saves the values shown; accept() does this first.
    void Save() const;
    void accept() override;

private:
    void Load();

    std::unique_ptr<Ui::HistorySettingsDialog> ui;
};

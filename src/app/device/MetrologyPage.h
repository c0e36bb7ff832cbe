#pragma once

#include "model/GasChannel.h"

#include <QWidget>

#include <memory>

class QTableWidget;

namespace Ui {
class TMetrologyPage;
}
namespace kvt {
class MetrologyBinder;
struct CoefGridState;
}

// The "Metrology" page: five coefficient grids with their "Set" and
// "Default" buttons, the command lines of the infrared modules and their
// multipliers, bound to the binder's Metrology view.
class TMetrologyPage : public QWidget {
    Q_OBJECT
public:
    explicit TMetrologyPage(kvt::MetrologyBinder &binder, QWidget *parent = nullptr);
    ~TMetrologyPage() override;

    Ui::TMetrologyPage &UI() { return *ui; }

    // The view as it stands, copied into the widgets.
    void ShowMetrology();

private:
    QTableWidget *gridWidget(kvt::GasChannel channel) const;
    void showGrid(QTableWidget *grid, const kvt::CoefGridState &state);
    void GridCellChanged(kvt::GasChannel channel, int row, int column);

    std::unique_ptr<Ui::TMetrologyPage> ui;
    kvt::MetrologyBinder &m_binder;
};

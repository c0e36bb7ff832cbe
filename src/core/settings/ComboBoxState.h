#pragma once

#include <QString>
#include <QStringList>

namespace kvt {

// A drop-down list. itemIndex -1 means nothing is selected; selecting an
// index outside the items leaves nothing selected, as the list control does.
struct ComboBoxState {
    QStringList items;
    int itemIndex = -1;
    bool visible = true;
    bool enabled = true;

    void select(int index) { itemIndex = index >= 0 && index < items.size() ? index : -1; }
    // New items drop the selection.
    void setItems(const QStringList &newItems)
    {
        items = newItems;
        itemIndex = -1;
    }
    bool hasSelection() const { return itemIndex >= 0 && itemIndex < items.size(); }
    QString currentText() const { return hasSelection() ? items.at(itemIndex) : QString(); }
};

} // namespace kvt

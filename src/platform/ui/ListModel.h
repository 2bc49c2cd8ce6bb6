#pragma once
// The list behind a combo box that may hold thousands of entries (every property code, every
// person's name): the texts themselves, shared, with no item object per entry. Filling a box
// is one reset, whatever the list's length; the drop-down makes only the rows it shows.
//
// It keeps the model's row operations, so a box's own addItem, insertItem, removeItem and clear
// work on it as on any combo box.

#include <QStringListModel>

namespace platform::ui {

class ListModel final : public QStringListModel {
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr) : QStringListModel(parent) {}
    // The entries (shared, no copy of the texts).
    QStringList items() const { return stringList(); }
    // Replaces the entries, only where they differ: a list set again as it was is left alone
    // (its open drop-down, the entry pointed at). True when the list changed.
    bool setItems(const QStringList& items);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};

} // namespace platform::ui

#include "platform/ui/ListModel.h"

namespace platform::ui {

bool ListModel::setItems(const QStringList& items)
{
    if (stringList() == items) return false;
    setStringList(items);
    return true;
}

Qt::ItemFlags ListModel::flags(const QModelIndex& index) const
{
    // Entries are picked, never edited or dragged in the drop-down.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

} // namespace platform::ui

#include "editor/ui/gridcolumns.h"

#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace kastro {

namespace {

class TReadOnlyColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

} // namespace

void LockColumns(QTreeWidget& grid, std::initializer_list<int> columns)
{
    auto* locked = new TReadOnlyColumn(&grid);
    for (int column : columns)
        grid.setItemDelegateForColumn(column, locked);
}

} // namespace kastro

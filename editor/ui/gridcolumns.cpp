/*
 * Sets up editable tree grids in which the columns a caller lists stay read-only, by handing those
 * columns a delegate that creates no editor while the rest keep the grid's own.
 */
#include "editor/ui/gridcolumns.h"

#include "foundation/translator.h"

#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace kastro {

namespace {

class TReadOnlyColumn : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }
};

const char* const kSaleRowColumns[] = {"R.b.", "Šifra", "Opis", "Jmj", "Kol.", "Cijena", "Rabat", "Iznos"};

} // namespace

void LockColumns(QTreeWidget& grid, std::initializer_list<int> columns)
{
    // One delegate serves all the listed columns; the view does not own its column delegates, so
    // the grid is made its parent to delete it.
    auto* locked = new TReadOnlyColumn(&grid);
    for (int column : columns)
        grid.setItemDelegateForColumn(column, locked);
}

void SetupSaleRowGrid(QTreeWidget& grid, std::initializer_list<int> lockedColumns)
{
    QStringList captions;
    for (const char* caption : kSaleRowColumns)
        captions << QString::fromStdString(TranslateText(caption));
    grid.setHeaderLabels(captions);
    grid.setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    LockColumns(grid, lockedColumns);
}

} // namespace kastro

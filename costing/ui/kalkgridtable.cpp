/*
 * Binds the rows of a Qt table to cost objects, so that the cost data classes can ask which object
 * a row shows and write its cells.
 */
#include "costing/ui/kalkgridtable.h"

#include <QTableWidget>

namespace kastro {

void TKalkGridTable::SetRows(const std::vector<const TKalkRowObject*>& objects)
{
    // Only pointers are kept; the objects must outlive their use here.
    objects_ = objects;
    table_.setRowCount(static_cast<int>(objects.size()));
    // Column 6 holds the totals of groups and of the cost data.
    table_.setColumnCount(std::max(table_.columnCount(), 7));
}

int TKalkGridTable::RowCount() const
{
    return static_cast<int>(objects_.size());
}

const TKalkRowObject* TKalkGridTable::RowObject(int row) const
{
    return row >= 0 && row < RowCount() ? objects_[row] : nullptr;
}

void TKalkGridTable::SetCell(int column, int row, const std::string& text)
{
    // Cells outside the table are ignored.
    if (column < 0 || column >= table_.columnCount() || row < 0 || row >= table_.rowCount())
        return;
    QTableWidgetItem* item = table_.item(row, column);
    // Cells start without an item; the table owns the one set here.
    if (!item) {
        item = new QTableWidgetItem;
        table_.setItem(row, column, item);
    }
    item->setText(QString::fromStdString(text));
}

} // namespace kastro

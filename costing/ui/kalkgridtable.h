#pragma once
// The display grid of cost data on a Qt table: each row remembers the line, group or
// cost data it shows, which the cost data classes then fill.

#include "costing/kalkdata.h"

#include <vector>

class QTableWidget;

namespace kastro {

class TKalkGridTable : public IKalkGrid {
public:
    explicit TKalkGridTable(QTableWidget& table) : table_(table) {}

    // One row per object in order (none for a row that shows nothing).
    void SetRows(const std::vector<const TKalkRowObject*>& objects);
    int RowCount() const override;
    const TKalkRowObject* RowObject(int row) const override;
    void SetCell(int column, int row, const std::string& text) override;

private:
    QTableWidget& table_;
    std::vector<const TKalkRowObject*> objects_;
};

} // namespace kastro

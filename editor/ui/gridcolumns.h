#pragma once
// The accessory and sale grids: a grid of editable rows whose listed columns open no
// editor.

#include <initializer_list>

class QTreeWidget;

namespace kastro {

void LockColumns(QTreeWidget& grid, std::initializer_list<int> columns);
// The equipment and other-sale grids: their eight translated captions, editing on a
// double click or F2, and the listed columns locked.
void SetupSaleRowGrid(QTreeWidget& grid, std::initializer_list<int> lockedColumns);

} // namespace kastro

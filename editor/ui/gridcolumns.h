#pragma once
// The accessory and sale grids: a grid of editable rows whose listed columns open no
// editor.

#include <initializer_list>

class QTreeWidget;

namespace kastro {

void LockColumns(QTreeWidget& grid, std::initializer_list<int> columns);

} // namespace kastro

#pragma once
// The 16 x 16 icon of each variable data type, shared by the custom variable list and
// the definition windows.

#include "foundation/editvar.h"

#include <QPixmap>

namespace kastro {

const QPixmap& VarTypeIcon(TVarDataType type);

} // namespace kastro

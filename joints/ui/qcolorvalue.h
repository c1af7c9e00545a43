#pragma once
// Settings-file colour values shown on screen: system colours come from the
// application's palette.

#include "joints/colorvalue.h"

#include <QColor>

namespace kastro {

// `none` for ColorNone.
QColor ToQColor(ColorValue value, const QColor& none);
ColorValue FromQColor(const QColor& color);

} // namespace kastro

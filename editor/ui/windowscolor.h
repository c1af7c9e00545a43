#pragma once
// Colours stored as integers with red in the lowest byte, as the variable and row
// colours are, turned into Qt colours.

#include <QColor>

#include <cstdint>

namespace kastro {

inline QColor WindowsColor(std::uint32_t color)
{
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace kastro

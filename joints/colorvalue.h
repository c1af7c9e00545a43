#pragma once
// Colours as settings files store them: one 32-bit integer with red in the lowest
// byte, green in the second and blue in the third. A value whose highest byte is set
// names a system colour by its index (the user interface maps it onto its palette);
// `ColorNone` stands for "no colour of its own" (the editor's colour shows through).

#include <cstdint>

namespace kastro {

using ColorValue = std::int32_t;

inline constexpr ColorValue ColorNone = 0x1FFFFFFF;

constexpr ColorValue RgbColor(int red, int green, int blue)
{
    return static_cast<ColorValue>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int RedOf(ColorValue c) { return c & 0xFF; }
constexpr int GreenOf(ColorValue c) { return c >> 8 & 0xFF; }
constexpr int BlueOf(ColorValue c) { return c >> 16 & 0xFF; }

constexpr ColorValue SystemColor(int index) { return static_cast<ColorValue>(0xFF000000u | (index & 0xFF)); }
constexpr bool IsSystemColor(ColorValue c) { return (static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u; }
constexpr int SystemColorIndex(ColorValue c) { return c & 0xFF; }

// System colour indexes used by the program's own settings.
inline constexpr int SysColorWindow = 5;
inline constexpr int SysColorWindowText = 8;
inline constexpr int SysColorHighlight = 13;
inline constexpr int SysColorMenuHighlight = 29;

} // namespace kastro

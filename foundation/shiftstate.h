#pragma once
// The keyboard and mouse state of a user action: the modifier keys held and the
// mouse buttons pressed.

#include <cstdint>

namespace kastro {

enum TShiftFlag : std::uint16_t {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64,
};
using TShiftState = std::uint16_t;

} // namespace kastro

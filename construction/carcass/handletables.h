#pragma once
// The fixed tables of handle placement: where a handle moves when its front's
// opening changes, which positions and openings suit each other, and how a position
// converts between frontal handles and mounted profiles.

#include "construction/carcass/handletypes.h"

#include <array>
#include <cstdint>

namespace kastro {

using THandlePositionRow = std::array<std::uint8_t, LastHandlePosition + 1>;

// [old opening][new opening][position]: the position a handle moves to.
extern const std::array<std::array<THandlePositionRow, OpeningCount>, OpeningCount> PromjenaPolozaja;

// Per opening, the positions that suit it (bit p for position p).
extern const std::array<TBoolBits, OpeningCount> PolozajiPoOtvaranju;

// A frontal position 0..8 as a profile edge position 9..12.
extern const std::array<std::uint8_t, FrontalPositionCount> FrontalnaUNasadnu;

// [opening][edge position - 9]: an edge position as a frontal position.
extern const std::array<std::array<std::uint8_t, 4>, OpeningCount> NasadnaUFrontalnu;

// The openings that suit a frontal position 0..8, and those that suit a profile
// edge 0..3.
extern const std::array<TSetOtvaranjaFronte, FrontalPositionCount> OtvaranjaZaFrontalnu;
extern const std::array<TSetOtvaranjaFronte, 4> OtvaranjaZaNasadnu;

} // namespace kastro

#pragma once
// The numbers of the board orientations as boards store them (TSmjerDaske): on its
// side, facing front, lying flat, and the top orientation that has no box of its own.

#include <cstdint>

namespace kastro {

constexpr std::uint8_t kBoardVertBok = 0, kBoardVertFront = 1, kBoardHoriz = 2, kBoardGore = 3;

} // namespace kastro

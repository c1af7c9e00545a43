#pragma once
// How a board lies in its element: on its side (left/right board), facing front,
// lying flat, or the top orientation that has no box of its own.

#include <cstdint>

namespace kastro {

enum TSmjerDaske : std::uint8_t { VertBok, VertFront, Horiz, Gore };

} // namespace kastro

#pragma once
// Board kinds (TipDaske) the drawing passes treat apart.

#include <cstdint>

namespace kastro {

inline constexpr std::uint8_t kLegType = 5, kFootType = 6, kHandleType = 7, kPlainBoardType = 14;

} // namespace kastro

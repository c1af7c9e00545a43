#pragma once
// What element size and placement changes tell the rest of the program.

#include <cstdint>

namespace kastro {

// Bits of ElementChangeFlags: a top element's size changed; an element moved or turned.
constexpr std::uint32_t ecfSize = 1;
constexpr std::uint32_t ecfPlacement = 2;
// Collected until the materials window consumes them and runs the project's rules.
extern std::uint32_t ElementChangeFlags;

} // namespace kastro

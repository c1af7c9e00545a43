#pragma once
// The built-in operators, functions and constants of the formula language.

#include "foundation/expressionwords.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kastro {

std::vector<std::unique_ptr<TExprWord>> MakeBuiltInWords();

// Rounds to a 64-bit integer, halves to even; a value with no such integer (NaN,
// infinities, out of range) gives the lowest 64-bit integer, as the FPU does.
std::int64_t RoundToInt64(double x);

} // namespace kastro

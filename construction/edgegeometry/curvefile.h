#pragma once
// Curve files of free edge profiles: a little-endian Int32 count, then that many
// records of three little-endian Singles (a, b, c); record i is the point (a, -b, 0).

#include "foundation/vectormath.h"

#include <optional>
#include <string>

namespace kastro {

// The points of the file; an empty list for a count of 0. Nothing for a missing
// file, and nothing (logged) for a file whose count is negative or promises more
// records than the file holds.
std::optional<TAffineVectorList> ReadCurveFile(const std::string& fileName);

} // namespace kastro

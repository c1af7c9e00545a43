#pragma once
// The number a value read from a property stream holds, whatever kind it was
// stored in: records from other versions store one field in different kinds.

#include "foundation/propertystream.h"

#include <optional>

namespace kastro {

// Whole and real numbers of every width, and Booleans as 1 and 0; none for texts,
// dates, currency and empty values.
std::optional<double> PropValueNumber(const PropValue& value);

} // namespace kastro

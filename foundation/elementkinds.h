#pragma once
// Questions about element kinds (TTipElementa numbers) that need no element.

#include <string>

namespace kastro {

// Appliances, handles, legs and sinks (kinds 13, 14, 16, 17): their edge bands stay
// out of the material take-off.
bool IsInsideKind(int elementKind);

// The name of an element model from the element id kinds: the text of the first
// line, from the second on, whose number is `modelNumber`; "aparat" when none is.
std::string GetApplianceName(int modelNumber);

} // namespace kastro

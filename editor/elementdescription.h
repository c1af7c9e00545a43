#pragma once
// An element's description: its description pattern expanded like a code.

#include <string>

namespace kastro {

class TElement;

std::string ElementDescription(const TElement& element);

} // namespace kastro

#pragma once
// Lamp elements: which elements hold one, and the lights of those that do.

#include <vector>

namespace kastro {

class TElement;
class TGlLight;

// The element or one of its child elements (at any depth) is a lamp.
bool HasLamp(const TElement& element);
// Some element of the list has a lamp in that sense.
bool HasLampInList(const std::vector<TElement*>& list);
// Appends the lights of the lamp elements in the element's tree, parents first.
void CollectLampLights(TElement& element, std::vector<TGlLight*>& lights);

} // namespace kastro

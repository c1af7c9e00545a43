/*
 * Searches an element tree depth first for lamps, and gathers the lights they carry, with one
 * shared helper that steps to the direct child elements.
 */
#include "scene/lamps.h"

#include "model/element.h"
#include "scene/renderablelightsources.h"

#include <algorithm>

namespace kastro {

namespace {

// Children that are not a TElement fail the cast and are skipped. The visitor gets them non-const
// even from a const parent, which CollectLampLights needs.
template <class Visit>
void ForEachChildElement(const TElement& element, Visit visit)
{
    const Tchildelement& children = element.ElmList();
    for (int i = 0; i < children.Count(); ++i)
        if (auto* child = dynamic_cast<TElement*>(children.Item(i)))
            visit(*child);
}

} // namespace

bool HasLamp(const TElement& element)
{
    if (element.TipElementa == LAM)
        return true;
    bool found = false;
    // Once a lamp is found, the remaining siblings are still visited but their subtrees are no
    // longer searched.
    ForEachChildElement(element, [&found](const TElement& child) { found = found || HasLamp(child); });
    return found;
}

bool HasLampInList(const std::vector<TElement*>& list)
{
    return std::any_of(list.begin(), list.end(), [](const TElement* e) { return e && HasLamp(*e); });
}

void CollectLampLights(TElement& element, std::vector<TGlLight*>& lights)
{
    if (element.TipElementa == LAM)
        if (auto* light = dynamic_cast<TGlLight*>(element.GLLightSource()))
            lights.push_back(light);
    ForEachChildElement(element, [&lights](TElement& child) { CollectLampLights(child, lights); });
}

} // namespace kastro

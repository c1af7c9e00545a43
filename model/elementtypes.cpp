/*
 * Gathers which element types and model kinds occur in element trees, as bit sets or as comma
 * lists. TypesIn and the single-type CollectAsString walk ElmList themselves and do not test
 * visibility. The functions with a serchChildren parameter leave walking and filtering to
 * TTip_Elementa_ListSearch::Collect and fold the elements it returns into their result.
 */
#include "model/elementtypes.h"

#include "model/childelement.h"
#include "model/elementsearch.h"

#include <algorithm>
#include <functional>

namespace kastro {

namespace {

// The mask goes down unchanged and each level ORs in its own bit, so the result is a subset of
// types. With types 0b0110, an element of type 1 holding a child of type 3 gives 0b0010.
TElementTypeSet TypesIn(const TElement& element, TElementTypeSet types)
{
    TElementTypeSet found = types & ElementTypeBit(element.TipElementa);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const TElement* child = element.ElmList().GetElement(i))
            found |= TypesIn(*child, types);
    return found;
}

} // namespace

TElementTypeSet T_TipoviElementa_U_Elementu::Collect(const std::vector<TKastroObject*>& list, TElementTypeSet types)
{
    TElementTypeSet found = 0;
    for (TKastroObject* object : list)
        if (const auto* element = dynamic_cast<const TElement*>(object))
            found |= TypesIn(*element, types);
    return found;
}

std::string T_VrsteElementa_U_Elementu::CollectAsString(const TElement& element, TTipElementa type)
{
    std::vector<int> kinds;
    const std::function<void(const TElement&)> walk = [&](const TElement& parent) {
        for (int i = 0; i < parent.ElmList().Count(); ++i)
            if (const TElement* child = parent.ElmList().GetElement(i)) {
                // The linear search keeps the order of first meeting: kinds 5, 2, 5 give "5,2".
                if (child->TipElementa == type && std::find(kinds.begin(), kinds.end(), child->Vrsta()) == kinds.end())
                    kinds.push_back(child->Vrsta());
                // The descent goes on below children of other types too, so a match may sit at any
                // depth.
                walk(*child);
            }
    };
    walk(element);
    std::string list;
    for (int kind : kinds)
        list += (list.empty() ? "" : ",") + std::to_string(kind);
    return list;
}

TElementTypeSet T_TipoviElementa_U_Elementu::Collect(const std::vector<TElement*>& list, TElementTypeSet types,
                                                     bool serchChildren)
{
    TElementTypeSet found = 0;
    for (const TElement* element : TTip_Elementa_ListSearch::Collect(list, types, serchChildren))
        found |= ElementTypeBit(element->TipElementa);
    return found;
}

void T_VrsteElementa_U_Elementu::Collect(const std::vector<TElement*>& list, TElementTypeSet types,
                                         TElementKindSet& kinds, bool serchChildren)
{
    // Kinds outside the bitset are left out, as set() would throw for them. The set is not cleared
    // first, so several calls can add up in one.
    for (const TElement* element : TTip_Elementa_ListSearch::Collect(list, types, serchChildren))
        if (element->Vrsta() >= 0 && element->Vrsta() < int(kinds.size()))
            kinds.set(std::size_t(element->Vrsta()));
}

void T_VrsteElementa_U_Elementu::Collect(TElement& element, TElementTypeSet types, TElementKindSet& kinds,
                                         bool serchChildren)
{
    Collect(std::vector<TElement*>{&element}, types, kinds, serchChildren);
}

void T_VrsteElementa_U_Elementu::CollectAsString(TElement& element, TElementTypeSet types, std::string& text,
                                                 bool serchChildren)
{
    // Unlike the kind set, the text starts afresh; kinds 3, 3, 7 give "3,3,7".
    text.clear();
    for (const TElement* found : TTip_Elementa_ListSearch::Collect({&element}, types, serchChildren))
        text += (text.empty() ? "" : ",") + std::to_string(found->Vrsta());
}

} // namespace kastro

#pragma once
// Which element types occur in element trees: a set of `TTipElementa` values, one
// bit per type.

#include "model/element.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

namespace kastro {

class TKastroObject;

using TElementTypeSet = std::uint32_t;
constexpr TElementTypeSet ElementTypeBit(TTipElementa type)
{
    return TElementTypeSet(1) << type;
}

struct T_TipoviElementa_U_Elementu {
    // The types of the set that the listed elements or any element below them have;
    // objects that are not elements are passed over.
    static TElementTypeSet Collect(const std::vector<TKastroObject*>& list, TElementTypeSet types);
    // The types of the set that the visible elements of the listed trees have (below
    // the listed ones only with serchChildren).
    static TElementTypeSet Collect(const std::vector<TElement*>& list, TElementTypeSet types, bool serchChildren);
};

// Model kinds (`Vrsta`) 0..255.
using TElementKindSet = std::bitset<256>;

struct T_VrsteElementa_U_Elementu {
    // The model kind ids (`Vrsta`) of the elements of that type below the element, in
    // tree order without repeats, as a comma list.
    static std::string CollectAsString(const TElement& element, TTipElementa type);
    // The kinds of the visible elements of those types in the trees (the listed
    // elements included).
    static void Collect(const std::vector<TElement*>& list, TElementTypeSet types, TElementKindSet& kinds,
                        bool serchChildren);
    static void Collect(TElement& element, TElementTypeSet types, TElementKindSet& kinds, bool serchChildren);
    // The same kinds as a comma list in visiting order, repeats kept.
    static void CollectAsString(TElement& element, TElementTypeSet types, std::string& text, bool serchChildren);
};

} // namespace kastro

#pragma once
// Which element types occur in element trees: a set of `TTipElementa` values, one
// bit per type.

#include "model/element.h"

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
};

struct T_VrsteElementa_U_Elementu {
    // The model kind ids (`Vrsta`) of the elements of that type below the element, in
    // tree order without repeats, as a comma list.
    static std::string CollectAsString(const TElement& element, TTipElementa type);
};

} // namespace kastro

#pragma once
// The element kinds (TTipElementa), 0 to 24 in this order.

namespace kastro {

enum TTipElementa : int {
    MojElement, Import, PC, PK, VC, VK, LA, VRE, RP, VRZ, PRO, LAM, TEZid, CAparat, ERuckica, Ekolona, Enogica,
    Esudoper, Emaska, ECokla, EZl, EBocnaPloha, Estropna, EPodna, EDekor
};

// Kinds that replace matching parts of existing elements instead of being added:
// LA, VRE, VRZ, PRO, ERuckica, Enogica and ECokla.
constexpr bool IsReplaceableElementType(int type)
{
    return type == LA || type == VRE || type == VRZ || type == PRO || type == ERuckica || type == Enogica ||
           type == ECokla;
}

} // namespace kastro

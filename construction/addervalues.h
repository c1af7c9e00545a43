#pragma once
// The element variables the adders and panels read, by their system names (the
// element may hold them under any of their names): 0 when the element has none.

namespace kastro {

class TElement;

double RpsValue(TElement& element);          // "RPS": worktop depth of the element
double BokoviValue(TElement& element);       // "BOKOVI": arm depth of a corner carcass
double BoklValue(TElement& element);         // "BOKL": depth at the left side
double BokrValue(TElement& element);         // "BOKR": depth at the right side
double CoklaValue(TElement& element);        // "COKLA": plinth switch
double LegHeightValue(TElement& element);    // "visina_nogica"

} // namespace kastro

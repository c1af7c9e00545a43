#pragma once
// What each panel kind is made of: thickness and front overhang from the program
// defaults, element and board type, orientation, material slot, name, default
// hardware, price kind and code.

#include "foundation/nametables.h"
#include "model/boardorientation.h"
#include "model/element.h"

#include <cstdint>
#include <string>

namespace kastro {

struct TPlohaKind {
    double T = 0, O = 0;
    TTipElementa Type = MojElement;
    std::uint8_t BoardType = 0;
    TSmjerDaske Smjer = Horiz;
    bool RotiranGod = false;
    int Slot = 0;
    PartNameKey Name = VNRADNA_PLOHA;
    int Hardware = 0;
    int PriceKind = 0;
    std::string Code;
    // Kinds 3 and 4 stand upright across the front or back.
    bool Upright() const { return Smjer == VertFront; }
};

// Kinds 0 to 5.
TPlohaKind PlohaKindOf(int kind);

} // namespace kastro

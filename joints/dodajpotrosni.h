#pragma once
// Gives a new board or element the default hardware of its role, out of the
// program-wide default-hardware store; the builders reach it through the model's
// DodajPotrosni entry, which RegisterDodajPotrosni fills.

#include "model/hardwareroles.h"

namespace kastro {

class TElement;
class TFileWorker;

// The start type (0 floor .. 4 other) that a role on an element of that kind uses.
int StartTypeFor(int elementKind, TNazPotTip role);

// e: the element; T: the new board, a new element, or none for e itself. Leaves the
// store's active start type as chosen.
void DodajPotrosni(TElement* e, TFileWorker* T, TNazPotTip rb);

void RegisterDodajPotrosni();

} // namespace kastro

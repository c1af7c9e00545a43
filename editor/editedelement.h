#pragma once
// What an edit in the element editor leaves behind, accepted or cancelled: the
// element's joint macros, holes and hole check run again, it is marked changed, and
// the project that holds it takes the change like any other (its wall rows line up
// again), so the project the user sees is the one that is saved and reopens.

namespace kastro {

class TElement;

void FinishEditedElement(TElement& element);

} // namespace kastro

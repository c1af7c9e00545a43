#pragma once
// The object of an edited element that carries a pick number, counted the way the
// element's picking pass hands out numbers: boards with the handles on them, hole
// groups while the wire model shows them, then the child elements.

namespace kastro {

class TElement;
class TFileWorker;

// None for a negative number or one that no object carries. Hole groups count only
// while the wire model is on and faces are not drawn filled.
TFileWorker* ObjectForPickNumber(TElement& element, int number);

} // namespace kastro

#pragma once
// Distances from an object to the boards touching it along one of its axis directions
// (0 "XP", 1 "XM", 2 "YP", 3 "YM", 4 "ZP", 5 "ZM"), millimetres, as the formula words
// "OVERLAPBOX" and "OVERLAPBOXMAX" and the shelf and partition layouts read them.
// The distance is the face's coordinate along the axis in the object's own frame, in
// its parent's frame when the object is the work object, negated for "ZM". When no
// board is met the answer is the object's own size for "XP", "YP" and "ZM" and 0 for
// the others.

namespace kastro {

class TKastroObject;

// To the nearest board met.
float GetTouchDistance(TKastroObject* aInvoker, TKastroObject* workobj, int side);
// To the farthest board met.
float GetBiggestTouchDistance(TKastroObject* aInvoker, TKastroObject* workobj, int side);
// To the nearest board met, and that board in `touching` (none when nothing is met).
float GetTouchDistanceAndObject(TKastroObject* aInvoker, TKastroObject* workobj, int side,
                                TKastroObject*& touching);

// Fills the touch-distance entries of ModelServices(); start-up calls it once.
void RegisterTouchDistance();

} // namespace kastro

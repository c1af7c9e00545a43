/*
 * Answers how far a board touching an object lies in a given direction. The public functions all
 * pass through Query, which runs one plane search and falls back to the object's own size when
 * nothing is met. RegisterTouchDistance puts them behind ModelServices(), so model code can ask
 * for distances without calling this code directly.
 */
#include "joints/touchdistance.h"

#include "joints/planefinder.h"
#include "model/kastroobject.h"
#include "model/modelservices.h"

namespace kastro {

namespace {

// Without a board met: the object's own size for "XP", "YP" and "ZM", else 0.
float Unmet(TKastroObject* object, int side)
{
    if (!object || (side != 0 && side != 2 && side != 5))
        return 0;
    // Halving the direction gives the axis: 0 is X, 2 is Y and 5 is Z, as 5 / 2 is 2.
    return object->GetXYZSizeVector()[side / 2];
}

float Query(TKastroObject* aInvoker, TKastroObject* workobj, int side, bool farthest, TKastroObject** touching)
{
    // Closest() returns the entry the chosen search ranked first, so after the farthest search it
    // is the farthest board.
    TplaneFinder finder(aInvoker, workobj);
    if (farthest)
        finder.BuildTouchListForBiggestDistance(aInvoker, side);
    else
        finder.BuildTouchList(aInvoker, side);
    // Written in both cases, so the caller's pointer never keeps an old board when nothing is met.
    if (touching)
        *touching = finder.Found() ? finder.Closest().Touch.obj : nullptr;
    return finder.Found() ? finder.Closest().distance : Unmet(aInvoker, side);
}

} // namespace

float GetTouchDistance(TKastroObject* aInvoker, TKastroObject* workobj, int side)
{
    return Query(aInvoker, workobj, side, false, nullptr);
}

float GetBiggestTouchDistance(TKastroObject* aInvoker, TKastroObject* workobj, int side)
{
    return Query(aInvoker, workobj, side, true, nullptr);
}

float GetTouchDistanceAndObject(TKastroObject* aInvoker, TKastroObject* workobj, int side,
                                TKastroObject*& touching)
{
    return Query(aInvoker, workobj, side, false, &touching);
}

void RegisterTouchDistance()
{
    TModelServices& services = ModelServices();
    // One entry serves both searches, with the flag choosing between them; the float result widens
    // to double.
    services.TouchDistance = [](TKastroObject& object, TKastroObject* work, int direction, bool farthest) -> double {
        return farthest ? GetBiggestTouchDistance(&object, work, direction) : GetTouchDistance(&object, work, direction);
    };
    services.TouchDistanceAndObject = [](TKastroObject& object, TKastroObject* work, int direction,
                                         TKastroObject*& touching) -> double {
        return GetTouchDistanceAndObject(&object, work, direction, touching);
    };
}

} // namespace kastro

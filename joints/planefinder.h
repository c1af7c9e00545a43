#pragma once
// How far an object can go along one of its own six axis directions (0 +X, 1 -X,
// 2 +Y, 3 -Y, 4 +Z, 5 -Z) before it meets a face of another board of its cabinet
// tree: the nearest such face, or the farthest. One finder serves one query.

#include "foundation/vectormath.h"
#include "joints/daskaplaneswork.h"

#include <vector>

namespace kastro {

class TKastroObject;

class TplaneFinder {
public:
    // With an invoker, collects the visible boards of its root cabinet's tree.
    TplaneFinder(TKastroObject* aInvoker, TKastroObject* workobj);

    // The nearest (farthest) board face met from aObj's centre in direction SideIndex
    // that covers aObj's box across the direction; the result is in Closest when Found.
    void BuildTouchList(TKastroObject* aObj, int SideIndex);
    void BuildTouchListForBiggestDistance(TKastroObject* aObj, int SideIndex);

    const TPlaneTouch& Closest() const { return fClosest; }
    bool Found() const { return fFound; }

private:
    void SetInvoker(TKastroObject* aInvoker);
    void Search(TKastroObject* aObj, int SideIndex, bool farthest);

    TKastroObject* fInvoker = nullptr;
    TKastroObject* fworkobj = nullptr;
    std::vector<TKastroObject*> flist;
    Aabb faabb;
    TPlaneTouch fClosest;
    bool fFound = false;
};

} // namespace kastro

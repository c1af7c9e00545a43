#pragma once
// What a pick pass registers for a piece of a board curve in the editor: the pick
// list holds rendering objects, so each picked point, part or handle is stood for by
// one of these, owned by its curve and reused from draw to draw.

#include "render/renderingobject.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kastro {

class TBaseCurve;
class TControlpoint;
class TSegment;
class TTocka;

class TCurvePickTarget : public TBasicRenderingObject {
public:
    TCurvePickTarget() { SetPickable(true); }
    const char* ClassName() const override { return "TCurvePickTarget"; }

    // Exactly one is set.
    TTocka* Point = nullptr;
    TSegment* Segment = nullptr;
    TControlpoint* Handle = nullptr;
    // A whole curve of the curve system.
    TBaseCurve* Curve = nullptr;

    // The piece as the curve compares it with the object under the mouse.
    const void* Target() const
    {
        return Point     ? static_cast<const void*>(Point)
               : Segment ? static_cast<const void*>(Segment)
               : Handle  ? static_cast<const void*>(Handle)
                         : static_cast<const void*>(Curve);
    }
};

// The targets of one owner, reused from pass to pass so that the pick list's
// pointers stay valid; owners make the pool on their first pick pass.
class TCurvePickPool {
public:
    // Starts a pass: the targets are handed out again in order.
    void Restart() { fUsed = 0; }
    // The next target of the pass, made when the pool has none left.
    TCurvePickTarget& Next()
    {
        if (fUsed == fTargets.size())
            fTargets.push_back(std::make_unique<TCurvePickTarget>());
        return *fTargets[fUsed++];
    }

private:
    std::vector<std::unique_ptr<TCurvePickTarget>> fTargets;
    std::size_t fUsed = 0;
};

} // namespace kastro

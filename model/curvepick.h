#pragma once
// What a pick pass registers for a piece of a board curve in the editor: the pick
// list holds rendering objects, so each picked point, part or handle is stood for by
// one of these, owned by its curve and reused from draw to draw.

#include "render/renderingobject.h"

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

} // namespace kastro

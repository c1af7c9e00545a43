#pragma once
// An owned list of flattened figures (one vector list per outline part) with
// common extents. Movable, not copyable.

#include "drafting/paths/affinevectorlist.h"

#include <memory>
#include <vector>

namespace kastro {

class TCurveOutline {
public:
    void Clear() { fOutline.clear(); }
    int Count() const { return int(fOutline.size()); }
    // Throws std::out_of_range for an index outside the outline.
    TAffineVectorList& getOutLinePart(int Index);
    const TAffineVectorList& getOutLinePart(int Index) const;
    // A new empty part at the end, owned by the outline.
    TAffineVectorList& NewOutLinePart();
    // Component-wise minimum and maximum over all parts; +infinity and -infinity
    // when no part holds a vector.
    void GetExtents(Vec3f& min, Vec3f& max) const;

private:
    // Parts live on the heap so that references to them survive new parts.
    std::vector<std::unique_ptr<TAffineVectorList>> fOutline;
};

} // namespace kastro

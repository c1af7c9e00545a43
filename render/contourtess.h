#pragma once
// Contours with holes through GLU's tessellator under the nonzero winding rule: a
// contour inside another cuts a hole when it runs the other way round and adds to
// the area when it runs the same way. Needs no rendering context.

#include "render/meshlists.h"

#include <GL/gl.h>
#include <memory>
#include <vector>

namespace kastro {

// One vertex handed to and received from the tessellator.
struct TessVertex {
    Vec3f position;
    TTexPoint texCoord;
    Vec3f normal;
};

// Paged pool of vertex records: records never move, so the tessellator can keep
// pointers to them, and the common case allocates one page for all contour points.
class TVectorPool {
public:
    explicit TVectorPool(int pageSize);
    TessVertex* GetNewVector();

private:
    int FPageSize;
    int FUsedEntries;
    std::vector<std::unique_ptr<TessVertex[]>> pages_;
};

// One contour: its positions and, optionally, a texture coordinate per position.
struct TessContour {
    const TAffineVectorList* points = nullptr;
    const TTexPointList* texCoords = nullptr;
};

// Receives the primitives the tessellator reports.
class TessSink {
public:
    virtual ~TessSink() = default;
    virtual void BeginPrimitive(GLenum type) = 0;
    virtual void AddVertex(const TessVertex& v) = 0;
};

// Tessellates the contours (those of two or fewer positions are left out), all as one
// polygon when onePolygon is set, else each as a polygon of its own. Every vertex
// carries the given normal; a vertex made where contours cross takes the crossing
// position and the weighted texture coordinate of its sources.
void TessellateContours(const std::vector<TessContour>& contours, bool onePolygon, Vec3f normal,
                        TessSink& sink);

} // namespace kastro

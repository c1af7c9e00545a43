/*
 * Feeds contours to the GLU tessellator and passes the primitives it reports to the caller's sink.
 * Each contour point becomes a pool record whose address goes in with the vertex and comes back
 * through the callbacks, which reach the sink, the pool and the normal through one context struct.
 * Crossing contours add records to the same pool, which lives until the tessellator is deleted.
 */
#include "render/contourtess.h"

#include <GL/glu.h>

namespace kastro {

TVectorPool::TVectorPool(int pageSize) : FPageSize(pageSize > 0 ? pageSize : 16), FUsedEntries(FPageSize)
{
}

TessVertex* TVectorPool::GetNewVector()
{
    // The count starts at a full page, so the first request allocates one and pages_.back() is
    // never used on an empty list.
    if (FUsedEntries == FPageSize) {
        pages_.push_back(std::make_unique<TessVertex[]>(FPageSize));
        FUsedEntries = 0;
    }
    return &pages_.back()[FUsedEntries++];
}

namespace {

struct TessContext {
    TessSink* sink;
    TVectorPool* pool;
    Vec3f normal;
};

void OnBegin(GLenum type, void* data)
{
    static_cast<TessContext*>(data)->sink->BeginPrimitive(type);
}

void OnVertex(void* vertex, void* data)
{
    static_cast<TessContext*>(data)->sink->AddVertex(*static_cast<TessVertex*>(vertex));
}

void OnCombine(GLdouble coords[3], void* sources[4], GLfloat weights[4], void** out, void* data)
{
    auto* ctx = static_cast<TessContext*>(data);
    TessVertex* v = ctx->pool->GetNewVector();
    v->position = {float(coords[0]), float(coords[1]), float(coords[2])};
    v->normal = ctx->normal;
    v->texCoord = {};
    // Unused sources may be null. The weights sum to 1, so four sources with s of 0, 1, 0, 1
    // weighted 0.25 each give 0.5.
    for (int i = 0; i < 4; ++i) {
        if (!sources[i])
            continue;
        const TTexPoint& t = static_cast<TessVertex*>(sources[i])->texCoord;
        v->texCoord.s += weights[i] * t.s;
        v->texCoord.t += weights[i] * t.t;
    }
    *out = v;
}

void OnEnd(void*) {}
void OnError(GLenum, void*) {}

using TessCallback = void (*)();

// Twice the area of a contour, as a vector along its normal (Newell's method).
Vec3f AreaVector(const TAffineVectorList& points)
{
    Vec3f n{};
    // The modulo closes the contour. A unit square run counter-clockwise in XY gives (0, 0, 2),
    // run clockwise (0, 0, -2).
    for (size_t i = 0; i < points.size(); ++i)
        n = n + Cross(points[i], points[(i + 1) % points.size()]);
    return n;
}

} // namespace

void TessellateContours(const std::vector<TessContour>& contours, bool onePolygon, Vec3f normal,
                        TessSink& sink)
{
    int total = 0;
    for (const TessContour& c : contours)
        if (c.points && c.points->size() > 2)
            total += int(c.points->size());
    if (total == 0)
        return;

    // A board of 4 points and a hole of 4 make a page of 8; a ninth record, made at a crossing,
    // opens a second page.
    TVectorPool pool(total);
    TessContext ctx{&sink, &pool, normal};
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return;
    gluTessProperty(tess, GLU_TESS_BOUNDARY_ONLY, GL_FALSE);
    if (onePolygon) {
        // The largest contour is the board and counts +1 seen along its own normal;
        // holes run the other way and count -1. Only what the board covers more often
        // than its holes is filled: a hole outside the board adds nothing.
        Vec3f boardNormal{};
        for (const TessContour& c : contours)
            if (c.points && c.points->size() > 2)
                if (const Vec3f n = AreaVector(*c.points); Length(n) > Length(boardNormal))
                    boardNormal = n;
        // Without a given normal GLU picks the orientation itself, and the sign of the winding
        // numbers would not be tied to the board.
        gluTessNormal(tess, boardNormal.x, boardNormal.y, boardNormal.z);
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
    } else {
        // Each contour is its own polygon here, so it is filled whichever way it runs and cuts no
        // hole in another.
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    }
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(OnBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(OnVertex));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(OnCombine));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(OnEnd));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(OnError));

    auto feedContour = [&](const TessContour& c) {
        gluTessBeginContour(tess);
        for (size_t i = 0; i < c.points->size(); ++i) {
            TessVertex* v = pool.GetNewVector();
            v->position = (*c.points)[i];
            v->texCoord = c.texCoords && i < c.texCoords->size() ? (*c.texCoords)[i] : TTexPoint{};
            v->normal = normal;
            GLdouble xyz[3] = {v->position.x, v->position.y, v->position.z};
            gluTessVertex(tess, xyz, v);
        }
        gluTessEndContour(tess);
    };

    // The context given here is what the _DATA callbacks receive. One begin and end around the
    // loop lets contours act on each other; a pair per contour keeps them apart.
    if (onePolygon)
        gluTessBeginPolygon(tess, &ctx);
    for (const TessContour& c : contours) {
        if (!c.points || c.points->size() <= 2)
            continue;
        if (!onePolygon)
            gluTessBeginPolygon(tess, &ctx);
        feedContour(c);
        if (!onePolygon)
            gluTessEndPolygon(tess);
    }
    if (onePolygon)
        gluTessEndPolygon(tess);
    gluDeleteTess(tess);
}

} // namespace kastro

/*
 * Builds mesh data as one position list plus index batches, and derives triangles, vertex normals
 * and planar texture coordinates from it. Positions and batches have to be filled first, because
 * normals and texture coordinates are computed from what is present at that moment and don't
 * follow later edits. Line meshes append loops and polylines to the same kind of lists. Changed
 * and TexChanged mark data that the next drawing has to upload.
 */
#include "render/renderablemesh.h"

#include "render/meshbuffers.h"

#include <algorithm>

namespace kastro {

// Replaces the indices and settings of this batch. The index values are copied as they are, so
// they make sense only if both meshes have their positions in the same order.
void TsmoothGroup::Kopiraj(const TsmoothGroup& source)
{
    FIndice = source.FIndice;
    FaceType = source.FaceType;
    DoubleSided = source.DoubleSided;
    MatIndex = source.MatIndex;
}

// Appends without clearing aList, so triangles of several batches can be collected in one list.
// Indices that don't complete a face are dropped: 7 indices as GL_TRIANGLES give two triangles.
void TsmoothGroup::GetTriangles(TIntegerList* aList) const
{
    if (!aList)
        return;
    const TIntegerList& q = FIndice;
    const int count = int(q.size());
    auto add = [&](int a, int b, int c) { aList->insert(aList->end(), {q[size_t(a)], q[size_t(b)], q[size_t(c)]}); };
    switch (FaceType) {
    case GL_TRIANGLES:
        for (int i = 0; i + 2 < count; i += 3)
            add(i, i + 1, i + 2);
        break;
    case GL_TRIANGLE_STRIP:
        // A strip alternates its winding, so odd steps are emitted in reverse: indices 0 to 3 give
        // (0, 1, 2) and (3, 2, 1), which face the same way.
        for (int i = 2; i < count; ++i)
            if (i % 2 == 1)
                add(i, i - 1, i - 2);
            else
                add(i - 2, i - 1, i);
        break;
    case GL_TRIANGLE_FAN:
        for (int i = 1; i + 1 < count; ++i)
            add(0, i, i + 1);
        break;
    case GL_QUADS:
        for (int i = 0; i + 3 < count; i += 4) {
            add(i, i + 1, i + 2);
            add(i, i + 2, i + 3);
        }
        break;
    case GL_QUAD_STRIP:
        // Quad i uses indices 2i to 2i + 3. Six indices give two quads, the first split into (0,
        // 1, 2) and (2, 1, 3).
        for (int i = 0; 2 * i + 3 < count; ++i) {
            add(2 * i, 2 * i + 1, 2 * i + 2);
            add(2 * i + 2, 2 * i + 1, 2 * i + 3);
        }
        break;
    default:
        break;
    }
}

TsmoothGroup* TsmoothGroupList::NewSmoothGroup()
{
    items_.push_back(std::make_unique<TsmoothGroup>());
    return items_.back().get();
}

// Pointers to existing groups stay valid, since the groups live behind unique_ptrs, but the index
// of each one rises by one.
TsmoothGroup* TsmoothGroupList::InsertSmoothGroup()
{
    items_.insert(items_.begin(), std::make_unique<TsmoothGroup>());
    return items_.front().get();
}

// Searches from the back and accepts GL_TRIANGLES alone; strips, fans and quads are passed over.
// Null when there is no such group.
TsmoothGroup* TsmoothGroupList::LastTriangleGroup() const
{
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->FaceType == GL_TRIANGLES)
            return it->get();
    return nullptr;
}

void TsmoothGroupList::SetAllDubleside(bool value)
{
    for (auto& g : items_)
        g->DoubleSided = value;
}

void TBaseMesh::Clear()
{
    fpoints.clear();
    fSmoothGroupList.Clear();
    Changed = true;
}

TAffineVectorList TBaseMesh::GetTriangles() const
{
    TAffineVectorList corners;
    TIntegerList triangles;
    for (int g = 0; g < fSmoothGroupList.Count(); ++g) {
        // The batch's GetTriangles appends, so without this the corners of earlier batches would
        // be repeated.
        triangles.clear();
        fSmoothGroupList.getSmoothGroup(g)->GetTriangles(&triangles);
        // fpoints is read directly here, so each index must already name an existing position.
        for (int i : triangles)
            corners.push_back(fpoints[size_t(i)]);
    }
    return corners;
}

void TImaterialMesh::Clear()
{
    TBaseMesh::Clear();
    fNormals.clear();
    fColors.clear();
    fTexCoord.clear();
    fTex1Coord.clear();
}

bool TsmoothGroup::IndicesWithin(size_t count) const
{
    return std::all_of(FIndice.begin(), FIndice.end(), [count](int i) { return i >= 0 && size_t(i) < count; });
}

// Adds face normals up per position across the batches, then brings the sums to unit length in a
// final pass. Smoothing comes from positions being shared; a hard edge needs its positions
// duplicated.
void TImaterialMesh::CalcNormals(bool negate)
{
    fNormals.assign(fpoints.size(), Vec3f{});
    for (int g = 0; g < fSmoothGroupList.Count(); ++g) {
        const TsmoothGroup& group = *fSmoothGroupList.getSmoothGroup(g);
        if (!group.IndicesWithin(fpoints.size()))
            continue;
        const TIntegerList& q = group.Indice();
        const int count = int(q.size());
        auto pos = [&](int i) { return fpoints[size_t(q[size_t(i)])]; };
        auto addTo = [&](int i, Vec3f n) { fNormals[size_t(q[size_t(i)])] = fNormals[size_t(q[size_t(i)])] + n; };
        switch (group.FaceType) {
        case GL_TRIANGLES:
            for (int i = 0; i + 2 < count; i += 3) {
                const Vec3f p0 = pos(i), p1 = pos(i + 1), p2 = pos(i + 2);
                // The mean edge length gives larger triangles more say at shared corners; sides of
                // 3, 4 and 5 give a weight of 4.
                const float weight = (Length(p1 - p0) + Length(p2 - p1) + Length(p2 - p0)) / 3;
                const Vec3f n = FaceNormal(p0, p1, p2) * weight;
                for (int k = 0; k < 3; ++k)
                    addTo(i + k, n);
            }
            break;
        case GL_TRIANGLE_STRIP:
            for (int i = 2; i < count; ++i) {
                const Vec3f n = i % 2 == 1 ? FaceNormal(pos(i), pos(i - 1), pos(i - 2))
                                           : FaceNormal(pos(i - 2), pos(i - 1), pos(i));
                for (int k = i - 2; k <= i; ++k) {
                    addTo(k, n);
                    // From the second triangle on, the sum is halved after each addition, so later
                    // faces outweigh earlier ones. This also halves what previous batches left at
                    // a shared position.
                    if (i > 2)
                        fNormals[size_t(q[size_t(k)])] = fNormals[size_t(q[size_t(k)])] * 0.5f;
                }
            }
            break;
        case GL_TRIANGLE_FAN:
            for (int i = 1; i + 1 < count; ++i) {
                const Vec3f n = FaceNormal(pos(0), pos(i), pos(i + 1));
                addTo(0, n);
                addTo(i, n);
                addTo(i + 1, n);
            }
            break;
        case GL_QUADS:
            for (int i = 0; i + 3 < count; i += 4) {
                Vec3f n = FaceNormal(pos(i), pos(i + 1), pos(i + 2));
                // If the first three corners coincide or lie on one line, they yield no usable
                // normal, so the quad's other triangle is tried.
                if (Length(n) < 1e-10f)
                    n = FaceNormal(pos(i), pos(i + 2), pos(i + 3));
                for (int k = 0; k < 4; ++k)
                    addTo(i + k, n);
            }
            break;
        case GL_QUAD_STRIP:
            for (int i = 0; 2 * i + 3 < count; ++i) {
                const Vec3f n = FaceNormal(pos(2 * i), pos(2 * i + 1), pos(2 * i + 2));
                for (int k = 0; k < 4; ++k)
                    addTo(2 * i + k, n);
            }
            break;
        default:
            break;
        }
    }
    for (Vec3f& n : fNormals) {
        // A zero sum has no direction, hence the fixed vector; with negate it ends up as (0, -1,
        // 0).
        n = Length(n) > 0 ? Normalized(n) : Vec3f{0, 1, 0};
        if (negate)
            n = n * -1.0f;
    }
}

void TMaterialProxy::setColor(int mat, unsigned value)
{
    if (Fcolor[size_t(mat)] == value)
        return;
    Fcolor[size_t(mat)] = value;
    // The lowest byte is red: 0x0000FF00 gives (0, 1, 0).
    fv[size_t(mat)] = {float(value & 0xFF) / 255, float((value >> 8) & 0xFF) / 255, float((value >> 16) & 0xFF) / 255};
}

// Without a catalogue both factors stay 0, which makes CalcTexCoord place the colour coordinates
// of every point at (0, 0).
void TMaterialProxy::GetTexRepeatFactor(float ax, float ay, float& tX, float& tY, bool& aHaveBump) const
{
    tX = tY = 0;
    aHaveBump = false;
    if (MaterialCatalogue())
        MaterialCatalogue()->GetTexRepeatFactor(fMatList[0], ax, ay, tX, tY, aHaveBump);
}

std::string TMaterialProxy::GetNormalMapName(float ax, float ay) const
{
    return MaterialCatalogue() ? MaterialCatalogue()->GetNormalMapName(fMatList[0], ax, ay) : std::string();
}

// The repeat factors depend on fW, fH and the material in slot 0, so these have to be set before
// the call. The axes are kept for RecalcTexture.
void TMaterialProxyMesh::CalcTexCoord(int ax, int ay, bool rotated)
{
    ftx = ax;
    fty = ay;
    fTexCoord.clear();
    fTex1Coord.clear();
    Vec3f mn{}, mx{};
    if (!fpoints.empty()) {
        mn = mx = fpoints[0];
        for (const Vec3f& p : fpoints)
            for (int k = 0; k < 3; ++k) {
                mn[k] = std::min(mn[k], p[k]);
                mx[k] = std::max(mx[k], p[k]);
            }
    }
    const Vec3f size = mx - mn;
    float tX = 0, tY = 0;
    bool bump = false;
    fMaterialProxy.GetTexRepeatFactor(fW, fH, tX, tY, bump);
    // With a bump map the colour coordinates move to the second list, and the first one takes
    // those of the bump map.
    TTexPointList& colour = bump ? fTex1Coord : fTexCoord;
    for (const Vec3f& p : fpoints) {
        const float u = p[ax] - mn[ax], v = p[ay] - mn[ay];
        // Coordinates start at the mesh's minimum: x from 100 to 700 with tX = 0.005 runs from 0
        // to 3. When rotated, u and v trade places while tX and tY stay put.
        colour.push_back(rotated ? TTexPoint{v * tX, u * tY} : TTexPoint{u * tX, v * tY});
    }
    if (bump) {
        // The bump map is stretched once over the mesh; a flat extent maps to 0.
        auto unit = [](float d, float extent) { return extent != 0 ? d / extent : 0.0f; };
        for (const Vec3f& p : fpoints)
            fTexCoord.push_back({unit(p[ax] - mn[ax], size[ax]), unit(p[ay] - mn[ay], size[ay])});
    }
    TexChanged = true;
}

// Here each coordinate takes its repeat factor along, unlike the rotated case of CalcTexCoord. A
// second call undoes the first.
void TMaterialProxyMesh::RotateTexture()
{
    for (TTexPoint& t : fTexCoord)
        std::swap(t.s, t.t);
    TexChanged = true;
}

void TRenderableLines::AddEdge(const TAffineVectorList& aVecl, bool aLLop)
{
    // New indices count on from the positions already stored: after a first loop of 4 points, the
    // next edge starts at 4.
    const int first = int(fpoints.size());
    const int n = int(aVecl.size());
    fpoints.insert(fpoints.end(), aVecl.begin(), aVecl.end());
    TsmoothGroup* group = fSmoothGroupList.NewSmoothGroup();
    if (aLLop) {
        group->FaceType = GL_LINE_LOOP;
        for (int k = 0; k < n; ++k)
            group->Indice().push_back(first + k);
    } else {
        group->FaceType = GL_LINES;
        // An open polyline of 4 points becomes 3 segments with 6 indices; a single point leaves
        // the batch empty.
        for (int k = 0; k + 1 < n; ++k)
            group->Indice().insert(group->Indice().end(), {first + k, first + k + 1});
    }
    Changed = true;
}

void TRenderableLines::AddEdgeAndConnectToLast(const TAffineVectorList& aVecl, bool)
{
    // Fetched before AddEdge, after which Last is the new loop. The pointer survives the append
    // because the list holds its groups by unique_ptr.
    TsmoothGroup* previous = fSmoothGroupList.Last();
    AddEdge(aVecl, true);
    TsmoothGroup* added = fSmoothGroupList.Last();
    if (previous && previous->Indice().size() == added->Indice().size()) {
        TIntegerList joins;
        for (size_t k = 0; k < added->Indice().size(); ++k)
            joins.insert(joins.end(), {previous->Indice()[k], added->Indice()[k]});
        // With the joining lines in front, the new loop remains Last, so the next call connects to
        // it and not to the joins.
        TsmoothGroup* link = fSmoothGroupList.InsertSmoothGroup();
        link->FaceType = GL_LINES;
        link->Indice() = std::move(joins);
    }
    Changed = true;
}

} // namespace kastro

namespace kastro {

// The base mesh classes hold no buffer objects, so each drawing class deletes those it declares.
TRenderableMesh::~TRenderableMesh()
{
    DeleteMeshBuffers({&VBOV, &VBON, &VBOT, &VBOT1, &VBOC});
}

TRenderableLines::~TRenderableLines()
{
    DeleteMeshBuffers({&VBOV});
}

} // namespace kastro

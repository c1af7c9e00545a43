/*
 * Writes index lists that join runs of points already in a mesh, and builds complete cylinder and
 * rod meshes. The joining routines take each curve with the next and append to one smooth group,
 * so several calls can share a group. They add no points, while the cylinder and rod builders
 * replace the contents of both the face and the line mesh.
 */
#include "render/curvemeshing.h"

#include <cmath>

namespace kastro {

namespace {

// The type is set on a new group only; a given one keeps its own, which must already suit the
// indices to be added.
TsmoothGroup* GroupOrNew(TBaseMesh& mesh, TsmoothGroup* group, GLenum type)
{
    if (group)
        return group;
    group = mesh.SmoothGroupList().NewSmoothGroup();
    group->FaceType = type;
    return group;
}

// Adds a triangle unless it is degenerate; reversed swaps its first two corners.
void AddTriangle(const TAffineVectorList& p, TsmoothGroup& group, bool reversed, int a, int b, int c)
{
    // Corners that coincide or lie on one line give no normal; doubled corners of a curve lead to
    // such triangles.
    if (Length(FaceNormal(p[size_t(a)], p[size_t(b)], p[size_t(c)])) == 0)
        return;
    if (reversed)
        group.Indice().insert(group.Indice().end(), {b, a, c});
    else
        group.Indice().insert(group.Indice().end(), {a, b, c});
}

void AddLine(TsmoothGroup& group, int a, int b)
{
    group.Indice().insert(group.Indice().end(), {a, b});
}

} // namespace

TsmoothGroup* StitchCurves(TRenderableMesh& mesh, TsmoothGroup* group, TcurveDataArray& curves, bool reversed,
                           bool closed)
{
    group = GroupOrNew(mesh, group, GL_TRIANGLES);
    const TAffineVectorList& p = mesh.Points();
    for (size_t c = 0; c + 1 < curves.size(); ++c) {
        TcurveInfo& A = curves[c];
        TcurveInfo& B = curves[c + 1];
        // A curve without points is not bridged over: its neighbours stay unjoined.
        if (A.aCount <= 0 || B.aCount <= 0)
            continue;
        const int sA = A.astart, eA = A.astart + A.aCount - 1;
        const int sB = B.astart, eB = B.astart + B.aCount - 1;
        int a = A.acurrent = sA;
        int b = B.acurrent = sB;
        Vec3f PA = p[size_t(a)], PB = p[size_t(b)];
        // Each step advances along the curve whose next point gives the shorter diagonal. With PA
        // (0, 0), PB (0, 1), NA (1, 0) and NB (3, 1) the diagonals are about 3.16 and 1.41, so a
        // advances; on a tie b does.
        while (a < eA && b < eB) {
            const Vec3f NA = p[size_t(a + 1)], NB = p[size_t(b + 1)];
            if (Length(PA - NB) > Length(PB - NA)) {
                AddTriangle(p, *group, reversed, a, b, a + 1);
                ++a;
                PA = NA;
            } else {
                AddTriangle(p, *group, reversed, a, b, b + 1);
                ++b;
                PB = NB;
            }
        }
        // One curve has run out, and the rest of the other fans around its last point. A curve of
        // a single point thus becomes the tip of a fan.
        if (a < eA)
            for (; a < eA; ++a)
                AddTriangle(p, *group, reversed, a, eB, a + 1);
        else
            for (; b < eB; ++b)
                AddTriangle(p, *group, reversed, eA, b, b + 1);
        A.acurrent = a;
        B.acurrent = b;
        // Joins the last points back to the first with the same winding. Where both curves already
        // end on their first position, the two triangles are degenerate and drop out.
        if (closed) {
            AddTriangle(p, *group, reversed, sB, sA, eA);
            AddTriangle(p, *group, reversed, eA, eB, sB);
        }
    }
    return group;
}

TsmoothGroup* BridgeCurves(TRenderableMesh& mesh, TsmoothGroup* group, const TcurveDataArray& curves,
                           bool reversed)
{
    group = GroupOrNew(mesh, group, GL_TRIANGLES);
    const TAffineVectorList& p = mesh.Points();
    for (size_t c = 0; c + 1 < curves.size(); ++c) {
        const TcurveInfo& A = curves[c];
        const TcurveInfo& B = curves[c + 1];
        // B is expected to have as many points; never read beyond it.
        const int n = std::min(A.aCount, B.aCount);
        for (int k = 0; k + 1 < n; ++k) {
            const int a0 = A.astart + k, a1 = a0 + 1, b0 = B.astart + k, b1 = b0 + 1;
            AddTriangle(p, *group, reversed, a0, b0, a1);
            AddTriangle(p, *group, reversed, a1, b0, b1);
        }
    }
    return group;
}

TsmoothGroup* LinkCurvePoints(TRenderableLines& lines, TsmoothGroup* group, const TcurveDataArray& curves)
{
    return LinkCurvePointsAndOutline(lines, group, curves, false);
}

TsmoothGroup* LinkCurvePointsAndOutline(TRenderableLines& lines, TsmoothGroup* group,
                                        const TcurveDataArray& curves, bool withOutline)
{
    group = GroupOrNew(lines, group, GL_LINES);
    if (curves.size() < 2)
        return group;
    auto outline = [&](const TcurveInfo& c) {
        for (int k = 0; k + 1 < c.aCount; ++k)
            AddLine(*group, c.astart + k, c.astart + k + 1);
    };
    for (size_t c = 0; c + 1 < curves.size(); ++c) {
        const TcurveInfo& A = curves[c];
        const TcurveInfo& B = curves[c + 1];
        for (int k = 0; k < std::min(A.aCount, B.aCount); ++k)
            AddLine(*group, A.astart + k, B.astart + k);
        if (withOutline)
            outline(A);
    }
    if (withOutline)
        outline(curves.back());
    return group;
}

void SplitSharpCorners(TAffineVectorList& list)
{
    const int n = int(list.size());
    if (n < 3)
        return;
    // Going backwards keeps an insertion from shifting the points still to be visited. A right
    // angle has a dot product of 0 and is doubled, a bend of 30 degrees (0.87) is not; the end
    // points never are.
    for (int i = n - 2; i >= 1; --i) {
        const Vec3f d1 = Normalized(list[size_t(i + 1)] - list[size_t(i)]);
        const Vec3f d2 = Normalized(list[size_t(i)] - list[size_t(i - 1)]);
        if (Dot(d1, d2) < 0.7f) {
            const Vec3f corner = list[size_t(i)];
            list.insert(list.begin() + i, corner);
        }
    }
}

TAffineVectorList MakeCircleRing(int n, float radius)
{
    TAffineVectorList ring;
    if (n <= 0)
        return ring;
    for (int i = 0; i <= n; ++i) {
        // Starts on +Z and turns towards +X: n = 4 and radius 1 give (0, 0, 1), (1, 0, 0), (0, 0,
        // -1), (-1, 0, 0) and the start again, up to rounding.
        const float theta = 2.0f * float(i) * kPi / float(n);
        ring.push_back({radius * std::sin(theta), 0, radius * std::cos(theta)});
    }
    return ring;
}

void MakeCylinderMesh(TKastroMesh& mesh, float radius, float height)
{
    const TAffineVectorList ring = MakeCircleRing(12, radius);
    TMaterialProxyMesh& faces = mesh.Mesh();
    TRenderableLines& lines = mesh.Lines();
    faces.Clear();
    lines.Clear();
    auto addRing = [&](float y) {
        for (const Vec3f& r : ring) {
            faces.Points().push_back({r.x, y, r.z});
            lines.Points().push_back({r.x, y, r.z});
        }
    };
    auto addPoint = [&](Vec3f v) {
        faces.Points().push_back(v);
        lines.Points().push_back(v);
    };
    // The fixed indices below rely on the order of these calls: 0 to 12 bottom ring, 13 to 25 top
    // ring, 26 bottom centre, 27 to 39 bottom rim, 40 top centre, 41 to 53 top rim.
    addRing(0);
    addRing(height);
    TsmoothGroup& F = *faces.SmoothGroupList().NewSmoothGroup();
    TsmoothGroup& L = *lines.SmoothGroupList().NewSmoothGroup();
    L.FaceType = GL_LINES;
    auto tri = [&](int a, int b, int c) { F.Indice().insert(F.Indice().end(), {a, b, c}); };
    for (int q = 0; q < 12; ++q) {
        tri(q, 13 + q, q + 1);
        tri(q + 1, 13 + q, 14 + q);
        AddLine(L, q, q + 1);
        AddLine(L, 13 + q, 14 + q);
    }
    for (int q = 0; q <= 12; ++q)
        AddLine(L, q, 13 + q);
    addPoint({0, 0, 0});
    addRing(0);
    for (int q = 0; q < 12; ++q)
        tri(26, 27 + q, 28 + q);
    for (int q = 0; q <= 12; ++q)
        AddLine(L, 26, 27 + q);
    addPoint({0, height, 0});
    addRing(height);
    // The rim corners are swapped so that the top cap winds like the wall and the bottom cap when
    // seen from outside.
    for (int q = 0; q < 12; ++q)
        tri(40, 42 + q, 41 + q);
    for (int q = 0; q <= 12; ++q)
        AddLine(L, 40, 41 + q);
    faces.Changed = true;
    lines.Changed = true;
}

void MakeRodMesh(TKastroMesh& mesh, float length, float offset)
{
    MakeCylinderMesh(mesh, 0.006f, length);
    // A quarter turn about Z, which keeps the winding, then a shift: (r, y, 0) becomes (y, -r,
    // offset + 0.03).
    for (TBaseMesh* m : {static_cast<TBaseMesh*>(&mesh.Mesh()), static_cast<TBaseMesh*>(&mesh.Lines())})
        for (Vec3f& p : m->Points())
            p = {p.y, -p.x, p.z + offset + 0.03f};
}

} // namespace kastro

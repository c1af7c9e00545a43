/*
 * Turns the eight local corners supplied by GetPointPosition into cached world corners and side
 * planes, and answers the side queries from that cache. TransformChanged raises fneadPlanes, and
 * the next query passes through EnsurePlanes, which rebuilds the corners first and then the planes
 * from them. The side tables translate a side number from 0 to 5 into corner numbers, so a new
 * corner numbering has to be carried through them together.
 */
#include "model/kastropositionobj.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <GL/gl.h>

#include <algorithm>

namespace kastro {

namespace {

bool IsHoleGroupList(const TFileWorker& child)
{
    const auto& test = ModelServices().IsHoleGroupList;
    return test && test(child);
}

} // namespace

const TSideIndexList SideIndexTable = {{{0, 1, 2, 3}, {4, 7, 6, 5}, {1, 5, 6, 2}, {0, 3, 7, 4}, {0, 4, 5, 1}, {3, 2, 6, 7}}};
const TSideRefPoint SideRefPoints = {0, 4, 1, 0, 0, 3};
const TSideRightVecPoints SideRightPoints = {{{0, 3}, {4, 7}, {1, 5}, {0, 4}, {0, 4}, {3, 7}}};
const TSideRightVecPoints SideUpPoints = {{{0, 1}, {4, 5}, {1, 2}, {4, 7}, {4, 5}, {7, 6}}};

TKastroPositionObj::TKastroPositionObj(TFileWorker* aowner)
    : TbaseObject(aowner), fSideIndexList(&SideIndexTable), FplanesRec{&SideRefPoints, &SideRightPoints, &SideUpPoints}
{
}

void TKastroPositionObj::TransformChanged()
{
    fneadPlanes = true;
    TransformationChanged();
}

Vec3f TKastroPositionObj::Minimum()
{
    // Corners 0 and 6 share no side, so they span the whole box. AbsoluteMatrix is not applied,
    // which keeps the result in the local frame. Either corner may be the smaller: x of 600 and 0
    // gives 0 here and 0.6 in Maximum.
    const Vec3f a = GetPointPosition(0), b = GetPointPosition(6);
    return Vec3f{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)} * 0.001f;
}

Vec3f TKastroPositionObj::Maximum()
{
    const Vec3f a = GetPointPosition(0), b = GetPointPosition(6);
    return Vec3f{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)} * 0.001f;
}

void TKastroPositionObj::EnsurePlanes()
{
    // One flag serves corners and planes because UpdatePlanes refreshes both; a changed
    // GetPointPosition result goes unnoticed until TransformChanged is called.
    if (fneadPlanes)
        UpdatePlanes();
}

TPlanes TKastroPositionObj::Planes()
{
    EnsurePlanes();
    return fplanes;
}

TDaskaPoints TKastroPositionObj::DaskaPoints()
{
    EnsurePlanes();
    return fDaskaPoints;
}

void TKastroPositionObj::UpdateDaskaPoints()
{
    // The absolute matrix places metres; scaling its translation makes it map local
    // millimetres to world millimetres.
    Mat4f m = AbsoluteMatrix();
    m[3] = Vec4f{m[3].x * 1000, m[3].y * 1000, m[3].z * 1000, 1};
    for (int i = 0; i < 8; ++i)
        fDaskaPoints[size_t(i)] = TransformPoint(GetPointPosition(i), m);
}

void TKastroPositionObj::UpdatePlanes()
{
    UpdateDaskaPoints();
    // The side tables wind each side outwards for a cabinet's corner frame; a board
    // lying flat reports its corners in the mirror image of that frame, so its normals
    // are turned to face out of the box as well.
    const TDaskaPoints& c = fDaskaPoints;
    // With c[1] = (0, 700, 0), c[3] = (600, 0, 0), c[4] = (0, 0, 500) and c[0] at the origin the
    // product is negative, so the factor 1 leaves side 0 at (0, 0, -1), away from corner 4. With
    // c[4] at z = -500 the factor -1 turns it to (0, 0, 1).
    const float outward = Dot(Cross(c[1] - c[0], c[3] - c[0]), c[4] - c[0]) > 0 ? -1.0f : 1.0f;
    for (size_t s = 0; s < 6; ++s) {
        const auto& side = (*fSideIndexList)[s];
        const Vec3f p0 = fDaskaPoints[size_t(side[0])], p1 = fDaskaPoints[size_t(side[1])],
                    p2 = fDaskaPoints[size_t(side[2])];
        const Vec3f n = Normalized(Cross(p1 - p0, p2 - p0)) * outward;
        // This w makes Dot(point, n) + w zero on the side and negative inside the box, in
        // millimetres.
        fplanes[s] = {n.x, n.y, n.z, -Dot(p0, n)};
    }
    // Until this point the flag is still set, so calling DaskaPoints() above instead of reading
    // fDaskaPoints would recurse without end.
    fneadPlanes = false;
}

Vec3f TKastroPositionObj::getSidePoint(int aSide, int aIndex)
{
    EnsurePlanes();
    return fDaskaPoints[size_t((*fSideIndexList)[size_t(aSide)][size_t(aIndex)])];
}

Vec3f TKastroPositionObj::getSideDirrection(int index)
{
    EnsurePlanes();
    return fplanes[size_t(index)].xyz();
}

Vec3f TKastroPositionObj::UnitBetween(int from, int to)
{
    EnsurePlanes();
    return Normalized(fDaskaPoints[size_t(to)] - fDaskaPoints[size_t(from)]);
}

Vec3f TKastroPositionObj::getSideRight(int index)
{
    // The tables are held by pointer: a record given to SetPlanesRec needs non-null RightPoints
    // and UpPoints that outlive this object.
    const auto& pair = (*FplanesRec.RightPoints)[size_t(index)];
    return UnitBetween(pair[0], pair[1]);
}

Vec3f TKastroPositionObj::getSideUp(int index)
{
    const auto& pair = (*FplanesRec.UpPoints)[size_t(index)];
    return UnitBetween(pair[0], pair[1]);
}

Mat4f TKastroPositionObj::getSideMatrix(int index)
{
    Mat4f m = Mat4f::Identity();
    const Vec3f r = getSideRight(index), u = getSideUp(index), d = getSideDirrection(index);
    m[0] = {r.x, r.y, r.z, 1};
    m[1] = {u.x, u.y, u.z, 1};
    m[2] = {d.x, d.y, d.z, 1};
    return m;
}

void TKastroPositionObj::LocalTempRender(TbaseRender* rci)
{
    for (std::size_t i = 0; i < Children().Count(); ++i) {
        TFileWorker* child = Children().getChild(i);
        if (auto* board = dynamic_cast<Tdaska*>(child)) {
            // Visibility is tested inside the board branch so that an invisible board is skipped
            // and does not reach the Render branch.
            if (board->Visible())
                board->LocalTempRender(rci);
        } else if (auto* object = dynamic_cast<TBasicRenderingObject*>(child);
                   object && !dynamic_cast<TElement*>(child) && !IsHoleGroupList(*child)) {
            object->Render(rci);
        }
    }
}

void TKastroPositionObj::DrawPlaneNormals()
{
    glBegin(GL_LINES);
    for (const Vec4f& plane : Planes()) {
        const Vec3f n = plane.xyz();
        // For a side at z = 500 mm facing up z, w is -500, so the line runs from 0.5 to 0.6
        // metres.
        const Vec3f foot = n * (-plane.w / 1000);
        const Vec3f tip = foot + n * 0.1f;
        glVertex3f(foot.x, foot.y, foot.z);
        glVertex3f(tip.x, tip.y, tip.z);
    }
    glEnd();
}

} // namespace kastro

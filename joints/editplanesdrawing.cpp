// Drawing of the hole-plane editing aid: flat, in the XY plane of the host's view,
// with plain fixed-function calls. In a pick pass nothing is blended or smoothed and
// lines are wider, so that thin outlines can be hit.

#include "joints/editplanes.h"

#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/tockesystem.h"
#include "render/glhelpers.h"
#include "render/renderer.h"
#include "scene/import/cutcornerrect.h"

#include <GL/gl.h>

#include <cmath>

namespace kastro {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180;

const Vec4f kBlack{0, 0, 0, 0.9f}, kRed{1, 0, 0, 0.9f}, kBlue{0, 0, 1, 0.9f};

void Register(TbaseRender* rci, TPickTarget* target)
{
    if (rci)
        rci->AddPickOject(target);
}

} // namespace

// Draws from back to front: planes, zero points, groups with their holes, then curves. The same
// code serves the visible and the pick pass; in a pick pass targets are registered where colours
// would otherwise be set, outside glBegin and glEnd.
void TEditPlanes::DrawPlanes(TbaseRender* rci)
{
    const bool picking = IsPickPass(rci);
    // The matching pop brings back the caller's enables, line, point, colour, blend and depth
    // state, so the helpers may change these freely.
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    // A plane with one negative direction has its corners in the opposite winding, and culling
    // would hide it.
    glDisable(GL_CULL_FACE);
    if (picking) {
        glDisable(GL_BLEND);
        glDisable(GL_LINE_SMOOTH);
        glLineWidth(3);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_LINE_SMOOTH);
        glLineWidth(1);
    }

    for (int p = 0; p < 6; ++p) {
        const Vec3f& o = FofFsets[size_t(p)];
        const Vec3f& d = FplDir[size_t(p)];
        const Vec3f& size = FplaneDims[size_t(p)];
        // Sizes are multiplied by the signed direction, so the quad grows from the zero point
        // whichever way the plane is mirrored.
        const Vec3f corners[4] = {o, {o.x + size.x * d.x, o.y, 0}, {o.x + size.x * d.x, o.y + size.y * d.y, 0},
                                  {o.x, o.y + size.y * d.y, 0}};
        if (picking)
            Register(rci, this);
        else
            GlColour(FbojaPodloge[size_t(p)]);
        glBegin(GL_QUADS);
        for (const Vec3f& c : corners)
            GlVertex(c);
        glEnd();
        if (!picking) {
            GlColour(p == FSelPlane ? Vec4f{1, 0, 0, 0.8f} : Vec4f{0, 0, 0, 0.8f});
            glBegin(GL_LINE_LOOP);
            for (const Vec3f& c : corners)
                GlVertex(c);
            glEnd();
        }
    }
    // Zero points have no pick target of their own, so they are left out of a pick pass.
    if (!picking)
        DrawNula();
    DrawGrupe(rci, picking);
    if (FCurves)
        FCurves->Draw(nullptr, rci);
    glPopAttrib();
    // These two come after the pop and so hold for the caller too, whatever its stipple and
    // culling were before.
    glDisable(GL_LINE_STIPPLE);
    glEnable(GL_CULL_FACE);
}

void TEditPlanes::DrawNula()
{
    glPointSize(3);
    GlColour({0, 0, 1, 0.9f});
    glBegin(GL_POINTS);
    for (int p = 0; p < 6; ++p) {
        const Vec3f& o = FofFsets[size_t(p)];
        const Vec3f& d = FplDir[size_t(p)];
        // Each point sits 1 mm outside the plane's zero corner, against both directions: for a
        // plane starting at (0, 0.518) and running down, at (-0.001, 0.519).
        glVertex3f(o.x - 0.001f * d.x, o.y - 0.001f * d.y, 0);
    }
    glEnd();
}

void TEditPlanes::DrawGrupe(TbaseRender* rci, bool picking)
{
    if (!FRupe)
        return;
    for (int i = 0; i < FRupe->GetCount(); ++i) {
        TgrupaRupa& group = *FRupe->GetGrupa(i);
        glPointSize(3);
        if (picking)
            Register(rci, &group);
        else
            GlColour(&group == SelGrupa ? kRed : kBlack);
        glBegin(GL_POINTS);
        GlVertex(PlanePoint(group.Plane(), group.GetByIndex(0), group.GetByIndex(1)));
        glEnd();
        Drawrupe(rci, group, picking);
        DrawBocneRupe(rci, group, picking);
    }
}

void TEditPlanes::Drawrupe(TbaseRender* rci, TgrupaRupa& group, bool picking)
{
    // Set again for each group, because DrawSawCut leaves the width at 2.
    glLineWidth(picking ? 3 : 1);
    // A group without a layout gets -1 and is drawn as plain holes.
    const int kind = group.Raspored() ? group.Raspored()->Tip : -1;
    if (kind == rtPila)
        return DrawSawCut(group, picking);
    if (kind == rtPocket)
        return DrawPocket(group, picking);

    const bool selectedGroup = &group == SelGrupa;
    const float thickness = Fdimension.z * 1000;
    for (int h = 0; h < group.GetCount(); ++h) {
        TBrupa& hole = *group.GetRupa(h);
        const Vec3f c = PlanePoint(group.Plane(), group.GetByIndex(0) + hole.Fx, group.GetByIndex(1) + hole.Fy);
        // GetFI is used as a diameter in millimetres: 35 gives a radius of 0.0175 m.
        const float r = hole.GetFI() / 2000;
        if (picking)
            Register(rci, &hole);
        else
            GlColour(selectedGroup ? (&hole == SelRupa ? kBlue : kRed) : kBlack);
        // A hole shallower than the board is a filled disc; one at least as deep as the thickness
        // is an open circle with a cross. On an 18 mm board, depth 15 is filled and depth 18 is
        // crossed.
        if (hole.GetZ() < thickness) {
            glBegin(GL_TRIANGLE_FAN);
            GlVertex(c);
            // The fan needs a thirteenth rim point, at 360 degrees, to close the disc; the line
            // loop below closes itself after twelve.
            for (int k = 0; k <= 12; ++k)
                glVertex3f(c.x + r * std::cos(float(k) * 30 * kDegToRad), c.y + r * std::sin(float(k) * 30 * kDegToRad), 0);
            glEnd();
        }
        // The outline lies at the same depth as the disc and the plane, so the depth test could
        // hide it.
        glDisable(GL_DEPTH_TEST);
        glBegin(GL_LINE_LOOP);
        for (int k = 0; k < 12; ++k)
            glVertex3f(c.x + r * std::cos(float(k) * 30 * kDegToRad), c.y + r * std::sin(float(k) * 30 * kDegToRad), 0);
        glEnd();
        if (hole.GetZ() >= thickness) {
            // The arms reach 2.5 mm past the rim: a 10 mm hole has a radius of 5 mm and arms of
            // 7.5 mm.
            const float len = (hole.GetFI() + 5) / 2000;
            glBegin(GL_LINES);
            for (int a : {45, 135, 225, 315}) {
                GlVertex(c);
                glVertex3f(c.x + len * std::cos(float(a) * kDegToRad), c.y + len * std::sin(float(a) * kDegToRad), 0);
            }
            glEnd();
        }
        glEnable(GL_DEPTH_TEST);
    }
}

void TEditPlanes::DrawSawCut(TgrupaRupa& group, bool picking)
{
    auto* layout = dynamic_cast<TrasporedPila*>(group.Raspored());
    TBrupa* first = group.GetRupa(0);
    TBrupa* second = group.GetRupa(1);
    // The first two holes are the ends of the cut; without both of them nothing is drawn.
    if (!layout || !first || !second)
        return;
    const int plane = group.Plane();
    const Vec3f a = PlanePoint(plane, group.GetByIndex(0) + first->Fx, group.GetByIndex(1) + first->Fy);
    const Vec3f b = PlanePoint(plane, group.GetByIndex(0) + second->Fx, group.GetByIndex(1) + second->Fy);
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    if (!picking)
        GlColour(&group == SelGrupa ? kRed : kBlack);
    // The normal is divided by the length, so ends that coincide get no kerf rectangle.
    if (length > 0) {
        const Vec3f n{-(b.y - a.y) / length, (b.x - a.x) / length, 0};
        const float kerf = float(layout->GetByIndex(4)) / 1000;
        // The normal points to the left of the direction from a to b. For a 4 mm kerf, side 0
        // spans -2 to 2 mm, side 1 spans 0 to 4, and any other value -4 to 0.
        const float from = layout->Strana() == 0 ? -kerf / 2 : layout->Strana() == 1 ? 0 : -kerf;
        const float to = from + kerf;
        const Vec3f rect[4] = {{a.x + n.x * from, a.y + n.y * from, 0}, {b.x + n.x * from, b.y + n.y * from, 0},
                               {b.x + n.x * to, b.y + n.y * to, 0}, {a.x + n.x * to, a.y + n.y * to, 0}};
        glBegin(GL_LINE_LOOP);
        for (const Vec3f& p : rect)
            GlVertex(p);
        glEnd();
        // Filled only for picking, so that a hit inside the kerf counts and not just one on its
        // outline.
        if (picking) {
            glBegin(GL_QUADS);
            for (const Vec3f& p : rect)
                GlVertex(p);
            glEnd();
        }
    }
    glLineWidth(2);
    glBegin(GL_LINES);
    GlVertex(a);
    GlVertex(b);
    glEnd();
}

void TEditPlanes::DrawPocket(TgrupaRupa& group, bool picking)
{
    auto* layout = dynamic_cast<TrasporedPocket*>(group.Raspored());
    if (!layout)
        return;
    if (!picking)
        GlColour(&group == SelGrupa ? kBlue : kBlack);
    // The group's own point is the middle of the pocket; its holes are not used. Lengths go from
    // millimetres to metres, while the angle is passed on unscaled.
    const Vec3f centre = PlanePoint(group.Plane(), group.GetByIndex(0), group.GetByIndex(1));
    DrawCutCornerRect(centre, picking, float(layout->GetNumLength()) / 1000, float(layout->GetNumWidth()) / 1000,
                      float(layout->GetNumAngle()), float(layout->GetNum(TrasporedPocket::fCornerrad)) / 1000);
}

// Shows the holes of an edge plane as seen through the face, in side view. Groups on the two faces
// have nothing to project.
void TEditPlanes::DrawBocneRupe(TbaseRender* rci, TgrupaRupa& group, bool picking)
{
    const int plane = group.Plane();
    if (plane < 2)
        return;
    // Planes 4 and 5 run along the board's height, so there a hole's position is its y and its
    // depth goes along x; on planes 2 and 3 it is the other way round.
    const bool alongY = plane >= 4;
    const Vec3f& dir = FplDir[size_t(plane)];
    const Vec3f& face = FofFsets[0];
    const Vec3f& faceDir = FplDir[0];
    // Edges 2 (y = H) and 5 (x = W) enter from the far side of the face.
    Vec3f base = face;
    if (plane == 2)
        base.y += Fdimension.y * faceDir.y;
    if (plane == 5)
        base.x += Fdimension.x * faceDir.x;
    // The bores lie in the same z = 0 plane as the face, so the depth test is off while they are
    // drawn.
    glDisable(GL_DEPTH_TEST);
    for (int h = 0; h < group.GetCount(); ++h) {
        TBrupa& hole = *group.GetRupa(h);
        const float p = alongY ? group.GetByIndex(1) + hole.Fy : group.GetByIndex(0) + hole.Fx;
        const float r = hole.GetFI() / 2;
        const float z = hole.GetZ();
        // Pairs of position and depth in millimetres, with the last 5 mm tapering to a tip.
        // Position 100, diameter 8 and depth 30 give (96, 0), (96, 25), (100, 30), (104, 25),
        // (104, 0). On plane 2 of an unmirrored board 400 high, the tip lands at y = 0.4 - 0.03 =
        // 0.37.
        const float bore[5][2] = {{p - r, 0}, {p - r, z - 5}, {p, z}, {p + r, z - 5}, {p + r, 0}};
        auto point = [&](const float* q) {
            const float u = alongY ? q[1] : q[0], v = alongY ? q[0] : q[1];
            return Vec3f{u / 1000 * dir.x + base.x, v / 1000 * dir.y + base.y, 0};
        };
        if (picking) {
            // The hole itself is registered, so a hit on its projection selects the same hole as a
            // hit on the edge plane.
            Register(rci, &hole);
            glBegin(GL_POLYGON);
            for (const auto& q : bore)
                GlVertex(point(q));
            glEnd();
        } else {
            GlColour({0, 0, 0, 0.8f});
        }
        glBegin(GL_LINE_LOOP);
        for (const auto& q : bore)
            GlVertex(point(q));
        glEnd();
    }
    glEnable(GL_DEPTH_TEST);
}

} // namespace kastro

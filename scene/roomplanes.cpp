/*
 * Works out the room's planes as plain rectangles from its current sizes, without using the plane
 * objects that Tsoba holds, and casts rays at them or draws them with OpenGL. Picking and drawing
 * both walk the wall codes and pass each through RoomPlaneCorners and RoomPlaneFacesEye, so a
 * plane hidden from an eye point cannot be picked from there either. Nothing is kept between
 * calls.
 */
#include "scene/roomplanes.h"

#include "foundation/activewall.h"
#include "scene/room.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>

namespace kastro {

bool RoomPlaneCorners(const Tsoba& room, int code, Vec3f (&c)[4])
{
    const float l = room.Fduzina, w = room.FWidth, low = room.FHLow, top = room.FHLow + room.FHeight;
    // Code 10005 gives part 5: odd, so the upper row, and 5 / 2 = 2, the wall at z = w. The
    // corners run round the rectangle, so c[1] - c[0] and c[3] - c[0] are its two edges, which the
    // callers rely on.
    const int part = code - kFirstWallCode;
    if (part < 0 || part > 9)
        return false;
    if (part >= 8) {
        const float y = part == 8 ? 0 : top;
        c[0] = {0, y, 0}, c[1] = {l, y, 0}, c[2] = {l, y, w}, c[3] = {0, y, w};
        return true;
    }
    // Even codes are the lower rows, odd ones the upper.
    const float y0 = part % 2 ? low : 0, y1 = part % 2 ? top : low;
    switch (part / 2) {
    case 0: c[0] = {0, y0, 0}, c[1] = {l, y0, 0}, c[2] = {l, y1, 0}, c[3] = {0, y1, 0}; break;
    case 1: c[0] = {0, y0, 0}, c[1] = {0, y0, w}, c[2] = {0, y1, w}, c[3] = {0, y1, 0}; break;
    case 2: c[0] = {0, y0, w}, c[1] = {l, y0, w}, c[2] = {l, y1, w}, c[3] = {0, y1, w}; break;
    default: c[0] = {l, y0, 0}, c[1] = {l, y0, w}, c[2] = {l, y1, w}, c[3] = {l, y1, 0}; break;
    }
    return true;
}

bool RoomPlaneFacesEye(const Tsoba& room, int code, const Vec3f& eye)
{
    // A wall is tested against its own plane only. With a width of 3, an eye at z 5 loses parts 4
    // and 5 but still sees 0 and 1 from outside.
    const int part = code - kFirstWallCode;
    switch (part) {
    case 0: case 1: return eye.z > 0;
    case 2: case 3: return eye.x > 0;
    case 4: case 5: return eye.z < room.FWidth;
    case 6: case 7: return eye.x < room.Fduzina;
    case 8: return eye.y > 0;
    // The ceiling only from inside the room: from outside it would cover the view.
    case 9:
        return eye.y < room.FHLow + room.FHeight && eye.x > 0 && eye.x < room.Fduzina && eye.z > 0 &&
               eye.z < room.FWidth;
    default: return false;
    }
}

TRoomPlaneHit PickRoomPlane(const Tsoba& room, const Vec3f& origin, const Vec3f& dir)
{
    TRoomPlaneHit best{0, std::numeric_limits<float>::max()};
    for (int code = kFirstWallCode; code <= kCeilingWall; ++code) {
        Vec3f c[4];
        if (!RoomPlaneCorners(room, code, c) || !RoomPlaneFacesEye(room, code, origin))
            continue;
        // The normal needs no unit length, as it cancels out in t. A part of zero height has a
        // zero normal and drops out with the parallel planes.
        const Vec3f normal = Cross(c[1] - c[0], c[3] - c[0]);
        const float denominator = Dot(dir, normal);
        if (std::abs(denominator) < 1e-12f)
            continue;
        const float t = Dot(c[0] - origin, normal) / denominator;
        // Written as !(t > 0) so that a NaN is refused too. On an edge shared at equal distance
        // the lower code stays.
        if (!(t > 0) || t >= best.Distance)
            continue;
        const Vec3f p = origin + dir * t;
        // Inside the rectangle: the point's projections on both edges lie within them.
        const Vec3f u = c[1] - c[0], v = c[3] - c[0];
        // Compared with the squared edge length, which saves a root: 3 along an edge of 4 gives
        // 12, within 0 to 16.
        const float pu = Dot(p - c[0], u), pv = Dot(p - c[0], v);
        if (pu < 0 || pu > Dot(u, u) || pv < 0 || pv > Dot(v, v))
            continue;
        best = {code, t};
    }
    return best.Code ? best : TRoomPlaneHit{};
}

void DrawRoomPlanes(const Tsoba& room, const Vec3f& eye, int chosenWall)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_POLYGON_BIT);
    glDisable(GL_TEXTURE_2D);
    // The corners do not wind the same way round on opposite walls, so culling would drop some of
    // them; RoomPlaneFacesEye chooses the visible ones instead.
    glDisable(GL_CULL_FACE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // The planes give way to boards standing on them.
    glPolygonOffset(1, 1);
    for (int code = kFirstWallCode; code <= kCeilingWall; ++code) {
        Vec3f c[4];
        if (!RoomPlaneCorners(room, code, c) || !RoomPlaneFacesEye(room, code, eye))
            continue;
        const bool floor = code == kFreePlacementWall;
        const float shade = floor ? 0.55f : (code % 2 ? 0.82f : 0.72f);
        if (code == chosenWall)
            glColor3f(shade * 0.8f, shade * 0.9f, 1);
        else
            glColor3f(shade, shade, shade * 0.95f);
        const Vec3f n = Normalized(Cross(c[1] - c[0], c[3] - c[0]));
        glBegin(GL_QUADS);
        glNormal3f(n.x, n.y, n.z);
        for (const Vec3f& p : c)
            glVertex3f(p.x, p.y, p.z);
        glEnd();
    }
    glPopAttrib();
}

} // namespace kastro

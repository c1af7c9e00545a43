#pragma once
// Point outlines in a plane: circles and rounded rectangles for gizmos and shapes, a
// plane normal, a 2D convex hull, and restarting a closed outline mid-edge.

#include "foundation/vectormath.h"

#include <array>
#include <vector>

namespace kastro {

using TPointList = std::vector<Vec3f>;

// 41 points (r sin t, 0, r cos t), t = i * 2 pi / 40: a closed circle in the XZ plane.
TPointList MakeCirclePoints(float r);

// A sx by sy rectangle centred on the origin in the XY plane, corners rounded by r:
// four points when r is 0, else four quarter arcs of 11 points each, clockwise seen
// from +Z, starting at the top of the (+X, +Y) corner.
TPointList MakeRoundedRectPoints(float sx, float sy, float r);
// The radius is pct percent (at most 50) of the shorter side.
TPointList MakeRoundedRectPointsPct(float sx, float sy, float pct);

// The reversed unit normal of the plane through three points: -(b - a) x (c - a),
// divided by its length (by 1 when that is 0).
std::array<double, 3> ThreePointNormal(const Vec3f& a, const Vec3f& b, const Vec3f& c);

// (b.x - a.x)(c.y - a.y) - (b.y - a.y)(c.x - a.x): positive when c lies left of a->b.
float Cross2D(const Vec4f& a, const Vec4f& b, const Vec4f& c);

// The convex hull of the points' X and Y, counter-clockwise, without collinear points,
// closed (the first point again at the end).
std::vector<Vec4f> ConvexHull(std::vector<Vec4f> points);

// Degrees between v and the Z axis; negative when v.x < 0.
float AngleToAxis(const Vec3f& v);

// Restarts a closed outline in the middle of its longest edge (the first on ties):
// the points up to that edge move to the end (a point equal to the last is dropped),
// the midpoint goes in front and, unless `open`, also at the end. Nothing for none.
void StartAtLongestEdge(TPointList* list, bool open);

} // namespace kastro

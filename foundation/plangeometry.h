#pragma once
// Boxes and rectangles of elements seen from above (the X-Z plane) and in height:
// placed and rotated boxes, plan corners, per-axis overlap tests, the plan collision
// of two rotated rectangles and keeping a box inside the room. Millimetres, degrees.
// Rotations about the vertical axis follow RotateVectorAboutAxis (axis 1).

#include "foundation/vectormath.h"

#include <array>

namespace kastro {

struct TPlanBox {
    float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinZ = 0, MaxZ = 0;
};

// Four plan points (X, 0, Z); most routines use only the first, third and fourth.
using TPlanCorners = std::array<Vec3f, 4>;

// The box of a box standing at (x, z) with its width along +X and its depth along -Z,
// turned about the vertical through (x, z): plan extent of its corners, Y from y to
// y + height.
void GetPlacedBoxCorners(TPlanBox& box, float angle, float depth, float height, float width, float z, float y,
                         float x);
// The same from a position and a size (X width, Y height, Z depth).
void GetRotatedBoxCorners(const Vec3f& position, const Vec3f& size, TPlanBox& box, float angle);

// The corners (x, z), (x + width, z), (x, z - depth), (x + width, z - depth), turned
// about the vertical through the pivot.
void GetPlanCorners(TPlanCorners& corners, float pivotZ, float pivotX, float angle, float depth, float width,
                    float cornerZ, float cornerX);
// Turns the first, third and fourth corner about the vertical through the pivot.
void RotatePlanCorners(TPlanCorners& corners, float pivotZ, float pivotX, float angle);

// Coordinates rounded to 0.001, halves to even.
void RoundPoint(Vec3f& point);
void RoundBoxCorners(TPlanCorners& corners);

// The axis-aligned rectangle around the first, third and fourth corner: first =
// (min X, max Z), third = (min X, min Z), fourth = (max X, min Z); the first corner's
// X and Z are clamped to +-99999 first.
void GetBoxFloorRect(const TPlanCorners& corners, TPlanCorners& rect);

// The Z ranges (fourth corner's Z to first corner's Z) overlap; touching counts.
bool BoxesOverlapInDepth(const TPlanCorners& a, const TPlanCorners& b);

// The X (Z) ranges of two boxes overlap: B's minimum in [A min, A max), B's maximum in
// (A min, A max], or one range holding the other. Touching ranges do not overlap. On
// overlap `out` is |A min - B min|, otherwise 9999.
bool XIntersect(float& out, const TPlanBox& a, const TPlanBox& b);
bool ZIntersect(float& out, const TPlanBox& a, const TPlanBox& b);

// The height ranges [yo, yo + ho] of an object and [ye, ye + he] of an element
// overlap; `out` is then ye or ye + ho, whichever lies nearer yo, otherwise 9999.
bool YIntersect(float& out, float yo, float ho, float ye, float he);

// Two plan quadrilaterals collide: their bounding rectangles overlap by more than
// 0.001 on both axes and a corner of one lies in the other (an edge counts as inside).
bool PlanRectsOverlap(const TPlanCorners& a, const TPlanCorners& b);

// An element standing in the plan: its corner (x, z) is also the pivot it turns about.
struct TPlanPlacement {
    float X = 0, Y = 0, Z = 0;
    float Angle = 0;
    float Sirina = 0, Visina = 0, Dubina = 0;
};
// Their heights overlap (YIntersect) and their turned plan rectangles collide.
bool ElementsOverlapInPlan(const TPlanPlacement& a, const TPlanPlacement& b);

// The room's and the placed box's ranges; the room limits of a project are 0 and the
// positions of its walls.
struct TClipLimits {
    float RoomZMax = 0, RoomZMin = 0, RoomXMax = 0, RoomXMin = 0;
    float BoxZMax = 0, BoxZMin = 0, BoxXMax = 0, BoxXMin = 0;
};
// Moves the position so that the box lies inside the room and y is not negative;
// true when anything changed.
bool ClipBoxToLimits(float& x, float& y, float& z, const TClipLimits& limits);

} // namespace kastro

#pragma once
// The wall row the user last picked, program-wide: the wall picker, a picked wall
// plane of the room and a free drop into a view write it; new elements, smart
// placement and the move-to-wall command read it.

namespace kastro {

constexpr int kFirstWallCode = 10000;
// Elements placed freely on the floor.
constexpr int kFreePlacementWall = 10008;
constexpr int kCeilingWall = 10009;

// Wall codes 10000 to 10007 are the four walls' lower (even) and upper (odd) rows;
// 10000 at start.
extern int ActiveWall;

// 10001, 10003, 10005 and 10007: the upper rows, where elements hang.
bool IsUpperWallRow(int wallCode);

// The height in millimetres up to which upper-row elements hang; 2000 until the
// program defaults set it.
extern float UpperRowTopHeight;

} // namespace kastro

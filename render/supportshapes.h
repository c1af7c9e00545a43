#pragma once
// The colours and fixed vertex tables of the auxiliary objects (support objects,
// grip points, selection squares), drawn unlit and translucent.

#include "foundation/vectormath.h"

#include <array>
#include <cstdint>

namespace kastro {

// The support-object palette, in the order the drawing code numbers it (1 to 13).
namespace SupportColor {
inline constexpr Vec4f Grip{1, 0.6f, 0.2f, 1};                         // 1 selection-box grips
inline constexpr Vec4f SimpleCube{0.4f, 1, 0.4f, 1};                   // 2
inline constexpr Vec4f SnapPointer{0.8f, 1, 0, 1};                     // 3
inline constexpr Vec4f PointLine{0.666f, 0.9411f, 0.8196f, 1};         // 4
inline constexpr Vec4f Segment{0.3137f, 0.749f, 0.9f, 1};              // 5
inline constexpr Vec4f SwitchLine{0.1137f, 0.549f, 0.7f, 1};           // 6
inline constexpr Vec4f FaceArrow{1, 0.4313f, 1, 1};                    // 7 also grip points
inline constexpr Vec4f FrontBackSwitch{0.85f, 0.839f, 0.8117f, 1};     // 8
inline constexpr Vec4f SquareFill{0.7882f, 0.7529f, 0.733f, 1};        // 9
inline constexpr Vec4f InactiveGrip{0.5882f, 0.5529f, 0.533f, 1};      // 10
inline constexpr Vec4f Dimension{0, 0.3984375f, 1, 1};                 // 11
inline constexpr Vec4f MouseOver{0, 1, 0, 1};                          // 12
inline constexpr Vec4f SelectedSegment{1, 0.4313f, 1, 0.5f};           // 13
} // namespace SupportColor

// While false no grip point draws its cube (children still draw).
extern bool GripPointsVisible;

// Flat arrow in the XZ plane pointing to +Z: shaft z = -1 .. 0.2, head up to z = 1.
extern const std::array<Vec3f, 7> FlatArrowVertices;
extern const std::array<std::uint32_t, 15> FlatArrowIndices;
// Flat unit quad in the XZ plane.
extern const std::array<Vec3f, 4> FlatQuadVertices;
extern const std::array<std::uint32_t, 6> FlatQuadIndices;
// Cube of half edge 1, four vertices per face, clockwise triangles.
extern const std::array<Vec3f, 24> UnitCubeVertices;
extern const std::array<std::uint32_t, 36> UnitCubeIndices;
// Corners of the selection square (filled with the quad's indices, outlined as a loop).
extern const std::array<Vec3f, 4> SelectionSquareCorners;

} // namespace kastro

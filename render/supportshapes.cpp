/*
 * Holds the shared geometry tables that the auxiliary shapes pass to OpenGL as client arrays, plus
 * the flag for grip point visibility. Index tables refer to vertices by position, so reordering a
 * vertex table means changing its indices too.
 */
#include "render/supportshapes.h"

namespace kastro {

bool GripPointsVisible = true;

const std::array<Vec3f, 7> FlatArrowVertices = {{
    {0.5f, 0, -1}, {0.5f, 0, 0.2f}, {1, 0, 0.2f}, {0, 0, 1}, {-1, 0, 0.2f}, {-0.5f, 0, 0.2f}, {-0.5f, 0, -1},
}};
// The first two triangles form the shaft, the other three the head.
const std::array<std::uint32_t, 15> FlatArrowIndices = {0, 1, 5, 0, 5, 6, 1, 2, 3, 1, 3, 5, 5, 3, 4};

const std::array<Vec3f, 4> FlatQuadVertices = {{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}};
const std::array<std::uint32_t, 6> FlatQuadIndices = {0, 1, 2, 0, 2, 3};

const std::array<Vec3f, 24> UnitCubeVertices = {{
    {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},   {-1, 1, 1},   // +Z
    {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1},  {1, -1, -1},  // -Z
    {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1},   {1, 1, -1},   // +Y
    {-1, -1, -1}, {1, -1, -1}, {1, -1, 1},  {-1, -1, 1},  // -Y
    {1, -1, -1},  {1, 1, -1},  {1, 1, 1},   {1, -1, 1},   // +X
    {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},  {-1, 1, -1},  // -X
}};

const std::array<std::uint32_t, 36> UnitCubeIndices = [] {
    std::array<std::uint32_t, 36> idx{};
    for (std::uint32_t f = 0; f < 6; ++f) {
        const std::uint32_t b = 4 * f;
        // Splits a face along its b to b+2 diagonal: face 1 has b = 4 and yields 4, 6, 5 and 4, 7,
        // 6.
        const std::uint32_t tri[6] = {b, b + 2, b + 1, b, b + 3, b + 2};
        for (int k = 0; k < 6; ++k)
            idx[6 * f + k] = tri[k];
    }
    return idx;
}();

const std::array<Vec3f, 4> SelectionSquareCorners = {{{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}}};

} // namespace kastro

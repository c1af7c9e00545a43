/*
 * Builds the eight corners of a box, then averages pairs of them for the edge midpoints and the
 * centre.
 */
#include "render/selectiongrips.h"

namespace kastro {

std::array<Vec3f, kSelectionGripCount> SelectionGripPositions(Vec3f mn, Vec3f mx)
{
    const Vec3f c[8] = {
        {mx.x, mx.y, mx.z}, {mx.x, mn.y, mx.z}, {mx.x, mn.y, mn.z}, {mx.x, mx.y, mn.z},
        {mn.x, mx.y, mx.z}, {mn.x, mn.y, mx.z}, {mn.x, mn.y, mn.z}, {mn.x, mx.y, mn.z},
    };
    // The pairs index c, and pair e becomes grip 8 + e. For a box from 0 to 2 the first pair gives
    // (2, 0, 1).
    constexpr int kEdges[13][2] = {
        {1, 2}, {5, 1}, {6, 5}, {2, 6},  // bottom face
        {0, 3}, {4, 0}, {7, 4}, {3, 7},  // top face
        {1, 0}, {5, 4}, {6, 7}, {2, 3},  // upright edges
        {0, 6},                          // centre
    };
    std::array<Vec3f, kSelectionGripCount> grips{};
    for (int i = 0; i < 8; ++i)
        grips[size_t(i)] = c[i];
    for (int e = 0; e < 13; ++e)
        grips[size_t(8 + e)] = (c[kEdges[e][0]] + c[kEdges[e][1]]) * 0.5f;
    return grips;
}

} // namespace kastro

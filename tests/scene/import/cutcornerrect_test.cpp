// The cut-corner rectangle of pockets: its corners, and the sense it turns in.
#include "scene/import/cutcornerrect.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(CutCornerRect, CornersRunFromTheLeftEdgeAndTurnClockwise)
{
    const struct {
        float angle;
        Vec3f first, third;  // corners 0 and 2
    } cases[] = {
        {0, {-1, 0.5f, 0}, {-0.5f, 2, 0}},   // left edge above the cut, then the top left cut
        {90, {0.5f, 3, 0}, {2, 2.5f, 0}},    // (-2, -0.5) turns to (-0.5, 2): clockwise
        {-90, {1.5f, -1, 0}, {0, -0.5f, 0}},
    };
    for (const auto& c : cases) {
        const auto p = CutCornerRectPoints({1, 1, 0}, 2, 4, c.angle, 0.5f);
        EXPECT_NEAR(p[0].x, c.first.x, 1e-5) << c.angle;
        EXPECT_NEAR(p[0].y, c.first.y, 1e-5) << c.angle;
        EXPECT_NEAR(p[2].x, c.third.x, 1e-5) << c.angle;
        EXPECT_NEAR(p[2].y, c.third.y, 1e-5) << c.angle;
    }
}

} // namespace
} // namespace kastro

/*
 * Checks outline builders, the convex hull and small vector, angle and colour helpers against
 * hand-worked values. Outlines are plain point lists, so the tests fix what a caller relies on:
 * how many points come back, where the list starts, which way it runs and whether the first point
 * is repeated at the end.
 */
#include "foundation/colorvectors.h"
#include "foundation/planeoutlines.h"
#include "foundation/pointhelpers.h"

#include "nearvectors.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kastro;

using test::ExpectNear;

TEST(PlaneOutlines, CircleAndRoundedRectangles)
{
    const TPointList circle = MakeCirclePoints(2);
    // Forty steps plus the repeated start give 41 points, so index 10 is a quarter turn, from +Z
    // to +X.
    ASSERT_EQ(circle.size(), 41u);
    ExpectNear(circle.front(), {0, 0, 2});
    ExpectNear(circle[10], {2, 0, 0});
    ExpectNear(circle.back(), circle.front());

    const TPointList square = MakeRoundedRectPoints(4, 2, 0);
    ASSERT_EQ(square.size(), 4u);
    ExpectNear(square[1], {2, -1, 0});

    const TPointList rounded = MakeRoundedRectPoints(10, 6, 1);
    // Each corner gives 11 points, 4 * 11 = 44, and the start is not repeated at the end. With
    // half sizes 5 and 3 and radius 1 the first arc runs from (4, 3) to (5, 2).
    ASSERT_EQ(rounded.size(), 44u);
    ExpectNear(rounded[0], {4, 3, 0});   // top of the (+X, +Y) corner
    ExpectNear(rounded[10], {5, 2, 0});
    ExpectNear(rounded[11], {5, -2, 0}); // clockwise on to the (+X, -Y) corner
    ExpectNear(rounded[43], {-4, 3, 0});

    // 80 % is held to 50 %: half the shorter side.
    ExpectNear(MakeRoundedRectPointsPct(10, 6, 80)[0], MakeRoundedRectPoints(10, 6, 3)[0]);
}

TEST(PlaneOutlines, ConvexHullOfASquareWithItsCentre)
{
    const std::vector<Vec4f> hull = ConvexHull({{1, 1, 0, 1}, {0.5f, 0.5f, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}});
    const std::vector<std::pair<float, float>> expected{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    ASSERT_EQ(hull.size(), expected.size());
    for (size_t i = 0; i < hull.size(); ++i) {
        EXPECT_EQ(hull[i].x, expected[i].first) << i;
        EXPECT_EQ(hull[i].y, expected[i].second) << i;
    }
    EXPECT_TRUE(ConvexHull({}).empty());
}

TEST(PlaneOutlines, OutlineRestartsInTheMiddleOfItsLongestEdge)
{
    TPointList closed{{0, 0, 0}, {1, 0, 0}, {1, 4, 0}, {0, 4, 0}, {0, 0, 0}};
    StartAtLongestEdge(&closed, false);
    // The edges measure 1, 4, 1, 4, and the first of the two longest is split at (1, 2). The old
    // closing duplicate goes and the new start is repeated, so 5 points become 6.
    const TPointList expected{{1, 2, 0}, {1, 4, 0}, {0, 4, 0}, {0, 0, 0}, {1, 0, 0}, {1, 2, 0}};
    ASSERT_EQ(closed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ExpectNear(closed[i], expected[i]);

    TPointList open{{0, 0, 0}, {3, 0, 0}, {3, 1, 0}};
    // The gap from the last point back to the first is about 3.16, longer than the edge of 3, but
    // in an open line it must not count as an edge.
    StartAtLongestEdge(&open, true);
    ASSERT_EQ(open.size(), 4u);
    ExpectNear(open.front(), {1.5f, 0, 0});
    ExpectNear(open.back(), {0, 0, 0});
    StartAtLongestEdge(nullptr, false);
}

TEST(PlaneOutlines, NormalsAnglesAndColours)
{
    const auto n = ThreePointNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    EXPECT_DOUBLE_EQ(n[2], -1);
    const auto degenerate = ThreePointNormal({1, 1, 1}, {1, 1, 1}, {2, 2, 2});
    EXPECT_EQ(degenerate[0], 0);
    EXPECT_NEAR(AngleToAxis({1, 0, 1}), 45, 1e-4);
    EXPECT_NEAR(AngleToAxis({-1, 0, 0}), -90, 1e-4);
    EXPECT_FLOAT_EQ(Cross2D({0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}), 1);

    EXPECT_EQ(Vector3ToColor(ColorToVector(0x123456)), 0x123456);
    // Red sits in the lowest byte, 0.5 * 255 = 127.5 rounds up to 0x80, and the fourth component
    // is ignored.
    EXPECT_EQ(VectorToColor({1, 0.5f, 0, 0.2f}), 0x0080FF);
    EXPECT_EQ(ColorToVector4(0xFF).w, 1);
}

TEST(PointHelpers, DistancesDirectionsAndAngles)
{
    EXPECT_FLOAT_EQ(PointDistance({0, 0, 0}, {3, 4, 0}), 5);
    // 500 moves 0.5 along a line of length 2, so it is a distance in thousandths; as a share of
    // the length it would give 1.
    ExpectNear(InterpolatePoint({0, 0, 0}, {2, 0, 0}, 500), {0.5f, 0, 0});
    ExpectNear(InterpolatePoint({1, 1, 1}, {1, 1, 1}, 500), {1, 1, 1});
    EXPECT_NEAR(GetDirectionAngle({0, 0, 0}, {1, 0, 1}, 0, 0), 45, 1e-4);
    EXPECT_EQ(GetDirectionAngle({0, 0, 0}, {1, 0, 0}, 0, 0), 90);
    EXPECT_EQ(GetDirectionAngle({0, 0, 0}, {0, 0, -1}, 0, 1), 180);
    EXPECT_EQ(GetDirectionAngle({0, 0, 0}, {0, 0, 1}, 0, 1), 0);

    const struct {
        float in;
        double out;
    } angles[] = {{720, 0}, {370, 10}, {359.5f, 359.5}, {-30, -30}};
    for (const auto& a : angles)
        EXPECT_DOUBLE_EQ(NormalizeAngle360(a.in), a.out) << a.in;
    // Floats near 3.6e9 are 256 apart, so the added 10 is lost; the expected value uses the same
    // float sum to allow for that.
    EXPECT_NEAR(NormalizeAngle360(3.6e9f + 10), std::fmod(3.6e9f + 10, 360.0), 1e-3);
    EXPECT_TRUE(std::isnan(NormalizeAngle360(INFINITY)));

    Vec3f out{9, 9, 9};
    RotateVectorAboutAxis({1, 0, 0}, 1, out, 90);
    ExpectNear(out, {0, 0, -1});
    RotateVectorAboutAxis({1, 0, 0}, 2, out, 90);
    ExpectNear(out, {0, -1, 0});
    RotateVectorAboutAxis({0, 1, 0}, 0, out, 90);
    ExpectNear(out, {0, 0, -1});
    RotateVectorAboutAxis({0, 1, 0}, 5, out, 90);
    ExpectNear(out, {0, 0, -1});
}

#include "construction/edgegeometry/edgecontouroffset.h"
#include "construction/edgegeometry/polygonoffset.h"
#include "construction/edgegeometry/polylineoffset.h"
#include "edge_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kastro {
namespace {

using test::SamePoints;
using test::SameRing;

const TAffineVectorList kSquare = {{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0, 0.1f, 0}};  // anticlockwise

TAffineVectorList Reversed(TAffineVectorList p)
{
    std::reverse(p.begin(), p.end());
    return p;
}

TAffineVectorList Square(float lo, float hi)
{
    return {{lo, lo, 0}, {hi, lo, 0}, {hi, hi, 0}, {lo, hi, 0}};
}

double SignedArea(const TAffineVectorList& p)
{
    double s = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3f a = p[i], b = p[(i + 1) % p.size()];
        s += double(a.x) * b.y - double(b.x) * a.y;
    }
    return s / 2;
}

TEST(OffsetPolygon, ByZeroGivesTheRingBackWithoutNearRepeats)
{
    TAffineVectorList withNearRepeat = kSquare;
    withNearRepeat.insert(withNearRepeat.begin() + 2, {0.10005f, 0.0001f, 0});  // a bump of 0.00005
    const TAffineVectorList back = OffsetPolygon(withNearRepeat, jtMiter, 0);
    EXPECT_TRUE(SamePoints(back, kSquare, 1e-7f));  // same start, same winding
    EXPECT_TRUE(SamePoints(OffsetPolygon(Reversed(kSquare), jtMiter, 0), Reversed(kSquare), 1e-7f));
}

TEST(OffsetPolygon, MovesOutwardsOrInwardsKeepingWindingAndStart)
{
    const struct {
        TAffineVectorList input;
        float distance;
        TAffineVectorList expected;
    } cases[] = {
        {kSquare, 0.01f, Square(-0.01f, 0.11f)},
        {kSquare, -0.01f, Square(0.01f, 0.09f)},
        {Reversed(kSquare), -0.01f, Reversed(Square(0.01f, 0.09f))},
        {Reversed(kSquare), 0.01f, Reversed(Square(-0.01f, 0.11f))},
    };
    for (const auto& c : cases) {
        const TAffineVectorList out = OffsetPolygon(c.input, jtMiter, c.distance);
        // Starts at the corner nearest the input's first point and runs the input's way.
        EXPECT_TRUE(SameRing(out, c.expected, 1e-6f)) << c.distance;
        EXPECT_TRUE(test::Near(out.front(), c.expected.front(), 1e-6f)) << c.distance;
    }
}

TEST(OffsetPolygon, RoundJoinsStayAtTheDistanceFromTheCorner)
{
    const TAffineVectorList out = OffsetPolygon(kSquare, jtRound, 0.01f);
    EXPECT_GT(out.size(), 8u);
    EXPECT_GT(SignedArea(out), 0);
    for (const Vec3f& p : out) {
        // Distance to the square: never more than the offset (plus the grid).
        const float dx = std::max({0.0f - p.x, p.x - 0.1f, 0.0f}), dy = std::max({0.0f - p.y, p.y - 0.1f, 0.0f});
        EXPECT_NEAR(std::hypot(dx, dy), 0.01f, 2e-5f) << p.x << ", " << p.y;
    }
}

TEST(OffsetPolygon, DegenerateInputs)
{
    const TAffineVectorList one = {{0.5f, 0.5f, 0}};
    EXPECT_TRUE(SamePoints(OffsetPolygon(one, jtMiter, 0.01f), one));
    EXPECT_TRUE(OffsetPolygon({}, jtMiter, 0.01f).empty());
    // A line has no area: the offset leaves no polygon and the input comes back.
    const TAffineVectorList line = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_TRUE(SamePoints(OffsetPolygon(line, jtMiter, -0.01f), line));
    // Points that are no number or lie beyond the integer grid give nothing.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), 1e30f}) {
        TAffineVectorList broken = kSquare;
        broken[1].x = bad;
        EXPECT_TRUE(OffsetPolygon(broken, jtMiter, 0.01f).empty()) << bad;
    }
}

TEST(OffsetPolyline, MovesToTheRightOfTravel)
{
    const float r2 = std::sqrt(2.0f);
    const struct {
        const char* name;
        TAffineVectorList input;
        float distance;
        TAffineVectorList expected;
    } cases[] = {
        {"two points", {{0, 0, 3}, {2, 0, 3}}, 0.5f, {{0, -0.5f, 3}, {2, -0.5f, 3}}},
        {"zero distance", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
        // A left turn of 90 degrees: the corner moves by distance * sqrt(2) along the bisector.
        {"right angle", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.1f, {{0, -0.1f, 0}, {1.1f, -0.1f, 0}, {1.1f, 1, 0}}},
        {"repeated point", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.1f,
         {{0, -0.1f, 0}, {1, -0.1f, 0}, {1, -0.1f, 0}, {2, -0.1f, 0}}},
        {"straight back", {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, 0.1f, {{0, -0.1f, 0}, {1, -0.1f, 0}, {0, 0.1f, 0}}},
        {"one point", {{1, 2, 3}}, 0.1f, {{1, 2, 3}}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SamePoints(OffsetPolyline(c.input, c.distance), c.expected, 1e-6f)) << c.name;
    const TAffineVectorList corner = OffsetPolyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, 0.1f);
    EXPECT_NEAR(Length(corner[1] - Vec3f{1, 0, 0}), 0.1f * r2, 1e-6f);
}

TEST(DoubleCornerPoints, DoublesSharpCornersAndFarNeighbours)
{
    const struct {
        const char* name;
        TAffineVectorList input;
        TAffineVectorList expected;
    } cases[] = {
        // Every corner of a small square turns sharply.
        {"square corners", {{0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}},
         {{0, 0, 0}, {0, 0, 0}, {0.1f, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.1f, 0}, {0.1f, 0.1f, 0}}},
        // Nearly straight, or turning straight back, between neighbours at most 0.02 apart: nothing doubles.
        {"gentle turn", {{0, 0, 0}, {0.01f, 0.0001f, 0}, {0.02f, 0, 0}},
         {{0, 0, 0}, {0.01f, 0.0001f, 0}, {0.02f, 0, 0}}},
        // The same turn between neighbours 0.4 apart doubles; the ends, 0.2 from theirs, do not.
        {"far neighbours", {{0, 0, 0}, {0.2f, 0.0001f, 0}, {0.4f, 0, 0}},
         {{0, 0, 0}, {0.2f, 0.0001f, 0}, {0.2f, 0.0001f, 0}, {0.4f, 0, 0}}},
        {"one point", {{1, 1, 0}}, {{1, 1, 0}}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        TAffineVectorList list = c.input;
        DoubleCornerPoints(list);
        EXPECT_TRUE(SamePoints(list, c.expected)) << c.name;
    }
}

TEST(DoCurveOffset, ClosedWithinAHundredthIsOffsetAsARing)
{
    TAffineVectorList closed = kSquare;
    closed.push_back({0.005f, 0, 0});  // closes within 0.01
    DoCurveOffset(closed, 0.01f);
    ASSERT_EQ(closed.size(), 5u);
    EXPECT_TRUE(SamePoints(closed, {{-0.01f, -0.01f, 0}, {0.11f, -0.01f, 0}, {0.11f, 0.11f, 0}, {-0.01f, 0.11f, 0},
                                    {-0.01f, -0.01f, 0}}));

    TAffineVectorList open = kSquare;  // its last point is 0.1 from the first
    DoCurveOffset(open, 0.01f);
    EXPECT_TRUE(SamePoints(open, OffsetPolyline(kSquare, 0.01f)));
}

TEST(DoCurveOffset, InwardOffsetWiderThanTheRingLeavesNothing)
{
    TAffineVectorList closed = kSquare;
    closed.push_back(kSquare.front());
    DoCurveOffset(closed, -0.2f);
    EXPECT_TRUE(closed.empty());
    // The polygon offset itself still gives the input back for such an offset.
    EXPECT_EQ(OffsetPolygon(kSquare, jtMiter, -0.2f).size(), kSquare.size());
}

TEST(OffsetEdgeContour, MovesEachSideByItsOwnDistance)
{
    // An anticlockwise 100 x 100 square in millimetres; Delta of vertex i moves the side from i to i + 1.
    const auto contour = [](float d0, float d1, float d2, float d3) {
        return std::vector<Todata>{{{0, 0, 0}, d0}, {{100, 0, 0}, d1}, {{100, 100, 0}, d2}, {{0, 100, 0}, d3}};
    };
    const TAffineVectorList grown = OffsetEdgeContour(contour(2, 2, 2, 2), 1, 0, 0);
    EXPECT_TRUE(SameRing(grown, {{-2, -2, 0}, {102, -2, 0}, {102, 102, 0}, {-2, 102, 0}}, 1e-3f));
    const TAffineVectorList oneSide = OffsetEdgeContour(contour(5, 0, 0, 0), 0.5f, 10, 20);
    EXPECT_TRUE(SameRing(oneSide, {{10, 17.5f, 0}, {110, 17.5f, 0}, {110, 120, 0}, {10, 120, 0}}, 1e-3f));
    // A clockwise contour grows too; the clean-up always gives an anticlockwise ring.
    std::vector<Todata> clockwise = contour(2, 2, 2, 2);
    std::reverse(clockwise.begin(), clockwise.end());
    EXPECT_TRUE(SameRing(OffsetEdgeContour(clockwise, 1, 0, 0), grown, 1e-3f));
}

TEST(OffsetEdgeContour, FactorZeroOrLessKeepsTheHoleInTheFrame)
{
    std::vector<Todata> square = {{{0, 0, 0}, 1}, {{0, 100, 0}, 1}, {{100, 100, 0}, 1}, {{100, 0, 0}, 1}};
    const TAffineVectorList hole = OffsetEdgeContour(square, 0, 0, 0);
    EXPECT_TRUE(SameRing(hole, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}, 1e-3f));
    EXPECT_TRUE(OffsetEdgeContour({}, 1, 0, 0).empty());
    EXPECT_TRUE(OffsetEdgeContour({{{1, 1, 0}, 1}}, 1, 0, 0).empty());
    square[2].cord.y = 1e30f;
    EXPECT_TRUE(OffsetEdgeContour(square, 1, 0, 0).empty());
}

} // namespace
} // namespace kastro

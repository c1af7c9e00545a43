/*
 * Checks how a path's curves turn into straight lines, either in a separate polygon or vector list
 * or in the path itself. The tests build a small path, flatten it with a given tolerance and look
 * at the points that come out. The tolerance acts as the wanted distance between samples, so a
 * longer curve or a finer tolerance gives more points, with a floor on the tolerance and a cap on
 * the count. The helpers turn a path or a vector list into text that compares exactly.
 */
#include "drafting/paths/pathdata.h"
#include "pathtesthelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kastro;
using kastro::testing::Kinds;
using kastro::testing::Points;
using kastro::testing::Text;

namespace {

// A straight cubic along X from (x0, 0), its length evenly spread over t.
void StraightCubic(TCPathData& path, float x0, float length)
{
    path.MoveTo({x0, 0});
    // Inner control points at one and two thirds of the length make X linear in t, so equal steps
    // of t give equally spaced points. The spacing check below relies on that.
    path.CurveTo({x0 + length / 3, 0}, {x0 + 2 * length / 3, 0}, {x0 + length, 0});
}

} // namespace

TEST(PathFlatten, SampleCountFollowsLengthOverTolerance)
{
    struct Case {
        const char* name;
        float length, flatness;
        std::size_t polygonPoints;  // the move-to point included
    };
    // The expected count is the length over the tolerance, rounded: 1 / 0.05 gives 20 and 3.4 / 1
    // gives 3. A length of 1.4 would round to 1, but both ends stay.
    const Case cases[] = {
        {"ten steps", 10, 1, 10},
        {"tolerance below 0.05 counts as 0.05", 1, 0.01f, 20},
        {"zero or negative tolerance counts as 0.05", 1, -3, 20},
        {"shorter than 1.5 tolerances: ends only", 1.4f, 1, 2},
        {"1.6 tolerances rounds to two samples", 1.6f, 1, 2},
        {"3.4 tolerances rounds to three samples", 3.4f, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCPathData path;
        StraightCubic(path, 0, c.length);
        TPolygon polygon;
        path.FlattenToPolygon(polygon, c.flatness);
        ASSERT_EQ(polygon.size(), c.polygonPoints);
        EXPECT_EQ(polygon.front(), (TPointF{0, 0}));
        EXPECT_NEAR(polygon.back().X, c.length, 1e-5);
        // There is one gap fewer than there are points: the first case has 10 points over a length
        // of 10, so its step is 10 / 9, about 1.11.
        for (std::size_t i = 1; i < polygon.size(); ++i)
            EXPECT_NEAR(polygon[i].X - polygon[i - 1].X, c.length / float(c.polygonPoints - 1), 1e-4);
    }
}

TEST(PathFlatten, HugeCurveFlattensToABoundedNumberOfPoints)
{
    TCPathData path;
    StraightCubic(path, 0, 1e7f);  // 2e8 steps of the finest tolerance
    TPolygon polygon;
    path.FlattenToPolygon(polygon, 0);
    // The limit is 1048576 points, far below the 2e8 steps asked for; the lower bound shows that
    // the cap does not reduce the curve to its ends.
    EXPECT_LE(polygon.size(), std::size_t(1) << 20);
    EXPECT_GT(polygon.size(), 1000u);
    EXPECT_NEAR(polygon.back().X, 1e7f, 100) << "the single-precision step drifts a little";
}

TEST(PathFlatten, PolygonDropsRepeatedPointsAndJoinsFigures)
{
    TCPathData path;
    path.MoveTo({0, 0});
    path.LineTo({0.0005f, 0});  // within 0.001 of the previous point
    path.LineTo({10, 0});
    path.LineTo({10, 10});
    path.LineTo({0, 0});
    path.ClosePath();  // back at the start already
    path.MoveTo({20, 20});  // a second figure continues the same polygon
    path.LineTo({30, 20});
    path.ClosePath();
    TPolygon polygon;
    const TPointF size = path.FlattenToPolygon(polygon, 1);
    EXPECT_EQ(polygon, (TPolygon{{0, 0}, {10, 0}, {10, 10}, {0, 0}, {20, 20}, {30, 20}, {20, 20}}));
    EXPECT_EQ(size, (TPointF{30, 20}));
}

TEST(PathFlatten, ShortCurveOnAnEmptyPathStartsAtTheOrigin)
{
    TCPathData path;
    path.CurveTo({0.1f, 0}, {0.2f, 0}, {0.3f, 0});
    TPolygon polygon;
    path.FlattenToPolygon(polygon, 1);
    // The length of 0.3 is below 1.5 tolerances, so just the ends remain, and without a move-to
    // the curve starts at (0, 0).
    EXPECT_EQ(polygon, (TPolygon{{0, 0}, {0.3f, 0}}));

    path.Flatten(1);
    EXPECT_EQ(Kinds(path), "L") << "in place a short curve leaves only its end point";
    EXPECT_EQ(path.LastPoint(), (TPointF{0.3f, 0}));
}

TEST(PathFlatten, FlattenInPlaceReplacesCurvesByLines)
{
    TCPathData path;
    path.MoveTo({5, 5});
    path.CurveTo({5, -20}, {30, -20}, {30, 5});
    path.ClosePath();
    TPolygon before;
    path.FlattenToPolygon(before, 2);
    int changes = 0;
    // Connected after the path is built, so the count covers Flatten alone.
    path.SetOnChanged([&](TFileWorker*) { ++changes; });

    path.Flatten(2);
    EXPECT_EQ(changes, 1);
    const std::string kinds = Kinds(path);
    EXPECT_EQ(kinds.front(), 'M');
    EXPECT_EQ(kinds.back(), 'Z');
    EXPECT_EQ(kinds.find('C'), std::string::npos);
    EXPECT_EQ(path.GetPoint(path.GetCount() - 1).Point, (TPointF{5, 5}));
    // Halfway along, the curve reaches its smallest Y: 0.25 * 5 + 0.75 * -20 = -13.75.
    EXPECT_GT(path.GetBounds().Top, -20) << "the control points no longer count";

    TPolygon after;
    path.FlattenToPolygon(after, 2);
    EXPECT_EQ(after, before) << "flattening twice changes nothing more";
}

TEST(PathFlatten, VectorsLieOnTheXZPlane)
{
    TCPathData path;
    path.MoveTo({3, 4});
    path.LineTo({-1, 7});
    EXPECT_EQ(Text(path.FlattenToAffineVectorArray(1)), "(3, 0, 4)(-1, 0, 7)");

    TAffineVectorList list{{9, 9, 9}};
    path.FlattenToAffineVectorArray(&list, 1);
    EXPECT_EQ(list.size(), 2u) << "the list is cleared first";
    path.FlattenToAffineVectorArray(nullptr, 1);  // no list: nothing happens
}

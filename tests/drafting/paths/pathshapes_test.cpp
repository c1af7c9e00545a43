/*
 * Checks the entries that arcs, ellipses and cornered rectangles add to a path. Kinds gives the
 * sequence of entries and Points their coordinates, and the two run in step, one letter and one
 * point per entry. Curved shapes are made of cubics, each of which takes three entries, so point
 * indices advance by three from one curve end to the next. Where the coordinates involve sines and
 * cosines the tests allow a small distance; the rectangles must match exactly.
 */
#include "drafting/paths/pathdata.h"
#include "pathtesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kastro;
using kastro::testing::Kinds;
using kastro::testing::Points;

namespace {

int CubicCount(const TCPathData& path)
{
    const std::string k = Kinds(path);
    // A cubic is stored as two control points and an end point, each with its own 'C', hence the
    // division by 3.
    return int(std::count(k.begin(), k.end(), 'C')) / 3;
}

float DistanceTo(TPointF a, TPointF b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

} // namespace

TEST(PathShapes, ArcIsSplitIntoQuarterTurnsAtMost)
{
    struct Case {
        float sweep;
        int cubics;
    };
    // A started quarter needs its own cubic, so 91 degrees takes 2, yet an excess of half a degree
    // adds none. Sweeps beyond a full turn stop at 4 cubics, the sign does not affect the count,
    // and a sweep near zero adds nothing, not even a move-to.
    const Case cases[] = {
        {90, 1}, {91, 2}, {90.5f, 1}, {180, 2}, {360, 4}, {720, 4}, {-90, 1}, {-91, 2}, {-360, 4}, {1e-12f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sweep);
        TCPathData path;
        path.AddArc({0, 0}, {10, 10}, 30, c.sweep);
        EXPECT_EQ(CubicCount(path), c.cubics);
        EXPECT_EQ(Kinds(path), c.cubics ? "M" + std::string(3 * c.cubics, 'C') : "");
    }
}

TEST(PathShapes, ArcRunsFromStartToEndAngleOnTheCircle)
{
    struct Case {
        const char* name;
        float start, sweep;
        TPointF first, last;
    };
    const TPointF centre{50, 50};
    // Angles grow from +X towards +Y. A start of 450 is 90 after one whole turn, so the arc begins
    // at (50, 150) and ends at 180 degrees, (-50, 50). From 90 with a sweep of -180 it ends at -90
    // degrees, (50, -50).
    const Case cases[] = {
        {"quarter turn from +X towards +Y", 0, 90, {150, 50}, {50, 150}},
        {"whole turns of the start angle drop out", 450, 90, {50, 150}, {-50, 50}},
        {"negative sweep turns back through +X", 90, -180, {50, 150}, {50, -50}},
        {"remainder piece of 91 degrees", 0, 91, {150, 50}, {50 + 100 * std::cos(91 * kPi / 180), 50 + 100 * std::sin(91 * kPi / 180)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCPathData path;
        path.AddArc(centre, {100, 100}, c.start, c.sweep);
        EXPECT_LT(DistanceTo(path.GetPoint(0).Point, c.first), 1e-3);
        EXPECT_LT(DistanceTo(path.LastPoint(), c.last), 1e-3);

        // Flattened, every vertex and every chord's middle stays within 0.05 of the circle.
        TPolygon polygon;
        // A cubic for a quarter turn strays from the true circle by about 0.027 percent of the
        // radius, here 0.027, which fits in the 0.05 allowed. The middle of a chord of length 1
        // lies only 1 / 800 inside the circle.
        path.FlattenToPolygon(polygon, 1);
        ASSERT_GT(polygon.size(), 10u);
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            EXPECT_NEAR(DistanceTo(polygon[i], centre), 100, 0.05);
            if (i > 0) {
                const TPointF middle = (polygon[i] + polygon[i - 1]) * 0.5f;
                EXPECT_NEAR(DistanceTo(middle, centre), 100, 0.05);
            }
        }
    }
}

TEST(PathShapes, ArcJoinsAnExistingPathWithALine)
{
    TCPathData path;
    path.MoveTo({0, 0});
    path.AddArc({0, 0}, {10, 5}, 0, 180);
    // The line leads from the old point (0, 0) to the arc's start (10, 0), then two cubics cover
    // 180 degrees. Entries 2 to 4 are the first cubic, so entry 4 is the point at 90 degrees.
    EXPECT_EQ(Kinds(path), "MLCCCCCC");
    EXPECT_LT(DistanceTo(path.GetPoint(1).Point, {10, 0}), 1e-5);
    EXPECT_LT(DistanceTo(path.GetPoint(4).Point, {0, 5}), 1e-5) << "the Y radius applies to Y";
}

TEST(PathShapes, EllipseIsFourCubicsFromTheLeftEdge)
{
    TCPathData path;
    path.AddEllipse({0, 0, 20, 10});
    EXPECT_EQ(Kinds(path), "MCCCCCCCCCCCC");
    const std::vector<TPointF> p = Points(path);
    // Distances of the control points from the quarter ends, about 2.76 in Y and 5.52 in X. The
    // first control point is therefore near (0, 2.24) and the second near (4.48, 0).
    const float py = 0.5522847498f * 5, px = 0.5522847498f * 10;
    EXPECT_EQ(p[0], (TPointF{0, 5}));
    EXPECT_EQ(p[1], (TPointF{0, 5 - py}));
    EXPECT_EQ(p[2], (TPointF{10 - px, 0}));
    EXPECT_EQ(p[3], (TPointF{10, 0}));
    EXPECT_EQ(p[6], (TPointF{20, 5}));
    EXPECT_EQ(p[9], (TPointF{10, 10}));
    EXPECT_EQ(p[12], (TPointF{0, 5}));
}

TEST(PathShapes, RectangleCornersOfEveryType)
{
    struct Case {
        const char* name;
        TCorners corners;
        TCornerType type;
        float xRadius, yRadius;
        std::string kinds;
        std::vector<TPointF> points;
    };
    const TCorners all = TCorners::All();
    // Each outline starts below the top left corner and goes on to the top side, and its close
    // entry carries the start point again. The left side has no line of its own, as closing draws
    // it. A sharp corner takes two lines through the corner point, a bevel one. Radii of 60 and 40
    // on a 100 by 50 rectangle become 50 and 25, which leaves sides of zero length in the path.
    const Case cases[] = {
        {"round", all, TCornerType::ctRound, 10, 10, "MCCCLCCCLCCCLCCCZ",
         {{0, 10}, {0, 5}, {5, 0}, {10, 0}, {90, 0}, {95, 0}, {100, 5}, {100, 10}, {100, 40},
          {100, 45}, {95, 50}, {90, 50}, {10, 50}, {5, 50}, {0, 45}, {0, 40}, {0, 10}}},
        {"inner round", all, TCornerType::ctInnerRound, 10, 10, "MCCCLCCCLCCCLCCCZ",
         {{0, 10}, {5, 10}, {10, 5}, {10, 0}, {90, 0}, {90, 5}, {95, 10}, {100, 10}, {100, 40},
          {95, 40}, {90, 45}, {90, 50}, {10, 50}, {10, 45}, {5, 40}, {0, 40}, {0, 10}}},
        {"inner line", all, TCornerType::ctInnerLine, 10, 10, "MLLLLLLLLLLLLLLLZ",
         {{0, 10}, {5, 10}, {10, 5}, {10, 0}, {90, 0}, {90, 5}, {95, 10}, {100, 10}, {100, 40},
          {95, 40}, {90, 45}, {90, 50}, {10, 50}, {10, 45}, {5, 40}, {0, 40}, {0, 10}}},
        {"bevel", all, TCornerType::ctBevel, 10, 10, "MLLLLLLLZ",
         {{0, 10}, {10, 0}, {90, 0}, {100, 10}, {100, 40}, {90, 50}, {10, 50}, {0, 40}, {0, 10}}},
        {"corners outside the set stay sharp", {TCorner::BottomRight}, TCornerType::ctBevel, 10, 10,
         "MLLLLLLLLLLZ",
         {{0, 10}, {0, 0}, {10, 0}, {90, 0}, {100, 0}, {100, 10}, {100, 40}, {90, 50}, {10, 50},
          {0, 50}, {0, 40}, {0, 10}}},
        {"radii beyond half a side shrink to half the side", all, TCornerType::ctBevel, 60, 40,
         "MLLLLLLLZ",
         {{0, 25}, {50, 0}, {50, 0}, {100, 25}, {100, 25}, {50, 50}, {50, 50}, {0, 25}, {0, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCPathData path;
        int changes = 0;
        path.SetOnChanged([&](TFileWorker*) { ++changes; });
        path.AddRectangle({0, 0, 100, 50}, c.xRadius, c.yRadius, c.corners, c.type);
        EXPECT_EQ(Kinds(path), c.kinds);
        EXPECT_EQ(Points(path), c.points);
        // The whole outline, up to 17 entries, must be announced as a single change.
        EXPECT_EQ(changes, 1);
    }
}

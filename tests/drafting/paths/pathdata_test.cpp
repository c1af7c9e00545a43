/*
 * Checks a path kept as a list of entries, each a kind and a point, where a cubic curve takes
 * three entries. The tests draw through the path's commands and compare the result as a string of
 * kinds (M, L, C, Z) and a list of points. Bounds, transforms and fitting work on those same
 * entries, and a change is announced through a callback that also gives the tests a count. Values
 * are small enough to follow by hand, and exact comparison is used except where scaling may round.
 */
#include "drafting/paths/pathdata.h"
#include "pathtesthelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace kastro;
using kastro::testing::Kinds;
using kastro::testing::Points;

TEST(PathData, EmptyPathIsInertAndHasNoExtent)
{
    TCPathData path;
    int changes = 0;
    // Counts announcements from here on; the transforms below have no points to move and must stay
    // silent.
    path.SetOnChanged([&](TFileWorker*) { ++changes; });
    EXPECT_EQ(path.LastPoint(), (TPointF{0, 0}));
    EXPECT_EQ(path.GetBounds(), (TRectF{0, 0, 0, 0}));
    EXPECT_TRUE(path.IsEmpty());
    path.Scale(2, 3);
    path.Translate(1, 1);
    path.ApplyMatrix(TMatrix{});
    path.FitToRect({0, 0, 10, 10});
    path.Flatten(1);
    EXPECT_EQ(path.GetCount(), 0);
    EXPECT_EQ(changes, 0) << "nothing changed, so nothing is announced";

    // The polygon starts with a point in it to show that flattening an empty path empties the
    // output as well.
    TPolygon polygon{{1, 1}};
    EXPECT_EQ(path.FlattenToPolygon(polygon, 1), (TPointF{0, 0}));
    EXPECT_TRUE(polygon.empty());
    EXPECT_THROW(path.GetPoint(0), std::out_of_range);
}

TEST(PathData, DrawingCommandsAppendTheirEntries)
{
    struct Case {
        const char* name;
        std::function<void(TCPathData&)> draw;
        std::string kinds;
        std::vector<TPointF> points;
    };
    // Two cases involve arithmetic. The quadratic curve from (0, 0) over (3, 6) to (9, 0) becomes
    // a cubic whose control points lie two thirds of the way from each end to (3, 6): (2, 4) and
    // (5, 4). The smooth curve mirrors the earlier control point (1, 2) about the last point (2,
    // 2), which gives (3, 2).
    const Case cases[] = {
        {"relative moves and lines",
         [](TCPathData& p) { p.MoveTo({1, 2}); p.MoveToRel({1, 1}); p.LineToRel({3, 0}); },
         "MML", {{1, 2}, {2, 3}, {5, 3}}},
        {"horizontal and vertical lines",
         [](TCPathData& p) { p.MoveTo({1, 2}); p.HLineTo(5); p.VLineTo(7); p.HLineToRel(-1); p.VLineToRel(-2); },
         "MLLLL", {{1, 2}, {5, 2}, {5, 7}, {4, 7}, {4, 5}}},
        {"relative cubic offsets all three points by the same last point",
         [](TCPathData& p) { p.MoveTo({10, 10}); p.CurveToRel({1, 0}, {2, 1}, {3, 3}); },
         "MCCC", {{10, 10}, {11, 10}, {12, 11}, {13, 13}}},
        {"quadratic curve on an empty path starts at the origin",
         [](TCPathData& p) { p.QuadCurveTo({3, 6}, {9, 0}); },
         "CCC", {{2, 4}, {5, 4}, {9, 0}}},
        {"smooth curve on a short path takes the given control point twice",
         [](TCPathData& p) { p.MoveTo({0, 0}); p.SmoothCurveTo({1, 1}, {2, 0}); },
         "MCCC", {{0, 0}, {1, 1}, {1, 1}, {2, 0}}},
        {"smooth curve mirrors the previous second control point",
         [](TCPathData& p) { p.MoveTo({0, 0}); p.CurveTo({0, 1}, {1, 2}, {2, 2}); p.SmoothCurveTo({4, 1}, {4, 0}); },
         "MCCCCCC", {{0, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 1}, {4, 0}}},
        {"relative smooth curve mirrors relative to the last point",
         [](TCPathData& p) { p.MoveTo({0, 0}); p.CurveTo({0, 1}, {1, 2}, {2, 2}); p.SmoothCurveToRel({2, -1}, {2, -2}); },
         "MCCCCCC", {{0, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 1}, {4, 0}}},
        {"close returns to the start of the current figure",
         [](TCPathData& p) { p.MoveTo({9, 9}); p.MoveTo({1, 1}); p.LineTo({4, 1}); p.ClosePath(); },
         "MMLZ", {{9, 9}, {1, 1}, {4, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCPathData path;
        c.draw(path);
        EXPECT_EQ(Kinds(path), c.kinds);
        EXPECT_EQ(Points(path), c.points);
    }
}

TEST(PathData, BoundsCoverEveryPointButCloseAndWidenFlatSides)
{
    struct Case {
        const char* name;
        std::function<void(TCPathData&)> draw;
        TRectF bounds;
    };
    // A side without extent is widened by 0.001, so a line at Y 5 gets a bottom of 5.001. The
    // search for the minimum starts at 65535, so with points at 70000 and beyond Left and Top stay
    // at that value while Right and Bottom follow the points.
    const Case cases[] = {
        {"horizontal line", [](TCPathData& p) { p.MoveTo({0, 5}); p.LineTo({10, 5}); }, {0, 5, 10, 5.001f}},
        {"vertical line", [](TCPathData& p) { p.MoveTo({2, 1}); p.LineTo({2, -4}); }, {2, -4, 2.001f, 1}},
        {"control points count",
         [](TCPathData& p) { p.MoveTo({0, 0}); p.CurveTo({-3, 8}, {12, -2}, {10, 0}); }, {-3, -2, 12, 8}},
        {"a close entry does not count",
         [](TCPathData& p) { p.MoveTo({1, 1}); p.LineTo({3, 4}); p.ClosePath(); }, {1, 1, 3, 4}},
        {"points beyond the start values on the far side",
         [](TCPathData& p) { p.MoveTo({70000, 70000}); p.LineTo({80000, 90000}); }, {65535, 65535, 80000, 90000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCPathData path;
        c.draw(path);
        EXPECT_EQ(path.GetBounds(), c.bounds);
        EXPECT_FALSE(path.IsEmpty());
    }
}

TEST(PathData, EveryChangeIsAnnouncedAndRefreshesTheBounds)
{
    TCPathData path;
    std::vector<TFileWorker*> senders;
    path.SetOnChanged([&](TFileWorker* sender) { senders.push_back(sender); });
    path.MoveTo({0, 0});
    path.LineTo({10, 10});
    // Bounds are read between the changes on purpose: a result kept from an earlier call would
    // show up as a wrong rectangle in the next check.
    EXPECT_EQ(path.GetBounds(), (TRectF{0, 0, 10, 10}));
    path.CurveTo({1, 1}, {2, 2}, {20, 5});  // one announcement for three entries
    EXPECT_EQ(path.GetBounds().Right, 20);
    path.Translate(5, -5);
    EXPECT_EQ(path.GetBounds(), (TRectF{5, -5, 25, 5}));
    path.Clear();
    EXPECT_EQ(path.GetBounds(), (TRectF{}));
    // One each for MoveTo, LineTo, CurveTo, Translate and Clear; reading the bounds announces
    // nothing.
    ASSERT_EQ(senders.size(), 5u);
    for (TFileWorker* s : senders)
        EXPECT_EQ(s, &path);
}

TEST(PathData, TransformsMoveEveryPointButLeaveCloseEntries)
{
    TCPathData path;
    path.MoveTo({1, 2});
    path.LineTo({3, 4});
    path.ClosePath();
    path.Scale(2, 10);
    // The last entry is the close, which keeps the start point (1, 2) it was given when the figure
    // was closed, even though the start itself has moved to (2, 20).
    EXPECT_EQ(Points(path), (std::vector<TPointF>{{2, 20}, {6, 40}, {1, 2}}));
    path.Translate({1, -1});
    EXPECT_EQ(Points(path), (std::vector<TPointF>{{3, 19}, {7, 39}, {1, 2}}));

    TMatrix quarterTurn;  // (x, y) -> (-y, x), then shifted by (100, 0)
    quarterTurn.m11 = 0, quarterTurn.m12 = 1, quarterTurn.m21 = -1, quarterTurn.m22 = 0, quarterTurn.m31 = 100;
    // With the shift, (x, y) goes to (100 - y, x): (3, 19) becomes (81, 3) and (7, 39) becomes
    // (61, 7).
    path.ApplyMatrix(quarterTurn);
    EXPECT_EQ(Points(path), (std::vector<TPointF>{{81, 3}, {61, 7}, {1, 2}}));
}

TEST(PathData, FitToRectKeepsProportionsAndCentres)
{
    struct Case {
        const char* name;
        TRectF target;
        TRectF bounds;  // expected bounds afterwards
    };
    // The path's bounds are 10 x 5 at (10, 10).
    const Case cases[] = {
        {"wider target: height decides, centred across", {0, 0, 100, 20}, {30, 0, 70, 20}},
        {"taller target: width decides, centred down", {0, 0, 20, 100}, {0, 45, 20, 55}},
        {"smaller target shrinks", {-1, -1, 1, 0}, {-1, -1, 1, 0}},
        {"a target without area changes nothing", {5, 5, 5, 50}, {10, 10, 20, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCPathData path;
        path.MoveTo({10, 10});
        path.LineTo({20, 15});
        path.FitToRect(c.target);
        const TRectF b = path.GetBounds();
        EXPECT_NEAR(b.Left, c.bounds.Left, 1e-4);
        EXPECT_NEAR(b.Top, c.bounds.Top, 1e-4);
        EXPECT_NEAR(b.Right, c.bounds.Right, 1e-4);
        EXPECT_NEAR(b.Bottom, c.bounds.Bottom, 1e-4);
    }
}

TEST(PathData, AssignAddPathAndEquality)
{
    TCPathData a;
    a.MoveTo({0, 0});
    a.CurveTo({1, 2}, {3, 4}, {5, 6});
    a.ClosePath();

    TCPathData b;
    // This line must be gone after Assign, which replaces the content and announces it once,
    // however many entries it copies.
    b.LineTo({7, 7});
    int changes = 0;
    b.SetOnChanged([&](TFileWorker*) { ++changes; });
    b.Assign(a);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Kinds(b), "MCCCZ");
    EXPECT_TRUE(b.EqualsPath(a));

    // Source and target are the same list here, so the entries to append must not be affected by
    // the list growing.
    b.AddPath(b);  // appending a path to itself doubles it
    EXPECT_EQ(Kinds(b), "MCCCZMCCCZ");
    EXPECT_FALSE(b.EqualsPath(a)) << "different counts";

    TCPathData c;
    c.Assign(a);
    c.Translate(0, 1e-5f);
    EXPECT_TRUE(c.EqualsPath(a)) << "points equal within the single-precision tolerance";
    c.Translate(0, 1e-2f);
    EXPECT_FALSE(c.EqualsPath(a));

    TCPathData kinds;  // same points, other kind
    kinds.MoveTo({0, 0});
    kinds.CurveTo({1, 2}, {3, 4}, {5, 6});
    // The close entry of a also holds its start point (0, 0), so this line matches it in position
    // and only the kind, L against Z, differs.
    kinds.LineTo({0, 0});
    EXPECT_FALSE(kinds.EqualsPath(a));

    // The empty path is the one asked. Callers that need a strict comparison have to check the
    // counts themselves.
    EXPECT_TRUE(TCPathData{}.EqualsPath(a)) << "an empty path compares equal to any path";
}

// Toolpath geometry: the drill tour (nearest neighbour and 2-opt), the zig-zag
// lead-in ramp, and the pocket outlines and ring-by-ring clearing paths.

#include "cnc/drilloptimizer.h"
#include "cnc/leadin.h"
#include "cnc/nclog.h"
#include "cnc/pocketpaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kastro {
namespace {

// Only x and y vary between drills; z stays 5 for every one, so height differences cannot affect a
// tour. The tool pointer is stored and not owned, and a null one is a valid group of its own in
// the by-tool test.
TncDrill DrillAtForTour(float x, float y, TAbstractCncTool* tool = nullptr)
{
    TncDrill d;
    d.V = {x, y, 5};
    d.T = tool;
    return d;
}

// The x values in array order serve as the drills' identities, so tests that use this give each
// drill a distinct x.
std::vector<float> TourXs(const TDrillArray& drills)
{
    std::vector<float> xs;
    for (const TncDrill& d : drills)
        xs.push_back(d.V.x);
    return xs;
}

TEST(DrillOptimizer, OrdersByNearestNeighbourAndKeepsArrayOrderOnTies)
{
    struct Case {
        const char* name;
        std::vector<Vec3f> points;
        std::vector<float> xs;
    };
    // In the tie case both drills lie 10 from the origin, so the one that comes first in the array
    // must win. In the last case the tour starts at the origin and always takes the closest drill
    // left, giving 10, 20, 30, 40 from the input order 10, 30, 20, 40.
    const Case cases[] = {
        {"one drilling", {{7, 3, 0}}, {7}},
        {"equal distance keeps array order", {{0, 10, 0}, {10, 0, 0}}, {0, 10}},
        {"nearest first, no 2-opt change", {{10, 0, 0}, {30, 0, 0}, {20, 0, 0}, {40, 0, 0}}, {10, 20, 30, 40}},
    };
    for (const Case& c : cases) {
        // No drill here has a tool, so grouping by tool sees a single group and both modes must
        // give the same order.
        for (TOptimizationType mode : {otDontCare, otToolNumber}) {
            TDrillArray drills;
            for (Vec3f p : c.points)
                drills.push_back(DrillAtForTour(p.x, p.y));
            TDrillOptimizer(&drills, mode).OptimizeDrilling();
            EXPECT_EQ(TourXs(drills), c.xs) << c.name;
            // The drills are reordered in place through the pointer, and Index must then match the
            // new position, not the old one.
            for (std::size_t k = 0; k < drills.size(); ++k)
                EXPECT_EQ(drills[k].Index, int(k)) << c.name;
        }
    }
    // An empty array must pass through both modes without a failure and stay empty.
    TDrillArray none;
    TDrillOptimizer(&none, otDontCare).OptimizeDrilling();
    TDrillOptimizer(&none, otToolNumber).OptimizeDrilling();
    EXPECT_TRUE(none.empty());
}

TEST(DrillOptimizer, ByToolGroupsToolsInOrderOfFirstAppearanceEachFromTheOrigin)
{
    TCncToolDrill a, b;
    TDrillArray drills{DrillAtForTour(50, 0, &a), DrillAtForTour(5, 0, &b), DrillAtForTour(10, 0, &a),
                       DrillAtForTour(1, 0, nullptr)};
    TDrillOptimizer(&drills, otToolNumber).OptimizeDrilling();
    // Tool a appears first, so its drills lead although b's drill at 5 and the toolless one at 1
    // are nearer the origin. Within a's group the tour starts from the origin again, which puts 10
    // before 50.
    EXPECT_EQ(TourXs(drills), (std::vector<float>{10, 50, 5, 1}));
    EXPECT_EQ(drills[0].T, &a);
    EXPECT_EQ(drills[2].T, &b);
    EXPECT_EQ(drills[3].T, nullptr);
}

TEST(DrillOptimizer, CostIsTenthsOfAMillimetreRoundedHalfToEven)
{
    TncDrill o = DrillAtForTour(0, 0), a = DrillAtForTour(0.25f, 0), b = DrillAtForTour(0.35f, 0),
             c = DrillAtForTour(3, 4);
    a.V.z = b.V.z = c.V.z = o.V.z;
    EXPECT_EQ(TDrillOptimizer::DrillCost(&o, &a), 2); // 2.5 to even
    // 0.35f is about 0.34999999. Multiplied by 10 in a type wider than float it stays under 3.5
    // and gives 3, while a product rounded to float would be exactly 3.5 and go to 4.
    EXPECT_EQ(TDrillOptimizer::DrillCost(&o, &b), 3); // 3.5 (as a Single, just below) to 3
    EXPECT_EQ(TDrillOptimizer::DrillCost(&o, &c), 50);
}

// A random open tour problem over points, as node indices.
struct TourPointsForSolver {
    std::vector<Vec3f> points;
    // Node 0 is the origin, so n random points make n + 1 nodes. The fixed seed makes the problem
    // repeatable with a given standard library.
    explicit TourPointsForSolver(int n, unsigned seed)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> u(0, 1000);
        points.push_back({0, 0, 0});
        for (int k = 0; k < n; ++k)
            points.push_back({u(rng), u(rng), 0});
    }
    template <class Solver>
    void Fill(Solver& s) const
    {
        for (int k = 0; k < int(points.size()); ++k)
            s.Add(k);
        // The callback captures this, so the problem object must outlive every solver filled from
        // it. Rounding to whole tenths keeps costs as integers, which makes later comparisons
        // between tours exact. nearbyint follows the current rounding mode, by default half to
        // even as in DrillCost.
        s.SetOnCalcCost([this](const int& l, const int& r) {
            return int(std::nearbyint(Length(points[l] - points[r]) * 10));
        });
    }
};

TEST(DrillOptimizer, TwoOptLeavesNoStrictlyImprovingExchangeAndNeverLengthensTheTour)
{
    const TourPointsForSolver problem(60, 7);
    THeurAlgoritam<int> heur;
    TOPTAlgoritam<int> opt;
    problem.Fill(heur);
    problem.Fill(opt);
    heur.Run();
    opt.Run();
    const std::vector<int>& S = opt.Rezultat();
    ASSERT_EQ(S.size(), problem.points.size());
    // The tour is open: it begins at the origin node and does not return there, so both ends stay
    // fixed while the nodes between them may be reordered.
    EXPECT_EQ(S.front(), 0);
    EXPECT_EQ(S.back(), heur.Rezultat().back()) << "the last node never moves";
    EXPECT_LT(opt.getCost(S), heur.getCost(heur.Rezultat()));
    EXPECT_GT(opt.SwapCount(), 0);
    // A tour of two nodes costs just the edge between them, so getCost doubles as an edge cost.
    auto cost = [&](int a, int b) { return opt.getCost({a, b}); };
    // Each pass takes edges i to i+1 and j to j+1 and checks that reconnecting them as i to j and
    // i+1 to j+1 is not cheaper. With i = 0 and j = 2 the edges 0-1 and 2-3 would become 0-2 and
    // 1-3. j starts at i + 2 because neighbouring edges would be reconnected into themselves. The
    // bounds add to the index instead of subtracting from size(), which is unsigned.
    for (std::size_t i = 0; i + 3 < S.size(); ++i)
        for (std::size_t j = i + 2; j + 1 < S.size(); ++j)
            EXPECT_GE(cost(S[i], S[j]) + cost(S[i + 1], S[j + 1]), cost(S[i], S[i + 1]) + cost(S[j], S[j + 1]));
    std::vector<int> values;
    opt.GetResultList(&values);
    // Fill adds the values 0, 1, 2 and so on in order, so a node's value equals its index and both
    // lists must match.
    EXPECT_EQ(values, S);
    EXPECT_THROW(opt.GetResultList(nullptr), std::invalid_argument);
}

TEST(DrillOptimizer, CostsOnDemandGiveTheSameTourAsTheMatrix)
{
    const TourPointsForSolver problem(120, 3);
    TOPTAlgoritam<int> withMatrix, onDemand;
    problem.Fill(withMatrix);
    problem.Fill(onDemand);
    // A limit of 0 makes this solver ask the callback for costs instead of storing them. It is set
    // before Run, and the tours must then agree node for node, including how ties are broken.
    onDemand.Graph().SetMatrixLimit(0);
    withMatrix.Run();
    onDemand.Run();
    EXPECT_EQ(onDemand.Rezultat(), withMatrix.Rezultat());
}

TEST(DrillOptimizer, ALargeSheetIsToured)
{
    TDrillArray drills;
    for (int k = 0; k < 2100; ++k)
        drills.push_back(DrillAtForTour(float((k * 37) % 2800), float((k * 53) % 2070)));
    TDrillOptimizer(&drills, otDontCare).OptimizeDrilling();
    ASSERT_EQ(drills.size(), 2100u);
    for (std::size_t k = 0; k < drills.size(); ++k)
        ASSERT_EQ(drills[k].Index, int(k));
}

// --- lead-in ramps ---

void ExpectRamp(const TLeadInOutArray& ramp, const std::vector<Vec3f>& expected, const char* name)
{
    // A failed ASSERT leaves only this helper, not the calling test, so the remaining cases still
    // run. It also keeps the loop from reading past the end of expected.
    ASSERT_EQ(ramp.size(), expected.size()) << name;
    for (std::size_t k = 0; k < ramp.size(); ++k) {
        EXPECT_NEAR(ramp[k].x, expected[k].x, 1e-4) << name << " point " << k;
        EXPECT_NEAR(ramp[k].y, expected[k].y, 1e-4) << name << " point " << k;
        EXPECT_NEAR(ramp[k].z, expected[k].z, 1e-4) << name << " point " << k;
    }
}

TEST(LeadIn, ZigZagRampPoints)
{
    struct Case {
        const char* name;
        TAffineVectorList path;
        float angle;
        std::vector<Vec3f> ramp;
    };
    // The ramp covers half the depth going out and half coming back. At 45 degrees and depth 10
    // that is 5 out to z -5, then back to the start at z -10. On the 3 long path the slope gives
    // only 3 each way, so the ramp reaches -3 at the far end, drops straight to -7 there and
    // returns to -10. A single point or an angle outside the accepted range gives an empty ramp.
    const Case cases[] = {
        {"long straight path", {{0, 0, -10}, {100, 0, -10}}, 45, {{0, 0, 0}, {5, 0, -5}, {0, 0, -10}}},
        {"path shorter than the ramp",
         {{0, 0, -10}, {3, 0, -10}},
         45,
         {{0, 0, 0}, {3, 0, -3}, {3, 0, -3}, {3, 0, -7}, {0, 0, -10}}},
        {"a point just beyond the ramp length is taken whole",
         {{0, 0, -10}, {5.05f, 0, -10}, {20, 0, -10}},
         45,
         {{0, 0, 0}, {5.05f, 0, -5}, {0, 0, -10}}},
        {"one point", {{0, 0, -10}}, 45, {}},
        {"angle below 10", {{0, 0, -10}, {100, 0, -10}}, 9.5f, {}},
        {"angle above 85", {{0, 0, -10}, {100, 0, -10}}, 86, {}},
    };
    for (const Case& c : cases)
        ExpectRamp(TLeadInZigZag::BuildList(c.path, c.angle, {0, 0, 0}), c.ramp, c.name);
}

TEST(LeadIn, RepeatedPointsGiveFinitePointsAndAClimbRises)
{
    // Two equal points make a segment of zero length, where dividing by the length would give NaN
    // or infinity.
    const TAffineVectorList repeated{{2, 1, -10}, {2, 1, -10}};
    for (const Vec3f& p : TLeadInZigZag::BuildList(repeated, 45, {2, 1, 0})) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        EXPECT_FLOAT_EQ(p.x, 2);
    }
    const TAffineVectorList path{{0, 0, 0}, {100, 0, 0}};
    ExpectRamp(TLeadInZigZag::BuildListSpecifficZ(path, 45, -10, 0), {{0, 0, -10}, {5, 0, -5}, {0, 0, 0}}, "climb");
}

TEST(LeadIn, ListOperationsPutTheRampInFrontOrBehind)
{
    TAffineVectorList path{{0, 0, -10}, {100, 0, -10}};
    TAffineVectorList lead{{7, 7, 7}};
    // The three ramp points are appended after the existing point, so the ramp's turning point at
    // x 5 lands at index 2.
    TLeadInZigZag::GetLeadInList(path, &lead, 45, {0, 0, 0});
    ASSERT_EQ(lead.size(), 4u);
    EXPECT_FLOAT_EQ(lead[2].x, 5);
    // Inserting puts three more points in front, which moves the original 7 from index 0 to index
    // 3.
    TLeadInZigZag::InsertLeadInList(path, &lead, 45, {0, 0, 0});
    ASSERT_EQ(lead.size(), 7u);
    EXPECT_FLOAT_EQ(lead[3].x, 7);
    // A null target list is accepted and the call does nothing visible here.
    TLeadInZigZag::GetLeadInList(path, nullptr, 45, {0, 0, 0});
    // This form changes the path itself: three ramp points come first and the two original points
    // follow at indices 3 and 4.
    TLeadInZigZag::AddToList(path, 45, {0, 0, 0});
    ASSERT_EQ(path.size(), 5u);
    EXPECT_FLOAT_EQ(path[0].z, 0);
    EXPECT_FLOAT_EQ(path[3].x, 0);
    EXPECT_FLOAT_EQ(path[4].x, 100);
}

// --- pocket outlines and paths ---

TEST(PocketPaths, RoundedRectangleOutline)
{
    const TAffineVectorList plain = MakeRoundedRectangle(10, 100, 50, 0);
    // The rectangle is centred on the origin and runs clockwise from the top right corner.
    const std::vector<Vec3f> corners{{50, 25, 0}, {50, -25, 0}, {-50, -25, 0}, {-50, 25, 0}};
    ExpectRamp(plain, corners, "plain corners");
    const TAffineVectorList rounded = MakeRoundedRectangle(10, 100, 50, 5);
    // Each corner arc has 11 points, so four corners give 44. The first arc runs from index 0 at
    // (45, 25) to index 10 at (50, 20).
    ASSERT_EQ(rounded.size(), 44u);
    EXPECT_NEAR(rounded[0].x, 45, 1e-4);
    EXPECT_NEAR(rounded[0].y, 25, 1e-4);
    EXPECT_NEAR(rounded[10].x, 50, 1e-4);
    EXPECT_NEAR(rounded[10].y, 20, 1e-4);
}

struct PocketBox {
    // The limits start inverted so that the first point sets all four. An empty list leaves them
    // inverted.
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    explicit PocketBox(const TAffineVectorList& list)
    {
        for (const Vec3f& p : list) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
};

TAffineVectorList SquarePocketOutline(bool clockwise)
{
    // The last point does not repeat the first, and z is 3, so the tests can tell whether the
    // outline gets closed and whether the paths drop its height.
    TAffineVectorList square{{0, 0, 3}, {100, 0, 3}, {100, 100, 3}, {0, 100, 3}};
    if (clockwise)
        std::reverse(square.begin(), square.end());
    return square;
}

TEST(PocketPaths, SquarePocketIsClearedRingByRingFromTheInnermost)
{
    TAffineVectorList outline = SquarePocketOutline(false);
    // A step-over of 0.5 with a tool of 10 puts rings 5 apart. The outermost lies one tool radius
    // inside the outline, from 5 to 95, and the innermost from 45 to 55.
    TVectorLists paths = MakeShapePocketPaths(outline, true, false, 0.5f, 10);
    ASSERT_EQ(paths.size(), 1u);
    const PocketBox all(paths[0]);
    EXPECT_NEAR(all.minX, 5, 1e-3);
    EXPECT_NEAR(all.maxY, 95, 1e-3);
    // The innermost ring (10 x 10 around the centre) comes first and is closed.
    const TAffineVectorList& path = paths[0];
    const TAffineVectorList first(path.begin(), path.begin() + 5);
    const PocketBox inner(first);
    EXPECT_NEAR(inner.minX, 45, 1e-3);
    EXPECT_NEAR(inner.maxX, 55, 1e-3);
    EXPECT_FLOAT_EQ(first.front().x, first.back().x);
    EXPECT_FLOAT_EQ(first.front().y, first.back().y);
    for (const Vec3f& p : path)
        EXPECT_EQ(p.z, 0);
    // Nine rings, 5 apart, each closed and joined at its nearest end: every move is along a ring or between rings.
    float level = 0;
    for (std::size_t k = 1; k < path.size(); ++k)
        level = std::max(level, Length(path[k] - path[k - 1]));
    // The longest permitted move is one side of the outermost ring, 95 - 5 = 90, plus a little for
    // float error.
    EXPECT_LE(level, 90.001f);
    SetVectorListsZ(paths, -4);
    EXPECT_EQ(paths[0][3].z, -4);
    FreeVectorLists(paths);
    EXPECT_TRUE(paths.empty());
}

TEST(PocketPaths, CutThroughMillsTheContourOnly)
{
    TAffineVectorList outline = SquarePocketOutline(false);
    const TVectorLists paths = MakeShapePocketPaths(outline, true, true, 0.5f, 10);
    ASSERT_EQ(paths.size(), 1u);
    const PocketBox box(paths[0]);
    EXPECT_NEAR(box.minX, 5, 1e-3);
    EXPECT_NEAR(box.maxX, 95, 1e-3);
    EXPECT_NEAR(box.minY, 5, 1e-3);
    EXPECT_NEAR(box.maxY, 95, 1e-3);
    EXPECT_FLOAT_EQ(paths[0].front().x, paths[0].back().x);
}

TEST(PocketPaths, OutlineIsClosedAndTurnedCounterClockwise)
{
    for (bool clockwise : {false, true}) {
        TAffineVectorList outline = SquarePocketOutline(clockwise);
        // The outline is passed by reference and changed in place, so the test inspects it and
        // ignores the returned paths.
        MakeShapePocketPaths(outline, true, true, 0.5f, 10);
        ASSERT_EQ(outline.size(), 5u);
        EXPECT_EQ(outline.front().x, outline.back().x);
        double sum = 0;
        // This sums the cross products of consecutive points, which is twice the signed area:
        // positive for counter-clockwise, 20000 for this square. The repeated fifth point brings
        // in the closing edge.
        for (std::size_t k = 0; k + 1 < outline.size(); ++k)
            sum += outline[k].x * outline[k + 1].y - outline[k + 1].x * outline[k].y;
        EXPECT_GT(sum, 0) << (clockwise ? "clockwise" : "counter-clockwise");
        // A counter-clockwise outline keeps its point order.
        if (!clockwise) {
            EXPECT_EQ(outline[1].x, 100);
        }
    }
}

TEST(PocketPaths, IslandsBehindANarrowWallGetAPathEach)
{
    // A U: two legs 49 wide, a 2 mm slot between them, joined by a band 8 high that
    // a 10 mm tool cannot enter.
    TAffineVectorList outline{{0, 0, 0},    {100, 0, 0},  {100, 60, 0}, {51, 60, 0},
                              {51, 8, 0},   {49, 8, 0},   {49, 60, 0},  {0, 60, 0}};
    const TVectorLists paths = MakeShapePocketPaths(outline, true, false, 0.5f, 10);
    ASSERT_EQ(paths.size(), 2u);
    const PocketBox a(paths[0]), b(paths[1]);
    // The order of the two paths is left open; what matters is that each stays on its own side of
    // the slot at x 50.
    EXPECT_TRUE((a.maxX < 50 && b.minX > 50) || (a.minX > 50 && b.maxX < 50));
    // The first move runs from one leg to the other through the slot walls at x 49 and 51, while
    // the second stays well inside the left leg.
    EXPECT_TRUE(MoveCrossesOutline(outline, {25, 30, 0}, {75, 30, 0}, 10));
    EXPECT_FALSE(MoveCrossesOutline(outline, {25, 30, 0}, {25, 40, 0}, 10));
}

TEST(PocketPaths, StepOverOrToolNotAboveZeroGivesNoPathsAndALogLine)
{
    CreateNcLogSession();
    // The first pair is written out because it fixes the element type for the braced values after
    // it. Each round breaks one input: a zero step-over, a negative one, then a zero tool.
    for (auto [stepOver, tool] : {std::pair{0.0f, 10.0f}, {-0.5f, 10.0f}, {0.5f, 0.0f}}) {
        TAffineVectorList outline = SquarePocketOutline(false);
        EXPECT_TRUE(MakeShapePocketPaths(outline, true, false, stepOver, tool).empty());
    }
    // One line is expected per refused call, and the count must be read before the session is
    // freed.
    EXPECT_EQ(NcLogSession()->Count(), 3);
    FreeNcLogSession();
}

} // namespace
} // namespace kastro

#include "foundation/boardboxes.h"
#include "foundation/treegeometry.h"

#include <gtest/gtest.h>

using namespace kastro;

namespace {
void ExpectBox(const TPlanBox& b, std::array<float, 6> e)
{
    const float got[] = {b.MinX, b.MaxX, b.MinY, b.MaxY, b.MinZ, b.MaxZ};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(got[i], e[i], 1e-3) << i;
}
} // namespace

TEST(BoardBoxes, OrientationsAnglesAndElements)
{
    TPlanBox box;
    const TBoardPlacement side{kBoardVertBok, 720, 560, 18, {582, 100, 0}};
    ASSERT_TRUE(GetRotRectDE(side, box));
    ExpectBox(box, {582, 600, 100, 820, -560, 0});

    const TBoardPlacement front{kBoardVertFront, 720, 600, 19, {0, 0, 0}};
    ASSERT_TRUE(GetRotRectDE(front, box));
    ExpectBox(box, {0, 600, 0, 720, 0, 19});

    TBoardPlacement shelf{kBoardHoriz, 500, 300, 18, {0, 0, 0}};
    shelf.Kut = 90; // turned about the vertical: its length runs along -Z
    ASSERT_TRUE(GetRotRectDE(shelf, box));
    ExpectBox(box, {-300, 0, 0, 18, -500, 0});

    const TBoardPlacement top{kBoardGore, 100, 100, 18, {}};
    EXPECT_FALSE(GetRotRectDE(top, box));

    // The element: Y from its first board only, X and Z widened, Gore boards left out.
    const std::vector<TBoardPlacement> boards{side, {kBoardHoriz, 564, 560, 18, {18, 900, 0}}, {kBoardGore, 5000, 5000, 1, {-9000, 0, 0}}};
    ASSERT_TRUE(RotEBox(boards, 1000, -50, box));
    ExpectBox(box, {1018, 1600, 100, 820, -610, -50});
    EXPECT_FALSE(RotEBox({top}, 0, 0, box));
}

TEST(TreeGeometry, LevelsWithOneAngleEachRoundTripExactly)
{
    const std::vector<TTreeLevel> levels{
        {{10, 20, 30}, 30, 0, 0},
        {{5, 0, 0}, 0, 45, 0},
        {{0, 0, -7}, 0, 0, -60},
        {{2000, 0, -300}, 0, 90 + 15, 0}, // a top element: wall angle plus its own
    };
    const Vec3f start{100, 200, -300};
    Vec3f p = start;
    for (const TTreeLevel& level : levels)
        PlaceInParent(p, level);
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
        TakeFromParent(p, *it);
    EXPECT_NEAR(p.x, start.x, 1e-3);
    EXPECT_NEAR(p.y, start.y, 1e-3);
    EXPECT_NEAR(p.z, start.z, 1e-3);

    Vec3f q{100, 0, 0};
    PlaceInParent(q, {{1, 2, 3}, 0, 90, 0});
    EXPECT_NEAR(q.x, 1, 1e-4);
    EXPECT_NEAR(q.z, 3 - 100, 1e-4);
}

TEST(TreeGeometry, NearestNeighbourPerSide)
{
    const std::vector<TNeighbour> parts{
        {false, 0, 0, 300, 0, 0, 100, 200},  // a child element, x 300 to 400, y 0 to 200
        {true, 0, 0, 0, 0, 18},              // left side board
        {true, 0, 0, 582, 0, 18},            // right side board
        {true, 6, 0, 250, 0, 18},            // kind 6: never a candidate
        {true, 0, 2, 18, 100, 18},           // shelf at 100
        {true, 0, 2, 18, 500, 18},           // shelf at 500
    };
    EXPECT_EQ(FindNearestNeighbour(parts, kSideLeft, 20), 1);
    EXPECT_EQ(FindNearestNeighbour(parts, kSideRight, 500), 2);
    EXPECT_EQ(FindNearestNeighbour(parts, kSideRight, 320), 0);
    EXPECT_EQ(FindNearestNeighbour(parts, kSideBottom, 130), 4);
    EXPECT_EQ(FindNearestNeighbour(parts, kSideTop, 480), 5);
    // Equal distances: boards before child elements, then the container's order.
    EXPECT_EQ(FindNearestNeighbour(parts, kSideTop, 300), 4);
    EXPECT_EQ(FindNearestNeighbour({parts[0]}, kSideRight, 300), 0);
    EXPECT_EQ(FindNearestNeighbour({parts[3]}, kSideLeft, 0), -1);
    EXPECT_EQ(FindNearestNeighbour({}, kSideLeft, 0), -1);
}

TEST(TreeGeometry, FreeSpaceCountsBoxesTouchingTheProbe)
{
    const std::vector<TNeighbourBox> boxes{
        {{0, 0, -560}, {18, 720, 0}},
        {{582, 0, -560}, {600, 360, 0}},      // only as high as the probe: still counts
        {{100, 400, -560}, {118, 720, 0}},    // above the probe
    };
    const Vec3f probe{300, 360, -280};
    float left = -999999, right = 999999;
    EXPECT_TRUE(FindFreeSpaceLeft(boxes, probe, left));
    EXPECT_EQ(left, 18);
    EXPECT_TRUE(FindFreeSpaceRight(boxes, probe, right));
    EXPECT_EQ(right, 582);
    float none = -999999;
    EXPECT_FALSE(FindFreeSpaceLeft({boxes[2]}, probe, none));
    EXPECT_EQ(none, -999999);
}

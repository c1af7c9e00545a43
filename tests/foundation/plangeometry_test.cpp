/*
 * Checks plan collision, box placement, clipping into a room and the search for the free opening
 * inside an element. The collision tests fix the border rule: ranges and rectangles that only
 * touch do not overlap, while the depth test counts touching as overlap. The opening search takes
 * a list of parts, returns coordinates and stores the index of the bounding part in a memory that
 * a later call reads, so reusing that memory can change the result.
 */
#include "foundation/inneropening.h"
#include "foundation/plangeometry.h"

#include <gtest/gtest.h>

using namespace kastro;

namespace {
TPlanBox XRange(float lo, float hi)
{
    TPlanBox box;
    box.MinX = box.MinZ = lo;
    box.MaxX = box.MaxZ = hi;
    return box;
}

TPlanCorners Square(float x, float z, float size, float angle = 0)
{
    // GetPlanCorners takes z before x in both position pairs, the reverse of this helper's own
    // order.
    TPlanCorners corners;
    GetPlanCorners(corners, z, x, angle, size, size, z, x);
    return corners;
}
} // namespace

TEST(PlanGeometry, RangeOverlapPerAxis)
{
    const struct {
        float aLo, aHi, bLo, bHi;
        bool overlap;
        float out;
    } cases[] = {
        {0, 100, 50, 150, true, 50},
        {0, 100, 100, 200, false, 9999},
        {100, 200, 0, 100, false, 9999},
        {0, 100, 20, 30, true, 20},
        {20, 30, 0, 100, true, 20},
        {0, 100, -50, 50, true, 50},
    };
    for (const auto& c : cases) {
        // Starts at -1 so that the 9999 of a miss must come from the call. On a hit the value is
        // an end of one range inside the other: 0..100 against -50..50 gives 50, not the 0 where
        // the common part begins.
        float out = -1;
        EXPECT_EQ(XIntersect(out, XRange(c.aLo, c.aHi), XRange(c.bLo, c.bHi)), c.overlap) << c.aLo << " " << c.bLo;
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(ZIntersect(out, XRange(c.aLo, c.aHi), XRange(c.bLo, c.bHi)), c.overlap);
    }
    float out = 0;
    // The arguments are start and height of each box: 100..150 meets 120..420 at 120, while 0..100
    // and 100..150 below only touch.
    EXPECT_TRUE(YIntersect(out, 100, 50, 120, 300));
    EXPECT_EQ(out, 120);
    EXPECT_FALSE(YIntersect(out, 0, 100, 100, 50));
    EXPECT_EQ(out, 9999);
}

TEST(PlanGeometry, RotatedRectanglesCollide)
{
    EXPECT_FALSE(PlanRectsOverlap(Square(0, 0, 600), Square(600, 0, 600)));  // sharing an edge
    EXPECT_TRUE(PlanRectsOverlap(Square(0, 0, 600), Square(599, 0, 600)));
    EXPECT_FALSE(PlanRectsOverlap(Square(0, 0, 600), Square(0, -700, 600)));
    EXPECT_TRUE(PlanRectsOverlap(Square(0, 0, 600), Square(300, -300, 600, 45)));
}

TEST(PlanGeometry, ElementsCollideInPlanAndHeight)
{
    // The base covers X 0..600 and Y 0..720, so a box starting at Y 700 still reaches in by 20.
    // The turned box stands at X 700, but its depth of 560 then lies along X and reaches back to
    // 140.
    const TPlanPlacement base{0, 0, 0, 0, 600, 720, 560};
    const struct {
        TPlanPlacement other;
        bool overlap;
    } cases[] = {
        {{300, 0, 0, 0, 600, 720, 560}, true},
        {{600, 0, 0, 0, 600, 720, 560}, false},  // side by side
        {{300, 1400, 0, 0, 600, 720, 560}, false}, // a wall cabinet above
        {{300, 700, 0, 0, 600, 720, 560}, true},
        {{700, 0, -100, 90, 400, 720, 560}, true}, // turned into the base cabinet
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementsOverlapInPlan(base, c.other), c.overlap) << c.other.X << " " << c.other.Y;
}

TEST(PlanGeometry, PlacedBoxesAndFloorRectangles)
{
    TPlanBox box;
    GetPlacedBoxCorners(box, 90, 600, 720, 400, 0, 100, 0);
    EXPECT_NEAR(box.MinX, -600, 1e-3);
    EXPECT_NEAR(box.MaxX, 0, 1e-3);
    EXPECT_NEAR(box.MinZ, -400, 1e-3);
    EXPECT_NEAR(box.MaxZ, 0, 1e-3);
    EXPECT_EQ(box.MinY, 100);
    EXPECT_EQ(box.MaxY, 820);
    TPlanBox same;
    // The size here is width, height, depth; the quarter turn lays the depth of 600 along X, which
    // gives the same MinX of -600 as above.
    GetRotatedBoxCorners({0, 100, 0}, {400, 720, 600}, same, 90);
    EXPECT_EQ(same.MinX, box.MinX);

    TPlanCorners corners{Vec3f{150000, 0, 10}, Vec3f{}, Vec3f{0, 0, -50}, Vec3f{200, 0, 0}};
    TPlanCorners rect;
    GetBoxFloorRect(corners, rect);
    EXPECT_EQ(rect[0].x, 0);
    EXPECT_EQ(rect[0].z, 10);
    EXPECT_EQ(rect[3].x, 99999);
    EXPECT_EQ(rect[2].z, -50);

    Vec3f p{1.0005f, -2.0015f, 3.00049f};
    RoundPoint(p);
    EXPECT_FLOAT_EQ(p.z, 3.0f);
    EXPECT_TRUE(BoxesOverlapInDepth(Square(0, 0, 100), Square(500, -100, 100)));
    EXPECT_FALSE(BoxesOverlapInDepth(Square(0, 0, 100), Square(0, -101, 100)));
}

TEST(PlanGeometry, ClipKeepsTheBoxInsideTheRoom)
{
    // The first four limits are the room, X 0..4000 and Z -3000..0; the last four are the extent
    // of the box. A box over 3800..4400 sticks out by 400, so x becomes 3400, and one starting at
    // -50 moves to 0.
    const struct {
        float x, y, z;
        TClipLimits limits;
        float cx, cy, cz;
        bool changed;
    } cases[] = {
        {100, 0, -100, {0, -3000, 4000, 0, -100, -700, 700, 100}, 100, 0, -100, false},
        {-50, -10, -100, {0, -3000, 4000, 0, -100, -700, 550, -50}, 0, 0, -100, true},
        {3800, 0, -100, {0, -3000, 4000, 0, -100, -700, 4400, 3800}, 3400, 0, -100, true},
        {100, 0, 50, {0, -3000, 4000, 0, 50, -550, 700, 100}, 100, 0, 0, true},
    };
    for (const auto& c : cases) {
        float x = c.x, y = c.y, z = c.z;
        EXPECT_EQ(ClipBoxToLimits(x, y, z, c.limits), c.changed) << c.x;
        EXPECT_EQ(x, c.cx);
        EXPECT_EQ(y, c.cy);
        EXPECT_EQ(z, c.cz);
    }
}

namespace {
TOpeningPart Board(std::uint8_t smjer, float x, float y, float visina, float sirina, bool selected)
{
    return {true, smjer, x, y, visina, sirina, 18, selected};
}
} // namespace

TEST(InnerOpening, SelectedShelvesBoundTheOpening)
{
    const std::vector<TOpeningPart> parts{
        Board(kBoardVertBok, 0, 0, 720, 560, false),
        Board(kBoardVertBok, 582, 0, 720, 560, false),
        Board(kBoardHoriz, 18, 500, 564, 560, true),
        Board(kBoardHoriz, 18, 100, 564, 560, true),
    };
    TOpeningMemory memory;
    const TInnerOpening opening = GetElementInnerBox(parts, 600, 720, false, memory);
    // Boards are 18 thick, so the top face of the lower shelf, 100 + 18 = 118, is the bottom of
    // the opening, and the underside of the upper shelf is its top. The memory keeps their indices
    // in parts.
    EXPECT_EQ(opening.bottom, 118);
    EXPECT_EQ(opening.top, 500);
    EXPECT_EQ(memory.Bottom, 3);
    EXPECT_EQ(memory.Top, 2);
    // Shelves do not bound the sides; nothing to the right keeps the left limit.
    EXPECT_EQ(opening.left, 600);
    EXPECT_EQ(opening.right, 600);

    // With the flag the thickness of the top shelf counts instead.
    TOpeningMemory fresh;
    const TInnerOpening flagged = GetElementInnerBox(parts, 600, 720, true, fresh);
    EXPECT_EQ(flagged.bottom, 100);
    EXPECT_EQ(flagged.top, 518);
}

TEST(InnerOpening, NothingSelectedGivesTheWholeElement)
{
    const std::vector<TOpeningPart> parts{Board(kBoardVertBok, 0, 0, 720, 560, false)};
    TOpeningMemory memory;
    const TInnerOpening opening = GetElementInnerBox(parts, 600, 720, false, memory);
    EXPECT_EQ(opening.bottom, 0);
    EXPECT_EQ(opening.top, 720);
    EXPECT_EQ(memory.Bottom, -1);
}

TEST(InnerOpening, SidesAndChildElementsBoundLeftAndRight)
{
    std::vector<TOpeningPart> parts{
        Board(kBoardVertBok, 0, 0, 720, 560, true),
        Board(kBoardVertBok, 582, 0, 720, 560, true),
        {false, 0, 300, 0, 200, 100, 0, true}, // a child element from 300 to 400
    };
    int remembered = -1;
    EXPECT_EQ(FindOpeningLeft(parts, 600, false, remembered), 18);
    EXPECT_EQ(remembered, 0);
    // The outermost selected part wins: the side at 582 beats the child at 300. With the flag its
    // thickness is added, 582 + 18 = 600.
    EXPECT_EQ(FindOpeningRight(parts, false, 18, remembered), 582);
    EXPECT_EQ(remembered, 1);
    EXPECT_EQ(FindOpeningRight(parts, true, 18, remembered), 600);

    // A remembered part counts although it is no longer selected.
    parts[1].Selected = false;
    remembered = 1;
    EXPECT_EQ(FindOpeningRight(parts, false, 18, remembered), 582);
    // With the memory cleared and the side deselected, only the child element is left to bound the
    // opening, with its left edge at 300.
    remembered = -1;
    EXPECT_EQ(FindOpeningRight(parts, false, 18, remembered), 300);
    EXPECT_EQ(remembered, 2);
}

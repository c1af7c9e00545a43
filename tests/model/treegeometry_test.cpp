// Points through the cabinet tree, free space beside an object, the nearest neighbour
// on a side and the ray distance without a hit.
#include "model/treegeometry.h"

#include "foundation/treegeometry.h"
#include "model/expectpointnear.h"
#include "tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::Board;
using test::ChildElement;
using test::FakeProject;

using test::ExpectPointNear;

// The flag decides whether the top element's own turn and position count. Without it the point
// stays in the top element's frame and comes back unchanged.
TEST(ProjectCoord, TopElementTurnsByWallAngleAndKutOnlyInTheRoom)
{
    FakeProject project;
    project.Angles[10002] = 30;
    TElement top;
    top.Initialize(1000, 0, 500, 720, 600, 560, 18);
    top.ZidIndex = 10002;
    top.SetKut(1, 60);

    Vec3f p{100, 0, 0};
    GetProjectCoord(&top, p, false);
    ExpectPointNear(p, {100, 0, 0}, 1e-3f);

    // The wall's 30 and the element's own 60 add up to 90, which carries (100, 0, 0) to (0, 0,
    // -100); adding the position (1000, 0, 500) gives (1000, 0, 400).
    GetProjectCoord(&top, p, true);  // turned 90 degrees about Y, then moved
    ExpectPointNear(p, {1000, 0, 400}, 1e-3f);
}

// Walks a point up through three nested levels, each turned about a different axis, and back down.
// This shows only that the two functions are inverse to each other; the test above pins actual
// coordinates.
TEST(ProjectCoord, ReverseWalkUndoesItWithOneAnglePerLevel)
{
    FakeProject project;
    project.Angles[10000] = 15;
    TElement top;
    top.Initialize(2000, 100, -300, 720, 900, 560, 18);
    top.SetKut(1, 20);
    TElement* inner = ChildElement(top, 50, 80, -10, 400, 300, 500);
    inner->SetKut(0, 35);
    Tdaska* board = Board(*inner, Horiz, 18, 40, -5, 364, 480);
    board->SetKut(2, -70);

    // The casts give the braced list one element type, without which the loop would not compile.
    for (TKastroObject* object : {static_cast<TKastroObject*>(&top), static_cast<TKastroObject*>(inner),
                                  static_cast<TKastroObject*>(board)})
        for (bool doKraja : {false, true}) {
            SCOPED_TRACE(std::string(object->ClassName()) + (doKraja ? " in the room" : " in the top element"));
            const Vec3f start{12.5f, -40, 77};
            Vec3f p = start;
            GetProjectCoord(object, p, doKraja);
            AbsoluteToParentPosition(object, p, doKraja);
            ExpectPointNear(p, start, 1e-3f);
        }
}

TEST(ProjectCoord, MillimetresThroughTheSceneFrame)
{
    TElement top;
    top.Initialize(1000, 200, -300, 720, 600, 560, 18);
    Vec3f p{10, 20, 30};
    LocalToAbsoluteMm(&top, p);
    ExpectPointNear(p, {1010, 220, -270}, 1e-3f);
    AbsoluteToLocalMm(&top, p);
    ExpectPointNear(p, {10, 20, 30}, 1e-3f);
    // A null object stands for no frame at all, so the point is left as it is.
    LocalToAbsoluteMm(nullptr, p);
    ExpectPointNear(p, {10, 20, 30}, 1e-3f);
}

// A carcass 1000 wide: side boards at 0 and 982, a shelf of the lower half.
struct Carcass {
    Carcass()
    {
        // Initialize takes height before width, while ChildElement takes width before height. With
        // the default thickness of 18 the boards' inner faces lie at 18 and 982.
        top.Initialize(0, 0, 0, 720, 1000, 560, 18);
        Board(top, VertBok, 0, 0, 0, 720, 560);
        Board(top, VertBok, 982, 0, 0, 720, 560);
    }
    TElement top;
};

TEST(FreeSpace, UpToTheNearestSideBoards)
{
    Carcass c;
    TElement* object = ChildElement(c.top, 100, 0, 0, 300, 700, 500);
    // Both results are offsets from the object's left edge, so space to the left is negative (-82)
    // and space to the right (882) still includes the object's own width of 700.
    EXPECT_FLOAT_EQ(GetFreeSpaceLeft(object), 18 - 100);
    EXPECT_FLOAT_EQ(GetFreeSpaceRight(object), 982 - 100);
}

TEST(FreeSpace, BoardsOfTheWholeRootInTheObjectsParentFrame)
{
    Carcass c;
    TElement* container = ChildElement(c.top, 200, 0, 0, 600, 700, 500);
    TElement* object = ChildElement(*container, 50, 0, 0, 300, 700, 500);
    // The boards belong to the root, two levels up. The left face at 18 is -182 in the container's
    // frame and -232 from the object's edge.
    EXPECT_FLOAT_EQ(GetFreeSpaceLeft(object), 18 - 200 - 50);
    EXPECT_FLOAT_EQ(GetFreeSpaceRight(object), 982 - 200 - 50);
}

TEST(FreeSpace, WithoutBoardsOrParentZeroAndTheWidth)
{
    TElement top;
    top.Initialize(0, 0, 0, 720, 1000, 560, 18);
    TElement* object = ChildElement(top, 100, 0, 0, 300, 700, 500);
    EXPECT_EQ(GetFreeSpaceLeft(object), 0);
    EXPECT_EQ(GetFreeSpaceRight(object), 300);
    EXPECT_EQ(GetFreeSpaceLeft(&top), 0);
    EXPECT_EQ(GetFreeSpaceRight(&top), 1000);
}

TEST(FreeSpace, BoardsMustHoldTheCentresHeightAndDepthEndsIncluded)
{
    TElement top;
    top.Initialize(0, 0, 0, 720, 1000, 560, 18);
    // The object's centre is at y 350, z -250.
    TElement* object = ChildElement(top, 400, 0, 0, 200, 700, 500);
    // Its right face at 118 gives 118 - 400 = -282. The next board misses the centre by 1 in
    // height; if it counted, the answer would be 318 - 400 = -82.
    Board(top, VertBok, 100, 0, 0, 350, 560);    // ends at the centre's height: counts
    Board(top, VertBok, 300, 351, 0, 300, 560);  // above it: ignored
    Board(top, VertBok, 700, 0, -251, 720, 300); // behind it: ignored
    EXPECT_FLOAT_EQ(GetFreeSpaceLeft(object), 118 - 400);
    // The only board to the right starts 1 behind the centre's depth, so the object's own width is
    // returned.
    EXPECT_FLOAT_EQ(GetFreeSpaceRight(object), 200);
}

TEST(NearestObject, SidesTiesAndIgnoredKinds)
{
    TElement top;
    top.Initialize(0, 0, 0, 720, 1000, 560, 18);
    TElement* object = ChildElement(top, 100, 200, 0, 300, 300, 500);
    // It stands exactly where the next board does, so only its kind can tell the two apart.
    Board(top, VertBok, 82, 0, 0, 720, 560)->SetTipDaske(5);  // face at 100, but a kind left out
    Tdaska* left = Board(top, VertBok, 82, 0, 0, 720, 560);
    Tdaska* right = Board(top, VertBok, 410, 0, 0, 720, 560); // 10 beyond 400
    Tdaska* shelf = Board(top, Horiz, 0, 182, 0, 1000, 560);  // face at 200
    ChildElement(top, 0, 500, 0, 100, 100, 100);                 // touches the top
    Tdaska* shelfAbove = Board(top, Horiz, 0, 500, 0, 1000, 560); // so does this: boards come first

    EXPECT_EQ(FindNearestObject(object, kSideLeft), left);
    EXPECT_EQ(FindNearestObject(object, kSideRight), right);
    EXPECT_EQ(FindNearestObject(object, kSideBottom), shelf);
    EXPECT_EQ(FindNearestObject(object, kSideTop), shelfAbove);

    TElement empty;
    EXPECT_EQ(FindNearestObject(&empty, kSideLeft), nullptr);
}

// The body reaches from its origin towards +X, +Y and -Z. That is why the full size comes back for
// those three directions and zero for their opposites.
TEST(ParentSideDistance, WithoutAHitTheOwnSizeOrZero)
{
    TElement top;
    top.Initialize(0, 0, 0, 720, 600, 560, 18);
    const struct {
        int direction;
        float expected;
    } cases[] = {{kDirXP, 600}, {kDirXM, 0}, {kDirYP, 720}, {kDirYM, 0}, {kDirZP, 0}, {kDirZM, 560}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(GetDistanceToParentSide(&top, c.direction), c.expected) << c.direction;
}

TEST(ParentSideDistance, RayFromTheObjectToItsRootsSides)
{
    // The root's X of 500 must not enter the results. Distances start at the object's origin, not
    // its far faces: 1000 - 100 = 900 to the right, 720 - 200 = 520 up and 560 - 20 = 540 to the
    // back.
    TElement top;
    top.Initialize(500, 0, 0, 720, 1000, 560, 18);
    TElement* object = ChildElement(top, 100, 200, -20, 300, 300, 400);
    const struct {
        int direction;
        float expected;
    } cases[] = {{kDirXP, 900}, {kDirXM, -100}, {kDirYP, 520}, {kDirYM, -200}, {kDirZP, 20}, {kDirZM, 540}};
    for (const auto& c : cases)
        EXPECT_NEAR(GetDistanceToParentSide(object, c.direction), c.expected, 1e-2) << c.direction;
}

} // namespace
} // namespace kastro

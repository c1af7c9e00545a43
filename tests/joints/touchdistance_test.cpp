// How far an object reaches along its axes before it meets a board of its cabinet:
// the plane finder, the three touch-distance routines and the formula words.
#include "joints/touchdistance.h"

#include "model/modelservices.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::Board;

constexpr int XP = 0, XM = 1, YP = 2, YM = 3, ZP = 4, ZM = 5;

// A carcass 600 wide, 720 high, 560 deep with two sides and a shelf (564 x 18 x 540)
// at height 300; nothing above, below, in front of or behind the shelf.
struct Shelf : ::testing::Test {
    Shelf() { element.Initialize(0, 0, 0, 720, 600, 560, 18); }

    TElement element;
    Tdaska* left = Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* right = Board(element, VertBok, 582, 0, 0, 720, 560);
    Tdaska* shelf = Board(element, Horiz, 18, 300, 0, 564, 540);
};

TEST_F(Shelf, DistancesInTheObjectsFrameOrItsParentsForTheWorkObject)
{
    struct Case {
        int side;
        float own, asWork;
    };
    // Met sides give the face's coordinate; without a board "XP", "YP" and "ZM" give
    // the shelf's own size, the others 0.
    const Case cases[] = {{XP, 564, 582}, {XM, 0, 18}, {YP, 18, 18}, {YM, 0, 0}, {ZP, 0, 0}, {ZM, 540, 540}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_NEAR(GetTouchDistance(shelf, nullptr, c.side), c.own, 1e-2);
        EXPECT_NEAR(GetTouchDistance(shelf, shelf, c.side), c.asWork, 1e-2);
    }
    EXPECT_EQ(GetTouchDistance(shelf, nullptr, 6), 0);
    EXPECT_EQ(GetTouchDistance(nullptr, nullptr, XP), 0);
}

TEST_F(Shelf, ZMinusGivesTheNegatedCoordinateOfTheFaceBehind)
{
    Board(element, VertFront, 18, 0, -560, 720, 564);  // back, inner face at z = -542
    Board(element, Horiz, 18, 702, 0, 564, 560);       // top, lower face at y = 702
    EXPECT_NEAR(GetTouchDistance(shelf, nullptr, ZM), 542, 1e-2);
    EXPECT_NEAR(GetTouchDistance(shelf, nullptr, YP), 402, 1e-2);
}

TEST_F(Shelf, NearestAndFarthestOfTheBoardsMet)
{
    Tdaska* partition = Board(element, VertBok, 400, 0, 0, 720, 560);
    Board(element, VertBok, 200, 400, 0, 320, 560);  // beside, but above the shelf
    EXPECT_NEAR(GetTouchDistance(shelf, nullptr, XP), 382, 1e-2);
    EXPECT_NEAR(GetBiggestTouchDistance(shelf, nullptr, XP), 564, 1e-2);

    TKastroObject* touching = nullptr;
    EXPECT_NEAR(GetTouchDistanceAndObject(shelf, nullptr, XP, touching), 382, 1e-2);
    EXPECT_EQ(touching, partition);
    EXPECT_NEAR(GetTouchDistanceAndObject(shelf, nullptr, ZP, touching), 0, 1e-2);
    EXPECT_EQ(touching, nullptr);
}

TEST_F(Shelf, HiddenBoardsAndTheInvokersOwnCabinetAreNotMet)
{
    TElement* drawer = test::ChildElement(element, 18, 100, 0, 500, 150, 500);
    Board(*drawer, VertBok, 482, 0, 0, 150, 500);  // the drawer's own right side
    EXPECT_NEAR(GetTouchDistance(drawer, nullptr, XP), 564, 1e-2);
    EXPECT_NEAR(GetTouchDistance(&element, nullptr, XP), 600, 1e-2);

    right->SetVisible(false);
    EXPECT_NEAR(GetTouchDistance(drawer, nullptr, XP), 500, 1e-2);
    EXPECT_NEAR(GetTouchDistance(shelf, shelf, XP), 564, 1e-2);
}

TEST_F(Shelf, FormulaWordsAskTheRegisteredRoutines)
{
    RegisterTouchDistance();
    struct Case {
        const char* word;
        double value;
    };
    // Nearest and farthest differ only towards the partition and the side beyond it.
    const Case cases[] = {
        {"OVERLAPBOX.XP", 582},    {"OVERLAPBOX.xm", 118},    {"OVERLAPBOX.YP", 18},    {"OVERLAPBOX.YM", 0},
        {"OVERLAPBOX.ZP", 0},      {"OVERLAPBOX.ZM", 540},    {"OVERLAPBOXMAX.XP", 582}, {"OVERLAPBOXMAX.XM", 18},
        {"OVERLAPBOXMAX.YP", 18},  {"OVERLAPBOXMAX.YM", 0},   {"OVERLAPBOXMAX.ZP", 0},  {"OVERLAPBOXMAX.ZM", 540}};
    Tdaska* partition = Board(element, VertBok, 100, 0, 0, 720, 560);  // through the shelf's left part
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_NEAR(shelf->DoCalcSingleFormula(c.word), c.value, 1e-2);
    }
    TKastroObject* touching = nullptr;
    EXPECT_NEAR(ModelServices().TouchDistanceAndObject(*shelf, nullptr, XM, touching), 100, 1e-2);
    EXPECT_EQ(touching, partition);
}

} // namespace
} // namespace kastro

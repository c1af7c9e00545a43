// Standing a new element against the picked wall, lining it up after the selection
// and pushing what it overlaps along the wall.
#include "model/wallplacement.h"

#include "foundation/activewall.h"
#include "foundation/plangeometry.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/selection.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

constexpr double kRoomLength = 4000, kRoomWidth = 3000;

TElement* Cabinet(TTipElementa tip, double x, double z, double width = 600, double depth = 560, double y = 0)
{
    auto* e = new TElement();
    e->Initialize(x, y, z, 720, width, depth, 18);
    e->TipElementa = tip;
    return e;
}

class WallPlacement : public ::testing::Test {
protected:
    ~WallPlacement() override { ActiveWall = kFirstWallCode; }
    TElement* Add(TElement* e)
    {
        holder.DodajElement(e);
        return e;
    }
    void Select(TElement* e) { holder.Selekcija()->AddToList(e, nullptr); }

    TElementHolder holder{nullptr};
    TNewElementPlacement placement{holder, kRoomLength, kRoomWidth};
};

TEST(ElementExtents, BoardsTurnWithTheElementAndAnElementWithoutBoardsUsesItsFootprint)
{
    TElement e;
    e.Initialize(1000, 0, 500, 720, 600, 560, 18);
    test::Board(e, VertBok, 0, 0, 0, 720, 560);    // X 0..18, Z -560..0 in the element
    test::Board(e, VertBok, 582, 0, 0, 720, 560);  // X 582..600
    e.SetKut(1, 90);  // a quarter turn: X runs along -Z, -Z along -X
    TPlanBox box = GetElementExtents(e);
    EXPECT_NEAR(box.MinX, 440, 1e-3);
    EXPECT_NEAR(box.MaxX, 1000, 1e-3);
    EXPECT_NEAR(box.MinZ, -100, 1e-3);
    EXPECT_NEAR(box.MaxZ, 500, 1e-3);

    TElement bare;
    bare.Initialize(100, 0, 560, 720, 600, 560, 18);
    box = GetElementExtents(bare);
    EXPECT_FLOAT_EQ(box.MinX, 100);
    EXPECT_FLOAT_EQ(box.MaxX, 700);
    EXPECT_FLOAT_EQ(box.MinZ, 0);
    EXPECT_FLOAT_EQ(box.MaxZ, 560);
}

TEST_F(WallPlacement, StandsAgainstEachWallAndCornersTakeTheirWidthFromTheWall)
{
    struct Case {
        int wall;
        TTipElementa tip;
        double x, z, angle;
    } cases[] = {
        {10000, PC, 0, 560, 0},      {10001, VK, 0, 900, 0},
        {10004, PC, 600, 2440, 180}, {10005, VK, 900, 3000, 90},
        {10002, PC, 560, 600, 90},   {10003, VK, 0, 900, 0},
        {10006, PC, 3440, 0, -90},   {10007, VK, 3100, 0, -90},
        {10008, PC, 123, 45, 5},     {10009, VK, 123, 45, 5},  // floor and ceiling: left alone
    };
    for (const Case& c : cases) {
        ActiveWall = c.wall;
        const double width = c.tip == VK ? 900 : 600;
        std::unique_ptr<TElement> e(Cabinet(c.tip, 123, 45, width, c.tip == VK ? 900 : 560));
        e->SetKut(1, 5);
        placement.GetNewKorpPos(*e);
        EXPECT_DOUBLE_EQ(e->XPos(), c.x) << c.wall;
        EXPECT_DOUBLE_EQ(e->ZPos(), c.z) << c.wall;
        EXPECT_DOUBLE_EQ(e->Kut(), c.angle) << c.wall;
        // Upper rows hang the element with its top at the top height.
        EXPECT_DOUBLE_EQ(e->YPos(), IsUpperWallRow(c.wall) ? UpperRowTopHeight - 720 : 0) << c.wall;
    }
}

TEST_F(WallPlacement, NewElementAfterTheSelectedOnePushesAThreeElementChainOnce)
{
    ActiveWall = 10000;
    TElement* first = Add(Cabinet(PC, 0, 560));
    TElement* a = Add(Cabinet(PC, 600, 560));
    TElement* b = Add(Cabinet(PC, 1200, 560));
    TElement* c = Add(Cabinet(VC, 1800, 560));
    TElement* appliance = Add(Cabinet(CAparat, 700, 560));
    TElement* decoration = Add(Cabinet(EDekor, 800, 560));
    TElement* hanging = Add(Cabinet(PC, 900, 560, 600, 560, 1500));  // above the row: no height overlap
    Select(first);
    TElement* newel = Add(Cabinet(PC, 0, 0));

    placement.GetNewKorpPos(*newel);
    EXPECT_DOUBLE_EQ(newel->XPos(), 600);
    EXPECT_DOUBLE_EQ(newel->ZPos(), 560);
    EXPECT_DOUBLE_EQ(first->XPos(), 0);
    EXPECT_DOUBLE_EQ(a->XPos(), 1200);
    EXPECT_DOUBLE_EQ(b->XPos(), 1800);
    EXPECT_DOUBLE_EQ(c->XPos(), 2400);
    EXPECT_DOUBLE_EQ(appliance->XPos(), 700);
    EXPECT_DOUBLE_EQ(decoration->XPos(), 800);
    EXPECT_DOUBLE_EQ(hanging->XPos(), 900);
}

TEST_F(WallPlacement, TwoElementsThatStillOverlapAfterRoundingDoNotPushEachOtherForever)
{
    ActiveWall = 10002;
    // Widths with a fraction: the pushed element, rounded down, still overlaps its
    // pusher, which would push it back, and so on without end.
    TElement* el = Add(Cabinet(PC, 560, 600.2, 600.2));      // Z 0..600.2 once turned
    TElement* other = Add(Cabinet(PC, 560, 700.2, 600.2));   // Z 100..700.2
    el->SetKut(1, 90);
    other->SetKut(1, 90);
    placement.PushElement(*el);
    EXPECT_DOUBLE_EQ(el->ZPos(), 600.2);
    EXPECT_DOUBLE_EQ(other->ZPos(), 1200);  // where el ends, rounded: 0.2 short of it
}

TEST_F(WallPlacement, WithoutASingleSelectedElementTheRightmostOverlappingElementLeads)
{
    ActiveWall = 10000;
    Add(Cabinet(PC, 0, 560));
    Add(Cabinet(PC, 1200, 560));
    TElement* far = Add(Cabinet(PC, 2400, 3000));  // across the room: no depth overlap
    Add(Cabinet(RP, 3000, 560));                   // worktops never lead
    TElement* newel = Cabinet(PC, 0, 0);
    placement.GetNewKorpPos(*newel);  // nothing selected: the project's elements
    EXPECT_DOUBLE_EQ(newel->XPos(), 1800);
    EXPECT_DOUBLE_EQ(far->XPos(), 2400);
    delete newel;

    // Along Z an appliance found as the rightmost is no reference.
    ActiveWall = 10002;
    TElement* fridge = Add(Cabinet(CAparat, 560, 3000));
    fridge->SetKut(1, 90);
    std::unique_ptr<TElement> next(Cabinet(PC, 0, 0));
    placement.GetNewKorpPos(*next);
    EXPECT_DOUBLE_EQ(next->ZPos(), 600);
}

} // namespace
} // namespace kastro

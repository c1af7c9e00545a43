// The room's wall rows: line-up along each wall in both directions, corner turns,
// the start-corner offset, reordering, moving between rows and the lookups by code.
#include "model/walllist.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "model/element.h"
#include "model/holder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kastro {
namespace {

// Gives each test an empty room 4000 wide and 3000 deep. The fixture owns the cabinets while the
// rows hold plain pointers to them, so TearDown has to empty the rows before the cabinets are
// destroyed.
class WallRows : public testing::Test {
protected:
    void SetUp() override
    {
        savedDefaults = ProgramDefaults.DefProjekt;
        ProgramDefaults.DefProjekt.KutniSkrece = false;
        holder.MakeCurrent();  // elements turn by the angles of this project's walls
        walls.SetSirinaSobe(4000);
        walls.SetDubinaSobe(3000);
    }
    void TearDown() override
    {
        // Some tests have already taken their elements out, so removing one that stands in no row
        // has to be harmless.
        for (const auto& e : owned)
            walls.RemoveElement(e.get());
        ProgramDefaults.DefProjekt = savedDefaults;
    }
    // Only creates the cabinet and sets its wall code; it joins a row when the test calls
    // AddElement.
    TElement* WallCab(int wall, double s = 600, double d = 560, TTipElementa tip = PC)
    {
        owned.push_back(std::make_unique<TElement>());
        TElement* e = owned.back().get();
        e->Initialize(0, 0, 0, 720, s, d, 18);
        e->TipElementa = tip;
        e->ZidIndex = wall;
        return e;
    }

    TDefProjekt savedDefaults;
    // Has to be declared before walls, which is initialised from it.
    TElementHolder holder{nullptr};
    TListaZidova& walls = holder.ListaZidova();
    std::vector<std::unique_ptr<TElement>> owned;
};

// Backs stand against the wall, so origins lie one depth into the room: 4000 - 560 = 3440 on the
// right, 3000 - 560 = 2440 at the back. On the left and back walls the turned cabinet's width runs
// from its origin towards the corner, so the first origin is already 600 away from it.
TEST_F(WallRows, EachRowLinesUpAlongItsWallInItsDefaultDirection)
{
    const struct {
        int wall;
        float x1, z1, x2, z2;
        float kutZida;
    } cases[] = {
        {10000, 0, 560, 600, 560, 0},        // front, +1 from X = 0
        {10002, 560, 600, 560, 1200, 90},    // left, -1 from Z = 0
        {10004, 600, 2440, 1200, 2440, 180}, // back, -1 from X = 0
        {10006, 3440, 0, 3440, 600, -90},    // right, +1 from Z = 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wall);
        TElement* a = WallCab(c.wall);
        TElement* b = WallCab(c.wall);
        walls.AddElement(a);
        walls.AddElement(b);
        EXPECT_FLOAT_EQ(a->XPos(), c.x1);
        EXPECT_FLOAT_EQ(a->ZPos(), c.z1);
        EXPECT_FLOAT_EQ(b->XPos(), c.x2);
        EXPECT_FLOAT_EQ(b->ZPos(), c.z2);
        // The turn comes from the wall's angle alone; the element's own angle stays zero.
        EXPECT_EQ(b->Kut(), 0);
        EXPECT_EQ(walls.getangle(c.wall), c.kutZida);
        walls.RemoveElement(a);  // alone in the room: no corner offsets
        walls.RemoveElement(b);
    }
}

TEST_F(WallRows, OffsetsWidthsAndDirectionPlaceTheFrontRow)
{
    TElement* a = WallCab(10000, 600);
    TElement* b = WallCab(10000, 400);
    TElement* c = WallCab(10000, 800);
    a->SirinaOfset = 10;
    c->SirinaOfset = 20;
    b->DubinaOfset = 30;
    for (TElement* e : {a, b, c})
        walls.AddElement(e);
    // A width offset leaves a gap before its element and pushes on all that follow: 10, then 10 +
    // 600 = 610, then 610 + 400 + 20 = 1030. The row ends at 1030 + 800 = 1830.
    EXPECT_FLOAT_EQ(a->XPos(), 10);
    EXPECT_FLOAT_EQ(b->XPos(), 10 + 600);
    EXPECT_FLOAT_EQ(c->XPos(), 610 + 400 + 20);
    EXPECT_FLOAT_EQ(b->ZPos(), 560 + 30);
    EXPECT_FLOAT_EQ(walls.PrD().Fostalo, 4000 - 1830);

    walls.OkreniSmjer(10000);
    // Directions are read by the short index 0, while OkreniSmjer takes the full code 10000.
    EXPECT_EQ(walls.GetSmjerNaZidu(0), -1);
    EXPECT_FLOAT_EQ(a->XPos() + a->Sirina(), 4000 - 10) << "the first right edge stands at the wall's end";
    EXPECT_FLOAT_EQ(b->XPos() + b->Sirina(), a->XPos());

    // The row now needs 1830 + 3000 = 4830 of 4000. Elements that do not fit are still accepted,
    // and the remaining width goes negative.
    for (double w : {1500.0, 1500.0})
        walls.AddElement(WallCab(10000, w));
    EXPECT_LT(walls.PrD().Fostalo, 0) << "an over-full row";
}

TEST_F(WallRows, CornerCabinetsTurnTheLineOnlyWhenAskedAndNeverFirst)
{
    const struct {
        bool turns;
        // In the turned case the corner cabinet covers the same floor as before, X 600 to 1500 and
        // Z 0 to 900, but its origin moves to Z 0. The next cabinet starts at Z 900 with its back
        // on the same line, X 1500, so its origin is at 1500 - 560 = 940.
        float kutK, kutB, xK, zK, xB, zB;
    } cases[] = {
        {false, 0, 0, 600, 900, 1500, 560},
        // Turned before it is placed: the rest runs on along the next wall direction.
        {true, -90, -90, 600, 0, 940, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        ProgramDefaults.DefProjekt.KutniSkrece = c.turns;
        TElement* a = WallCab(10000);
        TElement* k = WallCab(10000, 900, 900, PK);
        TElement* b = WallCab(10000);
        for (TElement* e : {a, k, b})
            walls.AddElement(e);
        EXPECT_EQ(a->Kut(), 0);
        EXPECT_EQ(k->Kut(), c.kutK);
        EXPECT_EQ(b->Kut(), c.kutB);
        EXPECT_FLOAT_EQ(k->XPos(), c.xK);
        EXPECT_FLOAT_EQ(k->ZPos(), c.zK);
        EXPECT_FLOAT_EQ(b->XPos(), c.xB);
        EXPECT_FLOAT_EQ(b->ZPos(), c.zB);
        for (TElement* e : {a, k, b})
            walls.RemoveElement(e);
    }

    ProgramDefaults.DefProjekt.KutniSkrece = true;
    TElement* first = WallCab(10000, 900, 900, PK);
    TElement* next = WallCab(10000);
    walls.AddElement(first);
    walls.AddElement(next);
    EXPECT_EQ(first->Kut(), 0) << "the first element never turns";
    EXPECT_EQ(next->Kut(), 0);
    EXPECT_FLOAT_EQ(next->XPos(), 900);
}

// The offset is worked out while an element is being added, so the left cabinet has to be in its
// row before the front one comes.
TEST_F(WallRows, AnElementAtACornerTakesTheDepthOfWhatStandsOnTheOtherWall)
{
    TElement* left = WallCab(10002);
    walls.AddElement(left);
    TElement* front = WallCab(10000);
    walls.AddElement(front);
    EXPECT_FLOAT_EQ(front->SirinaOfset, 560);
    walls.LineUpElements();
    EXPECT_FLOAT_EQ(front->XPos(), 560);

    TElement* upper = WallCab(10001);
    // Set before adding, because the height decides which neighbours count. The left cabinet ends
    // at 720, well below 1500.
    upper->SetYPos(1500);
    walls.AddElement(upper);
    EXPECT_FLOAT_EQ(upper->SirinaOfset, 0) << "nothing at that height on the left upper row";
}

TEST_F(WallRows, ReorderingMovingAndInvalidCodes)
{
    int refreshed = 0;
    // Counting starts before the two adds, so the total of 1 expected below covers them as well as
    // the move.
    walls.OnNeadRefresh = [&](TKastroObject*) { ++refreshed; };
    TElement* a = WallCab(10000);
    TElement* b = WallCab(10000);
    walls.AddElement(a);
    walls.AddElement(b);
    walls.PrD().PreseliElement(1, 0);
    EXPECT_EQ(walls.Row(10000), (std::vector<TElement*>{b, a}));
    EXPECT_FLOAT_EQ(a->XPos(), 600);
    EXPECT_EQ(refreshed, 1);
    // Position 5 lies outside a row of two, so the order stays as it was.
    walls.PrD().PreseliElement(0, 5);
    EXPECT_EQ(walls.Row(10000), (std::vector<TElement*>{b, a}));
    EXPECT_EQ(walls.GetIndexOnWall(a), 1);

    // A free element in no row only takes the code and joins the target row.
    TElement* loose = WallCab(kFreePlacementWall);
    walls.MoveToWall(loose, 10002);
    EXPECT_EQ(loose->ZidIndex, 10002);
    EXPECT_EQ(walls.Row(10002), std::vector<TElement*>{loose});
    // An invalid target changes nothing.
    walls.MoveToWall(a, 10012);
    EXPECT_EQ(a->ZidIndex, 10000);
    EXPECT_EQ(walls.GetIndexOnWall(a), 1);
    // An element whose code is invalid leaves the last row that holds it.
    a->ZidIndex = 12345;
    // The code no longer tells which row holds the element, so it has to be found by the pointer
    // itself.
    walls.MoveToWall(a, 10004);
    EXPECT_EQ(walls.Row(10000), std::vector<TElement*>{b});
    EXPECT_EQ(walls.Row(10004), std::vector<TElement*>{a});

    // The element now stands on wall 10002, so turning the direction of other codes must not shift
    // it.
    const double freeX = loose->XPos();
    walls.OkreniSmjer(10008);
    EXPECT_EQ(walls.GetSmjerNaZidu(8), -1);
    walls.OkreniSmjer(10009);
    EXPECT_EQ(loose->XPos(), freeX);

    const struct {
        int wall;
        const char* prefix;
        float angle;
        bool row;
    } lookups[] = {{10003, "LG", 90, true}, {3, "LG", 90, true}, {10008, "PO", 0, true},
                   {12, "err", 0, false},   {-1, "err", 0, false}, {10006, "DD", -90, true}};
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.wall);
        EXPECT_EQ(walls.getprefix(l.wall), l.prefix);
        EXPECT_EQ(walls.getangle(l.wall), l.angle);
        // Prefix and angle accept short and full codes, but rows are looked up by full code, so 3
        // becomes 10003. The invalid entries stay invalid: 12 is passed as it is and -1 becomes
        // 9999.
        EXPECT_EQ(walls.GetSelWall(l.wall < 10 ? l.wall + 10000 : l.wall) != nullptr, l.row);
    }
    EXPECT_EQ(walls.GetSmjerNaZidu(9), 0);
    walls.SetSmjerNaZidu(9, 1);
}

// The project's placement mode outranks the wall code: the cabinet carries 10000 yet lands in the
// free list, and lining up leaves its X at 1234.
TEST_F(WallRows, FreePlacementKeepsNewElementsInTheFreeListUnlinedUp)
{
    holder.Slaganje = 1;
    TElement* e = WallCab(10000);
    e->SetXPos(1234);
    walls.AddElement(e);
    EXPECT_EQ(walls.Row(kFreePlacementWall), std::vector<TElement*>{e});
    walls.LineUpElements();
    EXPECT_EQ(e->XPos(), 1234);
}

} // namespace
} // namespace kastro

// The drill calculator and the hole-in-board check on a small carcass: a left side
// and a partition, drills placed by absolute entry point and direction.
#include "foundation/defaultdata.h"
#include "joints/drillcalculator.h"
#include "joints/drillinboardchecker.h"
#include "joints/drilllists.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "model/tockesystem.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

using test::Board;

// Sets the program-wide default for as long as the object lives and then puts the former value
// back. Guards may be nested, since each one restores what it found.
struct DefaultHoleCheck {
    explicit DefaultHoleCheck(bool on) : was(ProgramDefaults.DefProjekt.IzbaciRupeIzvanDaske)
    {
        ProgramDefaults.DefProjekt.IzbaciRupeIzvanDaske = on;
    }
    ~DefaultHoleCheck() { ProgramDefaults.DefProjekt.IzbaciRupeIzvanDaske = was; }
    bool was;
};

// Side "BL" at the origin, 720 high, 560 deep, 18 thick; partition "PR" at X 300.
struct DrilledCarcass {
    DrilledCarcass()
    {
        RegisterHoleModel();
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        bl->SetNaziv("BL");
        pr->SetNaziv("PR");
    }

    // A drill entering at the point (millimetres) along the direction.
    TSingleDrill* AddDrill(Vec3f entry, Vec3f direction, float diameter, float depth)
    {
        auto& collection = dynamic_cast<TDrillListCollection&>(*element.DrillListCollection());
        TSingleDrill* drill = collection.NewDrillObject()->DrilListObject().NewSingleDrill();
        drill->SetPromjer(diameter);
        drill->SetDepth(depth);
        // The drill stores its position in thousandths of the test's units, so 28 becomes 0.028.
        // The direction is not scaled.
        drill->SetAbsoluteAffinePosition(entry * 0.001f);
        drill->SetAbsoluteAffineDirection(direction);
        return drill;
    }

    // Null stands for no list, no group and more than one group alike; GroupCount tells these
    // apart.
    static TgrupaRupa* OnlyGroup(Tdaska* board)
    {
        TGrupaList* list = FindListaRupa(*board);
        if (!list || list->GetCount() != 1)
            return nullptr;
        return list->GetGrupa(0);
    }
    static int GroupCount(Tdaska* board)
    {
        TGrupaList* list = FindListaRupa(*board);
        return list ? list->GetCount() : 0;
    }

    // Declared first, so the default is already off while the element and its boards are made.
    // Tests that need it on add a second guard later.
    DefaultHoleCheck checkOff{false};
    TElement element;
    Tdaska* bl = Board(element, VertBok, 0, 0, 0, 720, 560);
    Tdaska* pr = Board(element, VertBok, 300, 0, 0, 720, 560);
};

struct Drilling : ::testing::Test, DrilledCarcass {};

TEST_F(Drilling, DrillAlongMinusXMakesOneHoleOnTheSide)
{
    // The tip ends at 28 - 13 = 15, inside the side that spans 0 to 18, so the hole opens on the
    // face at X 18, plane 1. Z -37 becomes NX 37 and Y 300 becomes NY. The hole keeps the drill's
    // whole depth of 13, though just 3 of it lie in the board.
    TSingleDrill* drill = AddDrill({28, 300, -37}, {-1, 0, 0}, 5, 13);
    drill->ProbojnaRupa = true;
    drill->DrilType = 2;
    TDrillCalculator::Drill(element);
    TgrupaRupa* group = OnlyGroup(bl);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(GroupCount(pr), 0);
    EXPECT_EQ(group->Plane(), 1);
    EXPECT_EQ(group->FCreator, crDrillCalculator);
    EXPECT_EQ(drill->MakeObj(), group);
    EXPECT_EQ(group->Raspored()->TipProlaza, 2);
    EXPECT_EQ(group->PXF(), "0");
    ASSERT_EQ(group->GetCount(), 1);
    const TBrupa* hole = group->GetRupa(0);
    EXPECT_NEAR(hole->FNx, 37, 1e-3);
    EXPECT_NEAR(hole->FNy, 300, 1e-3);
    EXPECT_NEAR(hole->GetFI(), 5, 1e-3);
    EXPECT_NEAR(hole->FDubina, 13, 1e-3);
    EXPECT_TRUE(hole->fProbojna);

    // The next run keeps the same group.
    TDrillCalculator::Drill(element);
    // The drill remembers its group through MakeObj, and a repeated run must go on using that
    // object instead of adding a second one.
    EXPECT_EQ(OnlyGroup(bl), group);
}

TEST_F(Drilling, DepthAndEntryDecideTheHit)
{
    struct Case {
        float entryX;
        int face;  // -1: no hole
    };
    // The first two rows vary the reach: 30.99 - 13 = 17.99 gets into the side, 31.01 - 13 = 18.01
    // stops short. The last two vary the start: an entry 0.0005 below the face still counts as
    // outside, one 0.002 below it does not.
    for (const Case c : {Case{30.99f, 1}, Case{31.01f, -1}, Case{17.9995f, 1}, Case{17.998f, -1}}) {
        SCOPED_TRACE(c.entryX);
        DrilledCarcass fresh;
        fresh.AddDrill({c.entryX, 300, -37}, {-1, 0, 0}, 5, 13);
        TDrillCalculator::Drill(fresh.element);
        TgrupaRupa* group = OnlyGroup(fresh.bl);
        if (c.face < 0) {
            EXPECT_EQ(GroupCount(fresh.bl), 0);
        } else {
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->Plane(), c.face);
        }
    }
}

TEST_F(Drilling, OppositeFaceKeepsTheCoordinates)
{
    AddDrill({28, 300, -37}, {-1, 0, 0}, 5, 13)->BusiKontraStranu = true;
    TDrillCalculator::Drill(element);
    TgrupaRupa* group = OnlyGroup(bl);
    ASSERT_NE(group, nullptr);
    // The hole moves to the other face with NX and NY unchanged, not mirrored.
    EXPECT_EQ(group->Plane(), 0);
    EXPECT_NEAR(group->GetRupa(0)->FNx, 37, 1e-3);
    EXPECT_NEAR(group->GetRupa(0)->FNy, 300, 1e-3);
}

TEST_F(Drilling, TopEdgeExchangesTheCoordinates)
{
    // Starts 5 above the top edge at 720 and ends at 705. On this edge NX is taken from the depth
    // (100) and NY from the thickness (9), the middle of 18.
    AddDrill({9, 725, -100}, {0, -1, 0}, 5, 20);
    TDrillCalculator::Drill(element);
    TgrupaRupa* group = OnlyGroup(bl);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Plane(), 2);
    EXPECT_NEAR(group->GetRupa(0)->FNx, 100, 1e-3);
    EXPECT_NEAR(group->GetRupa(0)->FNy, 9, 1e-3);
}

TEST_F(Drilling, NearerBoardTakesTheHoleAndTheGroupFollowsTheDrill)
{
    // Runs from 340 to -60, through the partition at 300 to 318 and the side at 0 to 18. The first
    // board met takes the hole and the second gets none.
    TSingleDrill* drill = AddDrill({340, 300, -37}, {-1, 0, 0}, 5, 400);
    TDrillCalculator::Drill(element);
    ASSERT_NE(OnlyGroup(pr), nullptr);
    EXPECT_EQ(OnlyGroup(pr)->Plane(), 1);
    EXPECT_EQ(GroupCount(bl), 0);

    // At 600 the partition lies behind the drill's start. Its old group must go and the drill's
    // link must move to the new group on the side.
    pr->SetXPos(600);
    TDrillCalculator::Drill(element);
    EXPECT_EQ(GroupCount(pr), 0);
    ASSERT_NE(OnlyGroup(bl), nullptr);
    EXPECT_EQ(drill->MakeObj(), OnlyGroup(bl));
}

TEST_F(Drilling, DrillTurnedAwayOrSwitchedOffLeavesNoHole)
{
    TSingleDrill* drill = AddDrill({28, 300, -37}, {-1, 0, 0}, 5, 13);
    TDrillCalculator::Drill(element);
    ASSERT_EQ(GroupCount(bl), 1);
    // Now the drill runs from 28 to 41, short of the partition at 300. The run has to remove the
    // earlier group and clear the link to it.
    drill->SetAbsoluteAffineDirection({1, 0, 0});
    TDrillCalculator::Drill(element);
    EXPECT_EQ(GroupCount(bl), 0);
    EXPECT_EQ(drill->MakeObj(), nullptr);

    drill->SetAbsoluteAffineDirection({-1, 0, 0});
    TDrillCalculator::Drill(element);
    ASSERT_EQ(GroupCount(bl), 1);
    auto& collection = dynamic_cast<TDrillListCollection&>(*element.DrillListCollection());
    collection.SetDrillActive(false);
    TDrillCalculator::Drill(element);
    EXPECT_EQ(GroupCount(bl), 0);
}

TEST_F(Drilling, LyingEmptyAndDamagedInputMakeNoHole)
{
    Tdaska* lying = Board(element, Gore, 0, 0, 0, 720, 560);
    // Has no height. The second drill below, from 125 to 115, would otherwise reach it at 118.
    Tdaska* empty = Board(element, VertBok, 100, 0, 0, 0, 560);
    AddDrill({28, 300, -37}, {-1, 0, 0}, 5, 50);         // through the lying board's place
    AddDrill({125, 300, -37}, {-1, 0, 0}, 5, 10);        // only the empty board in reach
    AddDrill({NAN, 300, -37}, {-1, 0, 0}, 5, 50);        // no entry point
    AddDrill({28, 200, -37}, {-1, 0, 0}, 5, INFINITY);   // endless depth
    TDrillCalculator::Drill(element);
    EXPECT_EQ(GroupCount(lying), 0);
    EXPECT_EQ(GroupCount(empty), 0);
    // Only the first drill reaches the side.
    ASSERT_EQ(GroupCount(bl), 1);
    for (TgrupaRupa* group : {OnlyGroup(bl)}) {
        const TBrupa* hole = group->GetRupa(0);
        // Neither the missing entry point nor the endless depth may leak into the hole that is
        // kept.
        EXPECT_TRUE(std::isfinite(hole->FNx) && std::isfinite(hole->FNy) && std::isfinite(hole->FDubina));
    }
}

TEST_F(Drilling, DeletingTheBoardOfAGroupThenDrillingIsClean)
{
    TSingleDrill* drill = AddDrill({340, 300, -37}, {-1, 0, 0}, 5, 400);
    TDrillCalculator::Drill(element);
    ASSERT_NE(drill->MakeObj(), nullptr);
    // Deleting the board takes its group along, so the drill's link has to become null or the next
    // run would use a dead object. With the partition gone the same drill reaches the side.
    delete pr;
    EXPECT_EQ(drill->MakeObj(), nullptr);
    TDrillCalculator::Drill(element);
    EXPECT_NE(OnlyGroup(bl), nullptr);
}

// A joint-made group on the side's face 0 at (0, 100) with holes at NX 37 and 600.
TgrupaRupa* AddMacroGroup(Tdaska* board, int creator, int kind)
{
    TgrupaRupa* group = ListaRupa(*board).NewGrupa(kind, "G");
    group->FCreator = creator;
    group->SetPlane(0);
    group->SetByIndex(0, 0);
    group->SetByIndex(1, 100);
    // A new group already has one hole, so a free group ends up with two: NX 37 on the board and
    // NX 600 past its depth of 560.
    group->GetRupa(0)->SetNX(37);
    if (kind == rtFree) {
        TBrupa* far = group->NewRupa();
        far->FUseParent = UpSelf;
        far->SetNX(600);
    }
    group->Update();
    return group;
}

TEST_F(Drilling, CheckRemovesOnlyJointHolesOffTheBoard)
{
    struct Case {
        bool defaultOn;
        int creator;
        int kind;
        int holesLeft;
    };
    // The hole at 600 is dropped when the default is on and the group was made by a joint macro. A
    // group made by the drill calculator keeps it, and so does any group here with the default
    // off.
    for (const Case c : {Case{true, crMacro, rtFree, 1}, Case{true, crDrillCalculator, rtFree, 2},
                         Case{false, crMacro, rtFree, 2}}) {
        SCOPED_TRACE(testing::Message() << c.defaultOn << " " << c.creator);
        DrilledCarcass fresh;
        // Set after the carcass was built with the default off, so the value that counts is the
        // one in force when Check runs.
        DefaultHoleCheck check(c.defaultOn);
        TgrupaRupa* group = AddMacroGroup(fresh.bl, c.creator, c.kind);
        ASSERT_EQ(group->GetCount(), 2);
        TDrillInBoardChecker::Check(fresh.element);
        ASSERT_EQ(group->GetCount(), c.holesLeft);
        EXPECT_NEAR(group->GetRupa(0)->FNx, 37, 1e-3);
    }
}

TEST_F(Drilling, CheckKeepsASawCutOffTheBoard)
{
    DefaultHoleCheck check(true);
    TgrupaRupa* cut = ListaRupa(*bl).NewGrupa(rtPila, "P");
    cut->FCreator = crMacro;
    cut->SetPlane(0);
    // 900 lies past both the height of 720 and the depth of 560, so ordinary joint holes here
    // would be removed.
    cut->SetByIndex(0, 900);
    cut->Update();
    const int holes = cut->GetCount();
    TDrillInBoardChecker::Check(element);
    EXPECT_EQ(cut->GetCount(), holes);
}

// A board whose outline is switched off is its plain rectangle: grown, its outline
// grows with it and does not cut off holes on its face.
TEST_F(Drilling, CheckKeepsHolesOnABoardGrownPastItsSwitchedOffOutline)
{
    DefaultHoleCheck check(true);
    // These two conditions are what the test is about: the board has an outline, but it is
    // switched off.
    ASSERT_NE(bl->TockeIRupe().GetRubne(), nullptr);
    ASSERT_EQ(bl->TockeIRupe().Mode(), RTDisable);
    bl->SetVisina(1000);
    TgrupaRupa* group = AddMacroGroup(bl, crMacro, rtFree);
    // 900 is above the old height of 720 but within the new 1000. The hole at NX 37 must therefore
    // stay, while the one at NX 600 still goes, which leaves 1 and shows that the check did run.
    group->SetByIndex(1, 900);
    group->Update();
    TDrillInBoardChecker::Check(element);
    EXPECT_EQ(group->GetCount(), 1);
}

} // namespace
} // namespace kastro

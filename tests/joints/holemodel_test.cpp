/*
 * Checks how the hole model joins boards and elements through the service hooks that
 * RegisterHoleModel fills in. Boards reach their hole groups through these hooks when they are
 * copied, compared, counted or laid out again, and freed holes are reported through another. The
 * hooks are global, so the fixture sets them before each test and clears them afterwards.
 */
#include "holefixture.h"

#include "joints/drilllists.h"
#include "joints/raspored.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/treeservices.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

struct HoleModel : testing::Test {
    void SetUp() override { RegisterHoleModel(); }
    void TearDown() override
    {
        // Resets the hooks for other tests and drops any lambda that still refers to a finished
        // test's locals.
        ModelServices() = TModelServices();
        TreeServices().HasHoleGroups = nullptr;
        TreeServices().HasSecondProgram = nullptr;
    }
};

TEST_F(HoleModel, BoardsAndElementsReachTheirHoleGroupsAndDrills)
{
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 600, 18);
    TgrupaRupa* hand = ListaRupa(*board).NewGrupa(rtSvakih, "Hand");
    ListaRupa(*board).NewGrupa(rtSvakih, "Macro")->FCreator = crMacro;

    // The board's own collection leaves out the group made by a macro, while the element's
    // collection takes both.
    std::vector<TFileWorker*> own;
    board->PutAllToList(own);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0], hand);
    std::vector<TFileWorker*> all;
    element.CollectGrupeRupa(all);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_TRUE(ModelServices().IsHoleGroupList(ListaRupa(*board)));
    EXPECT_FALSE(ModelServices().IsHoleGroupList(*board));
    EXPECT_FALSE(ModelServices().IsHoleGroupList(*hand));
    EXPECT_NE(dynamic_cast<TDrillListCollection*>(board->DrillListCollection()), nullptr);

    Tdaska* copy = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 600, 18);
    ModelServices().CopyHoleGroups(*board, *copy);
    EXPECT_TRUE(ListaRupa(*copy).Equals(&ListaRupa(*board)));
}

// The element's words for holes count the holes of its visible boards, the visible
// boards that have hole groups, and those machined (hole groups or a second program).
TEST_F(HoleModel, TheElementsHoleWordsCountItsBoardsHoles)
{
    TElement element;
    Tdaska* drilled = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 600, 18);
    Tdaska::CreateDaska(&element, 0, 0, 0, 720, 600, 18);
    ListaRupa(*drilled).NewGrupa(rtSvakih, "A");
    ListaRupa(*drilled).NewGrupa(rtSvakih, "B");
    const double holes = ListaRupa(*drilled).CountBrojRupa();
    // Without this check, a count of 0 on both sides would pass below.
    ASSERT_GT(holes, 0);
    bool found = false;
    EXPECT_EQ(element.GetOutVarValue("CB_HoleQty", found), holes);
    EXPECT_TRUE(found);
    // Two groups on one board count once, since boards are counted here and not groups.
    EXPECT_EQ(element.GetOutVarValue("BwDrill", found), 1);
    EXPECT_EQ(element.GetOutVarValue("CB_BCncQty", found), 1);
    // This board has a second program but no hole groups, so it adds to the machined boards and
    // not to the drilled ones.
    Tdaska::CreateDaska(&element, 0, 0, 0, 720, 600, 18)->BProgram[1] = "G0 X0";
    EXPECT_EQ(element.GetOutVarValue("CB_BCncQty", found), 2);
    EXPECT_EQ(element.GetOutVarValue("BwDrill", found), 1);
}

TEST_F(HoleModel, ACopiedBoardTakesItsHoleGroupsAndBoardsCompareByThem)
{
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 600, 18);
    Tdaska* plain = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 600, 18);
    // Names count in the comparison, so they are made equal and only the hole groups can differ.
    plain->SetNaziv(board->Naziv());
    EXPECT_TRUE(board->Equals(plain)) << "no groups on either side";

    ListaRupa(*board).NewGrupa(rtSvakih, "Hand");
    EXPECT_FALSE(board->Equals(plain));
    // Asked both ways, because the side without groups must notice the difference too.
    EXPECT_FALSE(plain->Equals(board));

    Tdaska* copy = Tdaska::CreateDaska(&element, 0, 0, 0, 720, 600, 18);
    copy->Kopiraj(*board);
    ASSERT_EQ(ListaRupa(*copy).GetCount(), 1);
    EXPECT_TRUE(copy->Equals(board));
}

TEST_F(HoleModel, RelayoutFollowsTheBoardsSizeAndOrientation)
{
    HoleBoard b(VertBok);
    TgrupaRupa* group = b.list.NewGrupa(rtSvakih, "");
    group->SetPlane(1);
    // The formula is worked out again at each layout: 600 / 2 gives 0.3 m now, and 800 / 2 gives
    // 0.4 m after the change.
    group->SetPXF("L/2");
    EXPECT_FLOAT_EQ(group->GetRupa(0)->Position().X(), 0.3f);
    b.board->SetFsirina(800);
    b.board->SetSmjer(Horiz);
    ModelServices().RelayoutHoleGroups(*b.board);
    EXPECT_EQ(group->Orjentacija(), int(Horiz));
    EXPECT_FLOAT_EQ(group->GetRupa(0)->Position().X(), 0.4f);
    // The group sits on its plane's reference corner of the board.
    const Vec3f corner = b.board->GetPointPosition(SideRefPoint(1)) * 0.001f;
    EXPECT_NEAR(group->Position().X(), corner.x, 1e-6);
    EXPECT_NEAR(group->Position().Y(), corner.y, 1e-6);
    EXPECT_NEAR(group->Position().Z(), corner.z, 1e-6);
}

TEST_F(HoleModel, FreedHolesAndGroupsLeaveTheSelection)
{
    // Declared before the board, so it is still there if freeing the board calls the hook again.
    std::vector<TFileWorker*> left;
    ModelServices().LeaveSelection = [&left](TFileWorker& object) { left.push_back(&object); };
    HoleBoard b;
    TgrupaRupa* group = b.list.NewGrupa(rtSvakih, "");
    TBrupa* hole = group->GetRupa(0);
    group->ClearRupe();
    ASSERT_EQ(left.size(), 1u);
    // The hole is already freed, so its address is only compared and never followed.
    EXPECT_EQ(left[0], hole);
    delete group;
    EXPECT_EQ(left.back(), group);
}

TEST_F(HoleModel, CopiedPocketGroupHasOnePocket)
{
    HoleBoard b;
    TgrupaRupa* pocket = b.list.NewGrupa(rtPocket, "P");
    TgrupaRupa copy(&b.list);
    copy.Kopiraj(*pocket);
    // The copy must end up with exactly one pocket, not one of its own plus a copied one.
    EXPECT_EQ(copy.GetCount(), 1);
    EXPECT_NE(copy.GetRupa(0)->Pocket(), nullptr);
}

} // namespace
} // namespace kastro

// End to end: a bottom maker joins a new bottom to the left side, and the joint run
// drills both boards from the two macro files.
#include "foundation/folders.h"
#include "foundation/tempdir.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/jointrun.h"
#include "joints/jointservices.h"
#include "joints/makrospoj.h"
#include "model/tree_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

using test::Board;

// A cabinet with its left side, two macro files in a temporary program folder and one bottom
// maker. It is kept apart from the gtest fixture so that a test can also build a fresh one for
// each case.
struct JointCarcass {
    JointCarcass()
    {
        RegisterHoleModel();
        RegisterJointServices();
        SetProgramFolders(dir.Folder());
        std::filesystem::create_directories(dir.Folder() + "Makro");
        // The second hole is placed relative to the group: GY=9 plus RY2=32 puts it at 41. The
        // tests find GS again as Plane(), RF as the diameter and RD as the depth.
        std::ofstream(dir.Folder() + "Makro/T_Pod.KMK") << "[GRUPA1]\r\nJ=0\r\nGB=2\r\nGS=1\r\nGX=50\r\nGY=9\r\n"
                                                           "RF1=8\r\nRD1=12\r\nRX1=0\r\nRY1=0\r\n"
                                                           "RF2=8\r\nRD2=12\r\nRX2=0\r\nRY2=32\r\n";
        std::ofstream(dir.Folder() + "Makro/T_Bok.KMK") << "[GRUPA1]\r\nJ=0\r\nGB=1\r\nGS=0\r\nGX=37\r\nGY=100\r\n"
                                                           "RF1=5\r\nRD1=13\r\nRX1=0\r\nRY1=0\r\n";
        tMakroSpojCustom* maker = makers.NewDina(0);
        // The side is 18 thick, so a bottom at 19 leaves a gap of 1, within this offset.
        maker->Offset = 2;
        maker->PrviMakro = "T_Pod.KMK";
        maker->DrugiMakro = "T_Bok.KMK";
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        bl->SetNaziv("BL");
    }

    // Joins a bottom starting at x and runs the cabinet's joints.
    Tdaska* JoinBottomAt(double x)
    {
        Tdaska* bottom = Board(element, Horiz, x, 0, 0, 564, 560);
        bottom->SetNaziv("Dno");
        // DINASpoji has to come first: it makes the joint that RunJointMacros then turns into
        // holes.
        makers.DINASpoji(0, bottom, nullptr, &element, 0);
        RunJointMacros(&element);
        return bottom;
    }

    // A board without a hole list gives an empty vector, the same as a board with an empty list.
    static std::vector<TgrupaRupa*> Groups(Tdaska* board)
    {
        std::vector<TgrupaRupa*> groups;
        if (TGrupaList* list = FindListaRupa(*board))
            for (int i = 0; i < list->GetCount(); ++i)
                groups.push_back(list->GetGrupa(i));
        return groups;
    }

    test::TempDir dir;
    TpocetniSpojevi makers;
    TElement element;
    // Built from element, so it must stay declared after it. Both exist before the constructor
    // body runs.
    Tdaska* bl = Board(element, VertBok, 0, 0, 0, 720, 560);
};

struct JoinedBottom : ::testing::Test, JointCarcass {};

TEST_F(JoinedBottom, JointRunDrillsBothBoards)
{
    Tdaska* bottom = JoinBottomAt(19);
    const auto bottomGroups = Groups(bottom);
    ASSERT_EQ(bottomGroups.size(), 1u);
    const TgrupaRupa& g = *bottomGroups[0];
    EXPECT_EQ(g.FCreator, crMacro);
    EXPECT_EQ(g.Plane(), 1);
    EXPECT_NEAR(g.GetByIndex(0), 50, 1e-3);
    EXPECT_NEAR(g.GetByIndex(1), 9, 1e-3);
    ASSERT_EQ(g.GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const TBrupa& hole = *g.GetRupa(i);
        EXPECT_NEAR(hole.GetFI(), 8, 1e-3);
        EXPECT_NEAR(hole.FDubina, 12, 1e-3);
        // Fx and Fy are offsets from the group's own position, so the two are added to get the
        // place on the board.
        EXPECT_NEAR(g.GetByIndex(0) + hole.Fx, 50, 1e-3);
        EXPECT_NEAR(g.GetByIndex(1) + hole.Fy, i == 0 ? 9 : 41, 1e-3);
    }

    const auto sideGroups = Groups(bl);
    ASSERT_EQ(sideGroups.size(), 1u);
    const TgrupaRupa& s = *sideGroups[0];
    EXPECT_EQ(s.Plane(), 0);
    EXPECT_NEAR(s.GetByIndex(0), 37, 1e-3);
    EXPECT_NEAR(s.GetByIndex(1), 100, 1e-3);
    ASSERT_EQ(s.GetCount(), 1);
    EXPECT_NEAR(s.GetRupa(0)->GetFI(), 5, 1e-3);
    EXPECT_NEAR(s.GetRupa(0)->FDubina, 13, 1e-3);
}

TEST_F(JoinedBottom, BottomOutsideTheOffsetIsNotJoined)
{
    // At 21 the gap to the side is 3, more than the offset of 2; at 17 the bottom reaches 1 into
    // the side.
    for (double x : {21.0, 17.0}) {
        SCOPED_TRACE(x);
        // A new carcass for each position keeps one bottom and its joints from affecting the next
        // try.
        JointCarcass fresh;
        Tdaska* bottom = fresh.JoinBottomAt(x);
        EXPECT_TRUE(Groups(bottom).empty());
        EXPECT_TRUE(Groups(fresh.bl).empty());
    }
}

} // namespace
} // namespace kastro

/*
 * Checks the editing aid that lays a board's six planes out flat around its face so that hole
 * groups can be placed on them. The aid registers itself with the board's hole list, keeps its
 * gaps, colours and mirroring there, and withdraws when destroyed, so a later aid finds the same
 * settings. Offsets are in metres and follow from the board, 600 by 720 by 18 mm, and the gaps.
 * Selection goes through numeric pick names or through objects, and new groups land on the
 * selected plane.
 */
#include "joints/editplanes.h"
#include "joints/rasporedkinds.h"
#include "model/tockesystem.h"

#include "holefixture.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

constexpr float kEps = 1e-5f;

TEST(EditPlanes, UnfoldsTheBoardAroundItsFaceFromTheListsGaps)
{
    HoleBoard b;
    TEditPlanes aid(b.board.get());
    ASSERT_TRUE(aid.Enabled);
    // The aid enters itself as the list's editor and sets the edit modes; its destructor has to
    // undo both.
    EXPECT_EQ(b.list.Drawer().Editor, &aid);
    EXPECT_EQ(b.board->TockeIRupe().EditModes(), TsNoNames | TsBusenje);
    // The list's defaults: gaps 0.01, plane 1 beyond the right edge.
    EXPECT_NEAR(aid.GetOfset(2).y, 0.748f, kEps);
    // An edge plane's offset is thickness plus gap, 0.018 + 0.01 = 0.028, from the board. Planes 2
    // and 5 add the height or width: 0.72 + 0.028 = 0.748 and 0.6 + 0.028 = 0.628. Plane 1 lies
    // one more gap out, at 0.638.
    EXPECT_NEAR(aid.GetOfset(3).y, -0.028f, kEps);
    EXPECT_NEAR(aid.GetOfset(4).x, -0.028f, kEps);
    EXPECT_NEAR(aid.GetOfset(5).x, 0.628f, kEps);
    EXPECT_NEAR(aid.GetOfset(1).x, 0.638f, kEps);
    // Planes 2 and 5 are measured from their outer edge, so they run back towards the board.
    EXPECT_EQ(aid.PlaneDirection(2).y, -1);
    EXPECT_EQ(aid.PlaneDirection(5).x, -1);
    EXPECT_NEAR(aid.PlaneDims(4).x, 0.018f, kEps);
    EXPECT_NEAR(aid.PlaneDims(4).y, 0.72f, kEps);
    EXPECT_EQ(aid.GetPlColor(3), 0xC0C0C0u);
}

TEST(EditPlanes, PlaneOneFollowsTheRuleAndTheMirroring)
{
    HoleBoard b;
    TEditPlanes aid(b.board.get());
    // Plane 1 has the full board size, so below or to the left its own height or width counts too:
    // -(0.028 + 0.01 + 0.72) = -0.758 and -(0.028 + 0.01 + 0.6) = -0.638. An unknown rule such as
    // 7 leaves it at the origin.
    struct Case {
        int rule;
        bool ymirror;
        float x, y;
    };
    // With Y mirrored, rule 2 goes beyond plane 3's strip, which now lies above.
    for (const Case c : {Case{2, false, 0, 0.758f}, Case{3, false, 0, -0.758f}, Case{4, false, -0.638f, 0},
                         Case{2, true, 0, 0.758f}, Case{3, true, 0, -0.758f}, Case{7, false, 0, 0}}) {
        aid.SetByIndex(1, c.ymirror);
        aid.SetPlane1Rule(c.rule);
        EXPECT_NEAR(aid.GetOfset(1).x, c.x, kEps) << c.rule << c.ymirror;
        EXPECT_NEAR(aid.GetOfset(1).y, c.y, kEps) << c.rule << c.ymirror;
    }
    aid.SetByIndex(1, true);
    aid.SetPlane1Rule(2);
    // Mirroring flips the sign: the strip that lay at -0.028 is now above.
    EXPECT_NEAR(aid.GetOfset(3).y, 0.028f, kEps);
    EXPECT_TRUE(b.list.Ymirror());
    EXPECT_EQ(b.list.AidSettings().Plane1Rule, 2);
}

TEST(EditPlanes, SettingsGoIntoTheListAndStayAfterTheAid)
{
    HoleBoard b;
    {
        TEditPlanes aid(b.board.get());
        aid.SetZeroOffset(2, 0.0005f);  // refused
        EXPECT_FLOAT_EQ(aid.GetZeroOffset(2), 0.01f);
        aid.SetZeroOffset(2, 0.05f);
        // The new gap moves the plane to 0.72 + 0.018 + 0.05.
        EXPECT_NEAR(aid.GetOfset(2).y, 0.788f, kEps);
        aid.MoveOffset(3, 0, 0.02f);  // the strip below moves down with the mouse
        EXPECT_NEAR(aid.GetZeroOffset(3), 0.03f, kEps);
        aid.MoveOffset(1, 0.005f, 0);  // rule 5: plane 1 right of plane 5, dragged left
        EXPECT_NEAR(aid.GetZeroOffset(1), 0.005f, kEps);
        aid.SetPlColor(0, 0x0000FF);
        EXPECT_EQ(aid.GetPlColor(0), 0x0000FFu);
    }
    EXPECT_EQ(b.list.Drawer().Editor, nullptr);
    EXPECT_EQ(b.board->TockeIRupe().EditModes(), 0);
    EXPECT_FLOAT_EQ(b.list.AidSettings().ZeroOffset[2], 0.05f);
    EXPECT_EQ(b.list.AidSettings().PlaneColor[0], 0x0000FFu);
    // A new aid starts from the settings the first one left in the list.
    TEditPlanes again(b.board.get());
    EXPECT_NEAR(again.GetOfset(2).y, 0.788f, kEps);
}

TEST(EditPlanes, AnObjectThatIsNoBoardGetsNoList)
{
    TFileWorker notABoard;
    TEditPlanes aid(&notABoard);
    EXPECT_FALSE(aid.Enabled);
    EXPECT_EQ(aid.Rupe(), nullptr);
    EXPECT_EQ(aid.AddGrupa(rtSvakih), nullptr);
    aid.Select(103);
    EXPECT_EQ(aid.SelGrupa, nullptr);
    // Without a list the aid still holds its own settings.
    aid.SetZeroOffset(2, 0.2f);
    EXPECT_FLOAT_EQ(aid.GetZeroOffset(2), 0.2f);
}

TEST(EditPlanes, AddsGroupsOnTheSelectedPlane)
{
    HoleBoard b;
    TEditPlanes aid(b.board.get());
    aid.SetSelectedPlane(2);
    TgrupaRupa* row = aid.AddGrupa(rtSvakih);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(aid.SelGrupa, row);
    EXPECT_EQ(aid.SelRupa, row->GetRupa(0));
    EXPECT_EQ(row->Plane(), 2);
    EXPECT_EQ(row->PXF(), "10");
    EXPECT_EQ(row->PYF(), "10");
    // On an edge plane the row is turned by 90 degrees and starts at 10, 10; on the face below it
    // gets the angle 0.
    EXPECT_EQ(dynamic_cast<TRasporedSvakih*>(row->Raspored())->Angle(), "90");
    EXPECT_FLOAT_EQ(row->Dubina(), 15);

    aid.SetSelectedPlane(0);
    TgrupaRupa* saw = aid.AddGrupa(rtPila);
    EXPECT_EQ(saw->PXF(), "0");
    EXPECT_EQ(saw->PYF(), "0");
    EXPECT_EQ(dynamic_cast<TRasporedSvakih*>(aid.AddGrupa(rtSvakih)->Raspored())->Angle(), "0");
    EXPECT_EQ(b.list.GetCount(), 3);
    EXPECT_EQ(b.list.Drawer().EditDraw().size(), 3u);
}

TEST(EditPlanes, PickNamesSelectPlanesGroupsAndHoles)
{
    HoleBoard b;
    TEditPlanes aid(b.board.get());
    for (int i = 0; i < 3; ++i)
        aid.AddGrupa(rtFree);
    TgrupaRupa* third = b.list.GetGrupa(2);
    // Moved off the selected plane, so that picking the group must change the selected plane as
    // well.
    third->SetPlane(4);
    third->NewRupa();
    third->NewRupa();

    // Group and hole names start at 100 and a pick adds 1, so 103 is the group with index 2.
    aid.Select(103);
    EXPECT_EQ(aid.SelGrupa, third);
    EXPECT_EQ(aid.SelRupa, nullptr);
    EXPECT_EQ(aid.SelectedPlane(), 4);

    // The low word names the group and the high word the hole: less the added 1, both are 102, so
    // this is hole 2 of group 2.
    aid.Select(int((102u << 16 | 102u) + 1));
    EXPECT_EQ(aid.SelRupa, third->GetRupa(2));
    // A hole name past the group's holes selects the group alone.
    aid.Select(int((105u << 16 | 102u) + 1));
    EXPECT_EQ(aid.SelGrupa, third);
    EXPECT_EQ(aid.SelRupa, nullptr);

    // Small numbers are planes, again one too high: 3 selects plane 2.
    aid.Select(3);
    EXPECT_EQ(aid.SelectedPlane(), 2);
    EXPECT_EQ(aid.SelGrupa, nullptr);
    aid.Select(104);  // past the groups: nothing changes
    EXPECT_EQ(aid.SelGrupa, nullptr);

    // For a hole the number doesn't matter: the object itself leads to its group.
    aid.Select(third->GetRupa(1), 9);
    EXPECT_EQ(aid.SelGrupa, third);
    EXPECT_EQ(aid.SelRupa, third->GetRupa(1));
    // When the object is the aid itself, the number is a plane's pick name.
    aid.Select(&aid, 2);
    EXPECT_EQ(aid.SelectedPlane(), 1);
    aid.Select(nullptr, 0);
    EXPECT_EQ(aid.SelGrupa, nullptr);
}

TEST(EditPlanes, AListThatGoesFirstLeavesTheAidWithoutIt)
{
    auto b = std::make_unique<HoleBoard>();
    TEditPlanes aid(b->board.get());
    aid.AddGrupa(rtFree);
    // Destroys the board and its list while the aid is alive, so the aid must drop its pointers
    // now and later be destroyed without a list.
    b.reset();
    EXPECT_FALSE(aid.Enabled);
    EXPECT_EQ(aid.Rupe(), nullptr);
    EXPECT_EQ(aid.SelGrupa, nullptr);
    EXPECT_EQ(aid.AddGrupa(rtFree), nullptr);
}

} // namespace
} // namespace kastro

/*
 * Checks the single panels made from selected carcasses: worktop, ceiling, plinth, back mask and
 * the corner shapes. Each test places carcasses, hands a selection and a kind number to
 * CreatePlohaElement through the fixture's helper, and compares the resulting element and its
 * boards. A free-standing panel comes back to the caller, while one made inside a cabinet lands in
 * that cabinet's child list. Program defaults that shape a panel have to be set before it is
 * created.
 */
#include "adders_test_support.h"

#include "construction/plohaelement.h"
#include "foundation/variables.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace kastro {
namespace {

using adderstest::AdderProject;
using Strings = std::vector<std::string>;

class Panels : public AdderProject {
protected:
    // The caller owns the returned panel. Null has two meanings here: the selection was refused,
    // or the panel went inside the cabinet, so tests tell them apart by the messages or the child
    // list.
    std::unique_ptr<TElement> Panel(const std::vector<TElement*>& selected, int kind, bool inside = false)
    {
        std::unique_ptr<TElement> panel(CreatePlohaElement(selected, kind, false, inside));
        RecalcList.WaitFor();
        return panel;
    }
};

TEST_F(Panels, CeilingPanelSpansFirstAndLastWallCarcass)
{
    ProgramDefaults.DefPolice.stdeb = 19;
    ProgramDefaults.DefPolice.StropnaIzvucena = 15;
    TElement* first = Add(VC, 0, 350, 600, 350, 720, 1400);
    TElement* last = Add(VC, 1200, 350, 600, 350, 720, 1400);
    // The selection holds the two ends and leaves the 600 between them open; the panel still runs
    // from 0 to 1200 + 600 = 1800. Its depth is 350 + 15 = 365 and its Y is 1400 + 720 = 2120.
    const std::unique_ptr<TElement> panel = Panel({first, last}, 1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Describe(*panel), "0 2120 365 1800 19 365 0 |");
    EXPECT_EQ(panel->TipElementa, Estropna);
    EXPECT_EQ(panel->Naziv(), "STR_P");
    Tdaska& board = Board(*panel);
    EXPECT_EQ(board.TipDaske(), 17);
    // The board lies flat, so its height is the panel's length and its width the panel's depth.
    EXPECT_DOUBLE_EQ(board.Visina(), 1800);
    EXPECT_DOUBLE_EQ(board.Sirina(), 365);
    EXPECT_EQ(board.TexIndex(), 101);
}

TEST_F(Panels, WorktopPanelIsAtMost600Deep)
{
    ProgramDefaults.DefPolice.RPizvucena = 30;
    TElement* deep = Add(PC, 0, 650, 800, 650);
    // With the overhang the depth would be 650 + 30 = 680, which is cut to 600.
    const std::unique_ptr<TElement> panel = Panel({deep}, 0);
    ASSERT_TRUE(panel);
    EXPECT_EQ(Describe(*panel), "0 720 600 800 40 600 0 |");
    EXPECT_EQ(panel->GetSifra(), "RP01");
}

TEST_F(Panels, RefusedSelectionsShowTheirMessageAndMakeNothing)
{
    TElement* a = Add(PC, 0, 560, 600, 560);
    TElement* b = Add(PC, 600, 560, 600, 560);
    TElement* c = Add(PC, 1200, 560, 600, 560);
    EXPECT_FALSE(Panel({a}, 2));
    EXPECT_FALSE(Panel({a, b, c}, 1));
    EXPECT_FALSE(Panel({}, 1));
    // Three refusals but two messages: the empty selection is turned down silently.
    EXPECT_EQ(messages, (Strings{"Podna ploha samo na viseči element !!!",
                                 "Odaberi samo jedan element ili prvi i zadnji !!!"}));
    EXPECT_EQ(holder.Elements().size(), 3u);
}

TEST_F(Panels, PlinthAndBackMaskStandUpright)
{
    TElement* cabinet = Add(PC, 0, 560, 600, 560);
    cabinet->AddNewVar("visina_nogica=120");
    const std::unique_ptr<TElement> plinth = Panel({cabinet}, 3);
    ASSERT_TRUE(plinth);
    // Front overhang 40 / 2 - 50: 30 behind the front.
    EXPECT_EQ(Describe(*plinth), "0 0 530 600 120 18 0 |");
    EXPECT_EQ(Board(*plinth).TipDaske(), 3);
    const std::unique_ptr<TElement> mask = Panel({cabinet}, 4);
    ASSERT_TRUE(mask);
    // The mask starts above the 120 legs and covers the rest of the 720 height, 600. Its board
    // sits at -18, behind the cabinet's back.
    EXPECT_EQ(Describe(*mask), "0 120 0 600 600 18 0 |");
    EXPECT_DOUBLE_EQ(Board(*mask).ZPos(), -18);
    EXPECT_NE(std::find(joints.begin(), joints.end(), carcasstest::JointCall{12, "L_Maska", "-", 4}), joints.end());
}

TEST_F(Panels, InsideTheElementAsAChild)
{
    TElement* cabinet = Add(PC, 0, 560, 600, 560);
    // A null result is the success case here, since the cabinet has taken the panel as its child.
    EXPECT_FALSE(Panel({cabinet}, 0, true));
    ASSERT_EQ(cabinet->ElmList().Count(), 1);
    auto& child = *static_cast<TElement*>(cabinet->ElmList().Item(0));
    // 560 deep plus 50 over the front, cut to the worktop's 600.
    EXPECT_EQ(Describe(child), "0 720 40 600 40 600 0 |");
    EXPECT_TRUE(child.Artikl());
}

TEST_F(Panels, DiagonalCornerPlinthAndPanel)
{
    TElement* corner = Add(PK, 0, 900, 900, 900);
    corner->TipKutnog = 0;
    corner->AddNewVar("BOKOVI=560");
    const std::unique_ptr<TElement> plinth = Panel({corner}, 3);
    ASSERT_TRUE(plinth);
    EXPECT_EQ(plinth->TipElementa, ECokla);
    EXPECT_DOUBLE_EQ(plinth->Kut(), 45);
    // s = 50 - 20 - 18 = 12; sqrt(2) * (6 + 340).
    EXPECT_DOUBLE_EQ(plinth->Sirina(), 489);
    const std::unique_ptr<TElement> panel = Panel({corner}, 0);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->TipElementa, RP);
    EXPECT_DOUBLE_EQ(panel->Kut(), 45);
    EXPECT_DOUBLE_EQ(panel->Sirina(), 1273);  // sqrt(2) * 900
    const Tvarijable& outline = Board(*panel).TockeIRupe().Varijable();
    ASSERT_EQ(outline.Count(), 2);
    // The text is compared whole, so the two leading spaces that pad 431.34 to eight characters
    // matter.
    EXPECT_EQ(outline[0], "PT1X=  431.34");  // (50 + 560) / sqrt(2), eight wide
}

TEST_F(Panels, LShapedCornerPanelHasTwoBoards)
{
    TElement* corner = Add(PK, 0, 900, 900, 900);
    corner->TipKutnog = 1;
    const std::unique_ptr<TElement> panel = Panel({corner}, 0);
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->ChildDaska().Count(), 2);
    EXPECT_DOUBLE_EQ(Board(*panel, 0).Visina(), 900);
    EXPECT_DOUBLE_EQ(Board(*panel, 0).Sirina(), 650);  // 50 over the 600 arm
    // The second board fills what the first leaves of the 900 corner: 900 - 650 = 250.
    EXPECT_DOUBLE_EQ(Board(*panel, 1).Visina(), 250);
    EXPECT_DOUBLE_EQ(Board(*panel, 1).Kut(), 90);
}

} // namespace
} // namespace kastro

/*
 * Checks how layouts turn formula texts into the holes of a group: rows, arcs, saw cuts, pockets
 * and freely placed holes. The fixture's tests make a group in the list of a fresh board, change
 * its layout or its own fields, and read the resulting holes back. SetData is followed by a call
 * to Rasporedi, while after the other setters the holes are checked at once. Messages are caught
 * by the fixture, so a refused value can be recognised by its text and count. Tests that change
 * program-wide settings put them back before they end.
 */
#include "holefixture.h"

#include "foundation/defaultdata.h"
#include "foundation/settings.h"
#include "joints/rasporedkinds.h"
#include "render/cutprimitives.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

struct Layouts : testing::Test {
    HoleBoard b;
    CaughtMessages messages;

    // The cast is not checked, so this is for groups made with rtSvakih, just as Arc is for
    // rtRadijus; another kind would dereference null.
    TRasporedSvakih& Row(TgrupaRupa* group) { return *dynamic_cast<TRasporedSvakih*>(group->Raspored()); }
    TRasporedRadijus& Arc(TgrupaRupa* group) { return *dynamic_cast<TRasporedRadijus*>(group->Raspored()); }
    void ExpectHoles(TgrupaRupa* group, std::initializer_list<std::pair<float, float>> positions)
    {
        // A wrong count leaves this helper before any hole is read by index. The calling test
        // itself goes on.
        ASSERT_EQ(group->GetCount(), int(positions.size()));
        int i = 0;
        for (const auto& [x, y] : positions) {
            EXPECT_NEAR(group->GetRupa(i)->Fx, x, 1e-4) << i;
            EXPECT_NEAR(group->GetRupa(i)->Fy, y, 1e-4) << i;
            ++i;
        }
    }
};

// A new group starts with one hole at the origin. Angle 90 runs along +X, so three holes at a
// spacing of 32 stand at 0, 32 and 64. A count of 0 leaves them standing.
TEST_F(Layouts, EveryNPlacesARowAndKeepsHolesForACountOfZero)
{
    TgrupaRupa* group = b.list.NewGrupa(rtSvakih, "");
    ExpectHoles(group, {{0, 0}});
    Row(group).SetData("90", "32", "3");
    Row(group).Rasporedi();
    ExpectHoles(group, {{0, 0}, {32, 0}, {64, 0}});
    Row(group).SetBrojRupa("0");
    ExpectHoles(group, {{0, 0}, {32, 0}, {64, 0}});
    EXPECT_DOUBLE_EQ(Row(group).GetByIndex(1), 32);
}

TEST_F(Layouts, EveryNSpacingIsRoundedToTheProgramDecimals)
{
    ProgramDefaults.DefProjekt.BrojDecimala = 2;
    TgrupaRupa* group = b.list.NewGrupa(rtSvakih, "");
    Row(group).SetData("90", "10.456", "2");
    Row(group).Rasporedi();
    EXPECT_NEAR(group->GetRupa(1)->Fx, 10.46, 1e-4);
    // The defaults are shared by the whole program, and other tests expect unrounded or whole
    // spacings as before.
    ProgramDefaults.DefProjekt.BrojDecimala = 0;
}

TEST_F(Layouts, EveryNCountAboveOneThousandIsRefusedOnce)
{
    TgrupaRupa* group = b.list.NewGrupa(rtSvakih, "");
    Row(group).SetBrojRupa("3");
    Row(group).SetBrojRupa("1001");
    // The refused count changes nothing: the three holes from the call before are still there.
    EXPECT_EQ(group->GetCount(), 3);
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], "Previše rupa  >1000 !!!");
}

TEST_F(Layouts, RadiusDefaultsStepBy36DegreesToElevenHoles)
{
    TgrupaRupa* group = b.list.NewGrupa(rtRadijus, "");
    // The steps run from 0 up to and including 360, so 360 / 36 + 1 = 11 holes and the last falls
    // on the first. Angles start at +Y and turn towards +X, hence the sine for x and the cosine
    // for y.
    ASSERT_EQ(group->GetCount(), 11);
    const double a = 36 * M_PI / 180;
    EXPECT_NEAR(group->GetRupa(1)->Fx, 50 * std::sin(a), 1e-3);
    EXPECT_NEAR(group->GetRupa(1)->Fy, 50 * std::cos(a), 1e-3);
    EXPECT_NEAR(group->GetRupa(10)->Fx, group->GetRupa(0)->Fx, 1e-3);
    EXPECT_NEAR(group->GetRupa(10)->Fy, 50, 1e-3);
}

TEST_F(Layouts, RadiusStepsOf360ForUnusableSpacings)
{
    struct Case {
        TTipRazmaka kind;
        const char *radius, *spacing;
    };
    // A spacing of 60 mm on radius 50, an angle step of 0 and a radius of 0 all fall back to a
    // step of 360, so the walk round the circle still ends.
    for (const Case c : {Case{TRmm, "50", "60"}, Case{TRang, "50", "0"}, Case{TRmm, "0", "10"}}) {
        TgrupaRupa* group = b.list.NewGrupa(rtRadijus, "");
        Arc(group).SetFormula(0, c.radius);
        Arc(group).SetFormula(3, c.spacing);
        Arc(group).SetTipRazmaka(c.kind);
        EXPECT_EQ(group->GetCount(), 2) << c.spacing;  // at 0 and at 360
    }
}

TEST_F(Layouts, RadiusBeyondOneThousandHolesStopsAt1001WithOneMessage)
{
    TgrupaRupa* group = b.list.NewGrupa(rtRadijus, "");
    Arc(group).SetTipRazmaka(TRang);
    // Drops whatever the setup caused, so that the count below belongs to the next call alone. A
    // step of 0.1 would need 3601 holes.
    messages.texts.clear();
    Arc(group).SetFormula(3, "0.1");
    EXPECT_EQ(group->GetCount(), 1001);
    EXPECT_EQ(messages.texts.size(), 1u);
}

TEST_F(Layouts, SawCutHasTwoHolesTheSecondHidden)
{
    TgrupaRupa* group = b.list.NewGrupa(rtPila, "");
    group->SetPXF("5");
    dynamic_cast<TrasporedPila*>(group->Raspored())->SetByIndex(5, "8");
    ASSERT_EQ(group->GetCount(), 2);
    // A saw cut does not take the group's x formula: the "5" set above is gone.
    EXPECT_EQ(group->PXF(), "");
    EXPECT_FLOAT_EQ(group->GetRupa(0)->Fx, 570);
    EXPECT_FLOAT_EQ(group->GetRupa(1)->Fy, 720);
    EXPECT_FLOAT_EQ(group->GetRupa(0)->GetZ(), 8);
    ASSERT_NE(group->GetRupa(0)->Pila(), nullptr);
    // The solid measures in metres, the layout in millimetres, so a depth of 8 becomes 0.008.
    EXPECT_FLOAT_EQ(group->GetRupa(0)->Pila()->Depth(), 0.008f);
    EXPECT_TRUE(group->GetRupa(0)->Visible());
    EXPECT_FALSE(group->GetRupa(1)->Visible());
    EXPECT_FLOAT_EQ(group->Raspored()->GetAngle(), 0);  // a cut along +Y
}

TEST_F(Layouts, PocketHasOneHoleWithItsSolid)
{
    TgrupaRupa* group = b.list.NewGrupa(rtPocket, "");
    group->SetDubina(12);
    ASSERT_EQ(group->GetCount(), 1);
    ASSERT_NE(group->GetRupa(0)->Pocket(), nullptr);
    EXPECT_FLOAT_EQ(group->GetRupa(0)->Pocket()->Length(), 0.05f);
    EXPECT_FLOAT_EQ(group->GetRupa(0)->Pocket()->Depth(), 0.012f);
}

TEST_F(Layouts, FreeAngleTurnsTheDesignPosition)
{
    TgrupaRupa* group = b.list.NewGrupa(rtFree, "");
    group->GetRupa(0)->SetNX(10);
    dynamic_cast<TrasporedFree*>(group->Raspored())->SetAngle("90");
    // The design position 10, 0 is kept apart from the placed one; a quarter turn takes it to 0,
    // -10, which is clockwise.
    ExpectHoles(group, {{0, -10}});
}

TEST(MirrorAngle, NegatesTheTextAsText)
{
    struct Case {
        const char *angle, *mirrored;
        int osa;
    };
    // For axis 0 just the leading sign is switched, without evaluating the text or adding
    // brackets. Axis 2 returns the text unchanged.
    for (const Case c : {Case{"30", "-30", 0}, Case{"-30", "30", 0}, Case{"10+5", "-10+5", 0}, Case{"-30", "30+180", 1},
                         Case{"30", "30+180", 1}, Case{"30", "30", 2}})
        EXPECT_EQ(NegatedAngleText(c.angle, c.osa), c.mirrored) << c.angle;
}

TEST_F(Layouts, FormulasSeeTheBoardAndTheListVariables)
{
    // A uses C before C is added, so the order of the variables does not matter. C is 10 and A is
    // 20, and with the board's length of 600 the formula L/2+A gives 300 + 20 = 320.
    b.list.Varijable().Add("A=C+10");
    b.list.Varijable().Add("C=10");
    TgrupaRupa* group = b.list.NewGrupa(rtSvakih, "");
    group->SetPXF("L/2+A");
    EXPECT_FLOAT_EQ(group->GetByIndex(0), 320);
    group->SetPYF("TH*2");
    EXPECT_FLOAT_EQ(group->GetByIndex(1), 36);

    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "./");
    // With this switch on, a formula that cannot be read shows a message quoting its text, besides
    // giving 0.
    WConfig->Formuladebug = true;
    group->SetPXF("(1+");
    EXPECT_FLOAT_EQ(group->GetByIndex(0), 0);
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_NE(messages.texts.back().find(" 6 !!!\r\n(1+"), std::string::npos);
    WConfig.reset();
}

TEST_F(Layouts, EveryNFreezesIntoAFreeGroup)
{
    TgrupaRupa* group = b.list.NewGrupa(rtSvakih, "Row");
    Row(group).SetData("90", "32", "3");
    Row(group).Rasporedi();
    // The frozen group belongs to the caller and is not put in the board's list, which still
    // counts one group. Each hole's place in the row becomes its design position.
    std::unique_ptr<TgrupaRupa> frozen = Row(group).KonvertToRasporedFree();
    ASSERT_EQ(frozen->Raspored()->Tip, rtFree);
    ASSERT_EQ(frozen->GetCount(), 3);
    EXPECT_FLOAT_EQ(frozen->GetRupa(2)->FNx, 64);
    EXPECT_FLOAT_EQ(frozen->GetRupa(2)->Fx, 64);
    EXPECT_EQ(b.list.GetCount(), 1);
}

} // namespace
} // namespace kastro

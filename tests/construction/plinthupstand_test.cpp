/*
 * Checks the automatic plinths and wall upstands by placing carcasses in a project, running an
 * adder on the shared holder and comparing the elements it leaves there. The expected strings give
 * X, Y, Z, width, height, depth and angle. Recalculation is queued, so a test that compares exact
 * places waits for RecalcList first. The upstand is laid along a worktop, which is why AutoRp runs
 * before AutoAlzatina.
 */
#include "adders_test_support.h"

#include "construction/plinthadder.h"
#include "construction/upstandadder.h"
#include "construction/worktopadder.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using adderstest::AdderProject;
using Strings = std::vector<std::string>;

class Plinths : public AdderProject {
protected:
    void RunPlinths()
    {
        TCoklaAdder(&holder).AutoCokla(3);
        // The adder leaves its formulas to the recalculation queue; read before this returns, the
        // plinths could still have unsettled places.
        RecalcList.WaitFor();
    }
};

TEST_F(Plinths, FrontPlinthAndSidePlinthAtTheFreeEnd)
{
    // Two carcasses against the back and left walls; legs 40 wide, 50 in from every side.
    Add(PC, 0, 560, 600, 560);
    Add(PC, 600, 560, 600, 560);
    RunPlinths();
    // The front plinth stops at the right side plinth, 30 - 18 inside the carcass.
    EXPECT_EQ(DescribeAll(ECokla), (Strings{"0 0 548 1188 100 18 0 |", "1188 0 530 530 100 18 90 |"}));
    TElement& front = *OfType(ECokla).front();
    EXPECT_EQ(front.Naziv(), "CKL");
    EXPECT_EQ(front.CleanSifra(), "%SM%");
    Tdaska& board = Board(front);
    // The board hangs 18 behind its element's origin: Z 548 less 18 puts its rear at 530, the
    // front of the legs (560 - 50 + 40 / 2).
    EXPECT_DOUBLE_EQ(board.ZPos(), -18);
    EXPECT_DOUBLE_EQ(board.Sirina(), 1188);
    EXPECT_EQ(board.TexIndex(), 107);
    EXPECT_TRUE(board.RotiranGod);
    EXPECT_NE(std::find(joints.begin(), joints.end(), carcasstest::JointCall{13, "CKL", "-", 4}), joints.end());
}

TEST_F(Plinths, DepthChangeSlantsThePlinthUnderThatCarcass)
{
    Add(PC, 0, 560, 600, 560);
    // The sides differ by 560 - 300 = 260 over a width of 600, so this plinth is the hypotenuse,
    // at atan(260 / 600) = 23.43 degrees.
    TElement* slanted = Add(PC, 600, 560, 600, 560);
    slanted->AddNewVar("BOKL=560");
    slanted->AddNewVar("BOKR=300");
    Add(PC, 1200, 560, 600, 560);
    RunPlinths();
    const std::vector<TElement*> plinths = OfType(ECokla);
    // Stops the test before the indexing below; a lower limit, because a plinth at the free end
    // may follow the three fronts.
    ASSERT_GE(plinths.size(), 3u);
    EXPECT_DOUBLE_EQ(plinths[0]->Sirina(), 600);
    EXPECT_DOUBLE_EQ(plinths[1]->XPos(), 600);
    EXPECT_DOUBLE_EQ(plinths[1]->Sirina(), 654);  // sqrt(600^2 + 260^2)
    EXPECT_NEAR(plinths[1]->Kut(), 23.43, 0.01);   // turning back towards the shallower side
    EXPECT_DOUBLE_EQ(plinths[2]->XPos(), 1200);
}

TEST_F(Plinths, DiagonalCornerTakesTheCornerPlinthAndNoRun)
{
    TElement* corner = Add(PK, 0, 900, 900, 900);
    corner->TipKutnog = 0;
    corner->AddNewVar("BOKOVI=560");
    Add(PC, 900, 560, 600, 560);
    RunPlinths();
    const std::vector<TElement*> plinths = OfType(ECokla);
    ASSERT_GE(plinths.size(), 2u);
    EXPECT_DOUBLE_EQ(plinths[0]->Kut(), 45);
    EXPECT_DOUBLE_EQ(plinths[0]->Sirina(), 489);
    // The carcass beside it makes its own run, reaching past the corner's edge.
    EXPECT_DOUBLE_EQ(plinths[1]->Kut(), 0);
    EXPECT_LT(plinths[1]->XPos(), 900);
}

class ExistingAccessory : public AdderProject, public ::testing::WithParamInterface<int> {};

TEST_P(ExistingAccessory, RefusesWithItsMessageAndAddsNothing)
{
    const struct {
        TTipElementa present;
        std::function<void(TElementHolder&)> command;
        std::string message;
    } cases[] = {
        {RP, [](TElementHolder& h) { TRpAdder(&h).AutoRp(0); }, "Prije dodavanja nove radne ploče"},
        {ECokla, [](TElementHolder& h) { TCoklaAdder(&h).AutoCokla(3); }, "Prije dodavanja nove cokle"},
        {EZl, [](TElementHolder& h) { TAlzatinaAdder(&h).AutoAlzatina(); }, "Prije dodavanja zidne letve"},
    };
    // The parameter is a row of the table above, so a new row also needs its index in the Values
    // list below.
    const auto& c = cases[GetParam()];
    Add(PC, 0, 560, 600, 560);
    Add(c.present, 0, 600, 600, 600, 40, 720);
    c.command(holder);
    // The two are the carcass and the accessory placed by the test; a third would mean the command
    // ran on after its message.
    EXPECT_EQ(holder.Elements().size(), 2u);
    EXPECT_EQ(messages, Strings{c.message + "\nobriši sve postoječe iz projekta"});
}
INSTANTIATE_TEST_SUITE_P(Adders, ExistingAccessory, ::testing::Values(0, 1, 2));

TEST_F(AdderProject, UpstandAlongTheWallAndAtTheWallEnd)
{
    // Starting 10 off the side wall, with a gap of 0.5 between the first two carcasses, the row
    // must still give one unbroken upstand from X 0.
    Add(PC, 10, 560, 600, 560);
    Add(PC, 610.5, 560, 800, 560);
    Add(PC, 1410.5, 560, 400, 560);
    TRpAdder(&holder).AutoRp(0);
    TAlzatinaAdder(&holder).AutoAlzatina();
    RecalcList.WaitFor();
    // Along the back of the worktop, and across its left end against the side wall;
    // the right end is free.
    EXPECT_EQ(DescribeAll(EZl), (Strings{"0 760 18 1830 18 18 0 |", "18 760 610 610 18 18 90 |"}));
    Tdaska& board = Board(*OfType(EZl).front());
    EXPECT_EQ(board.Naziv(), "Z_Letva");
    EXPECT_EQ(board.TipDaske(), 16);
    EXPECT_EQ(board.TexIndex(), 109);
    EXPECT_DOUBLE_EQ(board.ZPos(), -18);
}

TEST_F(AdderProject, WorktopAwayFromTheWallGetsNoUpstand)
{
    // The front is at Z 1560 and the depth 560, so the back stands 1000 clear of the wall.
    Add(PC, 1000, 1560, 600, 560);
    TRpAdder(&holder).AutoRp(0);
    TAlzatinaAdder(&holder).AutoAlzatina();
    EXPECT_TRUE(OfType(EZl).empty());
}

} // namespace
} // namespace kastro

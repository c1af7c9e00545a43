#include "adders_test_support.h"

#include "construction/adderplan.h"
#include "construction/autoadder.h"
#include "construction/worktopadder.h"

#include "foundation/log.h"
#include "foundation/variables.h"
#include "model/rubnetocke.h"
#include "render/renderablemesh.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kastro {
namespace {

using adderstest::AdderProject;
using Strings = std::vector<std::string>;

class Worktops : public AdderProject {
protected:
    // Carcasses of 600, 800 and 400 touching within 1 mm against the back wall, the
    // first 10 from the left wall.
    void ThreeCarcasses()
    {
        Add(PC, 10, 560, 600, 560);
        Add(PC, 610.5, 560, 800, 560);
        Add(PC, 1410.5, 560, 400, 560);
    }
    void RunAdder()
    {
        TRpAdder adder(&holder);
        adder.AutoRp(0);
        RecalcList.WaitFor();
    }
    // What the worktop's boards cover seen from above, in room millimetres.
    static TPlanRect CoveredPlan(TElement& worktop)
    {
        TPlanRect r{1e9, -1e9, -1e9, 1e9};
        for (int i = 0; i < worktop.ChildDaska().Count(); ++i) {
            Tdaska& board = Board(worktop, i);
            board.UpdateMesh();
            for (const Vec3f& corner : board.RenderableMesh().Mesh().GetTriangles()) {
                const Vec3f p = TransformPoint(corner, board.AbsoluteMatrixAsAddress()) * 1000.0f;
                r = {std::min(r.Left, double(p.x)), std::max(r.Right, double(p.x)), std::max(r.Front, double(p.z)),
                     std::min(r.Back, double(p.z))};
            }
        }
        return r;
    }
};

TEST_F(Worktops, RunReachesTheNearWallAndOverhangsTheFreeEnd)
{
    ThreeCarcasses();
    RunAdder();
    // 1800 long, 10 to the left wall, the allowed 20 on the right; 560 deep plus the
    // front overhang 50.
    EXPECT_EQ(DescribeAll(RP), Strings{"0 720 610 1830 40 610 0 | RPTIP=1"});
    TElement& worktop = *OfType(RP).front();
    EXPECT_EQ(worktop.Naziv(), "RDN_P");
    EXPECT_EQ(worktop.GetSifra(), "RP01");
    Tdaska& board = Board(worktop);
    EXPECT_EQ(board.Naziv(), "RDN_P");
    EXPECT_DOUBLE_EQ(board.Visina(), 1830);  // follows the element's width
    EXPECT_DOUBLE_EQ(board.Sirina(), 610);
    EXPECT_DOUBLE_EQ(board.GetDebljina(), 40);
    EXPECT_EQ(board.TexIndex(), 106);
    EXPECT_EQ(board.TipDaske(), 4);
    EXPECT_EQ(HardwareOf(&board), std::vector<int>{PoRadna});
    EXPECT_NE(std::find(joints.begin(), joints.end(), carcasstest::JointCall{11, "RDN_P", "-", 4}), joints.end());
}

TEST_F(Worktops, LongRunIsCutIntoPiecesTheMaterialAllows)
{
    ThreeCarcasses();
    AdderServices().LongestMaterialPiece = [](const Tdaska& board, double width, double depth) {
        EXPECT_EQ(board.Naziv(), "RDN_P");
        EXPECT_DOUBLE_EQ(width, 1830);
        EXPECT_DOUBLE_EQ(depth, 610);
        return 1000.0;
    };
    RunAdder();
    EXPECT_EQ(DescribeAll(RP), (Strings{"0 720 610 1000 40 610 0 | RPTIP=1", "1000 720 610 830 40 610 0 | RPTIP=1"}));
}

TEST(PieceLengths, RemainderIsNeverShorterThan100)
{
    const struct {
        double width, longest;
        std::vector<double> pieces;
        bool logged;
    } cases[] = {
        {1830, 1000, {1000, 830}, false},
        {2050, 1000, {1000, 950, 100}, false},  // a 50 remainder takes 50 from the piece before
        {1050, 1000, {950, 100}, false},
        {900, 1000, {900}, false},
        {1830, 0, {1830}, false},  // no limit
        {300, 50, {300}, true},    // a limit below 100 would never end: one piece
        {1e6, 100, std::vector<double>(10000, 100), false},  // the most pieces cut
        {1e9, 100, {1e9}, true},   // ten million pieces are refused
        {INFINITY, 1000, {INFINITY}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " / " + std::to_string(c.longest));
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        EXPECT_EQ(PieceLengths(c.width, c.longest), c.pieces);
        EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning), warnings + int(c.logged));
    }
}

TEST_F(Worktops, FiftyMillimetreLimitLeavesOnePiece)
{
    ThreeCarcasses();
    AdderServices().LongestMaterialPiece = [](const Tdaska&, double, double) { return 50.0; };
    RunAdder();
    EXPECT_EQ(OfType(RP).size(), 1u);
}

TEST_F(Worktops, SelectedWallCarcassGetsOne)
{
    TElement* wall = Add(VC, 1000, 1350, 600, 350, 720, 1400);
    holder.Selekcija()->SelectOne(wall, nullptr);
    RunAdder();
    ASSERT_EQ(OfType(RP).size(), 1u);
    EXPECT_DOUBLE_EQ(OfType(RP).front()->YPos(), 2120);
    EXPECT_DOUBLE_EQ(OfType(RP).front()->Sirina(), 640);  // 20 over each free end
}

TEST_F(Worktops, CarcassesOutsideTheHeightRangeOrWithNegativeRpsGetNone)
{
    Add(PC, 0, 560, 600, 560, 1200);
    Add(PC, 1000, 560, 600, 560)->AddNewVar("RPS=-1");
    RunAdder();
    EXPECT_TRUE(OfType(RP).empty());
}

TEST_F(Worktops, DiagonalCornerGetsA45DegreeWorktop)
{
    TElement* corner = Add(PK, 0, 900, 900, 900);
    corner->TipKutnog = 0;
    corner->AddNewVar("BOKOVI=560");
    RunAdder();
    ASSERT_EQ(OfType(RP).size(), 1u);
    TElement& worktop = *OfType(RP).front();
    // The free front and right end overhang by 20.
    EXPECT_EQ(Describe(worktop), "0 720 920 920 40 920 0 | RPTIP=2");
    Tdaska& board = Board(worktop);
    EXPECT_DOUBLE_EQ(board.Kut(), 45);
    EXPECT_EQ(board.GetFormula(fiH), "");
    // 45-degree length over the square 920: sqrt(2) * 920, to two decimals and then to
    // the program's decimals (none here), as a reopened project holds it.
    EXPECT_EQ(ProgramDefaults.DefProjekt.BrojDecimala, 0);
    EXPECT_DOUBLE_EQ(board.Visina(), 1301);
    EXPECT_DOUBLE_EQ(board.Sirina(), std::round(board.Sirina()));
    const Tvarijable& outline = board.TockeIRupe().Varijable();
    ASSERT_EQ(outline.Count(), 4);
    EXPECT_EQ(outline[0], "PT1X=417.19");  // (560 + 50 - 20) / sqrt(2)
    EXPECT_EQ(outline[1], "PT3X=403.05");  // (560 + 50 - 2 * 20) / sqrt(2)
    EXPECT_EQ(outline[2], "PT2X=L-PT1X");
    EXPECT_EQ(board.TockeIRupe().GetRubne()->Count(), 6);
    // The cuts along the walls meet at width (1301 + 417.19 + 403.05) / 2, rounded up:
    // the board reaches the corner, so there is no gap to fill and nothing lies
    // behind the walls.
    EXPECT_DOUBLE_EQ(board.Sirina(), 1061);
    EXPECT_EQ(worktop.ChildDaska().Count(), 1);
    const TPlanRect covered = CoveredPlan(worktop);
    EXPECT_GT(covered.Left, -1);
    EXPECT_GT(covered.Back, -1);
    EXPECT_NEAR(covered.Front, 920, 0.5);
}

TEST_F(Worktops, DiagonalCornerWithRpsKeepsItsDepth)
{
    TElement* corner = Add(PK, 0, 900, 900, 900);
    corner->TipKutnog = 0;
    corner->AddNewVar("RPS=600");
    RunAdder();
    ASSERT_EQ(OfType(RP).size(), 1u);
    TElement& worktop = *OfType(RP).front();
    EXPECT_EQ(Describe(worktop), "0 720 920 920 40 920 0 | RPS=600 RP45=1 RPTIP=2");
    EXPECT_DOUBLE_EQ(Board(worktop).Sirina(), 600);
}

TEST_F(Worktops, DifferentWorktopDepthsMakeSeparateRuns)
{
    Add(PC, 0, 560, 600, 560)->AddNewVar("RPS=600");
    Add(PC, 600, 560, 600, 560)->AddNewVar("RPS=650");
    Add(PC, 1200, 560, 600, 560);
    RunAdder();
    // The third joins the second; each run is as deep as its "RPS" (less the back allowance 0).
    EXPECT_EQ(DescribeAll(RP), (Strings{"0 720 600 600 40 600 0 | RPTIP=1", "600 720 650 1220 40 650 0 | RPTIP=1"}));
}

TEST_F(Worktops, LShapedCornerGetsItsSecondArm)
{
    TElement* corner = Add(PK, 0, 900, 900, 900);
    corner->TipKutnog = 1;
    corner->AddNewVar("BOKOVI=560");
    RunAdder();
    // Along the back over the arm depth 560 plus 50, and the arm turned by 90 degrees
    // over the left arm in front of it, out to the free front's overhang of 20.
    EXPECT_EQ(DescribeAll(RP),
              (Strings{"0 720 610 920 40 610 0 | RPTIP=1", "610 720 920 310 40 610 90 | RPTIP=1"}));
    const TPlanRect arm = CoveredPlan(*OfType(RP).back());
    EXPECT_NEAR(arm.Left, 0, 0.01);
    EXPECT_NEAR(arm.Right, 610, 0.01);
    EXPECT_NEAR(arm.Back, 610, 0.01);
    EXPECT_NEAR(arm.Front, 920, 0.01);
}

TEST_F(Worktops, AnExistingPlinthDoesNotStopThem)
{
    ThreeCarcasses();
    Add(ECokla, 0, 530, 1800, 18, 100);
    RunAdder();
    EXPECT_EQ(OfType(RP).size(), 1u);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Worktops, NothingWithoutProjectOrCandidates)
{
    TRpAdder(nullptr).AutoRp(0);
    RunAdder();
    EXPECT_TRUE(holder.Elements().empty());
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace kastro

// Assigning a material to a board through the catalogue's entries.
#include "foundation/defaultdata.h"
#include "model/boardmaterials.h"
#include "model/daska.h"
#include "model/element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

// Three materials: 0 plain, 1 glass without grain, 2 postformed with a surface
// category, horizontal grain and two hardware items of its own.
class BoardMaterial : public testing::Test {
protected:
    // The catalogue is a global table of hooks. Those that act on the board write a line to the
    // log, so a test can check which of them ran, in which order and with which arguments.
    BoardMaterial()
    {
        TBoardMaterials& c = BoardMaterials();
        c.Count = [] { return 3; };
        c.Data = [](int index) {
            TMaterialData d;
            if (index == 1) {
                d.Kind = TMaterialKind::Staklo;
                d.God = false;
            } else if (index == 2) {
                d.Kind = TMaterialKind::Postforming;
                d.KategorijaPovrsinskeObrade = 1;
                d.HorizontalniGod = true;
                // One "code=quantity" pair to a line; the two lines arrive at the hook as "add 3
                // Hinge 2" and "add 3 Screw 4".
                d.Potrosni = "Hinge=2\r\nScrew=4\r\n";
            }
            return std::optional<TMaterialData>(d);
        };
        c.CheckBoardMaterial = [this](Tdaska&, int index) {
            log.push_back("check " + std::to_string(index));
            // The check returns the index that is to be used; giving back the same one leaves the
            // choice unchanged.
            return index;
        };
        c.RemoveHardwareOfCreator = [this](Tdaska&, int creator) { log.push_back("remove " + std::to_string(creator)); };
        c.AddHardwareByCode = [this](Tdaska&, int creator, const std::string& code, float quantity) {
            log.push_back("add " + std::to_string(creator) + " " + code + " " + std::to_string(int(quantity)));
        };
        c.ApplyPostformingEdges = [this](Tdaska&, bool was, bool is) { log.push_back(Pair("postforming", was, is)); };
        c.AdjustEdgeBandsForMaterial = [this](Tdaska&, bool had, bool has) { log.push_back(Pair("surface", had, has)); };
        element.TipElementa = PC;
        board = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 18);
        board->SetTipDaske(0);
    }
    // Several hooks capture this fixture, so they must be gone before it is. The defaults and the
    // forced thickness are global too and would leak into later tests.
    ~BoardMaterial() override
    {
        BoardMaterials() = {};
        ProgramDefaults = saved;
        ForcedMaterialThickness = 0;
    }
    static std::string Pair(const char* what, bool a, bool b)
    {
        return std::string(what) + " " + (a ? "1" : "0") + (b ? "1" : "0");
    }

    // Initialised before the constructor body, so it holds the defaults as they were before a test
    // changes them.
    const Tdefaultdata saved = ProgramDefaults;
    std::vector<std::string> log;
    TElement element;
    Tdaska* board = nullptr;
};

TEST_F(BoardMaterial, AssigningRunsTheChecksEdgeRulesAndHardwareOfTheMaterial)
{
    board->SetTexIndex(2);
    EXPECT_EQ(board->TexIndex(), 2);
    EXPECT_TRUE(board->Fpostform);
    EXPECT_FALSE(board->TexTo1);
    // The digits are the state before and after: "postforming 01" means the old material was not
    // postformed and the new one is. Hardware of the old material is removed before the new items
    // are added, so the two never mix.
    EXPECT_EQ(log, (std::vector<std::string>{"check 2", "remove 3", "postforming 01", "surface 01", "add 3 Hinge 2",
                                             "add 3 Screw 4"}));

    // Going from material 2 to 1 turns both pairs round to "10", and nothing is added because
    // material 1 lists no hardware.
    log.clear();
    board->RotiranGod = true;
    ProgramDefaults.ErrorChk.ErrorSystem = true;
    ProgramDefaults.ErrorChk.ChkMatNemaGod = true;
    board->SetTexIndex(1);
    EXPECT_TRUE(board->TexTo1);
    EXPECT_FALSE(board->Fpostform);
    EXPECT_FALSE(board->RotiranGod) << "a material without grain clears the rotation";
    EXPECT_EQ(log, (std::vector<std::string>{"check 1", "remove 3", "postforming 10", "surface 10"}));

    log.clear();
    // With a count of 3 the valid indexes are 0 to 2. The two values just outside leave material 1
    // in place and reach no hook.
    for (int outside : {-1, 3}) {
        board->SetTexIndex(outside);
        EXPECT_EQ(board->TexIndex(), 1);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(BoardMaterial, ExemptBoardsSkipTheCheckAndHandlesTheEdgeRules)
{
    const std::vector<std::string> noCheck = {"remove 3", "add 3 Hinge 2", "add 3 Screw 4"};
    // The handle hangs on the board, not on the element. It still gets the material's hardware,
    // but neither the check nor the two edge hooks run.
    Tdaska* handle = Tdaska::CreateRucka(board);
    handle->SetTexIndex(2);
    EXPECT_EQ(log, noCheck);

    struct Case {
        const char* name;
        int boardType;
        TTipElementa kind;
        bool exempt;
    };
    // Either the board's own type or the kind of its element can exempt it: type 0 is checked in a
    // PC element but not in an Esudoper one.
    const Case cases[] = {{"carcass board", 0, PC, false}, {"leg", 5, PC, true}, {"type 9", 9, PC, true},
                          {"type 13", 13, PC, false},      {"new board", 14, PC, true},
                          {"board of a sink", 0, Esudoper, true}, {"board of a drawer", 0, LA, false}};
    for (const Case& c : cases) {
        element.TipElementa = c.kind;
        board->SetTipDaske(std::uint8_t(c.boardType));
        EXPECT_EQ(board->MaterialCheckExempt(), c.exempt) << c.name;
    }
    // With no element to judge by, a board counts as exempt.
    Tdaska lone;
    EXPECT_TRUE(lone.MaterialCheckExempt());
}

// Material 2 has horizontal grain, and with this default set the board's grain ends up rotated.
// The forced 19 replaces the board's 18; 0 is the fixture's resting value for it.
TEST_F(BoardMaterial, GrainFollowsTheDefaultsAndAForcedThicknessComesFirst)
{
    ProgramDefaults.ZabraniRotacijuGoda = true;
    ForcedMaterialThickness = 19;
    board->SetTexIndex(2);
    EXPECT_TRUE(board->RotiranGod);
    EXPECT_EQ(board->GetDebljina(), 19);
}

// Made without the fixture, so the hooks are empty: there is no count to test against, and even 42
// is accepted.
TEST(BoardMaterialWithoutCatalogue, KeepsTheGivenIndex)
{
    TElement element;
    Tdaska* board = Tdaska::CreateDaska(&element, 0, 0, 0, 700, 400, 18);
    board->SetTexIndex(42);
    EXPECT_EQ(board->TexIndex(), 42);
}

} // namespace
} // namespace kastro

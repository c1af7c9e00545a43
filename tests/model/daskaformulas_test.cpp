// A board's formulas, setters, growing by a delta and its words in formulas.
#include "foundation/varmultinames.h"
#include "model/daska.h"
#include "model/efekt.h"
#include "model/element.h"
#include "model/formula.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"

#include "foundation/expressionparser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kastro {
namespace {

// RecalcEnabled and RecalcList are global, so the fixture waits for the queue on both sides of a
// test and switches recalculation back on even when a check has failed.
class BoardFormulas : public testing::Test {
protected:
    BoardFormulas() { RecalcList.WaitFor(); }
    // The destructor body runs before the members are destroyed, so queued work finishes while the
    // element still exists.
    ~BoardFormulas() override
    {
        RecalcEnabled = true;
        RecalcList.WaitFor();
    }

    // A 700 x 400 x 18 board lying flat in a 720 high element.
    Tdaska* Board()
    {
        // Height 720, width 600, depth 560. The word tests read the last two back as self.SIRINA
        // and through an alias of DUBINA.
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        Tdaska* board = Tdaska::CreateDaska(&element, 10, 20, -30, 700, 400, 18);
        board->SetSmjer(Horiz);
        return board;
    }

    TElement element;
};

// SetFormula does two things, storing the text and applying its result, and only the second
// depends on RecalcEnabled.
TEST_F(BoardFormulas, SettingAFormulaStoresItAndAppliesItWhileRecalculationIsOn)
{
    Tdaska* board = Board();
    // With recalculation off the text "500" is kept, but the length stays 700.
    RecalcEnabled = false;
    board->SetFormula(fiH, "500");
    EXPECT_EQ(board->GetFormula(fiH), "500");
    EXPECT_EQ(board->Visina(), 700);

    RecalcEnabled = true;
    board->SetFormula(fiX, "2*50");
    // The stored text is already "500", yet setting it again must now take effect and bring the
    // length from 700 to 500.
    board->SetFormula(fiH, "500");
    board->SetFormula(fiS, "0");  // a size at or below 0 is ignored
    board->SetFormula(fiD, "19");  // the thickness formula sets the thickness here
    board->SetFormula(fiKY, "90");
    EXPECT_EQ(board->XPos(), 100);
    EXPECT_EQ(board->Visina(), 500);
    EXPECT_EQ(board->Sirina(), 400);
    EXPECT_EQ(board->GetDebljina(), 19);
    EXPECT_EQ(board->Kut(), 90);
    EXPECT_EQ(board->GetFormula(fiKY), "90");

    // Clearing drops the position and thickness formulas but leaves the angle's formula in place.
    board->ClearFormule();
    EXPECT_EQ(board->GetFormula(fiX), "");
    EXPECT_EQ(board->GetFormula(fiD), "");
    EXPECT_EQ(board->GetFormula(fiKY), "90");
}

// A recalculation treats the thickness differently from SetFormula: the formula "25" is stored,
// yet the board stays 18 thick.
TEST_F(BoardFormulas, RecalculationAppliesPositionSizesAndAnglesButNotTheThickness)
{
    Tdaska* board = Board();
    RecalcEnabled = false;
    const std::pair<int, const char*> formulas[] = {
        {fiX, "1"}, {fiY, "2"}, {fiZ, "-3"}, {fiH, "600-600"}, {fiS, "350"}, {fiD, "25"}, {fiKX, "10"}, {fiKY, "20"}, {fiKZ, "30"}};
    for (const auto& [index, text] : formulas)
        board->SetFormula(index, text);
    board->RecalcFormula(nullptr);  // off: nothing changes
    EXPECT_EQ(board->XPos(), 10);

    RecalcEnabled = true;
    // The first run moves x from 10 to 1. MoveDelta then pushes it to 51, and the second run must
    // return it to 1, which shows that results are set and not added up. fIncalc has to be down
    // again after each run.
    for (int run = 0; run < 2; ++run) {
        board->RecalcFormula(nullptr);
        EXPECT_EQ(board->XPos(), 1);
        EXPECT_EQ(board->YPos(), 2);
        EXPECT_EQ(board->ZPos(), -3);
        EXPECT_EQ(board->Visina(), 700) << "a zero length is ignored";
        EXPECT_EQ(board->Sirina(), 350);
        EXPECT_EQ(board->GetDebljina(), 18);
        EXPECT_EQ(board->XKut(), 10);
        EXPECT_EQ(board->Kut(), 20);
        EXPECT_EQ(board->ZKut(), 30);
        EXPECT_FALSE(board->fIncalc);
        board->MoveDelta(Vec3f{50, 0, 0});  // the second run puts it back
    }

    // Here the caller brings the evaluator, prepared with the element before use, and
    // UpdateFormula applies the new width text through it: 350 becomes 123.
    board->SetFormulaText(fiS, "123");
    TFormula evaluator;
    evaluator.PrepareParser(&element);
    board->UpdateFormula(evaluator);
    EXPECT_EQ(board->Sirina(), 123);
}

TEST_F(BoardFormulas, GrowingByADeltaFollowsTheOrientation)
{
    struct Case {
        const char* name;
        TSmjerDaske smjer;
        Vec3f delta;
        double visina, sirina, debljina;
    };
    // Left and right, bottom and top, front and back anchors: every axis stretches.
    const Case cases[] = {
        {"side board: Z is the width, X the thickness", VertBok, {2, 10, 100}, 710, 500, 20},
        {"front board: X is the width, Z the thickness", VertFront, {100, 10, 2}, 710, 500, 20},
        {"flat board: X is the length, Y the thickness", Horiz, {100, 2, 10}, 800, 410, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh element and board for each case keep one orientation's growth out of the next.
        TElement owner;
        Tdaska* board = Tdaska::CreateDaska(&owner, 0, 0, 0, 700, 400, 18);
        board->SetSmjer(c.smjer);
        board->SetAnchorset(0x3F);
        board->DoChangeSize(c.delta);
        // For the side board the delta {2, 10, 100} gives 700 + 10, 400 + 100 and 18 + 2; the
        // other orientations hand the same three axes to different sizes.
        EXPECT_EQ(board->Visina(), c.visina);
        EXPECT_EQ(board->Sirina(), c.sirina);
        EXPECT_EQ(board->GetDebljina(), c.debljina);
        EXPECT_EQ(board->ZPos(), c.smjer == VertFront ? -2 : 0) << "a front board moves back by its thickness";
    }

    // Only the far anchor: the board moves, in Z against the delta.
    TElement owner;
    Tdaska* board = Tdaska::CreateDaska(&owner, 0, 0, 0, 700, 400, 18);
    // With one anchor per axis nothing stretches: x goes from 0 to 7, and z from 0 to -9.
    board->SetAnchorset(AnchorBit(acDesno) | AnchorBit(acGore) | AnchorBit(acOtraga));
    board->SetFormulaText(fiY, "5");
    RecalcEnabled = false;  // the element's recalculation would apply the formula: only the move is tested
    board->DoChangeSize({7, 8, 9});
    EXPECT_EQ(board->XPos(), 7);
    EXPECT_EQ(board->YPos(), 0) << "a position formula keeps the position";
    EXPECT_EQ(board->ZPos(), -9);
}

// Words are matched in either case and have several spellings, so "visina" and "H" both answer the
// length.
TEST_F(BoardFormulas, WordsOfTheBoard)
{
    Tdaska* board = Board();
    board->SetKut(0, 5);
    board->SetKut(1, 6);
    board->SetKut(2, 7);
    board->SetVrsta(3);
    const std::pair<const char*, double> words[] = {
        {"visina", 700}, {"H", 700}, {"Š", 400}, {"width", 400}, {"de", 18}, {"TH", 18},
        {"x", 10},       {"Y", 20},  {"Z", -30}, {"kutx", 5},    {"ANGY", 6}, {"KUTZ", 7},
        {"VRSTA", 3},    {"TIPOBJEKTA", 14}, {"ORJ", double(Horiz)}, {"OTVARANJE", -1},
        {"TRD1", 0},     {"ETH4", 0}, {"TIPFRONTE", 0}, {"KMC", 0}};
    for (const auto& [word, value] : words) {
        // The found flag tells a known word whose value is 0, such as TRD1, from a name that was
        // not resolved; the value alone cannot.
        bool found = false;
        EXPECT_EQ(board->GetOutVarValue(word, found), value) << word;
        EXPECT_TRUE(found) << word;
    }
    // Other names are looked up in the owner element: its parts by name, and an
    // unknown name is 0, an error only with strict names.
    bool found = false;
    EXPECT_EQ(board->GetOutVarValue("self.SIRINA", found), 600);
    EXPECT_TRUE(found);
    EXPECT_EQ(board->GetOutVarValue("Bok", found), 0);
    EXPECT_TRUE(found);
    // The switch is global, so it is put back right after the call and before the check.
    const bool strict = UnknownNameIsError;
    UnknownNameIsError = true;
    board->GetOutVarValue("Bok", found);
    UnknownNameIsError = strict;
    EXPECT_FALSE(found) << "strict names";
}

// An alias stands for its system word in any case: "LAENGE" and "breite" match the names added as
// "Laenge" and "Breite".
TEST_F(BoardFormulas, SizeWordsAnswerTheirSystemAliases)
{
    Tdaska* board = Board();
    TVarMuliNamesSystem& names = SystemVarNames();
    names.AddVarName("VISINA", "Laenge");
    names.AddVarName("SIRINA", "Breite");
    names.AddVarName("DEBLJINA", "Staerke");
    names.AddVarName("DUBINA", "Tiefe");
    const std::pair<const char*, double> aliases[] = {{"LAENGE", 700}, {"breite", 400}, {"Staerke", 18}};
    for (const auto& [word, value] : aliases) {
        bool found = false;
        EXPECT_EQ(board->GetOutVarValue(word, found), value) << word;
        EXPECT_TRUE(found) << word;
    }
    bool found = false;
    EXPECT_EQ(board->GetOutVarValue("Tiefe", found), 560) << "a board has no depth of its own: its element's";
    // The name table is shared by the whole program and outlives this test, so it is given an
    // empty list at the end.
    names.ReadFile({});
}

// Bad sizes are dropped silently: after 0 and -5 the board is still 700 x 400.
TEST_F(BoardFormulas, SettersIgnoreSizesAtOrBelowZeroAndAWorktopSetsItsElementsHeight)
{
    Tdaska* board = Board();
    for (double bad : {0.0, -5.0}) {
        board->SetVisina(bad);
        board->SetSirina(bad);
    }
    EXPECT_EQ(board->Visina(), 700);
    EXPECT_EQ(board->Sirina(), 400);

    // The element's kind and the board's type are set before the thickness, since together they
    // make the thickness 38 replace the element's height of 720.
    element.TipElementa = RP;
    board->SetTipDaske(4);
    board->SetDebljina(38);
    EXPECT_EQ(element.Visina(), 38);
}

// Index 0 is the width, 1 the length and 2 the thickness. The thickness is refused even with
// nothing locked, LockD stops only the direction along the depth, and Locked stops the length as
// well.
TEST_F(BoardFormulas, EditableDirectionsFollowTheElementsLocks)
{
    Tdaska* board = Board();  // flat: width is the element's depth, length its width
    EXPECT_TRUE(board->IsEditable(0));
    EXPECT_TRUE(board->IsEditable(1));
    EXPECT_FALSE(board->IsEditable(2));
    element.LockD = true;
    EXPECT_FALSE(board->IsEditable(0));
    EXPECT_TRUE(board->IsEditable(1));
    element.Locked = true;
    EXPECT_FALSE(board->IsEditable(1));
    // A board without an element has no locks to ask and is not editable.
    Tdaska lone;
    EXPECT_FALSE(lone.IsEditable(0));
}

} // namespace
} // namespace kastro

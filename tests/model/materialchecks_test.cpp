/*
 * Tests the checks that compare a board with its material: thickness, sheet size, grain and edge
 * bands, and the choice of a thickness from the price rows. The fixture fills the global
 * catalogue, switches the error settings on, collects messages in a list and answers the thickness
 * dialog from a script. The checks collect problem numbers, and some also correct the board, the
 * material index or the bands, so the tests look at both. Settings, catalogues and handlers are
 * global and are put back after each test.
 */
#include "model/materialchecks.h"
#include "tests/support/hardware.h"

#include "catalogues/mattexlist.h"
#include "foundation/defaultdata.h"
#include "foundation/useralerts.h"
#include "catalogues/potrosnidata.h"
#include "model/daska.h"
#include "model/materialpicker.h"

#include <gmock/gmock.h>

namespace kastro {
namespace {

class ScriptedChooser : public IThicknessChooser {
public:
    int ChooseLine(const std::string&, const std::string& material, const std::vector<TMatDebLine>& lines) override
    {
        ++asked;
        shown = lines.size();
        return answer;
    }
    // The line to pick, counted from 0; -1 acts as a cancelled dialog.
    int answer = -1;
    int asked = 0;
    std::size_t shown = 0;
};

// A 1200 x 700 board (width x height), 18.4 mm, and one material at catalogue index 1.
class MaterialChecks : public testing::Test {
protected:
    MaterialChecks()
    {
        saved = ProgramDefaults.ErrorChk;
        savedTolerance = ProgramDefaults.TrakaMaxSira;
        TErrorChk& chk = ProgramDefaults.ErrorChk;
        chk = {};
        chk.ErrorSystem = chk.ChkDebljina = chk.ChkDimenzije = chk.ShowerrorMsg = true;
        Materijali().Clear();
        // Two entries are needed because index 0 counts as no material; the tests work with the
        // one at index 1.
        for (int i = 0; i < 2; ++i)
            Materijali().Add(new TMatTex(""));
        mat().Naziv = "Iverica";
        mat().God = true;
        SetMatRows({{18, 2800, 2070, 10}});
        board.setSizeVector({1200, 700, 18.4f});
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        SetThicknessChooser(&chooser);
    }
    ~MaterialChecks() override
    {
        ProgramDefaults.ErrorChk = saved;
        ProgramDefaults.TrakaMaxSira = savedTolerance;
        Materijali().Clear();
        PotrosniData().ClearAll();
        // The handler captures this fixture and the chooser is one of its members, so both must be
        // unhooked before the fixture is gone.
        SetMessageHandler({});
        SetThicknessChooser(nullptr);
        MaterialDropThickness = 0;
    }
    TMaterijalObj& mat() { return *Materijali().GetMatData(1); }
    // (thickness, sheet width, sheet length, price) rows in place of the material's.
    void AddMatRow(const std::array<float, 4>& r)
    {
        TCjDimData* row = mat().CijeneIDimenzije().AddNewCjDimData();
        row->debljina = r[0];
        row->sirina = r[1];
        row->duzina = r[2];
        row->SetCijena(r[3]);
    }
    void SetMatRows(const std::vector<std::array<float, 4>>& rows)
    {
        mat().CijeneIDimenzije().Clear();
        for (const auto& r : rows)
            AddMatRow(r);
    }
    TMatProblems Check(double x)
    {
        TMatProblems p;
        CheckThickness(board, mat(), p, x);
        return p;
    }

    TErrorChk saved;

    int savedTolerance = 0;
    Tdaska board;
    ScriptedChooser chooser;
    std::vector<std::string> messages;
};

TEST_F(MaterialChecks, ThicknessIsComparedByWholeMillimetres)
{
    // 18.4 counts as 18 and finds the 18 mm row, while 19 has no row and gives problem 1.
    EXPECT_EQ(Check(18.4), TMatProblems{});
    EXPECT_EQ(Check(19), TMatProblems{1});
}

TEST_F(MaterialChecks, SheetSizesByCalculationType)
{
    // Read each row against the 1200 x 700 board. Under type 0 a sheet 1000 wide is too narrow
    // with grain, but without grain the board may turn and fits as 700 x 1200. Under type 2 with
    // tip 7 the width has to match, so 1300 gives problem 2 although the board would fit. Type 3
    // wants the exact size, so even 701 instead of 700 fails.
    struct Case {
        int type, tip;
        bool grain;
        float W, H;
        TMatProblems expected;
    } cases[] = {
        {0, 0, true, 2800, 2070, {}},   {0, 0, true, 1000, 2070, {4}}, {0, 0, false, 1000, 2070, {}},
        {1, 0, true, 1100, 600, {4}},   {2, 7, true, 1200, 2070, {}},  {2, 7, true, 1300, 2070, {2}},
        {2, 7, true, 1200, 600, {4}},   {2, 0, true, 1000, 2070, {2}}, {2, 0, false, 1000, 600, {2}},
        {2, 0, false, 1000, 1300, {}},  {2, 0, true, 1300, 600, {4}},  {3, 0, true, 1200, 700, {}},
        {3, 0, true, 700, 1200, {4}},   {3, 0, false, 700, 1200, {}},  {3, 0, false, 1200, 701, {4}},
    };
    for (const Case& c : cases) {
        mat().TipIzracuna = std::uint32_t(c.type);
        mat().Tip = TTipmaterijala(c.tip);
        mat().God = c.grain;
        SetMatRows({{18, c.W, c.H, 0}});
        EXPECT_EQ(Check(18), c.expected) << c.type << " " << c.W << "x" << c.H << " grain " << c.grain;
    }
}

TEST_F(MaterialChecks, ARotatedBoardThatOnlyFitsUnrotatedLosesItsRotation)
{
    ProgramDefaults.ErrorChk.TurnOfRotGod = true;
    // Rotated, the board needs 1200 along a side of only 800; unrotated, 1200 x 700 fits into 1250
    // x 800. So the rotation is dropped and no problem is reported.
    SetMatRows({{18, 1250, 800, 0}});
    board.RotiranGod = true;
    EXPECT_EQ(Check(18), TMatProblems{});
    EXPECT_FALSE(board.RotiranGod);
    // Too small either way round, so dropping the rotation would not help: it stays on and problem
    // 4 is reported.
    SetMatRows({{18, 600, 600, 0}});
    board.RotiranGod = true;
    EXPECT_EQ(Check(18), TMatProblems{4});
    EXPECT_TRUE(board.RotiranGod);
}

TEST_F(MaterialChecks, ADesignedThicknessThatFitsIsTakenOnlyWhenAllowed)
{
    board.SetDebljina(19);
    // There is no row for 19 mm, but there is one for the designed 18, which is taken without a
    // message when changing the thickness is allowed.
    board.FprojektiranaDebljina = 18;
    int index = 1;
    TMatProblems problems;
    ProgramDefaults.ErrorChk.TPromjeniDebljinu = true;
    CheckBoardMaterial(board, index, problems);
    EXPECT_EQ(board.GetDebljina(), 18);
    EXPECT_TRUE(messages.empty());

    board.SetDebljina(19);
    ProgramDefaults.ErrorChk.TPromjeniDebljinu = false;
    ProgramDefaults.ErrorChk.SetNullMatOnError = true;
    CheckBoardMaterial(board, index, problems);
    // Without that permission the same board gives problem 5, and SetNullMatOnError sets the
    // material index to 0.
    EXPECT_EQ(problems, TMatProblems{5});
    EXPECT_EQ(index, 0);
    EXPECT_THAT(messages, testing::ElementsAre("Nesmijem promjeniti debljinu\r"));
}

TEST_F(MaterialChecks, AMissingThicknessIsAskedForAndOutOfRangeMaterialsAreCleared)
{
    SetMatRows({{16, 2800, 2070, 0}, {25, 2800, 2070, 0}});
    board.SetDebljina(19);
    int index = 1;
    TMatProblems problems;
    ProgramDefaults.ErrorChk.TPromjeniDebljinu = true;
    chooser.answer = 1;  // 25 mm
    CheckBoardMaterial(board, index, problems);
    EXPECT_EQ(chooser.asked, 1);
    EXPECT_EQ(board.GetDebljina(), 25);

    ProgramDefaults.ErrorChk.SetNullMatOnError = true;
    // The catalogue holds indexes 0 and 1. So -1 is before its start, 2 and 99 are past its end,
    // and 0 already means no material.
    for (int bad : {-1, 0, 2, 99}) {
        index = bad;
        CheckBoardMaterial(board, index, problems);
        EXPECT_EQ(index, 0) << bad;
    }
}

TEST_F(MaterialChecks, TheThicknessChosenBySizeIsTheBestRowsAlsoAfterARowWithoutThickness)
{
    TErrorChk& chk = ProgramDefaults.ErrorChk;
    chk.TakeClosestOne = chk.TPromjeniDebljinu = true;
    // The row without a thickness is no line of the choice: the best row, 16 mm, is
    // the material's third row and the choice's second line.
    SetMatRows({{0, 2800, 2070, 1}, {25, 2800, 2070, 1}, {16, 2800, 2070, 1}, {18, 2800, 2070, 1}});
    board.SetDebljina(17.4);
    EXPECT_EQ(GetMatDebList(&board, mat()), 2);
    int index = 1;
    TMatProblems problems;
    CheckBoardMaterial(board, index, problems);
    // The picker's answer counts choice lines, not rows, and has to be translated back. Taken as a
    // row number, 2 would wrongly give 25 mm.
    EXPECT_EQ(chooser.asked, 0);
    EXPECT_EQ(board.GetDebljina(), 16);
}

TEST_F(MaterialChecks, ANewThicknessFallsBackToTheBoardsWhenItCannotBeMade)
{
    board.SetTexIndex(1);
    SetMatRows({{16, 2800, 2070, 0}, {18, 2800, 2070, 0}});
    board.SetDebljina(18);
    // A designed thickness of 0 leaves nothing to fall back on, so the dialog is the only way out.
    board.FprojektiranaDebljina = 0;
    double x = 19;  // and the user cancels the thickness dialog
    TMatProblems problems;
    CheckNewThickness(board, x, problems);
    EXPECT_EQ(problems, TMatProblems{1});
    // The thickness is passed in and out: when the new one cannot be had, it comes back as the
    // board's own 18.
    EXPECT_EQ(x, 18);
    EXPECT_THAT(messages, testing::ElementsAre("Nema debljine\r"));

    board.FprojektiranaDebljina = 18;
    ProgramDefaults.ErrorChk.TPromjeniDebljinu = true;
    x = 19;
    CheckNewThickness(board, x, problems);
    EXPECT_EQ(x, 18) << "the designed thickness is taken";
    // Still the one message from the first call, since this time the designed thickness solved it.
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MaterialChecks, ThePickerTakesTheOnlyRowAsksOtherwiseAndCancelGivesZero)
{
    // The result counts lines from 1, so 0 is free to mean that nothing was picked.
    EXPECT_EQ(GetMatDebList(&board, mat()), 1);
    EXPECT_EQ(chooser.asked, 0);
    ProgramDefaults.ErrorChk.AskIfOnlyOne = true;
    // The setting opens the dialog even for a single row, and the scripted -1 cancels it.
    EXPECT_EQ(GetMatDebList(&board, mat()), 0);
    EXPECT_EQ(chooser.asked, 1);
    ProgramDefaults.ErrorChk.AskIfOnlyOne = false;
    // The second list repeats 18, so it has three rows but two thicknesses; the user still has to
    // be asked.
    for (const std::vector<double>& thicknesses : {std::vector<double>{18, 25}, {18, 25, 18}}) {
        SetMatRows({});
        for (double t : thicknesses)
            AddMatRow({float(t), 2800, 2070, 1});
        chooser.asked = 0;
        GetMatDebList(&board, mat());
        EXPECT_EQ(chooser.asked, 1) << thicknesses.size() << " rows: a choice between thicknesses is asked";
    }

    // Longer price lists than any fixed table are listed whole.
    SetMatRows(std::vector<std::array<float, 4>>(250, {18, 2800, 2070, 1}));
    AddMatRow({0, 1, 1, 1});
    chooser.answer = 239;
    EXPECT_EQ(GetMatDebList(&board, mat()), 240);
    EXPECT_EQ(chooser.shown, 250u);
    EXPECT_EQ(GetMatDebList(nullptr, mat()), 0);

    TErrorChk& chk = ProgramDefaults.ErrorChk;
    chk.TakeClosestOne = chk.TPromjeniDebljinu = true;
    // The row nearest in thickness, whatever its size; none without a row of a thickness.
    SetMatRows({{25, 1000, 600, 1}, {16, 2800, 2070, 1}, {18, 1300, 800, 1}, {18, 600, 600, 1}});
    // The board is 18.4 mm thick, so the 18 mm rows are nearest. The first of them, the third
    // line, wins over the equal one after it.
    EXPECT_EQ(GetMatDebList(&board, mat()), 3);
    // Now wider than every sheet in the list, yet the answer stays the same: size plays no part in
    // this choice.
    board.setSizeVector({3000, 700, 18});
    EXPECT_EQ(GetMatDebList(&board, mat()), 3);
    SetMatRows({{0, 2800, 2070, 1}, {0, 2800, 2070, 1}});
    chk.AskIfOnlyOne = true;
    EXPECT_EQ(GetMatDebList(&board, mat()), 0);
}

TEST_F(MaterialChecks, TheClosestBandIsTheThickestNotAboveTheDefaultElseTheThinnestAbove)
{
    const auto band = [](double thickness, int kind = 0) {
        TPotDataHandle e = test::Item();
        e->data->debljina = thickness;
        e->data->TipDuznog = kind;
        test::SetRows(*e, {{0, 28, "X"}});
        return e;
    };
    ProgramDefaults.TrakaMaxSira = 10;
    TPotDataHandle def = band(2);
    for (double t : {0.4, 1.0, 3.0})
        test::AddItem(Duzni, band(t));
    test::AddItem(Duzni, band(1.5, 3));  // never a replacement
    // Not above the default of 2 are 0.4 and 1.0, and the thicker one wins. The 1.5 band would be
    // closer, but its kind rules it out.
    EXPECT_EQ(FindClosestEdgeBand(*def, 0, 22)->data->debljina, 1.0);
    PotrosniData().ClearAll();
    for (double t : {5.0, 3.0})
        test::AddItem(Duzni, band(t));
    // Nothing at or below 2 is left, so the thinner of 5 and 3 is taken.
    EXPECT_EQ(FindClosestEdgeBand(*def, 0, 22)->data->debljina, 3.0);
    EXPECT_EQ(FindClosestEdgeBand(*def, 0, 50), nullptr) << "no row that wide";
}

TEST_F(MaterialChecks, EdgeBandsMissingInTheDecorAreReplacedOrSwitchedOff)
{
    ProgramDefaults.ErrorChk.ChkSirinaTrake = true;
    ProgramDefaults.ErrorChk.ShowerrorMsg = false;
    TPotDataHandle only = test::Item();
    only->data->debljina = 2;
    ProgramDefaults.TrakaMaxSira = 10;
    test::SetRows(*only, {{5, 22, "B5"}});  // made only in decor 5
    TPotDataHandle other = test::Item(); other->Kopiraj(*only);
    other->data->debljina = 1;
    test::SetRows(*other, {{7, 22, "B7"}});
    const TPotDataRef onlyRef = test::AddItem(Duzni, only);
    test::AddItem(Duzni, other);
    board.SetDebljina(18);
    board.Potrosni()->SetTraka(rtPrednja, onlyRef);
    board.Potrosni()->SetTraka(rtZadnja, onlyRef);
    std::array<int, 4> decors{0, 0, 5, 7};
    TMatProblems problems;
    // Only the last two sides are to be checked. The front wants decor 5, in which its band is
    // made, and keeps it. The back wants decor 7, so it gets the 1 mm band made in that decor, and
    // the change is reported as problem 6.
    CheckEdgeBands(board, {false, false, true, true}, decors, problems);
    EXPECT_EQ(problems, TMatProblems{6});
    EXPECT_TRUE(board.Potrosni()->GetTraka(rtPrednja)->Fstranice[rtPrednja]);
    EXPECT_EQ(board.Potrosni()->GetTraka(rtZadnja)->Data()->data->debljina, 1);

    // The bands are 22 wide, enough for the board's 18 but not for 30.
    CheckEdgeBandsForThickness(board, problems, 30);
    EXPECT_EQ(problems, TMatProblems{6});
}

TEST_F(MaterialChecks, SurfaceMaterialsTakeTheBandsOffAndTheDefaultsComeBack)
{
    TPotDataHandle e = test::Item();
    e->data->TipDuznog = 1;
    const TPotDataRef item = test::AddItem(Duzni, e);
    Tpotrosni& list = *board.Potrosni();
    list.SetTraka(-1, item);
    for (int side = 0; side < 4; ++side)
        list.GetTraka(side)->SetStranica(side, true);
    // The two flags are the state before and after the change. Going from false to true takes the
    // bands off all four sides; the opposite call puts the default bands back.
    ApplySurfaceEdgeRule(false, true, board);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.GetKantiranjeOznaka(), "");
    ApplySurfaceEdgeRule(true, false, board);
    EXPECT_EQ(list.GetKantiranjeOznaka(), "AA AA");

    ApplyPostformingEdgeRule(false, true, board);
    // Postforming clears only one pair of sides and leaves the bands on the other pair.
    EXPECT_EQ(list.GetKantiranjeOznaka(), "00 AA");
    ApplyPostformingEdgeRule(true, false, board);
    EXPECT_EQ(list.GetKantiranjeOznaka(), "AA AA");
}

} // namespace
} // namespace kastro

// The object formula evaluator: rounding, the names of an element and its parts,
// dotted names, "SELF", failures and renaming.
#include "model/formula.h"

#include "foundation/defaultdata.h"
#include "foundation/expressionparser.h"
#include "foundation/log.h"
#include "foundation/settings.h"
#include "foundation/useralerts.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/recalcqueue.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class Formulas : public ::testing::Test {
protected:
    Formulas()
    {
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        element.SetNaziv("E");
        element.Initialize(0, 0, 0, 720, 600, 560, 18);
        bok = Board("Bok", 0, 0, 0, 720, 560, 18);
        bok->SetFormulaText(fiX, "S/2");
        polica = Board("Polica", 18, 300, 0, 500, 400, 18);
        polica->SetFormulaText(fiH, "V-100");
    }
    ~Formulas() override
    {
        SetMessageHandler({});
        ProgramDefaults.DefProjekt.BrojDecimala = 0;
        UnknownNameIsError = false;
        WConfig.reset();
    }

    Tdaska* Board(const char* name, double x, double y, double z, double v, double s, double de)
    {
        Tdaska* board = Tdaska::CreateDaska(&element, x, y, z, v, s, de);
        board->SetNaziv(name);
        return board;
    }

    void FormulaDebug(bool on)
    {
        WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
        WConfig->Formuladebug = on;
        UnknownNameIsError = on;
    }

    TElement element;
    Tdaska* bok;
    Tdaska* polica;
    std::vector<std::string> messages;
};

TEST_F(Formulas, ResultsAreRoundedToTheProgramDecimalsHalvesToEven)
{
    const struct {
        int decimals;
        const char* text;
        double value;
    } cases[] = {{0, "1000/3", 333}, {0, "2.5", 2}, {0, "3.5", 4}, {2, "1000/3", 333.33}, {0, "", 0}};
    for (const auto& c : cases) {
        ProgramDefaults.DefProjekt.BrojDecimala = c.decimals;
        EXPECT_DOUBLE_EQ(ProgramFormula().Calc(c.text, nullptr), c.value) << c.text << " at " << c.decimals;
    }
}

TEST_F(Formulas, BoardFormulasSeeTheElementItsPartsAndThemselves)
{
    TFormula formula;
    formula.PrepareParser(&element);
    EXPECT_EQ(formula.Calc2("V", polica), 720);
    EXPECT_EQ(formula.Calc2("D", polica), 560);        // asked of the element
    EXPECT_EQ(formula.Calc2("Bok.x+1", polica), 301);  // the other board's formula
    EXPECT_EQ(formula.Calc2("SELF.V", polica), 620);   // the board's own height formula
    EXPECT_EQ(formula.Calc2("polica.de*2", bok), 36);
    // A one-off evaluation on the board knows the same words.
    EXPECT_EQ(ProgramFormula().Calc("Bok.S", polica), 560);
}

TEST_F(Formulas, NamesOfPartsRankByKind)
{
    // A size or a part's value outranks the element's variables, which outrank a
    // part's formula; a locked size of a child element is its value.
    auto* door = new TElement(&element);
    door->SetNaziv("Vrata");
    door->Initialize(1, 2, 3, 400, 500, 20, 18);
    door->SetFormulaText(fiH, "V/2");
    door->SetFormulaText(fiS, "S/3");
    door->LockS = true;
    for (const char* line : {"S=1", "Bok.x=11", "Polica.de=99", "Vrata.V=5"})
        element.Varijable().LoadNewVar(line);
    TFormula formula;
    formula.PrepareParser(&element);
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"S", 600},          {"Bok.x", 11},         {"Bok.S", 560},      {"Polica.de", 18},   {"Polica.V", 620},
        {"Polica.y", 300},   {"Polica.KUTX", 0},    {"Vrata.V", 5},      {"Vrata.Visina", 360}, {"Vrata.S", 500},
        {"Vrata.DU", 20},    {"S+Vrata.z", 603},    {"Visina/Bok.V", 1}, {"Bok.debljina", 18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formula.Calc2(c.text, bok), c.value) << c.text;
}

// Parts are found by name among the element's children: parts of one name keep their
// ranks (boards before elements, a value the last of them, a formula the first), and
// a name with blanks in front is found without them.
TEST_F(Formulas, PartsSharingANameOrLedByBlanksKeepTheirRanks)
{
    Tdaska* board = Board("X", 5, 0, 0, 100, 100, 18);
    board->StoreGeneratedName("Dup");
    board->SetFormulaText(fiY, "10");
    auto* child = new TElement(&element);
    child->StoreGeneratedName("dup");
    child->Initialize(7, 0, 0, 50, 50, 50, 18);
    child->SetFormulaText(fiY, "20");
    TFormula formula;
    formula.PrepareParser(&element);
    EXPECT_EQ(formula.Calc2("Dup.x", bok), 7);
    EXPECT_EQ(formula.Calc2("DUP.y", bok), 10);
    EXPECT_EQ(formula.Calc2("Polica.y", bok), 300);

    Tdaska* led = Board("L", 3, 0, 0, 100, 100, 18);
    led->StoreGeneratedName("  Lijevi");
    TFormula again;
    again.PrepareParser(&element);
    EXPECT_EQ(again.Calc2("Lijevi.x", bok), 3);
    EXPECT_EQ(again.Calc2("Dup.x+Bok.x", bok), 7 + 300);
}

TEST_F(Formulas, WordsInTheContextOfAnObject)
{
    bool found = false;
    EXPECT_EQ(ProgramFormula().TranslateSub("DUBINA", bok, found), 560) << "a board's depth is its width";
    EXPECT_EQ(ProgramFormula().TranslateSub("dubina", &element, found), 560);
    EXPECT_EQ(ProgramFormula().TranslateSub("ABX", &element, found), 600);
    EXPECT_EQ(ProgramFormula().TranslateSub("visible", bok, found), 1);
    element.Varijable().LoadNewVar("POL=V/2+1");
    EXPECT_EQ(ProgramFormula().Calc("E.POL", bok), 361);
    EXPECT_EQ(ProgramFormula().Calc("EVAR.POL", bok), 361);
}

TEST_F(Formulas, GlobalClimbsToTheTopElementAndAnswersThere)
{
    auto* child = new TElement(&element);
    child->SetNaziv("C");
    child->Initialize(0, 0, 0, 100, 200, 300, 18);
    Tdaska* inner = Tdaska::CreateDaska(child, 0, 0, 0, 50, 60, 18);
    EXPECT_EQ(ProgramFormula().Calc("GLOBAL.V", inner), 720);
    EXPECT_EQ(ProgramFormula().Calc("GLOBAL.Bok.S", inner), 560);
    EXPECT_EQ(ProgramFormula().Calc("PARENT.S", inner), 600);
}

TEST_F(Formulas, UnknownNamesAreZeroUnlessFormulaDebugIsOn)
{
    EXPECT_EQ(ProgramFormula().Calc("NEPOZNATO+5", polica), 5);
    EXPECT_EQ(ProgramFormula().Calc("AABB.FOO", polica), 0);
    EXPECT_TRUE(messages.empty());

    FormulaDebug(true);
    EXPECT_EQ(ProgramFormula().Calc("NEPOZNATO+5", polica), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Greška u formuli 4 !!!\nE/Polica\nNEPOZNATO+5");

    TFormula prepared;
    prepared.PrepareParser(&element);
    EXPECT_EQ(prepared.Calc2("AABB.FOO", polica), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].rfind("Greška u formuli  3!!!\n", 0), 0u) << messages[1];
}

TEST_F(Formulas, AFormulaThatReachesItselfEndsWithTheStoredValue)
{
    polica->SetFormulaText(fiH, "SELF.V+1");
    TFormula formula;
    formula.PrepareParser(&element);
    EXPECT_EQ(formula.Calc2(polica->GetFormula(fiH), polica), 502);

    // A box that recalculates the element whose recalculation asks for the box.
    bok->SetFormulaText(fiX, "AABB.XMAX-600");
    const bool enabled = RecalcEnabled;
    RecalcEnabled = true;
    element.EntryPoint = true;  // as while the queue recalculates it
    element.RecalcFormula(nullptr);
    element.EntryPoint = false;
    RecalcEnabled = enabled;
    EXPECT_LE(bok->XPos(), 600);
}

TEST(FormulaRename, OnlyWholeNamesAreRenamed)
{
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"Bok.x+10", "Stranica.x+10"}, {"(Bok.S)/2", "(Stranica.S)/2"}, {"Boka.x", "Boka.x"},
        {"V-Boka", "V-Boka"},          {"bok*2+BOK", "Stranica*2+Stranica"}, {"V", "V"},
        // Any character that cannot be part of a name ends one: arguments, blanks, comparisons.
        {"max(3,Bok.x)", "max(3,Stranica.x)"}, {"Bok.S > 2", "Stranica.S > 2"}, {"Ploca.Bok+Bok_1", "Ploca.Bok+Bok_1"},
    };
    for (const auto& c : cases) {
        std::string text = c.before;
        TFormula::Recreate(text, "Bok", "Stranica");
        EXPECT_EQ(text, c.after) << c.before;
    }
}

} // namespace
} // namespace kastro

namespace kastro {
namespace {

// Children "E0" .. that each take their width from the next one: the last is 10 wide
// without a formula, or in a ring takes it from "E0".
void Chain(TElement& top, int length, bool ring)
{
    for (int i = 0; i < length; ++i) {
        auto* child = new TElement(&top);
        child->SetNaziv("E" + std::to_string(i));
        child->Initialize(0, 0, 0, 720, 10, 560, 18);
        const int next = i + 1 < length ? i + 1 : ring ? 0 : -1;
        if (next >= 0)
            child->SetFormulaText(fiS, "E" + std::to_string(next) + ".S+1");
    }
}

TEST(FormulaChains, SiblingChainsRecalculateWithoutDeepStacksAndRingsAreLogged)
{
    constexpr int length = 20000;
    for (const bool ring : {false, true}) {
        SCOPED_TRACE(ring ? "ring" : "chain");
        TElement top;
        top.Initialize(0, 0, 0, 720, 1000, 560, 18);
        Chain(top, length, ring);
        const int warnings = LogSession::Instance().Count(LogLevel::Warning);
        const bool enabled = RecalcEnabled;
        RecalcEnabled = true;
        top.EntryPoint = true;
        top.RecalcFormula(nullptr);
        top.EntryPoint = false;
        RecalcEnabled = enabled;
        const auto width = [&](int i) { return top.ElmList().Item(i)->Sirina(); };
        if (ring) {
            EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, 1) << "one ring, told once";
            // Cut where it closes: E0 takes E1's stored width there, and each before it one more.
            EXPECT_EQ(width(length - 1), 10 + 2);
            EXPECT_EQ(width(1), 10 + length);
        } else {
            EXPECT_EQ(LogSession::Instance().Count(LogLevel::Warning) - warnings, 0);
            EXPECT_EQ(width(0), 10 + length - 1);
            EXPECT_EQ(width(length / 2), 10 + length - 1 - length / 2);
            EXPECT_EQ(width(length - 1), 10);
        }
    }
}

} // namespace
} // namespace kastro

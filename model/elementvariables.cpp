// The element's built-in variables (counts, lengths, areas and prices no user variable
// holds) and its variable access.

#include "foundation/costrowtemplates.h"
#include "foundation/defaultdata.h"
#include "foundation/expressionparser.h"
#include "foundation/textcase.h"
#include "foundation/variables.h"
#include "model/basecurve.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementactions.h"
#include "model/formula.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/tockesystem.h"

#include <array>
#include <cmath>
#include <functional>

namespace kastro {

namespace {

// The position of an entry in BuiltIns is its identity: BuiltInValue switches on it,
// IsPriceInterfaceIndex tests it and the price service receives it. Inserting or moving an entry
// means renumbering all of these.
struct BuiltIn {
    const char* name;
    int type;  // the board type or material type the measure selects; -1 none
};

// Entries 0 to 2 are scope words of the formula language, not values.
constexpr std::array<BuiltIn, 50> BuiltIns = {{
    {"SYSTEM", -1}, {"GLOBAL", -1}, {"PARENT", -1}, {"CB_HoleQty", -1}, {"CB_CurveLen", -1},
    {"CB_SawCutLen", -1}, {"CB_EdgeLen", -1}, {"CB_MatPrice", -1}, {"CB_EdgePrice", -1}, {"CB_FitPrice", -1},
    {"CB_FitQty", -1}, {"MT_ChpBrdSqr", 0}, {"MT_TopBrdSqr", 1}, {"MT_GlassSqr", 4}, {"MT_PlastSqr", 5},
    {"MT_FaceSqr", 6}, {"MT_PostFSqr", 7}, {"PT_BodySqr", 0}, {"PT_FaceSqr", 1}, {"PT_ShelfSqr", 2},
    {"PT_ToekSqr", 3}, {"PT_WorkTopSqr", 4}, {"PT_BackSqr", 8}, {"PT_FrameSqr", 13}, {"PT_CustSqr", 14},
    {"CB_DrawQty", -1}, {"CB_FaceQty", 1}, {"CB_BarQty", 13}, {"CB_BarLen", 13}, {"EE_Volume", -1},
    {"EE_Sqr", -1}, {"CB_MatPrice_CB", 0}, {"CB_MatPrice_TB", 1}, {"CB_MatPrice_GL", 4}, {"CB_MatPrice_PL", 5},
    {"CB_MatPrice_FR", 6}, {"CB_MatPrice_PF", 7}, {"CB_BCncQty", -1}, {"CB_Out_Price", -1}, {"CB_BoardQty", -1},
    {"PT_BodyPrice", 0}, {"PT_FacePrice", 1}, {"PT_ShelfPrice", 2}, {"PT_ToekPrice", 3}, {"PT_WorkTopPrice", 4},
    {"PT_BackPrice", 8}, {"PT_FramePrice", 13}, {"PT_CustPrice", 14}, {"BwDrill", -1}, {"BwMill", -1},
}};

// These indices are answered by the GlobalVarsValue service instead of being computed here.
// Besides prices they take in CB_EdgeLen, CB_FitQty and the MT_ areas.
bool IsPriceInterfaceIndex(int i)
{
    return (i >= 6 && i <= 16) || (i >= 31 && i <= 36) || (i >= 40 && i <= 47);
}

using BoardTest = std::function<bool(Tdaska&)>;
using BoardMeasure = std::function<double(Tdaska&)>;
using ElementTest = bool (*)(const TElement&);

bool IsVisible(const TElement& e) { return e.Visible(); }
bool IsUsable(const TElement& e) { return e.GetCanBeUsed(); }
bool AnyElement(const TElement&) { return true; }

// The measure over the element's boards that pass the test; without hybrid
// calculation plus that of the child elements that pass childTest, recursively.
double SumOverTree(TElement& e, ElementTest childTest, const BoardTest& boardTest, const BoardMeasure& measure)
{
    double sum = 0;
    for (int i = 0; i < e.ChildDaska().Count(); ++i)
        if (auto* board = static_cast<Tdaska*>(e.ChildDaska().Item(i)); boardTest(*board))
            sum += measure(*board);
    // The flag is read at each level, so a child with hybrid calculation still adds its own boards
    // but nothing from below it.
    if (e.HibridniIzracun)
        return sum;
    for (int i = 0; i < e.ElmList().Count(); ++i)
        if (auto* child = static_cast<TElement*>(e.ElmList().Item(i)); childTest(*child))
            sum += SumOverTree(*child, childTest, boardTest, measure);
    return sum;
}

// A band shortens the board on its edge when edges are not milled before banding or
// the milling is fixed; with fixed milling by the band's thickness less the milled
// amount.
double BandReduction(const Tdaska& board, int side)
{
    const TFreza& milling = ProgramDefaults.FrezaData;
    if (milling.Freza && !milling.FixnaFreza)
        return 0;
    const TDuzni* band = board.Potrosni() ? board.Potrosni()->GetTraka(side) : nullptr;
    if (!band || !band->Fstranice[std::size_t(side)] || !band->Data())
        return 0;
    // A band of 2 with a fixed milling of 1 takes off 1. Rounding to whole units means that a band
    // of 0.4 without milling takes off nothing.
    const double thickness = band->GetDebljina() - (milling.FixnaFreza ? milling.KolikoFrezaFixno : 0);
    return std::round(thickness);
}

double ReducedArea(const Tdaska& board)
{
    // Left and right bands shorten the height, front and back bands the width. A board of 2000 by
    // 500 with 2 taken off at each side gives 1996 * 496 / 1,000,000 = 0.990016.
    const double height = board.Visina() - BandReduction(board, rtLijeva) - BandReduction(board, rtDesna);
    const double width = board.Sirina() - BandReduction(board, rtPrednja) - BandReduction(board, rtZadnja);
    return height * width / 1'000'000;
}

double CurveLength(Tdaska& board)
{
    double length = 0;
    for (int i = 0; i < board.TockeIRupe().CurveCount(); ++i)
        if (const TBaseCurve* curve = board.TockeIRupe().Curve(i))
            length += curve->GetSegmentLength(false);
    return length;
}

// An invisible child hides its whole subtree, while a visible child of another type is still
// searched. The element passed in is not counted itself.
int DrawerCount(const TElement& e)
{
    int count = 0;
    for (int i = 0; i < e.ElmList().Count(); ++i) {
        const auto* child = static_cast<const TElement*>(e.ElmList().Item(i));
        if (child->Visible())
            count += (child->TipElementa == LA ? 1 : 0) + DrawerCount(*child);
    }
    return count;
}

// Types 5 to 7, 9 to 12, 14 and 19 to 100 do not count.
bool CountsAsBoard(int type)
{
    return type == 0 || type == 1 || type == 2 || type == 3 || type == 4 || type == 8 || type == 13 ||
           (type >= 15 && type <= 18) || type >= 101;
}

// An excluded or invisible element returns before the descent, so its children are lost to the
// count as well. The range test from VRZ to ERuckica depends on the order of the TTipElementa
// values. HibridniIzracun plays no part here, unlike in SumOverTree.
int BoardCount(const TElement& e)
{
    const TTipElementa kind = e.TipElementa;
    if (!e.Visible() || kind == Import || (kind >= VRZ && kind <= ERuckica) || kind == Enogica ||
        kind == Esudoper || kind == EDekor)
        return 0;
    int count = 0;
    for (int i = 0; i < e.ChildDaska().Count(); ++i) {
        const auto* board = static_cast<const Tdaska*>(e.ChildDaska().Item(i));
        count += board->GetCanBeUsed() && CountsAsBoard(board->TipDaske()) ? 1 : 0;
    }
    for (int i = 0; i < e.ElmList().Count(); ++i)
        count += BoardCount(*static_cast<const TElement*>(e.ElmList().Item(i)));
    return count;
}

// Price indices are answered first, so the switch does not see them. The element tests handed to
// SumOverTree cover children only; visibility of the starting element has been checked by
// GetOutVarValue, and cases 5 and 25 test its usability themselves.
double BuiltInValue(TElement& e, int index)
{
    const int type = BuiltIns[std::size_t(index)].type;
    const auto visible = [](Tdaska& b) { return b.Visible(); };
    const auto usable = [](Tdaska& b) { return b.GetCanBeUsed(); };
    const auto usableOfType = [type](Tdaska& b) { return b.GetCanBeUsed() && b.TipDaske() == type; };
    const auto one = [](Tdaska&) { return 1.0; };
    if (IsPriceInterfaceIndex(index)) {
        const auto& price = ModelServices().GlobalVarsValue;
        return price ? price(e, index) : 0;
    }
    switch (index) {
    case 3: {
        const auto& holes = ModelServices().HoleCount;
        return SumOverTree(e, IsVisible, visible, [&](Tdaska& b) { return holes ? holes(b) : 0; });
    }
    // Rounded before the division, so a total of 1234.6 gives 1.235. Child elements are entered
    // whether visible or not, but invisible boards are left out.
    case 4: return std::round(SumOverTree(e, AnyElement, visible, CurveLength)) / 1000;
    case 5:
        if (!e.GetCanBeUsed())
            return 0;
        return SumOverTree(e, IsUsable, usable, [](Tdaska& b) { return 2 * b.Visina() + 2 * b.Sirina(); }) / 1000;
    case 25: return !e.GetCanBeUsed() || e.HibridniIzracun ? 0 : DrawerCount(e);
    case 26:
    case 27: return SumOverTree(e, IsUsable, usableOfType, one);
    case 28:
        return SumOverTree(e, IsUsable, usableOfType, [](Tdaska& b) { return b.RotiranGod ? b.Sirina() : b.Visina(); }) /
               1000;
    case 29: return e.Visina() * e.Sirina() * e.Dubina() / 1e9;
    // Surface of the enclosing box: 1000 by 500 by 400 gives 2 * (0.5 + 0.4 + 0.2) = 2.2.
    case 30: {
        const double h = e.Visina() / 1000, w = e.Sirina() / 1000, d = e.Dubina() / 1000;
        return 2 * (h * w + h * d + d * w);
    }
    case 37: return CountMachinedBoards(e);
    case 38: {
        const auto& price = ModelServices().ProjectPrice;
        return price ? price(e, 3) : 0;
    }
    case 39: return BoardCount(e);
    case 48: return CountDrilledBoards(e);
    case 49: return CountCncCurveBoards(e);
    // Indices 17 to 24 end up here; a new table entry without a case of its own would be measured
    // as an area too.
    default:  // the areas by board type
        return SumOverTree(e, IsVisible, [type](Tdaska& b) { return b.Visible() && b.TipDaske() == type; },
                           ReducedArea);
    }
}

} // namespace

// Resolves a name in three steps: the built-in table, then the enclosing object, then the
// element's own words through the formula evaluator. A built-in name therefore wins over a
// parent's variable of the same name.
double TElement::GetOutVarValue(const std::string& name, bool& found)
{
    found = true;
    // An invisible element answers 0 for any name and reports it as found, which keeps the caller
    // from treating the name as unknown.
    if (!Visible())
        return 0;
    // Starting at 3 leaves the scope words SYSTEM, GLOBAL and PARENT to the later steps.
    for (std::size_t i = 3; i < BuiltIns.size(); ++i)
        if (SameTextUtf8(name, BuiltIns[i].name))
            return BuiltInValue(*this, int(i));
    // A variable of an enclosing element comes before the element's own words.
    if (TKastroObject* parent = ParentObject()) {
        const double value = parent->FindVariableByName(name, found);
        if (found)
            return value;
    }
    return GetTranslateVarValue(name, found);
}

double TElement::GetTranslateVarValue(const std::string& name, bool& found)
{
    const double value = ProgramFormula().TranslateSub(name, this, found);
    if (!UnknownNameIsError)
        found = true;
    return value;
}

double TElement::GetVarValue(const std::string& text)
{
    return ProgramFormula().Calc(text, this);
}

// The first name present in the element's own variables wins and later ones are not looked at. A
// result of 0 can also mean that none of them is there.
double TElement::GetVararrayValue(const std::vector<std::string>& names)
{
    for (const std::string& name : names)
        if (Varijable().IsVar(name))
            return GetVarValue(name);
    return 0;
}

double TElement::GetVarValueSelf(const std::string& text)
{
    // NameContext normally resolves names in the parent of the work object. Handing over a board
    // or child of this element makes names resolve here rather than one level up. An element
    // without a parent is passed itself, as is one that has no parts.
    TKastroObject* context = this;
    if (Parent()) {
        if (ChildDaska().Count() > 0)
            context = ChildDaska().Item(0);
        else if (ElmList().Count() > 0)
            context = ElmList().Item(0);
    }
    return ProgramFormula().Calc(text, context);
}

std::string TElement::GetVarValueAsString(const std::string& name)
{
    // Cost rows can answer with a text. Otherwise the number is rounded to a whole one, so 12.7
    // becomes "13".
    if (const TVarToKalk* costRows = FindFormuleToKalk()) {
        std::string text;
        bool found = false;
        costRows->Fvar->GetVarValueAsString(name, text, found);
        if (found)
            return text;
    }
    return std::to_string(std::llround(GetVarValue(name)));
}

void TElement::SetVarValue(const std::string& name, double value)
{
    Varijable().SetVarValue(name, float(value));
}

void TElement::AddNewVar(const std::string& text)
{
    Varijable().LoadNewVar(text);
}

// Passes a change to the hardware of the element, then of its boards, then down through the child
// elements. Without the service the recursion still runs but nothing reacts.
void TElement::OnVarChange(const std::string& name, double value)
{
    if (const auto& react = ModelServices().HardwareVarChange) {
        react(*Potrosni(), name, value);
        for (int i = 0; i < ChildDaska().Count(); ++i)
            react(*ChildDaska().Item(i)->Potrosni(), name, value);
    }
    for (int i = 0; i < ElmList().Count(); ++i)
        static_cast<TElement*>(ElmList().Item(i))->OnVarChange(name, value);
}

} // namespace kastro

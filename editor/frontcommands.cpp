/*
 * Adds fronts and handles to a cabinet element and searches an element's tree for them. A new
 * front comes from the element factory and gets its opening first, then a handle position chosen
 * by the kind of the root element, and then its hinges. The two fronts of a pair are tied together
 * by formula texts: the right one refers to the left one by name, so the left one has to exist
 * before the right one's formulas are written. The gaps come from the shared program defaults.
 */
#include "editor/frontcommands.h"

#include "construction/carcass/carcasswords.h"
#include "construction/carcass/doorhinges.h"
#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "foundation/textnumbers.h"
#include "model/childelement.h"

namespace kastro {

namespace {

// The default name of the bottom board the pair stands on.
constexpr const char* kBottomBoard = "Podnica";
// Handle positions on the face, 3 * column + row (columns from the left, rows from
// the bottom): handles sit at the top on floor units and at the bottom on others,
// beside the edge that opens.
constexpr int kBottomLeft = 0, kTopLeft = 2, kBottomRight = 6, kTopRight = 8;
// One past the 3 by 3 grid, whose last cell is 3 * 2 + 2 = 8.
constexpr int kSurfaceMountedTop = 9;

// Tests a child before going down into it and stops at the first match. The element passed in is
// not tested itself, and empty child slots are skipped.
template <typename T>
bool HasChildOf(const TElement& element)
{
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const TElement* child = element.ElmList().GetElement(i))
            if (dynamic_cast<const T*>(child) || HasChildOf<T>(*child))
                return true;
    return false;
}

void SetFormulaTexts(TElement& front, const std::string& x, const std::string& y, const std::string& h,
                     const std::string& w)
{
    front.SetFormula(fiX, x);
    front.SetFormula(fiY, y);
    front.SetFormula(fiH, h);
    front.SetFormula(fiS, w);
}

// The factory is handed a copy, so the model stays as it is and can serve both fronts of a pair.
// Without a model it gets null, as in AddFullFront.
TfrontaElement* NewFullFront(TElement& element, const TfrontaElement* model)
{
    auto* copy = model ? dynamic_cast<TfrontaElement*>(TelementFactory::GetKopija(const_cast<TfrontaElement*>(model),
                                                                                  nullptr))
                       : nullptr;
    return TelementFactory::CreateFullFronta(&element, copy);
}

void OpenOnly(TfrontaElement& front, TotvaranjeFronte opening)
{
    // Narrowing the allowed set to this one opening keeps a front of a pair from offering the
    // other side.
    front.RuckicaNaFronti().DozvoleFronte().fDozvoljenaOtvaranja = TBoolBits{OpeningBit(opening)};
    front.SetOtvaranje(opening);
}

} // namespace

bool HasFrontElement(const TElement& element)
{
    return HasChildOf<TfrontaElement>(element);
}

bool HasHandleElement(const TElement& element)
{
    return HasChildOf<TRuckicaElement>(element);
}

bool OnFloorUnit(TElement& object)
{
    // A root that is not an element fails the cast and counts as not a floor unit.
    const auto* root = dynamic_cast<const TElement*>(object.TopParent());
    return root && (root->TipElementa == PC || root->TipElementa == PK);
}

TfrontaElement* AddFullFront(TElement& element)
{
    TfrontaElement* front = TelementFactory::CreateFullFronta(&element, nullptr);
    if (!front)
        return nullptr;
    // The opening first: a new opening moves the handle to its matching position.
    front->SetOtvaranje(otvDesno);
    front->RuckicaNaFronti().SetPolozajFromIndex(OnFloorUnit(*front) ? kTopLeft : kBottomLeft);
    HangDoor(element, *front, OuterSides(element));
    return front;
}

// With gaps of 2 at the side and 4 between, the width is "S/2-4". On a 600 wide cabinet the left
// front then runs from 2 to 298 and the right one from 302 to 598, which leaves 2 at the far side
// as well.
TFrontPairFormulas FrontPairFormulas(const std::string& leftName, const std::string& widthWord,
                                     const std::string& heightWord)
{
    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    const double l = gaps.l, b = gaps.d, t = gaps.g, f = gaps.FugaIzmedju;
    const std::string y = std::string(kBottomBoard) + ".y+" + FormatNumber(b);
    // The front already starts the bottom gap above the board, so the height gives up both the top
    // and the bottom gap.
    const std::string below = std::string("-") + kBottomBoard + ".y-" + FormatNumber(t + b);
    return {FormatNumber(l),
            y,
            "V" + below,
            widthWord + "/2-" + FormatNumber(f / 2 + l),
            leftName + ".x+" + leftName + "." + widthWord + "+" + FormatNumber(f),
            y,
            heightWord + below,
            leftName + "." + widthWord};
}

std::pair<TfrontaElement*, TfrontaElement*> AddDoubleFront(TElement& element, const TfrontaElement* model)
{
    const TSizeWords words = SizeWords();
    TfrontaElement* left = NewFullFront(element, model);
    if (!left)
        return {nullptr, nullptr};
    // Asked of the new front, which finds the cabinet through its parents; the answer serves both
    // fronts.
    const bool floor = OnFloorUnit(*left);
    OpenOnly(*left, otvLijevo);
    if (!model)
        left->RuckicaNaFronti().SetPolozajFromIndex(floor ? kTopRight : kBottomRight);
    TFrontPairFormulas f = FrontPairFormulas(left->Naziv(), words.S, words.V);
    SetFormulaTexts(*left, f.LeftX, f.LeftY, f.LeftHeight, f.LeftWidth);
    left->SetZPos(left->Dubina());

    TfrontaElement* right = NewFullFront(element, model);
    OpenOnly(*right, otvDesno);
    if (!model)
        right->RuckicaNaFronti().SetPolozajFromIndex(floor ? kTopLeft : kBottomLeft);
    // The left front's name is read again after the second front has joined the element, so the
    // right formulas carry the name as it stands now.
    f = FrontPairFormulas(left->Naziv(), words.S, words.V);
    SetFormulaTexts(*right, f.RightX, f.RightY, f.RightHeight, f.RightWidth);
    right->SetZPos(right->Dubina());
    // A model front comes with its own hinges.
    if (!model) {
        const TDoorSides sides = OuterSides(element);
        HangDoor(element, *left, sides);
        HangDoor(element, *right, sides);
    }
    return {left, right};
}

TRuckicaElement* AddHandleToFront(TfrontaElement& front, int handleKind)
{
    TRuckicaElement* handle = TelementFactory::CreateRuckica(&front);
    if (!handle)
        return nullptr;
    // Any kind other than 1 gives a frontal handle.
    const auto kind = handleKind == 1 ? trNasadna : trFrontalna;
    handle->RuckicaSetup().SetTipRuckice(kind);
    front.RuckicaNaFronti().SetPolozajFromIndex(kind == trNasadna ? kSurfaceMountedTop : 0);
    return handle;
}

} // namespace kastro

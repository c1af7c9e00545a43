/*
 * Fits a board or element into the opening between the bounding objects in MinMaxObj and writes
 * its place and size as formulas that name those objects. FrontOverlap says how much of a bounding
 * board's thickness counts, and both must describe the current opening before the bounds, width or
 * insert functions are called. LeftEdge and RightEdge give each side edge twice, as text for the
 * formulas and as numbers for the turning angle. InsertElementIntoOpening joins these with the
 * bottom and top texts and writes the formulas its mode asks for.
 */
#include "construction/carcass/openingformulas.h"

#include "construction/carcass/carcasswords.h"
#include "construction/carcass/doors.h"
#include "foundation/defaultdata.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/formulachecker.h"
#include "model/innerbox.h"
#include "model/potrosni.h"

#include <cmath>
#include <numbers>

namespace kastro {

std::string GetBoardName(const TKastroObject* object)
{
    return object ? object->Naziv() : std::string();
}

void SetBoardEdgeBands(Tdaska* board, int material, bool left, bool right, bool front, bool back)
{
    // A negative material changes nothing at all, and a false flag leaves that slot's present band
    // alone instead of removing it. Slots follow the order of the flags: 0 left, 1 right, 2 front,
    // 3 back.
    if (!board || material < 0)
        return;
    Tpotrosni& hardware = *board->Potrosni();
    const bool flags[] = {left, right, front, back};
    for (int slot = 0; slot < 4; ++slot) {
        if (!flags[slot])
            continue;
        hardware.SetOldTraka(slot, material);
        if (TDuzni* band = hardware.GetTraka(slot))
            band->SetStranica(slot, true);
    }
    // This runs even when no flag was set.
    hardware.SetDekorTrake(board->TexIndex());
}

namespace {

// How a bounding object lies: a board by its orientation (one lying on top counts
// as lying flat), or an element.
enum class TBound { None, Side, Front, Flat, Element };

// Whatever is not a Tdaska counts as an element, and a board that is neither VertBok nor VertFront
// counts as flat.
TBound BoundOf(const TKastroObject* object)
{
    if (!object)
        return TBound::None;
    if (const auto* board = dynamic_cast<const Tdaska*>(object)) {
        switch (board->Smjer()) {
        case VertBok: return TBound::Side;
        case VertFront: return TBound::Front;
        default: return TBound::Flat;
        }
    }
    return TBound::Element;
}

std::string Number(double value)
{
    return FloatToText(value, 5);
}

// The share of a bounding board's thickness by overlap kind: whole (1), half (2) or
// none, as formula text after its name and as a value.
struct TShare {
    std::string Text;
    double Value = 0;
};
// Empty text with value 0 stands for no share, and callers test the text for that. With a
// thickness of 18, kind 1 gives 18, kind 2 gives 9 and another kind gives 0.
TShare ThicknessShare(int kind, const TKastroObject& object, const std::string& thicknessWord)
{
    const std::string& name = object.Naziv();
    const double thickness = object.GetDebljina();
    if (kind == 1)
        return {name + "." + thicknessWord, thickness};
    if (kind == 2)
        return {"(" + name + "." + thicknessWord + "/2)", thickness / 2};
    return {};
}

// One side edge of the opening: X and Z as formula text and as values.
struct TEdge {
    // The text goes into formulas and the numbers into the angle, so a branch that changes one
    // must change the other in step.
    std::string X, Z;
    double x = 0, z = 0;
};

// A side board at X 0, 18 thick and with a gap of 2, gives x 20 for kind 1, 11 for kind 2 and 2
// otherwise. Side and flat boards take zOffset off Z, while front boards and elements take it off
// X, which is there measured from the far end.
TEdge LeftEdge(const TKastroObject* L, int kind, double gap, double zOffset, const TSizeWords& w)
{
    if (!L)
        return {Number(gap), "0", gap, 0};
    const std::string& n = L->Naziv();
    const std::string offset = zOffset != 0 ? "-" + Number(zOffset) : std::string();
    const double X = L->XPos(), Z = L->ZPos(), T = L->GetDebljina();
    switch (BoundOf(L)) {
    case TBound::Side: {
        const TShare share = ThicknessShare(kind, *L, w.DE);
        return {n + ".X+" + (share.Text.empty() ? "" : share.Text + "+") + Number(gap), n + ".Z" + offset,
                X + share.Value + gap, Z - zOffset};
    }
    case TBound::Front: {
        // Here the thickness runs along Z, so the kind picks a depth instead of an X: Z itself,
        // the middle of the board, or its other face.
        const std::string z = kind == 1 ? n + ".Z" : kind == 2 ? n + ".Z+(" + n + "." + w.DE + "/2)" : n + ".Z+" + n + "." + w.DE;
        const double zValue = kind == 1 ? Z : kind == 2 ? Z + T / 2 : Z + T;
        return {n + ".X+" + n + "." + w.S + "+" + Number(gap) + offset, z, X + L->Sirina() + gap - zOffset, zValue};
    }
    case TBound::Flat: return {n + ".X+" + Number(gap), n + ".Z" + offset, X + gap, Z - zOffset};
    default: return {n + ".X+" + n + "." + w.S + "+" + Number(gap) + offset, n + ".Z", X + L->Sirina() + gap - zOffset, Z};
    }
}

// A side board at X 582, 18 thick and with a gap of 2, gives x 580 for kind 1, 589 for kind 2 and
// 598 otherwise. With no right object the text uses the width word but the value uses
// openingWidth, so the caller must pass the width that the word stands for.
TEdge RightEdge(const TKastroObject* R, int kind, double gap, double zOffset, double openingWidth,
                const TSizeWords& w)
{
    if (!R)
        return {w.S + "-" + Number(gap), "0", openingWidth - gap, 0};
    const std::string& n = R->Naziv();
    const std::string minusOffset = zOffset != 0 ? "-" + Number(zOffset) : std::string();
    const double X = R->XPos(), Z = R->ZPos(), T = R->GetDebljina();
    switch (BoundOf(R)) {
    case TBound::Side: {
        const std::string z = n + ".Z" + minusOffset;
        if (kind == 1)
            return {n + ".X-" + ValueText(gap), z, X - gap, Z - zOffset};
        if (kind == 2)
            return {n + ".X+(" + n + "." + w.DE + "/2)-" + Number(gap), z, X + T / 2 - gap, Z - zOffset};
        return {n + ".X+" + n + "." + w.DE + "-" + Number(gap), z, X + T - gap, Z - zOffset};
    }
    case TBound::Front: {
        // The kinds run opposite to LeftEdge: 1 takes Z plus the thickness, and a kind other than
        // 1 or 2 takes plain Z.
        const std::string z = kind == 1 ? n + ".Z+" + n + "." + w.DE : kind == 2 ? n + ".Z+(" + n + "." + w.DE + "/2)" : n + ".Z";
        const double zValue = kind == 1 ? Z + T : kind == 2 ? Z + T / 2 : Z;
        return {n + ".X-" + Number(gap) + (zOffset != 0 ? "+" + Number(zOffset) : ""), z, X - gap + zOffset, zValue};
    }
    case TBound::Flat:
        // A flat board reaches along X by its Visina, which matches InsertElementIntoOpening
        // writing a flat board's width to the height slot.
        return {n + ".X+" + n + "." + w.V + "-" + Number(gap), n + ".Z" + minusOffset, X + R->Visina() - gap, Z - zOffset};
    default: return {n + ".X+" + Number(gap) + minusOffset, n + ".Z", X + gap - zOffset, Z};
    }
}

// An element is passed by its whole height, a board by its thickness share whatever its
// orientation.
std::string BottomText(const TKastroObject* B, int kind, const TSizeWords& w)
{
    if (!B)
        return "0";
    const std::string& n = B->Naziv();
    if (BoundOf(B) == TBound::Element)
        return n + ".Y+" + n + "." + w.V;
    return n + ".y" + (kind == 1 ? "+" + n + "." + w.DE : kind == 2 ? "+" + n + "." + w.DE + "/2" : "");
}

// T must not be null; the caller checks it. With y at 700, ABY of 18 and a gap of 2, kind 1 gives
// 698, kind 2 gives 707 and another kind 716.
std::string TopText(const TKastroObject* T, int kind, double gap)
{
    const std::string& n = T->Naziv();
    if (kind == 1)
        return n + ".y-" + Number(gap);
    if (kind == 2)
        return n + ".y+(" + n + ".ABY/2)-" + Number(gap);
    return n + ".y+" + n + ".ABY-" + Number(gap);
}

// The result is null when no element is found, and the caller then works with a width and height
// of 0. For an object that is not a board, only the direct parent is looked at.
const TElement* OwnerElement(const TKastroObject& object)
{
    if (const auto* board = dynamic_cast<const Tdaska*>(&object))
        return board->ParentElement();
    return dynamic_cast<const TElement*>(object.ParentObject());
}

// Sets the formula when the checker finds that it does not follow its own value.
void SetChecked(TKastroObject& object, int slot, int checkKind, const std::string& formula)
{
    if (TformulaChecker::CheckFormula(checkKind, formula, &object))
        object.SetFormula(slot, formula);
}

} // namespace

// Left and right add a thickness share only as side boards, bottom and top only as flat ones. For
// other objects, or none, those fields keep their defaults.
TOpeningBounds GetOpeningBounds()
{
    const TSizeWords w = SizeWords();
    TOpeningBounds bounds;
    if (const TKastroObject* L = MinMaxObj.Left) {
        if (BoundOf(L) == TBound::Side) {
            const TShare share = ThicknessShare(FrontOverlap.Left, *L, w.DE);
            bounds.LeftText = share.Text;
            bounds.LeftValue = share.Value;
            bounds.LeftX = L->XPos();
            // At X 0 LeftXText keeps its default, so the left object is not named in it.
            if (bounds.LeftX != 0)
                bounds.LeftXText = L->Naziv() + ".X";
        } else {
            // Other left objects are passed by their full width, which gives an X but no thickness
            // share.
            bounds.LeftX = L->XPos() + L->Sirina();
            if (bounds.LeftX != 0)
                bounds.LeftXText = L->Naziv() + ".X+" + L->Naziv() + "." + w.S;
        }
    }
    bounds.SideText = bounds.LeftText;
    if (const TKastroObject* R = MinMaxObj.Right; R && BoundOf(R) == TBound::Side) {
        const TShare share = ThicknessShare(FrontOverlap.Right, *R, w.DE);
        bounds.RightText = share.Text;
        bounds.RightValue = share.Value;
        // The right share is joined with a minus even when the left share is empty, so SideText
        // can begin with a minus.
        if (!share.Text.empty())
            bounds.SideText = bounds.LeftText + "-" + share.Text;
    }
    if (const TKastroObject* B = MinMaxObj.Bottom; B && BoundOf(B) == TBound::Flat) {
        const TShare share = ThicknessShare(FrontOverlap.Bottom, *B, w.DE);
        bounds.BottomText = share.Text;
        bounds.BottomValue = share.Value;
    }
    if (const TKastroObject* T = MinMaxObj.Top; T && BoundOf(T) == TBound::Flat) {
        const TShare share = ThicknessShare(FrontOverlap.Top, *T, w.DE);
        bounds.TopText = share.Text;
        bounds.TopValue = share.Value;
    }
    return bounds;
}

// Returns the width text and the same width less the default gaps. Between two side boards the
// text runs from the outer face of the left one to the outer face of the right one; a left object
// of another kind also has its own width taken off.
TOpeningWidth GetOpeningWidthFormula(const std::string& extra, int count)
{
    const TSizeWords w = SizeWords();
    std::string text;
    if (const TKastroObject* R = MinMaxObj.Right) {
        const std::string& n = R->Naziv();
        text = BoundOf(R) == TBound::Side ? n + ".x+" + n + "." + w.DE + "-" : n + ".x-";
    } else {
        text = w.S + "-";
    }
    if (const TKastroObject* L = MinMaxObj.Left) {
        const std::string& n = L->Naziv();
        text += BoundOf(L) == TBound::Side ? n + ".x-" : n + ".x-" + n + "." + w.S + "-";
    }
    // Each part above ends in a minus for the next one, so the last minus is surplus with or
    // without a left object.
    text.pop_back();
    std::string e = extra;
    // An extra without a sign is a deduction: 10 becomes -10, while +10 stays as it is.
    if (!e.empty() && e[0] != '+' && e[0] != '-')
        e.insert(0, "-");
    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    const std::string gap = ValueText(double(gaps.l) + gaps.de);
    if (count >= 2) {
        // The extra is shared among the copies, but the gap comes off after the division, so each
        // copy loses all of it: 1200 over 2 with a gap of 4 gives 600 and 596.
        const std::string part = "((" + text + e + ")/" + std::to_string(count) + ")";
        return {part, part + "-" + gap};
    }
    return {text + e, text + "-" + gap + e};
}

// Copies count from 1 at the bottom. With a Between of 3 and three copies, copy 1 gets 1.5 above
// and Bottom below, copy 2 gets 1.5 on both sides, and copy 3 gets Top above and 1.5 below. Fewer
// than two copies take both outer gaps whatever the index.
TCopyGaps CopyGaps(const TOpeningGaps& gaps, int count, int index)
{
    if (count < 2)
        return {gaps.Top, gaps.Bottom};
    const double half = RoundToDecimals(2, gaps.Between / 2);
    if (index <= 1)
        return {half, gaps.Bottom};
    if (index >= count)
        return {gaps.Top, half};
    return {half, half};
}

// Only a missing object makes this return false. A formula that SetChecked does not accept is
// skipped, and the result is still true.
bool InsertElementIntoOpening(TKastroObject* object, int count, int index, int mode, bool diagonal,
                              const TOpeningGaps& givenGaps, bool useDefaults)
{
    if (!object) {
        LogWarning("Nothing to insert into the opening");
        return false;
    }
    const TdefVrata& defaults = ProgramDefaults.DefVrata;
    // The defaults replace the caller's gaps as a whole, not one by one.
    const TOpeningGaps gaps = useDefaults ? TOpeningGaps{defaults.l, defaults.de, defaults.g, defaults.d, defaults.FugaIzmedju}
                                          : givenGaps;
    const TCopyGaps parts = CopyGaps(gaps, count, index);
    const TSizeWords w = SizeWords();
    const TElement* owner = OwnerElement(*object);
    // These sizes count only where a bound is missing: the width for the right edge, the height
    // for the top.
    const double ownerWidth = owner ? owner->Sirina() : 0, ownerHeight = owner ? owner->Visina() : 0;
    const double zOffset = FrontOverlap.Dubina;

    const TEdge left = LeftEdge(MinMaxObj.Left, FrontOverlap.Left, gaps.Left, zOffset, w);
    const TEdge right = RightEdge(MinMaxObj.Right, FrontOverlap.Right, gaps.Right, zOffset, ownerWidth, w);
    // The first copy uses its CopyGaps value here; later copies start the whole Between gap above
    // the bottom bound.
    const std::string bottom = BottomText(MinMaxObj.Bottom, FrontOverlap.Bottom, w) + "+" +
                               Number(index <= 1 ? parts.Bottom : gaps.Between);
    const std::string top = MinMaxObj.Top ? TopText(MinMaxObj.Top, FrontOverlap.Top, parts.Top)
                                          : FormatNumber(ownerHeight - parts.Top);
    const std::string height = MinMaxObj.Top ? top + "-(" + bottom + ")" : top;

    const double dx = right.x - left.x, dz = left.z - right.z;
    // Equal x values are handled apart to avoid a division by zero, giving 0 or a quarter turn by
    // the sign of dz. With dx and dz both 500 the angle is 45.
    const double angle = RoundHalfEven(dx != 0 ? std::atan(dz / dx) * 180 / std::numbers::pi : dz == 0 ? 0 : dz > 0 ? 90 : -90);
    // The brackets make the minus cover the whole left text, which can itself be a sum.
    const std::string across = right.X + "-(" + left.X + ")";
    const std::string along = left.Z + "-(" + right.Z + ")";
    auto* board = dynamic_cast<Tdaska*>(object);
    const bool flat = board && board->Smjer() == Horiz;
    // A diagonal piece spans the slanted distance: 400 across and 300 along give 500. A flat board
    // keeps the straight distance.
    const std::string width = flat || !diagonal ? across : "sqrt(sqr(" + across + ")+sqr(" + along + "))";

    // The turn is tied to the modes that also write the width, because the slanted width fits only
    // a turned piece.
    const bool turns = diagonal && (mode == imAll || mode == imXWidth);
    if (turns && (!board || !flat)) {
        // A board gets the angle as a formula as well as the number set below; an element gets
        // just the number.
        if (board)
            board->SetFormula(fiKY, "atan((" + along + ")/(" + across + "))");
        object->SetKut(1, angle);
    }
    if (mode == imAll || mode == imX || mode == imXWidth)
        SetChecked(*object, fiX, fcX, left.X);
    if (mode == imAll || mode == imY || mode == imYHeight)
        SetChecked(*object, fiY, fcY, bottom);
    if (mode == imAll || mode == imXWidth) {
        // For a flat board the two size slots trade places: the width goes to fiH here and the
        // height to fiS below.
        if (flat)
            SetChecked(*object, fiH, fcHeight, width);
        else
            SetChecked(*object, fiS, fcWidth, width);
    }
    if (mode == imAll || mode == imYHeight) {
        if (flat)
            SetChecked(*object, fiS, fcWidth, height);
        else
            SetChecked(*object, fiH, fcHeight, height);
    }
    // Depth is set as a plain number in each mode, even those that write only X or Y. The edges' Z
    // texts serve just the angle and the slanted width.
    object->SetZPos(zOffset);
    return true;
}

} // namespace kastro

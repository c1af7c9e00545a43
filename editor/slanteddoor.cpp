/*
 * Builds a door, or a row of doors, between four picked bounds, turned when the left and right
 * bounds lie at different depths. Each bound yields limits that pair a number with a formula text,
 * so that the door can follow its bounds on a later recalculation. SlantedDoorLimits collects
 * them, SlantedDoorSlant derives width and angle, and SetSecDaska checks the result, builds the
 * door, writes its formulas and hangs it. Gaps come from the shared ProgramDefaults and edge
 * choices from the shared FrontOverlap.
 */
#include "editor/slanteddoor.h"

#include "construction/carcass/carcasswords.h"
#include "construction/carcass/doorhinges.h"
#include "construction/carcass/doors.h"
#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "foundation/varmultinames.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementhelpers.h"
#include "model/recalcqueue.h"

#include <cmath>
#include <numbers>

namespace kastro {

namespace {

// A bound's position and sizes, millimetres.
struct TBoundValues {
    // The object's name, used as the prefix of its variables in the formulas.
    std::string n;
    double X = 0, Y = 0, Z = 0, S = 0, V = 0, De = 0;
    // Null when the bound is not a board; the limits then go by its outer sizes instead of a board
    // direction.
    const Tdaska* board = nullptr;
};

// The values must follow the field order of the struct: S is the width, V the height and De the
// thickness.
TBoundValues ValuesOf(const TKastroObject& object)
{
    return {object.Naziv(),     object.XPos(),         object.YPos(),   object.ZPos(),
            object.Sirina(),    object.Visina(),       object.GetDebljina(), dynamic_cast<const Tdaska*>(&object)};
}

std::string Num(double value)
{
    return ValueText(value);
}

// The flag marks a limit that has been worked out. The functions below leave a limit untouched
// when its bound is missing or gives none.
TDoorLimit Limit(double value, std::string formula)
{
    return {value, std::move(formula), true};
}

// Sets where the door starts: LX across and LZ in depth.
void LeftLimit(const TKastroObject* bound, const TFrontOverlap& o, TDoorLimits& r)
{
    if (!bound)
        return;
    const TBoundValues b = ValuesOf(*bound);
    const std::string gap = Num(ProgramDefaults.DefVrata.l);
    const double l = ProgramDefaults.DefVrata.l;
    // Rounded to a whole number once, so the value and the formula take off the same amount.
    const auto d = long(std::lround(o.Dubina));
    bool depthOnX = true;
    if (!b.board) {
        r.LX = Limit(RoundHalfEven(b.X + b.S + l), b.n + ".X+" + b.n + ".S+" + gap);
        r.LZ = Limit(b.Z, b.n + ".Z");
    } else {
        switch (b.board->Smjer()) {
        case VertBok:
            // By default the door covers the board's edge, and the choice moves it inwards. With X
            // 0, thickness 18 and gap 2 it starts at 2, for choice 1 at 20 and for choice 2 at 11.
            r.LX = Limit(b.X + l, b.n + ".X+" + gap);
            r.LZ = Limit(b.Z, b.n + ".Z");
            if (o.Left == 1)
                r.LX = Limit(r.LX.value + b.De, b.n + ".X+" + b.n + ".De+" + gap);
            else if (o.Left == 2)
                r.LX = Limit(r.LX.value + b.De / 2, b.n + ".X+(" + b.n + ".De/2)+" + gap);
            depthOnX = false;
            break;
        case VertFront:
            r.LX = Limit(RoundHalfEven(b.X + b.S + l), b.n + ".X+" + b.n + ".S+" + gap);
            // Here the board's thickness runs in depth, so the edge choice shifts Z and leaves X
            // alone: the far side by default, the near one for 1, the middle for 2.
            r.LZ = Limit(b.Z + b.De, b.n + ".Z+" + b.n + ".De");
            if (o.Left == 1)
                r.LZ = Limit(b.Z, b.n + ".Z");
            else if (o.Left == 2)
                r.LZ = Limit(b.Z + b.De / 2, b.n + ".Z+(" + b.n + ".De/2)");
            break;
        case Horiz:
            r.LX = Limit(b.X + l, b.n + ".X+" + gap);
            r.LZ = Limit(b.Z, b.n + ".Z");
            depthOnX = false;
            break;
        // Another board direction gives no left limit at all, and the depth offset is skipped with
        // it.
        default: return;
        }
    }
    if (d != 0) {
        // The offset goes on X beside an element or a front-facing board, and on Z for the other
        // two directions.
        TDoorLimit& moved = depthOnX ? r.LX : r.LZ;
        moved = Limit(moved.value - double(d), moved.formula + "-" + std::to_string(d));
    }
}

// The counterpart of LeftLimit for the door's far end, with the edge choices taken from o.Right.
void RightLimit(const TKastroObject* bound, const TFrontOverlap& o, TDoorLimits& r)
{
    if (!bound)
        return;
    const TBoundValues b = ValuesOf(*bound);
    const double de = ProgramDefaults.DefVrata.de;
    const std::string gap = Num(de);
    const auto d = long(std::lround(o.Dubina));
    // Where the depth offset goes: the X (+1 or -1) or the Z (0, taken away).
    int depthOnX = -1;
    if (!b.board) {
        r.RX = Limit(RoundHalfEven(b.X + de), b.n + ".X+" + gap);
        r.RZ = Limit(b.Z, b.n + ".Z");
    } else {
        switch (b.board->Smjer()) {
        case VertBok:
            // A side board at X 582, 18 thick, with gap 2 ends the door at 598, for choice 1 at
            // 580 and for choice 2 at 589. The formula is written anew for choice 1, where the
            // thickness cancels out.
            r.RX = Limit(b.X + b.De - de, b.n + ".X+" + b.n + ".De-" + gap);
            r.RZ = Limit(b.Z, b.n + ".Z");
            if (o.Right == 1)
                r.RX = Limit(r.RX.value - b.De, b.n + ".X-" + gap);
            else if (o.Right == 2)
                r.RX = Limit(r.RX.value - b.De / 2, b.n + ".X+(" + b.n + ".De/2)-" + gap);
            depthOnX = 0;
            break;
        case VertFront:
            r.RX = Limit(b.X - de, b.n + ".X-" + gap);
            // The choices run the other way round from the left bound: Z itself by default and Z
            // plus the thickness for 1.
            r.RZ = Limit(b.Z, b.n + ".Z");
            if (o.Right == 1)
                r.RZ = Limit(b.Z + b.De, b.n + ".Z+" + b.n + ".De");
            else if (o.Right == 2)
                r.RZ = Limit(b.Z + b.De / 2, b.n + ".Z+(" + b.n + ".De/2)");
            depthOnX = 1;
            break;
        case Horiz:
            // For a lying board the extent along X is read from V, not from S.
            r.RX = Limit(b.X + b.V - de, b.n + ".X+" + b.n + ".V-" + gap);
            r.RZ = Limit(b.Z, b.n + ".Z");
            depthOnX = 0;
            break;
        default: return;
        }
    }
    if (d == 0)
        return;
    if (depthOnX == 1)
        r.RX = Limit(r.RX.value + double(d), r.RX.formula + "+" + std::to_string(d));
    else {
        TDoorLimit& moved = depthOnX == 0 ? r.RZ : r.RX;
        moved = Limit(moved.value - double(d), moved.formula + "-" + std::to_string(d));
    }
}

void BottomLimit(const TKastroObject* bound, const TFrontOverlap& o, TDoorLimits& r)
{
    if (!bound)
        return;
    const TBoundValues b = ValuesOf(*bound);
    const double gap = ProgramDefaults.DefVrata.d;
    if (!b.board) {
        r.BY = Limit(RoundHalfEven(b.Y + b.V + gap), b.n + ".Y+" + b.n + ".V+" + Num(gap));
        return;
    }
    // A board of this direction gives no bottom limit, so BY stays unset.
    if (b.board->Smjer() == Gore)
        return;
    // At Y 100 with thickness 18 and gap 3 the door starts at 103, for choice 1 at 121 and for
    // choice 2 at 112.
    r.BY = Limit(b.Y + gap, b.n + ".y+" + Num(gap));
    if (o.Bottom == 1)
        r.BY = Limit(r.BY.value + b.De, r.BY.formula + "+" + b.n + ".De");
    else if (o.Bottom == 2)
        r.BY = Limit(r.BY.value + b.De / 2, r.BY.formula + "+" + b.n + ".De/2");
}

void TopLimit(const TKastroObject* bound, const TFrontOverlap& o, TDoorLimits& r)
{
    if (!bound)
        return;
    const TBoundValues b = ValuesOf(*bound);
    const double g = ProgramDefaults.DefVrata.g;
    const std::string gap = Num(g);
    if (!b.board) {
        r.TY = Limit(RoundHalfEven(b.Y + g), b.n + ".Y+" + gap);
        return;
    }
    switch (b.board->Smjer()) {
    case VertBok:
    case VertFront:
        // A standing top bound follows the bottom choice.
        r.TY = Limit(b.Y + b.V - g, b.n + ".y+" + b.n + ".V-" + gap);
        if (o.Bottom == 1)
            r.TY = Limit(r.TY.value - b.De, r.TY.formula + "-(" + b.n + ".De)");
        else if (o.Bottom == 2)
            r.TY = Limit(r.TY.value - b.De / 2, r.TY.formula + "-(" + b.n + ".De/2)");
        break;
    case Horiz:
        // At Y 700 with thickness 18 and gap 3 the door ends at 715, for choice 1 at 697 and for
        // choice 2 at 706.
        r.TY = Limit(b.Y + b.De - g, b.n + ".y+" + b.n + ".De-" + gap);
        if (o.Top == 1)
            r.TY = Limit(r.TY.value - b.De, b.n + ".y-" + gap);
        else if (o.Top == 2)
            r.TY = Limit(r.TY.value - b.De / 2, b.n + ".y+(" + b.n + ".De/2)-" + gap);
        break;
    default: break;
    }
}

// The door, filled with one board and a handle or framed, with its handle placed by
// the cabinet it stands in.
void FillDoor(TfrontaElement& front, TElement& element, const TDoorChoice& choice, int frontType, double width)
{
    if (choice.kind == 0) {
        TelementFactory::FillFronta(&front);
        TelementFactory::CreateRuckica(&front);
    } else {
        CreateFrontaLetvice(&front, ProgramDefaults.DefElmTex[3], frontType, front.Visina(), width,
                            choice.railHeight, choice.stileWidth, choice.kind);
    }
    // The root is sought from the cabinet element, so the doors of a pair get the same handle
    // position.
    const TElement* root = GetRootElement(&element);
    const bool standing = root && (root->TipElementa == PC || root->TipElementa == PK);
    front.RuckicaNaFronti().SetPolozajFromIndex(standing ? 2 : 0);
}

TfrontaElement* NewDoor(TElement& parent, double x, double y, double z, double height, double width)
{
    auto* front = new TfrontaElement(&parent);
    front->Initialize(x, y, z, height, width, ProgramDefaults.DefOstalo.debda, 18);
    const float offset = ProgramDefaults.DefRuckice.OdRuba;
    // The same edge distance is used in both directions of the face.
    front->RuckicaNaFronti().SetOdmak({offset, offset, 0});
    front->SetNaziv("Fr");
    return front;
}

// Shares the container's width among the doors. For a width of 1000, two doors and gaps adding up
// to 4, each door is (1000 - 4) / 2 = 498 wide and the second starts at 502; its formula reads
// "((S-4)/2+4)*1".
void BuildPair(TElement& container, TElement& element, const TDoorChoice& choice)
{
    const int count = choice.count;
    const double gaps = double(ProgramDefaults.DefVrata.l) + double(ProgramDefaults.DefVrata.de);
    const double w = (container.Sirina() - gaps * (count - 1)) / count;
    const std::string counted = std::to_string(count);
    const std::string widthFormula = "(S-" + WholeNumberText((count - 1) * gaps) + ")/" + counted;
    const std::string xFormula = "((S-" + Num((count - 1) * gaps) + ")/" + counted + "+" + Num(gaps) + ")*";
    for (int i = 0; i < count; ++i) {
        TfrontaElement* door = NewDoor(container, 0, 0, 0, container.Visina(), w);
        door->SetTipElementa(VRE);
        FillDoor(*door, element, choice, 0, w);
        // Openings alternate, beginning with left, so a pair opens away from its middle.
        door->RuckicaNaFronti().SetOtvaranjeFronte(i % 2 == 0 ? otvLijevo : otvDesno);
        door->SetFormula(fiS, widthFormula);
        // The first door stays at the container's edge and needs no X formula.
        if (i > 0) {
            door->SetXPos((w + gaps) * i);
            door->SetFormula(fiX, xFormula + std::to_string(i));
        }
    }
}

} // namespace

// Each call writes its own fields and reads none of the others', so their order does not matter.
TDoorLimits SlantedDoorLimits(const TDoorBounds& bounds, const TFrontOverlap& overlap)
{
    TDoorLimits limits;
    LeftLimit(bounds.Left, overlap, limits);
    RightLimit(bounds.Right, overlap, limits);
    BottomLimit(bounds.Bottom, overlap, limits);
    TopLimit(bounds.Top, overlap, limits);
    return limits;
}

TDoorSlant SlantedDoorSlant(const TDoorLimits& limits)
{
    // With dx 300 and dz 400 the door is 500 wide and turned by about 53 degrees. The angle is
    // positive when the left end has the larger Z.
    const double dx = limits.RX.value - limits.LX.value;
    const double dz = limits.LZ.value - limits.RZ.value;
    TDoorSlant slant;
    slant.width = RoundHalfEven(std::sqrt(dx * dx + dz * dz));
    // Bounds at one X: the door stands across, turned a quarter by the side it goes to.
    const double radians = dx == 0 ? (dz < 0 ? -1 : 1) * std::numbers::pi / 2 : std::atan(dz / dx);
    slant.angle = RoundHalfEven(radians * 180 / std::numbers::pi);
    const std::string &fxl = limits.LX.formula, &fxr = limits.RX.formula;
    const std::string &fzl = limits.LZ.formula, &fzr = limits.RZ.formula;
    // The subtracted formulas stand in brackets because they can hold plus and minus signs of
    // their own.
    slant.widthFormula = "sqrt(sqr(" + fxr + "-(" + fxl + "))+sqr(" + fzl + "-(" + fzr + ")))";
    slant.angleFormula = "atan((" + fzl + "-(" + fzr + "))/(" + fxr + "-(" + fxl + ")))";
    return slant;
}

// On failure it returns null with a message in error and has added nothing to the cabinet; on
// success error is emptied.
TElement* SetSecDaska(TElement& element, const TDoorBounds& bounds, const TDoorChoice& choice, std::string& error)
{
    const TDoorLimits limits = SlantedDoorLimits(bounds, FrontOverlap);
    if (!limits.Complete()) {
        error = "Vrata nisu dodana: granice otvora ne daju vrata.";
        return nullptr;
    }
    const TDoorSlant slant = SlantedDoorSlant(limits);
    const double height = limits.TY.value - limits.BY.value;
    // Coinciding left and right limits give width 0 and end here.
    if (slant.width <= 0 || height <= 0) {
        error = "Vrata nisu dodana: širina ili visina vrata nije veća od 0.";
        return nullptr;
    }
    // Opening 0 becomes code 1, left, and 1 becomes code 2, right. Any other value becomes 0,
    // which asks for a container with several doors.
    const int openingCode = choice.opening == 0 ? 1 : choice.opening == 1 ? 2 : 0;
    const double x = limits.LX.value, y = limits.BY.value, z = -FrontOverlap.Dubina;
    TElement* door;
    {
        // The door is built with formulas standing still; the cabinet recalculates once.
        TRecalcSwitch recalcOff(false);
        if (openingCode == 0) {
            // The container carries the position and the angle, so the doors in it can be laid out
            // along a straight line from 0.
            door = new TElement(&element);
            door->Initialize(x, y, z, height, slant.width, ProgramDefaults.DefOstalo.debda, 18);
            door->SetNaziv("VFr");
            BuildPair(*door, element, choice);
        } else {
            TfrontaElement* front = NewDoor(element, x, y, z, height, slant.width);
            FillDoor(*front, element, choice, openingCode, slant.width);
            front->RuckicaNaFronti().SetOtvaranjeFronte(openingCode == 1 ? otvLijevo : otvDesno);
            door = front;
        }
        door->SetKut(1, slant.angle);
        door->SetFormula(fiKY, slant.angleFormula);
        door->SetFormula(fiX, limits.LX.formula);
        door->SetFormula(fiY, limits.BY.formula);
        door->SetFormula(fiS, slant.widthFormula);
        // The bottom formula is bracketed as a whole, so its gap and thickness are subtracted too.
        door->SetFormula(fiH, limits.TY.formula + "-(" + limits.BY.formula + ")");
        door->SetFormula(fiZ, limits.LZ.formula + "+ self." + SystemVarNames().DubDef());
        // Shifts the door by its own depth, like the "self." term of the Z formula.
        door->SetZPos(door->ZPos() + door->Dubina());
    }
    // Hung on the bound it opens from, as every other door command hangs its doors.
    const TDoorSides sides{bounds.Left, bounds.Right};
    // Recalculation is no longer held off here, as recalcOff ended with its block. A single door
    // is itself a front, while a container is a plain element whose fronts are hung one by one.
    if (auto* front = dynamic_cast<TfrontaElement*>(door))
        HangDoor(element, *front, sides);
    else
        for (int i = 0; i < door->ElmList().Count(); ++i)
            if (auto* front = dynamic_cast<TfrontaElement*>(door->ElmList().GetElement(i)))
                HangDoor(element, *front, sides);
    error.clear();
    return door;
}

} // namespace kastro

/*
 * Measures an opening, divides its height among a number of drawers and builds each as an element
 * with box boards and a front. Measure fills the shared size fields, RecalcHeights derives the
 * front height from them, and BuildDrawer and AcceptDrawers read both, so they must run in that
 * order for an opening. One plan of the box boards serves the check in CanBuild and the making in
 * AddBoxBoards. Boards get starting sizes and also formulas on the drawer's variables, which take
 * over at recalculation.
 */
#include "construction/drawerbuilder.h"

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "construction/carcass/doors.h"
#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "construction/carcass/openingformulas.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/holder.h"
#include "model/innerbox.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "model/selection.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kastro {

namespace {

// The overlap of one bound: the board's whole or half thickness by its kind, when the
// bound is a board of the orientation that can bound that side.
double Overlap(const TKastroObject* bound, TSmjerDaske orientation, int kind)
{
    // The cast gives null for a missing bound too, so no bound, a bound that is no board and a
    // board of another orientation all count as 0. An 18 mm board gives 18 for kind 1 and 9 for
    // kind 2.
    const auto* board = dynamic_cast<const Tdaska*>(bound);
    if (!board || board->Smjer() != orientation)
        return 0;
    if (kind == 1)
        return board->GetDebljina();
    if (kind == 2)
        return board->GetDebljina() / 2;
    return 0;
}

// Unlike Overlap this ignores the overlap kind: Measure needs the full thickness to find the clear
// height between the boards.
double LyingThickness(const TKastroObject* bound)
{
    const auto* board = dynamic_cast<const Tdaska*>(bound);
    return board && board->Smjer() == Horiz ? board->GetDebljina() : 0;
}

// One box board as it is made: where it starts and its formulas (X, Y, Z, H, S).
struct TBoxBoard {
    const char* Name;
    TSmjerDaske Smjer;
    double Thickness;
    // What V and S measure depends on Smjer: height and depth for a side, height and width for an
    // upright front or back, width and depth for a lying board.
    double X, Y, Z, V, S;
    std::array<std::string, 5> F;
    // Points into the builder, so a plan must not outlive it. Null leaves the board's bands as
    // they are.
    const TEdgeBandChoice* Bands = nullptr;
};

// Sets RecalcEnabled off for a build and, however the build ends, on again with the
// drawer recalculated.
class TBuildScope {
public:
    TBuildScope() { RecalcEnabled = false; }
    ~TBuildScope()
    {
        // The flag is set to true, not put back to its earlier value, so a scope opened inside
        // another would end the outer pause early.
        RecalcEnabled = true;
        if (drawer)
            drawer->RecalcFormula(nullptr);
    }
    TBuildScope(const TBuildScope&) = delete;
    TBuildScope& operator=(const TBuildScope&) = delete;
    // Null until the element exists; a build that fails before that only switches recalculation on
    // again.
    TElement* drawer = nullptr;
};

void AddPiece(TKastroObject& object, int item)
{
    // A negative item means that none was chosen.
    if (item >= 0)
        object.Potrosni()->AddKomadni(item, 1);
}

void ApplyBands(Tdaska* board, const TEdgeBandChoice& choice)
{
    SetBoardEdgeBands(board, choice.Material, choice.Slot[0], choice.Slot[1], choice.Slot[2], choice.Slot[3]);
}

} // namespace

// The sum is taken once, at construction, while Measure and RecalcHeights read the other gaps
// afresh from the defaults.
TLadicaBuilder::TLadicaBuilder()
    : frontauza(ProgramDefaults.DefVrata.l + ProgramDefaults.DefVrata.de)
{
}

double TLadicaBuilder::LeftOverlap()
{
    return Overlap(MinMaxObj.Left, VertBok, FrontOverlap.Left);
}

double TLadicaBuilder::RightOverlap()
{
    return Overlap(MinMaxObj.Right, VertBok, FrontOverlap.Right);
}

double TLadicaBuilder::TopOverlap()
{
    return Overlap(MinMaxObj.Top, Horiz, FrontOverlap.Top);
}

double TLadicaBuilder::BottomOverlap()
{
    return Overlap(MinMaxObj.Bottom, Horiz, FrontOverlap.Bottom);
}

// Without MasterE the fields keep their former values. With box from 0 to 600, inner from 18 to
// 582, a left gap of 2, frontauza 4, VodilicaW 13 and no overlaps, sirfr is 596, sirlad 538 and
// Boxl 29.
void TLadicaBuilder::Measure()
{
    if (!MasterE)
        return;
    TInnerOpening inner;
    GetElementInnerBox(*MasterE, true, box);
    GetElementInnerBox(*MasterE, false, inner);
    const double lo = LeftOverlap(), ro = RightOverlap(), to = TopOverlap(), bo = BottomOverlap();
    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    Lodeb = float(LyingThickness(MinMaxObj.Bottom));
    Hideb = float(LyingThickness(MinMaxObj.Top));
    sirfr = float(box.right - box.left - frontauza - lo - ro);
    sirlad = inner.right - inner.left - 2 * VodilicaW;
    OldSirLad = sirlad;
    MaxSirLad = float(inner.right - inner.left - lo - ro);
    PocetnaVisina = box.bottom;
    // The box's left edge as seen from the front's left edge, which itself lies at box.left plus
    // the gap and the overlap.
    Boxl = float(inner.left - box.left - gaps.l + VodilicaW - lo);
    const double height = box.top - PocetnaVisina;
    // A negative height counts as an empty opening of 0.
    PrazanProstor = height > 0 ? int(std::lround(height)) : 0;
    // InProstor must be taken before the next step reduces PrazanProstor by the overlaps. From 720
    // with 18 mm boards and overlaps of 9 at both ends, InProstor is 684 and PrazanProstor ends at
    // 702.
    InProstor = PrazanProstor - Lodeb - Hideb;
    PrazanProstor = int(std::lround(PrazanProstor - bo - to));
}

void TLadicaBuilder::RecalcHeights()
{
    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    // Needs brojladica of at least 1, as it divides by it. Rounding down keeps the stack inside
    // the opening: 701 with outer gaps of 2, 3 between and three drawers gives 691 / 3, so 230,
    // and the spare millimetre stays at the top.
    visfr = float(std::floor((PrazanProstor - gaps.d - gaps.g - (brojladica - 1) * double(gaps.FugaIzmedju)) /
                             brojladica));
    UpdateBoxHeight();
}

// A side board is referred to by its left edge, from which the overlap is then counted; an upright
// front board or an object that is no board by its right edge. No bound or a lying board gives an
// empty text.
std::string TLadicaBuilder::LeftReference()
{
    const TKastroObject* left = MinMaxObj.Left;
    if (!left)
        return {};
    const std::string& name = left->Naziv();
    if (const auto* board = dynamic_cast<const Tdaska*>(left)) {
        if (board->Smjer() == VertBok)
            return name + ".X";
        if (board->Smjer() != VertFront)
            return {};
    }
    return name + ".X+" + name + "." + SizeWords().S;
}

// Ties width and X to the bounding objects, so the drawer follows when the opening changes and the
// measured sirfr is only a starting value.
void TLadicaBuilder::FitIntoOpening(TElement& drawer) const
{
    const TOpeningBounds bounds = GetOpeningBounds();
    drawer.SetFormula(fiS, GetOpeningWidthFormula(bounds.SideText, 1).Result);
    std::string x = LeftReference() + "+" + ValueText(ProgramDefaults.DefVrata.l);
    if (!bounds.LeftText.empty())
        x += "+" + bounds.LeftText;
    drawer.SetFormula(fiX, x);
}

// Without a parent the drawer stands free at 0 and gets no opening formulas. The scope ends on
// return, so the drawer is recalculated before the caller goes on to name and place it.
TElement* TLadicaBuilder::BuildDrawer(TElement* parent)
{
    TBuildScope scope;
    TElement* drawer;
    if (parent) {
        drawer = new TElement(parent, visfr, 18);
        drawer->Initialize(LeftOverlap(), 0, 0, visfr, sirfr, dublad, 18);
    } else {
        drawer = new TElement();
        drawer->Initialize(0, 0, 0, visfr, sirfr, dublad, 18);
    }
    scope.drawer = drawer;
    // A metal box has no side boards. This changes the builder's own field, which stays 0 until it
    // is set again.
    if (Sides == lsMetalBox)
        debbok = 0;
    // The rest on the right, so that Boxl, sirlad and Boxde add up to the front width.
    Boxde = sirfr - sirlad - Boxl;
    drawer->SetTipElementa(LA);
    drawer->SetNaziv("Ladica");
    // The box boards' formulas name these variables, so they are added first. BoxD, from BoxUp, is
    // the height at which the box starts; BoxG, from BoxLow, is left free above it.
    drawer->AddNewVar("BoxD=" + WholeNumberText(BoxUp));
    drawer->AddNewVar("BoxG=" + WholeNumberText(BoxLow));
    drawer->AddNewVar("BoxL=" + WholeNumberText(Boxl));
    drawer->AddNewVar("BoxDe=" + WholeNumberText(Boxde));
    AddBoxBoards(*drawer);
    AddFront(*drawer);
    if (parent)
        FitIntoOpening(*drawer);
    return drawer;
}

namespace {

// The box boards the drawer gets, in the order they are made.
std::vector<TBoxBoard> BoxBoards(const TLadicaBuilder& b)
{
    const TSizeWords w = SizeWords();
    const std::string H = w.V, W = w.S, D = w.D, T = w.DE;
    const bool metal = b.Sides == lsMetalBox, loadBearing = b.Bottom == lbLoadBearing;
    const bool behind = b.BackBehindSides;
    const std::string u = ValueText(b.urezdno), v = ValueText(2.0 * b.urezdno), p = ValueText(b.pomakdno);
    const std::string leftEnd = "L_Lijeva.X+L_Lijeva." + T;
    const std::string between = "L_Desna.X-L_Lijeva.X-L_Lijeva." + T;
    const std::string boxHeight = H + "-BoxG-BoxD";

    // Starting values; the formulas decide from the first recalculation on.
    const double h = b.visfr - b.BoxUp - b.BoxLow - (loadBearing ? b.debdno : 0);
    const double y = b.BoxUp + (loadBearing ? b.debdno : 0);
    // A back behind the sides, and an inner front before them, take their thickness from the side
    // depth: 500 with two boards of 16 leaves 468.
    const double allowance = behind ? b.debledja + (b.DoubleFront ? b.debfrun : 0) : 0;
    const double sideZ = behind && b.DoubleFront ? -b.debfrun : 0;
    // The back and inner front span the whole box when no side boards stand beside them, otherwise
    // only the space between: 538 with 16 mm sides gives 506.
    const bool innerFromBox = metal || behind;
    const double innerX = innerFromBox ? b.Boxl : b.Boxl + b.debbok;
    const double innerW = innerFromBox ? b.sirlad : b.sirlad - 2.0 * b.debbok;

    TBoxBoard left{"L_Lijeva", VertBok, b.debbok, b.Boxl, y, sideZ, h, b.dublad - allowance,
                   {"BoxL", "BoxD", "0", boxHeight, D}};
    TBoxBoard right{"L_Desna", VertBok, b.debbok, b.sirfr - b.Boxde - b.debbok, y, sideZ, h, b.dublad - allowance,
                    {W + "-BoxDe-L_Desna." + T, "BoxD", "0", boxHeight, D}};
    TBoxBoard back{"L_Ledja", VertFront, b.debledja, innerX, y, -b.dublad, h, innerW,
                   {leftEnd, "BoxD", "0-" + D, boxHeight, between}};
    TBoxBoard front{"L_Unutarnja", VertFront, b.debfrun, innerX, y, -b.debfrun, h, innerW,
                    {leftEnd, "BoxD", "-L_Unutarnja." + T, boxHeight, between}};
    TBoxBoard bottom{"L_POd", Horiz, b.debdno, b.Boxl + b.debbok, b.BoxUp, b.DoubleFront ? -b.debfrun : 0,
                     b.sirlad - 2.0 * b.debbok, b.dublad - b.debledja - (b.DoubleFront ? b.debfrun : 0),
                     {leftEnd, "BoxD", "0", between, D + "-L_Ledja." + T}};
    // A grooved bottom reaches urezdno into each side, so 506 with 8 becomes 522, and lies
    // pomakdno higher. Its depth is unchanged.
    if (b.Bottom == lbGrooved) {
        bottom.F = {leftEnd + "-" + u, "BoxD+" + p, "0", between + "+" + v, D + "-L_Ledja." + T};
        bottom.X -= b.urezdno;
        bottom.Y += b.pomakdno;
        bottom.V += 2.0 * b.urezdno;
    } else if (loadBearing) {
        // A load-bearing bottom runs under the sides to their outer faces and over the full depth.
        bottom.F = {"L_Lijeva.X", "BoxD", "0", "L_Desna.X-L_Lijeva.X+L_Lijeva." + T, D};
    }

    if (behind) {
        const std::string sideDepth =
            b.DoubleFront ? D + "-L_Ledja." + T + "-L_Unutarnja." + T : D + "-L_Ledja." + T;
        left.F[4] = right.F[4] = sideDepth;
        if (b.DoubleFront) {
            left.F[2] = "0-L_Unutarnja." + T;
            right.F[2] = "-L_Unutarnja." + T;
        }
    }
    if (loadBearing)
        for (TBoxBoard* board : {&left, &right, &back, &front}) {
            board->F[1] = "BoxD+L_POd." + T;
            board->F[3] = boxHeight + "-L_POd." + T;
        }
    if (innerFromBox)
        for (TBoxBoard* board : {&back, &front}) {
            board->F[0] = "BoxL";
            board->F[4] = W + "-BoxL-BoxDe";
        }
    // The bottom starts behind the inner front; a load-bearing one stays under it, at z 0.
    if (b.DoubleFront && !loadBearing) {
        bottom.F[2] = "-L_Unutarnja." + T;
        bottom.F[4] = D + "-L_Unutarnja." + T + "-L_Ledja." + T;
    }
    // L_Lijeva and L_Desna are not made for a metal box, so the bottom must be described by the
    // Box variables instead of their names.
    if (metal && b.Bottom == lbPlain) {
        bottom.F[0] = "BoxL";
        bottom.F[3] = W + "-BoxL-BoxDe";
        bottom.X = b.Boxl;
        bottom.V = b.sirlad;
    } else if (metal && b.Bottom == lbGrooved) {
        bottom.F[0] = "BoxL-" + u;
        bottom.F[3] = W + "-BoxL-BoxDe-" + v;
        bottom.X = b.Boxl - b.urezdno;
        bottom.V = b.sirlad + 2.0 * b.urezdno;
    }
    if (loadBearing) {
        // Metal comes here even with ie1 at 0, to replace the formulas that name the side boards.
        // An ie1 of 10 takes 10 off each side, so 538 becomes 518.
        if (b.ie1 != 0 || metal) {
            bottom.F[0] = "BoxL+" + std::to_string(b.ie1);
            bottom.F[3] = W + "-BoxL-BoxDe-(" + std::to_string(b.ie1) + "*2)";
        }
        // The sign is written out, so an ie2 of -5 lengthens the bottom with "+5".
        if (b.ie2 != 0)
            bottom.F[4] = b.ie2 > 0 ? D + "-" + std::to_string(b.ie2) : D + "+" + std::to_string(std::abs(b.ie2));
        bottom.X = b.Boxl + b.ie1;
        bottom.Y = b.BoxUp;
        bottom.V = b.sirlad - 2.0 * b.ie1;
        bottom.S = b.dublad - b.ie2;
    }

    left.Bands = right.Bands = &b.SideBands;
    back.Bands = &b.BackBands;
    front.Bands = &b.InnerBands;
    std::vector<TBoxBoard> made;
    if (!metal)
        made.insert(made.end(), {left, right});
    made.push_back(back);
    if (b.DoubleFront)
        made.push_back(front);
    made.push_back(bottom);
    return made;
}

} // namespace

// BuildDrawer does not ask this itself, so the caller has to. It tests the starting sizes: a front
// of 60 with BoxUp 20 and BoxLow 40 leaves boards of height 0 and is refused.
bool TLadicaBuilder::CanBuild() const
{
    // Heights, depths and thicknesses stay as built. Widths do not count: in an
    // opening the drawer takes the opening's width formula, whatever was measured.
    if (!(visfr > 0 && debfr > 0))
        return false;
    for (const TBoxBoard& board : BoxBoards(*this)) {
        // A lying board's length and an upright front's width run across the box.
        const bool height = board.Smjer != Horiz, depth = board.Smjer != VertFront;
        if (board.Thickness <= 0 || (height && board.V <= 0) || (depth && board.S <= 0))
            return false;
    }
    return true;
}

void TLadicaBuilder::AddBoxBoards(TElement& drawer) const
{
    const int material = ProgramDefaults.DefElmTex[2];
    for (const TBoxBoard& plan : BoxBoards(*this)) {
        Tdaska* board = AddBoard(drawer, plan.Name, {0, plan.Smjer, -1, -1}, plan.X, plan.Y, plan.Z, plan.V,
                                 plan.S, plan.Thickness);
        board->SetGodFlag(0, true);
        SetBoardMaterial(*board, material);
        SetFormulas(*board, {{fiX, plan.F[0]}, {fiY, plan.F[1]}, {fiZ, plan.F[2]}, {fiH, plan.F[3]},
                             {fiS, plan.F[4]}});
        if (plan.Bands)
            ApplyBands(board, *plan.Bands);
    }
    // A runner item is the pair for both sides; the drawer lists it once, where the
    // runner joint lists the pair its depth takes, which the chosen one replaces.
    AddPiece(drawer, Sides == lsMetalBox ? MetalBox : Runner);
}

// When the factory gives no front the drawer is left with its box alone. Height and width follow
// the drawer by formula, and z is the front's own depth, which puts it ahead of the box.
void TLadicaBuilder::AddFront(TElement& drawer) const
{
    TfrontaElement* front = TelementFactory::CreateFrontaLadice(&drawer);
    if (!front)
        return;
    front->Initialize(0, 0, debfr, visfr, sirfr, debfr, 18);
    if (Tdaska* board = front->ChildDaska().GetDaska(0)) {
        board->SetGodFlag(0, GodOkrenut);
        board->SetNaziv("FR");
        SetBoardMaterial(*board, ProgramDefaults.DefElmTex[4]);
        ApplyBands(board, FrontBands);
        // On the front board, where the handle joint lists its handle: the chosen
        // one replaces it.
        AddPiece(*board, Handle);
    }
    const TSizeWords w = SizeWords();
    SetFormulas(*front, {{fiH, w.V}, {fiS, w.S}, {fiZ, "self." + w.D}});
}

// Places brojladica drawers from the bottom up and returns the last, or null when there is no
// MasterE or the count is 0.
TElement* TLadicaBuilder::AcceptDrawers()
{
    if (!MasterE)
        return nullptr;
    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    const bool leftBoard = dynamic_cast<Tdaska*>(MinMaxObj.Left) != nullptr;
    const bool rightBoard = dynamic_cast<Tdaska*>(MinMaxObj.Right) != nullptr;
    TElement* last = nullptr;
    for (int i = 0; i < brojladica; ++i) {
        TElement* drawer = BuildDrawer(MasterE);
        drawer->SetNaziv("Ladica_" + std::to_string(i));
        // With a height of 230, 3 between, a bottom gap of 2, no overlap and an opening starting
        // at 100, the third drawer (i = 2) lies at 568.
        drawer->SetYPos((gaps.FugaIzmedju + visfr) * i + BottomOverlap() + gaps.d + PocetnaVisina);
        drawer->SetXPos(LeftOverlap() + box.left + gaps.l);
        drawer->SetZPos(-FrontOverlap.Dubina);
        drawer->SetArtikl(true);
        // The runner joint is made only on a side where the opening is bounded by a board.
        if (leftBoard)
            JoinBoard(8, drawer, bokl, MasterE, 0);
        if (rightBoard)
            JoinBoard(8, drawer, bokd, MasterE, 0);
        if (CurrentSelection) {
            // The first drawer replaces the old selection and the others join it, so the whole
            // stack ends up selected.
            if (i == 0)
                CurrentSelection->SelectOne(drawer, nullptr);
            else
                CurrentSelection->AddToList(drawer, nullptr);
        }
        last = drawer;
    }
    return last;
}

} // namespace kastro

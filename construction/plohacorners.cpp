/*
 * Covers corner carcasses with worktops or panels and gives them diagonal plinths, either as
 * boards added to the carcass itself or as a new element placed in the carcass's frame. Both
 * creators build while a TRecalcSwitch set to false is in scope, and afterwards recalculate the
 * new element, or the carcass when there is none. A new element sits in a unique_ptr until it is
 * released to the caller, who then owns it; building inside returns null. The selection helpers do
 * nothing without a current selection.
 */
#include "construction/plohacorners.h"

#include "construction/adderplan.h"
#include "construction/addervalues.h"
#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "construction/cornercutoutline.h"
#include "construction/plohaelement.h"
#include "construction/plohakinds.h"
#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/hardwareroles.h"
#include "model/holder.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "model/treegeometry.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace kastro {

namespace {

// The arm depth of an L-shaped carcass without "BOKOVI".
constexpr double kDefaultArm = 600;

constexpr TBoardKind kCornerPlinth{3, VertFront, 7, PoCokla};

IProjectTree* Tree()
{
    return CurrentHolder ? CurrentHolder->Stablo() : nullptr;
}

// A new top element at the carcass's position plus an offset in its frame.
std::unique_ptr<TElement> NewCornerElement(TElement& carcass, double dx, double y, double dz, double height,
                                           double width, double depth, double thickness, double angle)
{
    // The offset is added before the conversion to absolute coordinates, so it turns with the
    // carcass; y bypasses the frame and is used as given.
    const TPlanFrame frame(carcass);
    const Vec3f at = frame.ToAbsolute({float(carcass.XPos() + dx), 0, float(carcass.ZPos() + dz)});
    auto element = std::make_unique<TElement>();
    element->Initialize(at.x, y, at.z, height, width, depth, thickness);
    element->InternaVisinaNogica = ProjectLegHeight();
    element->SetKut(1, frame.Angle + angle - GetKutZida(*element));
    return element;
}

void SetWorktopIdentity(TElement& element, const std::string& name)
{
    const TdefPoliceRp& d = ProgramDefaults.DefPolice;
    element.SetNaziv(name);
    element.TipIzracunaCijene = std::uint8_t(d.RpTipizracuna);
    element.SetCleanSifra(d.SifraRP);
    element.SetTipElementa(RP);
}

// Two worktop boards over the arms of an L-shaped carcass.
TElement* LShapedPanel(TElement& carcass, const TPlohaKind& k, bool select, bool inside)
{
    const double arms = BokoviValue(carcass);
    // With k.O 30, arms 600 and a carcass 900 wide and deep, g is 630. The first board is 900 by
    // 630 at z -270; the second starts at x 630 and, turned by 90, fills the remaining 270 of the
    // depth, so the two do not overlap.
    const double g = k.O + (arms != 0 ? arms : kDefaultArm);
    std::unique_ptr<TElement> worktop;
    if (!inside) {
        worktop = NewCornerElement(carcass, 0, carcass.Visina(), 0, k.T, carcass.Sirina(), carcass.Dubina(), k.T, 0);
        SetWorktopIdentity(*worktop, PartName(VNRADNA_PLOHA));
    }
    TElement& owner = inside ? carcass : *worktop;
    // Inside the carcass the boards lie on its top; a worktop element already stands there.
    const double y = inside ? carcass.Visina() : 0;
    const std::string& name = PartName(VNRADNA_PLOHA);
    Tdaska* a = AddBoard(owner, name, {4, Horiz, 6, inside ? -1 : int(PoRadna)}, 0, y, g - carcass.Dubina(),
                         carcass.Sirina(), g, k.T);
    Tdaska* b = AddBoard(owner, name, {4, Horiz, 6, -1}, g, y, 0, carcass.Dubina() - g, g, k.T);
    b->SetKut(1, 90);
    for (Tdaska* board : {a, b}) {
        board->SetCleanSifra(ProgramDefaults.DefPolice.SifraRP);
        if (select)
            AddToSelection(board);
    }
    return worktop.release();
}

// One panel across a diagonal carcass, cut along its arms.
TElement* DiagonalPanel(TElement& carcass, int kind, const TPlohaKind& k, bool select, bool inside)
{
    const double arms = BokoviValue(carcass);
    const double w = arms != 0 ? arms : carcass.Dubina();
    // For a Sirina of 900, arms 600 and k.O 30, across is 1272.8 and length 1273; m is (1272.8 -
    // 891.0) / 2, rounded to 191; width is 1082, c is 316 and pt1x is 445.5.
    const double across = std::numbers::sqrt2 * carcass.Sirina();
    const double length = RoundHalfEven(across);
    const double m = RoundHalfEven((across - std::numbers::sqrt2 * (k.O + w)) / 2);
    const double width = RoundHalfEven(across - m);
    const double c = RoundHalfEven((k.O + w) / 2 + 0.5);
    const double pt1x = (k.O + w) / std::numbers::sqrt2;
    std::unique_ptr<TElement> panel;
    if (!inside) {
        // Kind 2 goes under the carcass, lowered by the panel's own height; the others lie on its
        // top.
        const double y = kind == 2 ? carcass.YPos() - k.T : carcass.Visina() + carcass.YPos();
        panel = NewCornerElement(carcass, c, y, c, k.T, length, width, k.T, 45);
        SetWorktopIdentity(*panel, PartName(kind == 0 ? VNRADNA_PLOHA : kind == 1 ? VNSTROPNA_PLOHA : VNPODNA_PLOHA));
        // SetWorktopIdentity has just set the type RP, so kinds 1 and 2 must replace it after that
        // call.
        if (kind != 0) {
            panel->SetTipElementa(k.Type);
            GiveDefaultHardware(panel.get(), nullptr, k.Hardware);
        }
    }
    TElement& owner = inside ? carcass : *panel;
    const bool worktop = kind == 0;
    const TBoardKind boardKind{std::uint8_t(worktop ? 4 : k.BoardType), Horiz, worktop ? 6 : 1, -1};
    Tdaska* board = inside ? AddBoard(owner, PartName(k.Name), boardKind, c, carcass.Visina(), c, length, width, k.T)
                           : AddBoard(owner, PartName(k.Name), boardKind, 0, 0, 0, length, width, k.T);
    // A separate panel already got its 45 degrees from NewCornerElement; inside the carcass the
    // board has to be turned itself.
    if (inside)
        board->SetKut(1, 45);
    board->SetCleanSifra(worktop ? ProgramDefaults.DefPolice.SifraRP : "%SM%");
    board->SetFormula(fiH, SizeWords().S);
    SetCornerCutOutline(*board, PaddedFixed(pt1x, 8), {});
    if (select)
        AddToSelection(board);
    return panel.release();
}

} // namespace

double ProjectLegHeight()
{
    return CurrentHolder ? CurrentHolder->getVisina_Nogica() : 0;
}

void SelectOnly(TKastroObject* object)
{
    if (CurrentSelection)
        CurrentSelection->SelectOne(object, Tree());
}

void AddToSelection(TKastroObject* object)
{
    // Into the list, not only marked: the selection's commands act on the new board and
    // the next selection takes the mark off it again.
    if (CurrentSelection && !object->Selected())
        CurrentSelection->AddToList(object, Tree());
}

// Null means either a corner kind other than 0 and 1, where nothing is built, or boards added
// inside the carcass, so it does not by itself signal failure.
TElement* CreateCornerPanel(TElement& carcass, int kind, bool select, bool inside)
{
    if (carcass.TipKutnog != 0 && carcass.TipKutnog != 1)
        return nullptr;
    const TPlohaKind k = PlohaKindOf(kind);
    TElement* panel = nullptr;
    {
        TRecalcSwitch off(false);
        panel = carcass.TipKutnog == 1 ? LShapedPanel(carcass, k, select, inside)
                                       : DiagonalPanel(carcass, kind, k, select, inside);
    }
    (panel ? panel : &carcass)->RecalcFormula(nullptr);
    return panel;
}

TElement* CreateDiagonalCornerPlinth(TElement& carcass, bool select, bool inside)
{
    const Tdefaultdata& d = ProgramDefaults;
    const double t = d.DefOstalo.DebCokl, e = d.DefNogice.deb, p = d.DefNogice.P;
    const double arms = BokoviValue(carcass), legs = LegHeightValue(carcass);
    const double w = arms != 0 ? arms : carcass.Dubina();
    const double v = legs != 0 ? legs : d.DefNogice.vis;
    // A VK carcass gets its plinth below its own base, lowered by the full plinth height.
    const double y0 = carcass.TipElementa == VK ? -v : 0;
    // With p 86, e 40 and t 16, s is 50. For w 600 and a Sirina of 900, x0 is 600 - 50 - 8 = 542,
    // z0 is -21 - 8 = -29 and length is 1.414 * 325, rounded to 460.
    const double s = p - e / 2 - t;
    const double x0 = w - s - t / 2;
    const double z0 = RoundHalfEven(s - std::numbers::sqrt2 * s) - t / 2;
    const double length = RoundHalfEven(std::numbers::sqrt2 * (s / 2 + (carcass.Sirina() - w)));
    const TSizeWords words = SizeWords();
    const std::string& ckl = PartName(VNCOKLA);
    std::unique_ptr<TElement> plinth;
    Tdaska* board = nullptr;
    {
        TRecalcSwitch off(false);
        if (inside) {
            board = AddBoard(carcass, ckl, kCornerPlinth, x0, y0, z0, v, length, t);
            board->SetKut(1, 45);
            // These variables tie the board to the carcass's arms and the board's thickness
            // through formulas. The value s is written in as a number, so later changes to the leg
            // defaults do not reach an existing plinth.
            carcass.AddNewVar("SZ=" + ckl + "." + words.DE + "/sqrt(2)");
            carcass.AddNewVar("SX=" + words.Arms + "-" + ValueText(s) + "+" + ckl + "." + words.DE + "-sp");
            carcass.AddNewVar("SP=sqrt(sqr(" + ckl + ".De)-sqr(sz))");
            SetFormulas(*board, {{fiX, "sx"}, {fiZ, "-sz"}, {fiS, "(" + words.S + "-sx-sz)*sqrt(2)"}});
            if (carcass.TipElementa == PK)
                board->SetFormula(fiH, PartName(VNPOD) + ".y");
        } else {
            plinth = NewCornerElement(carcass, x0, carcass.YPos() + y0, z0, v, length, t, t, 45);
            plinth->SetNaziv(ckl);
            plinth->SetTipElementa(ECokla);
            plinth->TipIzracunaCijene = std::uint8_t(d.DefIzracun.cokla);
            plinth->SetCleanSifra("%SM%");
            // The element carries the position and the 45 degree turn, so its board stays unturned
            // and is only shifted by the thickness.
            board = AddBoard(*plinth, ckl, kCornerPlinth, 0, 0, -t, v, length, t);
            SetFormulas(*board, {{fiH, words.V}, {fiS, words.S}});
        }
        board->SetCleanSifra("%SM%");
        board->SetGodFlag(0, true);
        JoinBoard(13, board, nullptr, &carcass, 4);
        if (select)
            AddToSelection(board);
    }
    TElement* result = plinth.release();
    (result ? result : &carcass)->RecalcFormula(nullptr);
    return result;
}

} // namespace kastro

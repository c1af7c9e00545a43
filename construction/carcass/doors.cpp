/*
 * Builds one or more doors for an opening, as plain boards or as frames with an infill.
 * AddElementVrata measures the opening and AddVrataByOpening translates the opening choice;
 * CreateDoors then has the first front built, copied, laid out and hung with recalculation off,
 * and recalculates the parent once at the end. The globals FrontOverlap, DoorKind and MinMaxObj
 * are read during the build, so they must be right before it starts.
 */
#include "construction/carcass/doors.h"

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "construction/carcass/doorhinges.h"
#include "construction/carcass/elementfactory.h"
#include "construction/carcass/fronts.h"
#include "foundation/defaultdata.h"
#include "foundation/inneropening.h"
#include "model/daska.h"
#include "model/elementhelpers.h"
#include "model/hardwareroles.h"
#include "model/holder.h"
#include "model/innerbox.h"
#include "model/recalcqueue.h"
#include "model/selection.h"

#include <cmath>
#include <optional>

namespace kastro {

TFrontOverlap FrontOverlap;
// CreateDoors has no parameter for the kind, so a caller that asks it for a framed door must set
// this first; otherwise the kind of the previous build applies.
int DoorKind = 0;

TfrontaElement* AddElementVrata(TElement* element, int doorKind, int openingChoice, int count, double stileWidth,
                                double railHeight)
{
    if (!element)
        return nullptr;
    TInnerOpening box;
    GetElementInnerBox(*element, true, box);
    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    const double width = std::fabs(box.right - box.left);
    // The two gaps come off the height only, and the result is rounded: top 702, bottom 18 and
    // gaps of 2 and 3 give 679. The width stays as measured.
    const double height = std::fabs(RoundHalfEven(double(box.top) - gaps.d - gaps.g - box.bottom));
    DoorKind = doorKind;
    if (doorKind < 0 || doorKind > 2)
        return nullptr;
    return AddVrataByOpening(element, openingChoice, doorKind != 0, count, stileWidth, railHeight, width, height,
                             box.bottom, box.left);
}

// Turns the dialog's choice (0, 1, other) into the opening numbers 1, 2 and 0. Doors made this way
// are always selected.
TfrontaElement* AddVrataByOpening(TElement* element, int openingChoice, bool framed, int count, double stileWidth,
                                  double railHeight, double width, double height, double y, double x)
{
    const int opening = openingChoice == 0 ? 1 : openingChoice == 1 ? 2 : 0;
    return CreateDoors(element, opening, framed, true, count, stileWidth, railHeight, width, height, y, x);
}

namespace {

// Handles low on standing cabinets, high on the others; the door opens by `opening`.
void SetHandleAndOpening(TfrontaElement& front, TElement& parent, int opening)
{
    // The root decides, not the parent, because the doors may be added to an element nested inside
    // the cabinet.
    const TElement* root = GetRootElement(&parent);
    const bool standing = root && (root->TipElementa == PC || root->TipElementa == PK);
    front.RuckicaNaFronti().SetPolozajFromIndex(standing ? 8 : 6);
    // Only opening 2 sets right; 0 is set to left just as 1 is.
    front.RuckicaNaFronti().SetOtvaranjeFronte(opening == 2 ? otvDesno : otvLijevo);
}

TfrontaElement* BuildDoors(TElement* parent, int opening, bool framed, bool select, int count, double stileWidth,
                           double railHeight, double width, double height, double y, double x)
{
    const double thickness = ProgramDefaults.DefOstalo.debda;
    TfrontaElement* front;
    if (framed) {
        front = new TfrontaElement(parent);
        const float fromEdge = ProgramDefaults.DefRuckice.OdRuba;
        front->RuckicaNaFronti().SetOdmak({fromEdge, fromEdge, 0});
        // The size must be set before the frame is built, which reads it back through Visina and
        // Sirina.
        front->Initialize(x, y, 0, height, width, thickness, 18);
        GiveDefaultHardware(parent, front, PoFronta);
        front->SetNaziv(PartName(VNFRONTA));
        front->SetZPos(-FrontOverlap.Dubina);
        CreateFrontaLetvice(front, ProgramDefaults.DefElmTex[3], opening, front->Visina(), front->Sirina(),
                            railHeight, stileWidth, DoorKind);
        front->SetFormula(fiZ, "self." + SizeWords().D);
    } else {
        front = TelementFactory::CreateFullFronta(parent, nullptr);
        // The 100 by 100 is a placeholder, as the layout in ArrangeDoors fits the door to the
        // opening. The width, height, x and y passed in serve the framed door only.
        front->Initialize(0, 0, FrontOverlap.Dubina + front->Dubina(), 100, 100, thickness, 18);
        front->SetKut(1, 0);
    }
    // Must follow the frame, whose AddHandleToFront sets handle position 2, and must precede the
    // copying, since ArrangeDoors sets only the opening and name of a copy and not its handle
    // position.
    SetHandleAndOpening(*front, *parent, opening);
    if (!framed && AutomaticJointsExist())
        JoinBoard(6, front, nullptr, nullptr, 4);
    if (select && CurrentSelection)
        CurrentSelection->SelectOne(front, nullptr);
    // The opening's sides as the door dialog measured them.
    const TDoorSides sides{MinMaxObj.Left, MinMaxObj.Right};
    // The doors all get the same pair of sides, and HangDoor picks one by each door's own opening.
    for (TfrontaElement* door : ArrangeDoors(parent, front, count, select))
        HangDoor(*parent, *door, sides);
    return front;
}

} // namespace

TfrontaElement* CreateDoors(TElement* parent, int opening, bool framed, bool select, int count, double stileWidth,
                            double railHeight, double width, double height, double y, double x)
{
    if (!parent)
        return nullptr;
    TfrontaElement* front;
    {
        // Every setter below would recalculate the whole cabinet: the doors are built
        // first and the cabinet recalculates once.
        TRecalcSwitch recalcOff(false);
        front = BuildDoors(parent, opening, framed, select, count, stileWidth, railHeight, width, height, y, x);
    }
    // Stands outside the braces so that the switch has ended and recalculation is on again.
    parent->RecalcFormula(nullptr);
    return front;
}

// The given front is always the first door, so a count of 1 or less makes no copies. Raspored runs
// once, after the last door has been added.
std::vector<TfrontaElement*> ArrangeDoors(TElement* parent, TfrontaElement* front, int count, bool select)
{
    TElementRasporedHorizontal layout(parent);
    layout.Odmak = FrontOverlap;
    layout.AddObject(front);
    std::vector<TfrontaElement*> doors{front};
    for (int i = 2; i <= count; ++i) {
        auto* copy = static_cast<TfrontaElement*>(TelementFactory::GetKopija(front, parent));
        // Copies alternate whatever the first door does: with a count of 4 and a first door
        // opening left, the row is left, right, left, right.
        copy->RuckicaNaFronti().SetOtvaranjeFronte(i % 2 == 0 ? otvDesno : otvLijevo);
        copy->SetNaziv(PartName(VNFRONTA));
        if (select && CurrentSelection)
            CurrentSelection->AddToList(copy, nullptr);
        layout.AddObject(copy);
        doors.push_back(copy);
    }
    layout.Raspored();
    return doors;
}

// Places the strips and infill by numbers first, then gives them formulas on each other's names so
// that the frame follows the door's size. The examples below use a door 700 high and 400 wide with
// stiles of 70 and rails of 60.
void CreateFrontaLetvice(TfrontaElement* front, int material, int frontType, double height, double width,
                         double railHeight, double stileWidth, int doorKind)
{
    if (!front)
        return;
    const TSizeWords w = SizeWords();
    const TDefuklada& infill = ProgramDefaults.DefUklada;
    const double a = stileWidth, b = railHeight, h = height, wd = width;
    const bool glass = doorKind == 2;
    const int k = glass ? infill.Ispuna.StaklenaLD : infill.Ispuna.DrvenaLD;
    const int m = glass ? infill.Ispuna.StaklenaGD : infill.Ispuna.DrvenaGD;
    // Joint 1 puts the stiles between rails of full width. Joint 2 lets both run full length, so
    // they overlap at the corners. Otherwise the rails fit between full-height stiles.
    const bool railsAcross = infill.Ispuna.Spoj == 1 || infill.Ispuna.Spoj == 2;
    const bool stilesBetween = infill.Ispuna.Spoj == 1;
    const double thickness = ProgramDefaults.DefOstalo.debda;
    const std::string &ll = PartName(VNLIJEVA_LETVICA), &dl = PartName(VNDESNA_LETVICA);
    const std::string &gl = PartName(VNGORNJA_LETVICA), &dol = PartName(VNDONJA_LETVICA);

    DoorKind = doorKind;
    // Held in an optional so that the switch can be ended before the handle is added, not only
    // when the function returns.
    std::optional<TRecalcSwitch> recalcOff(std::in_place, false);
    const auto strip = [&](const std::string& name, int hardware, double x, double y, double v, double s) {
        Tdaska* board = AddBoard(*front, name, {13, VertFront, -1, hardware}, x, y, -thickness, v, s, thickness);
        SetBoardMaterial(*board, material);
        board->SetKut(1, 0);
        board->FtipFronte = std::uint8_t(frontType);
        board->SetFormula(fiZ, "-self." + w.DE);
        return board;
    };
    Tdaska* left = strip(ll, PoLijevaL, 0, stilesBetween ? a : 0, stilesBetween ? h - a - b : h, a);
    SetFormulas(*left, {{fiX, "CLRX"}, {fiS, ValueText(a)}});
    Tdaska* right = strip(dl, PoDesnaL, wd - a, stilesBetween ? a : 0, stilesBetween ? h - a - b : h, a);
    // The left stile's X takes the place of CLRX here: 400 + 0 - 70 = 330.
    SetFormulas(*right, {{fiX, "CLRW+" + ll + ".X-" + dl + "." + w.S}, {fiS, ValueText(a)}});
    if (stilesBetween) {
        // The stiles give way to both rails: 700 - 60 - 60 = 580.
        const std::string between = w.V + "-" + dol + "." + w.V + "-" + gl + "." + w.V;
        SetFormulas(*left, {{fiY, dol + ".y+" + dol + ".v"}, {fiH, between}});
        SetFormulas(*right, {{fiY, dol + ".y+" + dol + "." + w.V}, {fiH, between}});
    } else {
        SetFormulas(*left, {{fiY, "CLRY"}, {fiH, "CLRH"}});
        SetFormulas(*right, {{fiY, "CLRY"}, {fiH, "CLRH"}});
    }
    const std::string innerX = "CLRX+" + ll + "." + w.S;
    // The clear width between the stiles: 400 - 70 - 70 = 260.
    const std::string innerWidth = "CLRW-" + ll + "." + w.S + "-" + dl + "." + w.S;
    Tdaska* bottom = strip(dol, PoDonjaL, railsAcross ? 0 : a, 0, b, railsAcross ? wd : wd - 2 * a);
    bottom->SetGodFlag(0, true);
    SetFormulas(*bottom, {{fiX, railsAcross ? "CLRX" : innerX},
                          {fiY, "CLRY"},
                          {fiS, railsAcross ? "CLRW" : innerWidth},
                          {fiH, ValueText(b)}});
    Tdaska* top = strip(gl, PoGornjaL, railsAcross ? 0 : a, h - b, b, railsAcross ? wd : wd - 2 * a);
    top->SetGodFlag(0, true);
    SetFormulas(*top, {{fiX, railsAcross ? "CLRX" : innerX},
                       {fiY, "CLRY+CLRH-" + gl + "." + w.V},
                       {fiS, railsAcross ? "CLRW" : innerWidth},
                       {fiH, ValueText(b)}});

    const double infillThickness = glass ? infill.debs : infill.debd;
    // The infill reaches past the clear opening by k on the left and right and by m at the bottom
    // and top. With both at 10 it is 260 + 20 = 280 wide and 580 + 20 = 600 high, starting at x 60
    // and y 50.
    Tdaska* panel = AddBoard(*front, PartName(VNUKLADA), {1, VertFront, 1, PoUklada}, a - k, b - m, -thickness,
                             h - 2 * b + 2 * m, wd - 2 * a + 2 * k, infillThickness);
    panel->SetKut(1, 0);
    panel->FtipFronte = 8;
    panel->FProzirno = glass;
    SetFormulas(*panel, {{fiX, innerX + "-" + ValueText(k)},
                         {fiZ, "-" + w.D},
                         {fiY, "CLRY+" + dol + "." + w.V + "-" + ValueText(m)},
                         {fiS, innerWidth + "+" + ValueText(2 * k)},
                         {fiH, "CLRH-" + dol + "." + w.V + "-" + gl + "." + w.V + "+" + ValueText(2 * m)}});
    recalcOff.reset();
    AddHandleToFront(front);
}

// The cast also yields null for a null element, so such a call simply returns no handle.
TRuckicaElement* AddHandleToFront(TElement* element)
{
    auto* front = dynamic_cast<TfrontaElement*>(element);
    if (!ProgramDefaults.DefVrata.ruckica || !front)
        return nullptr;
    TRuckicaElement* handle = TelementFactory::CreateRuckica(front);
    front->RuckicaNaFronti().SetPolozajFromIndex(2);
    return handle;
}

} // namespace kastro

// The straight carcass (PC standing, VC wall): back, sides, bottom, top rails or full
// top, their joints, legs and plinth.

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/defaultdata.h"
#include "foundation/nametables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/hardwareroles.h"

namespace kastro {

namespace {

constexpr TBoardKind kFrontRail{0, Horiz, 1, PoPrednjeOjacanje};
constexpr TBoardKind kBackRail{0, Horiz, 1, PoStraznjeOjacanje};

// The width of a board reaching from the front to the back (or the rear edge when
// there is no back): "DUBINA" or the space in front of the back.
std::string DepthToBack(const TSizeWords& w)
{
    // With no back there is no board for the formula to name, so the plain depth word is used.
    if (!CarcassBuildParams.HasBack())
        return w.D;
    // The back's z is its rear face, counted negative from the front, so taking off its thickness
    // gives its front face: z at -560 and a 4 mm back leave 556.
    const std::string& le = PartName(VNLEDJA);
    return "0-" + le + ".z-" + le + "." + w.DE;
}

// The side's formulas name the bottom and, for back type 0, the back, so a change to one of those
// boards resizes the side. The right side's X is the total width less its own thickness.
Tdaska* StandardSide(const TSizeWords& w, bool left)
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    // With p.N the side starts at the bottom board's level and loses that height: 720 with a base
    // of 100 leaves 620. Otherwise it runs from 0 over the full height.
    const float b = p.N ? p.BaseHeight : 0.0f;
    const float depth = p.D - (p.BackType == 0 ? p.BackThickness : 0.0f);
    const std::string& pod = PartName(VNPOD);
    const std::string& name = PartName(left ? VNBOK_LIJEVI : VNBOK_DESNI);
    Tdaska* side = AddBoard(*p.Element, name, left ? kSideLeft : kSideRight, left ? 0 : p.W - p.T, b, 0, p.H - b,
                            depth, p.T);
    if (!left)
        side->SetFormula(fiX, w.S + "-" + name + "." + w.DE);
    SetFormulas(*side, {{fiY, p.N ? pod + ".y" : "0"}, {fiH, p.N ? w.V + "-" + pod + ".y" : w.V}});
    // Back type 0 lies behind the sides, which therefore end at its front face. With any other
    // type the sides keep the full depth.
    if (p.BackType == 0) {
        const std::string& le = PartName(VNLEDJA);
        side->SetFormula(fiS, "0-" + le + ".z-" + le + "." + w.DE);
    } else {
        side->SetFormula(fiS, w.D);
    }
    return side;
}

// The plinth is as high as the bottom board's y. With p.N the sides end above it, so it runs out
// to their outer faces; otherwise they reach down to 0 and it fits between them. For a width of
// 600 with 18 mm sides that is 600 against 564.
void CreateStandardPlinth(const TSizeWords& w)
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    const std::string &bl = PartName(VNBOK_LIJEVI), &bd = PartName(VNBOK_DESNI), &ckl = PartName(VNCOKLA);
    Tdaska* plinth = AddBoard(*p.Element, ckl, kPlinth, 0, 0, p.U ? -p.RecessDepth : 0.0f, p.BaseHeight, p.W, p.T);
    plinth->SetGodFlag(0, true);
    const std::string height = PartName(VNPOD) + ".y";
    if (p.N) {
        // No Z formula is set here: the plinth keeps its starting z, which is -RecessDepth with
        // p.U and 0 without.
        SetFormulas(*plinth, {{fiX, bl + ".X"},
                              {fiY, "0"},
                              {fiH, height},
                              {fiS, bd + ".x-" + bl + ".X+" + bd + "." + w.DE}});
    } else {
        SetFormulas(*plinth, {{fiX, bl + ".X+" + bl + "." + w.DE},
                              {fiY, "0"},
                              {fiZ, "-" + ckl + "." + w.DE + "-" + ValueText(RoundHalfEven(p.RecessDepth))},
                              {fiH, height},
                              {fiS, bd + ".x-(" + bl + ".X+" + bl + "." + w.DE + ")"}});
    }
    JoinBoard(13, plinth, nullptr, p.Element, 4);
}

} // namespace

// The back starts at the bottom board's y and takes the rest of the carcass height. Type 0 covers
// the rear of both sides; the other types reach into them by the groove depth.
Tdaska* CreateCarcassBack()
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    const TSizeWords w = SizeWords();
    const std::string &bl = PartName(VNBOK_LIJEVI), &bd = PartName(VNBOK_DESNI), &pod = PartName(VNPOD);
    const float z = -(p.D - GetBackAllowance() + p.BackThickness);
    Tdaska* back;
    if (p.BackType == 0) {
        back = AddBoard(*p.Element, PartName(VNLEDJA), kBack, 0, p.BaseHeight, z, p.H - p.BaseHeight, p.W,
                        p.BackThickness);
        SetFormulas(*back, {{fiX, bl + ".X"}, {fiS, bd + ".X+" + bd + "." + w.DE + "-" + bl + ".X"}, {fiZ, "0-" + w.D}});
    } else {
        // With a width of 600, 18 mm sides and a groove of 8 the back starts at 10 and is 580
        // wide, 8 of it in each side. BackInset moves it forward from the rear.
        back = AddBoard(*p.Element, PartName(VNLEDJA), kBack, p.T - p.BackGroove, p.BaseHeight, z, p.H - p.BaseHeight,
                        p.W - 2 * p.T + 2 * p.BackGroove, p.BackThickness);
        SetFormulas(*back, {{fiX, bl + ".X+" + bl + "." + w.DE + "-" + ValueText(p.BackGroove)},
                            {fiS, bd + ".X-" + bl + ".X-" + bl + "." + w.DE + "+" + ValueText(2 * p.BackGroove)},
                            {fiZ, "0-" + w.D + "+" + ValueText(p.BackInset)}});
    }
    back->FtipFronte = 0;
    SetFormulas(*back, {{fiY, pod + ".y"}, {fiH, w.V + "-" + pod + ".y"}});
    return back;
}

Tdaska* CreateCarcassBottom()
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    const TSizeWords w = SizeWords();
    const std::string &bl = PartName(VNBOK_LIJEVI), &bd = PartName(VNBOK_DESNI);
    // For a lying board the height field holds the length across the carcass and the width field
    // the depth, so fiH gets the clear distance between the sides.
    Tdaska* bottom = AddBoard(*p.Element, PartName(VNPOD), kBottom, p.T, p.N || p.U ? p.BaseHeight : 0.0f, 0,
                              p.W - 2 * p.T, p.D - GetBackAllowance(), p.T);
    SetFormulas(*bottom, {{fiX, bl + "." + w.DE + "+" + bl + ".X"},
                          {fiH, bd + ".X-" + bl + ".X-" + bl + "." + w.DE},
                          {fiS, DepthToBack(w)}});
    // Only PC ties y to the leg height variable, which the element must have; other kinds keep the
    // starting y.
    if (p.Kind == PC)
        bottom->SetFormula(fiY, w.LegHeight);
    return bottom;
}

// A null frontRail tells the caller that topOrBackRail is one full top; otherwise the two pointers
// are the front and the back rail.
void CreateCarcassTop(Tdaska*& frontRail, Tdaska*& topOrBackRail)
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    const TSizeWords w = SizeWords();
    const std::string &bl = PartName(VNBOK_LIJEVI), &bd = PartName(VNBOK_DESNI);
    const std::string x = bl + "." + w.DE + "+" + bl + ".X";
    const std::string between = bd + ".X-" + bl + ".X-" + bl + "." + w.DE;
    const float A = GetBackAllowance();
    if (p.TopOption != 1) {
        const std::string& name = PartName(VNSTROP);
        frontRail = nullptr;
        topOrBackRail = AddBoard(*p.Element, name, kTop, p.T, p.H - p.T, 0, p.W - 2 * p.T, p.D - A, p.T);
        SetFormulas(*topOrBackRail, {{fiX, x}, {fiY, w.V + "-" + name + "." + w.DE}, {fiH, between}, {fiS, DepthToBack(w)}});
        return;
    }
    const float railWidth = ProgramDefaults.DefGornja.sir;
    const std::string &po = PartName(VNPREDNJE_O), &so = PartName(VNZADNJE_O);
    frontRail = AddBoard(*p.Element, po, kFrontRail, p.T, p.H - p.T, 0, p.W - 2 * p.T, railWidth, p.T);
    SetFormulas(*frontRail, {{fiX, x}, {fiY, w.V + "-" + po + "." + w.DE}, {fiH, between}, {fiS, ValueText(railWidth)}});
    topOrBackRail =
        AddBoard(*p.Element, so, kBackRail, p.T, p.H - p.T, -(p.D - A - railWidth), p.W - 2 * p.T, railWidth, p.T);
    const std::string& le = PartName(VNLEDJA);
    // X, y and length come from the front rail, so the two stay in line. The z is the rail's front
    // edge, hence its own width is added to the back's front face: -560+4+100 gives -456, and the
    // rail ends at -556.
    SetFormulas(*topOrBackRail, {{fiX, po + ".X"},
                                 {fiY, po + ".y"},
                                 {fiH, po + "." + w.V},
                                 {fiS, ValueText(railWidth)},
                                 {fiZ, p.HasBack() ? le + ".z+" + le + "." + w.DE + "+" + so + "." + w.S
                                                   : "0-" + w.D + "+" + so + "." + w.S}});
}

void CreateStandardCarcass(int kind)
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    TElement& element = *p.Element;
    const TSizeWords w = SizeWords();
    Tdaska* back = p.HasBack() ? CreateCarcassBack() : nullptr;
    // The variable is added before the bottom board is made, because that board's y formula names
    // it.
    if (kind == PC)
        element.AddNewVar(w.LegHeight + "=" + WholeNumberText(p.BaseHeight));
    if (const int narrower = ProgramDefaults.DefPolice.PolicaUza; narrower > 0)
        element.AddNewVar(w.NarrowShelf + "=" + std::to_string(narrower));
    Tdaska* left = StandardSide(w, true);
    Tdaska* right = StandardSide(w, false);
    Tdaska* bottom = CreateCarcassBottom();
    Tdaska *frontRail, *topOrBackRail;
    CreateCarcassTop(frontRail, topOrBackRail);

    if (AutomaticJointsExist()) {
        JoinBoard(15, left, nullptr, &element, 4);
        JoinBoard(16, right, nullptr, &element, 4);
        JoinBetweenSides(0, bottom, left, right, &element);
        JoinBetweenSides(7, back, left, right, &element);
        if (frontRail) {
            JoinBetweenSides(4, frontRail, left, right, &element);
            JoinBetweenSides(5, topOrBackRail, left, right, &element);
        } else {
            JoinBetweenSides(1, topOrBackRail, left, right, &element);
        }
    }
    if (p.N)
        CreateCarcassLegs();
    // The plinth's formulas read the bottom and both sides, which exist by now.
    if (p.C)
        CreateStandardPlinth(w);
}

} // namespace kastro

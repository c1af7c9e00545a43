// The corner carcass (PK standing, VK wall): square in plan, an L-shaped bottom and
// top between a left side, a right side set back to the arm depth "BOKOVI" and a
// front panel, with a diagonal plinth across the corner.

#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcassbuilder.h"
#include "construction/carcass/carcasswords.h"
#include "foundation/nametables.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/hardwareroles.h"
#include "model/rubnetocke.h"
#include "model/tockesystem.h"

#include <array>
#include <utility>

namespace kastro {

namespace {

constexpr TBoardKind kFrontPanel{0, VertFront, 1, -1};

// Y and height of the boards standing on the bottom (with legs) or on the floor.
void SetStandingFormulas(Tdaska& board, const TSizeWords& w)
{
    // On legs a board starts at the bottom's y and loses that much height: with V 720 and the
    // bottom at 100 it is 620 high. Otherwise its Y stays as built.
    const std::string& pod = PartName(VNPOD);
    if (CarcassBuildParams.N)
        SetFormulas(board, {{fiY, pod + ".y"}, {fiH, w.V + "-" + pod + ".y"}});
    else
        board.SetFormula(fiH, w.V);
}

// The L-shape of the bottom and top: the outline runs along the front panel to the
// left side's arm, diagonally to the right arm's front end, along the right arm and
// back along the rear.
void MakeLShapedOutline(Tdaska& board, const TSizeWords& w)
{
    // The point formulas use these four short names, so they are loaded before a point gets its
    // formula. An outline with fewer than four points is left as it is.
    TtockeSystem& curves = board.TockeIRupe();
    Tvarijable& variables = curves.Varijable();
    variables.LoadNewVar("bok=" + w.Arms);
    variables.LoadNewVar("ps_de=" + PartName(VNPREDNJA) + "." + w.DE);
    variables.LoadNewVar("ls_de=" + PartName(VNBOK_LIJEVI) + "." + w.DE);
    variables.LoadNewVar("s_e=self." + w.S);
    curves.InitRubneTocke();
    TrubneTocke* outline = curves.GetRubne();
    if (!outline || outline->Count() < 4)
        return;
    // Formula 0 is the coordinate along the board's height ("b"), 1 along its width ("l").
    TTocka *p0 = outline->GetMainTocka(0), *p1 = outline->GetMainTocka(1);
    // The corners are fetched before the fifth point is added, so their numbers are still those of
    // the plain rectangle. The new point starts halfway between p0 and p1.
    TTocka *p2 = outline->GetMainTocka(2), *p3 = outline->GetMainTocka(3);
    TTocka* armEnd = outline->AddTocku(p0, (p0->GetOrg() + p1->GetOrg()) * 0.5f);
    // A nullptr leaves that coordinate without a formula. With bok 560, s_e 900 and 18 mm panels,
    // armEnd lies at 560 - 18 = 542; the board starts at x 18, so this is x 560, the end of the
    // front panel. p1 lies 900 - 560 - 18 = 322 behind the board's front edge at z -18, which is z
    // -340, where the right side begins.
    const std::pair<TTocka*, std::array<const char*, 2>> formulas[] = {
        {p0, {nullptr, "0"}},
        {armEnd, {"bok-ls_de", "0"}},
        {p1, {"b", "s_e-bok-ps_de"}},
        {p2, {"b", "l"}},
        {p3, {"0", "l"}},
    };
    for (const auto& [point, coordinates] : formulas)
        for (int i = 0; i < 2; ++i)
            if (point && coordinates[std::size_t(i)])
                point->SetFormulaText(i, coordinates[std::size_t(i)]);
    // Evaluated together, and the outline rebuilt once.
    outline->RecalcTocke();
}

void CreateDiagonalPlinth(const TSizeWords& w)
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    // On legs the plinth is not set back; the two pairs of formulas below make the same
    // distinction.
    const float recess = p.N ? 0.0f : p.RecessDepth;
    // The length is the diagonal over W - D plus the recess. This is only the starting value: the
    // formulas use 7/5 instead of 1.41 and decide once evaluated. With W 900, D 560 and recess 50
    // it starts at 550 and the formula gives 546.
    const double width = RoundHalfEven((p.W - p.D + recess) * 1.41);
    Tdaska* plinth = AddBoard(*p.Element, PartName(VNCOKLA), kPlinth, p.D - recess, 0, 0, p.BaseHeight, width, p.T);
    plinth->SetGodFlag(0, true);
    plinth->SetKut(1, 45);
    SetFormulas(*plinth, {{fiH, PartName(VNPOD) + ".y"}, {fiZ, "0"}});
    if (p.N)
        SetFormulas(*plinth, {{fiX, w.Arms}, {fiS, "(" + w.S + "-" + w.Arms + ")*7/5"}});
    else
        SetFormulas(*plinth, {{fiX, w.Arms + "-" + ValueText(p.RecessDepth)},
                              {fiS, "(" + w.S + "-" + w.Arms + "+" + ValueText(p.RecessDepth) + ")*7/5"}});
    JoinBoard(13, plinth, nullptr, p.Element, 4);
}

} // namespace

// The back's formulas name the bottom and the sides, which CreateCornerCarcass adds only
// afterwards, so they depend on those part names being used there.
Tdaska* CreateCornerBack()
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    const TSizeWords w = SizeWords();
    const std::string &pod = PartName(VNPOD), &bl = PartName(VNBOK_LIJEVI), &bd = PartName(VNBOK_DESNI), &le = PartName(VNLEDJA);
    const float A = GetBackAllowance();
    // For type 0 the allowance equals the thickness, so z is -W. For types 1 and 2 the inset
    // remains: with W 900, thickness 4 and inset 10, z is -(900 - 14 + 4) = -890, the same as the
    // formula gives.
    const float z = -(p.W - A + p.BackThickness);
    Tdaska* back;
    if (p.BackType == 0) {
        back = AddBoard(*p.Element, le, kBack, 0, p.BaseHeight, z, p.H - p.BaseHeight, p.W, p.BackThickness);
        SetFormulas(*back, {{fiZ, "0-" + w.S}, {fiS, w.S}});
    } else {
        back = AddBoard(*p.Element, le, kBack, p.T - p.BackGroove, p.BaseHeight, z, p.H - p.BaseHeight,
                        p.W - 2 * p.T + 2 * p.BackGroove, p.BackThickness);
        // The single and the doubled groove depth are rounded separately. With sides of 18 and a
        // groove of 8.5, X is 18 - 8 = 10 and the width 864 + 17 = 881 at W 900, so the back
        // enters the left side by 8 and the right one by 9.
        SetFormulas(*back, {{fiX, bl + "." + w.DE + "-" + ValueText(RoundHalfEven(p.BackGroove))},
                            {fiS, w.S + "-" + bl + "." + w.DE + "-" + bd + "." + w.DE + "+" +
                                      ValueText(RoundHalfEven(2 * p.BackGroove))},
                            {fiZ, "0-" + w.S + "-" + le + "." + w.DE + "+" + ValueText(A)}});
    }
    back->FtipFronte = 0;
    SetFormulas(*back, {{fiY, pod + ".y"}, {fiH, w.V + "-" + pod + ".y"}});
    return back;
}

void CreateCornerBottomTop(Tdaska*& bottom, Tdaska*& top)
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    const TSizeWords w = SizeWords();
    const std::string &bl = PartName(VNBOK_LIJEVI), &bd = PartName(VNBOK_DESNI), &ps = PartName(VNPREDNJA), &le = PartName(VNLEDJA);
    const float A = GetBackAllowance();
    // The plan depth in front of the back. Without a back it reaches the rear.
    const auto depth = [&](const std::string& elementWidth) {
        // The element width cancels out and the back's z decides. With W 900, panel 18, back 4 and
        // le.z -890 the depth is 900 - 18 - 4 - 900 + 890 = 868, which from z -18 ends at -886,
        // the back's front face.
        const std::string front = w.S + "-" + ps + "." + w.DE;
        return p.HasBack() ? front + "-" + le + "." + w.DE + "-" + elementWidth + "-" + le + ".z" : front;
    };
    const std::string x = bl + "." + w.DE, z = "0-" + ps + "." + w.DE;
    const std::string height = w.S + "-" + bl + "." + w.DE + "-" + bd + "." + w.DE;

    // On these lying boards the height runs across the cabinet between the sides and the width
    // runs from front to rear.
    bottom = AddBoard(*p.Element, PartName(VNPOD), kBottom, p.T, p.N || p.U ? p.BaseHeight : 0.0f, -p.T, p.W - 2 * p.T,
                      p.W - A - p.T, p.T);
    MakeLShapedOutline(*bottom, w);
    // A standing cabinet's bottom follows the leg height variable, and the boards that refer to
    // the bottom's y follow it in turn. A wall cabinet's bottom keeps the y it was built with.
    if (p.Kind == PK)
        bottom->SetFormula(fiY, w.LegHeight);
    SetFormulas(*bottom, {{fiX, x}, {fiZ, z}, {fiS, depth("S")}, {fiH, height}});

    const std::string& topName = PartName(VNSTROP);
    top = AddBoard(*p.Element, topName, kTop, p.T, p.H - p.T, -p.T, p.W - 2 * p.T, p.W - A - p.T, p.T);
    MakeLShapedOutline(*top, w);
    SetFormulas(*top, {{fiY, w.V + "-" + topName + "." + w.DE}, {fiX, x}, {fiZ, z}, {fiS, depth(w.S)}, {fiH, height}});
}

// Adds the element variables first, since the board formulas use them, then the boards, and the
// joints only when the boards to be joined exist. Legs and plinth come last because they take
// their height from the bottom's y.
void CreateCornerCarcass()
{
    const TCarcassBuildParams& p = CarcassBuildParams;
    TElement& element = *p.Element;
    const TSizeWords w = SizeWords();
    const std::string& ps = PartName(VNPREDNJA);
    const std::string& le = PartName(VNLEDJA);
    element.AddNewVar(w.LegHeight + "=" + WholeNumberText(p.BaseHeight));
    // The arm depth is stored as a whole number, so a default of 560.4 becomes 560 wherever a
    // formula uses it.
    element.AddNewVar(w.Arms + "=" + WholeNumberText(p.D));
    Tdaska* back = p.HasBack() ? CreateCornerBack() : nullptr;

    const float b = p.N ? p.BaseHeight : 0.0f;
    const std::string facePanel = "0-" + ps + "." + w.DE;
    // The left side starts behind the front panel. A type 0 back covers its rear edge, so it stops
    // short by the back's thickness: 900 - 4 - 18 = 878, from z -18 to -896. With the other types
    // it runs on to z -900.
    Tdaska* left = AddBoard(element, PartName(VNBOK_LIJEVI), kSideLeft, 0, b, -p.T, p.H - b,
                            p.BackType != 0 ? p.W - p.T : p.W - 2 * p.T, p.T);
    SetStandingFormulas(*left, w);
    SetFormulas(*left, {{fiZ, facePanel},
                        {fiS, p.BackType != 0 ? w.S + "-" + ps + "." + w.DE
                                              : w.S + "-" + le + "." + w.DE + "-" + ps + "." + w.DE}});
    const std::string& bd = PartName(VNBOK_DESNI);
    // The right side is only as deep as the arm, so its front edge lies at D - W, for example 560
    // - 900 = -340. It gives up the back's thickness for type 0 just as the left side does.
    Tdaska* right = AddBoard(element, bd, kSideRight, p.W - p.T, b, p.D - p.W, p.H - b, p.D, p.T);
    SetStandingFormulas(*right, w);
    SetFormulas(*right, {{fiX, w.S + "-" + bd + "." + w.DE},
                         {fiZ, w.Arms + "-" + w.S},
                         {fiS, p.BackType != 0 ? w.Arms : w.Arms + "-" + le + "." + w.DE}});
    // The front panel closes the end of the left arm: it is as wide as the arm depth and covers
    // the left side's front edge.
    Tdaska* panel = AddBoard(element, ps, kFrontPanel, 0, b, -p.T, p.H - b, p.D, p.T);
    panel->FtipFronte = 0;
    SetStandingFormulas(*panel, w);
    SetFormulas(*panel, {{fiZ, facePanel}, {fiS, w.Arms}});
    Tdaska *bottom, *top;
    CreateCornerBottomTop(bottom, top);

    if (AutomaticJointsExist()) {
        JoinBetweenSides(0, bottom, left, right, &element);
        JoinBetweenSides(7, back, left, right, &element);
        JoinBetweenSides(1, top, left, right, &element);
    }
    if (p.N)
        CreateCarcassLegs();
    if (p.C)
        CreateDiagonalPlinth(w);
}

} // namespace kastro

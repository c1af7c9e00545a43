// The worktop over a diagonal corner carcass: a board turned by 45 degrees whose
// outline cuts the corners off along the carcass's arms, and, where the arms leave
// a gap at the back, a triangle filling it.

#include "construction/addervalues.h"
#include "construction/carcass/carcassboards.h"
#include "construction/carcass/carcasswords.h"
#include "construction/cornercutoutline.h"
#include "construction/worktopadder.h"
#include "foundation/defaultdata.h"
#include "foundation/textnumbers.h"
#include "foundation/varmultinames.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "model/tockesystem.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

constexpr TBoardKind kCornerBoard{4, Horiz, 6, -1};

} // namespace

std::unique_ptr<TElement> TRpAdder::SizeCorner(TElement& reference, TAccessoryPlan plan,
                                               const std::vector<TElement*>& run)
{
    const TdefPoliceRp& d = ProgramDefaults.DefPolice;
    const TRunShape shape = MeasureRun(reference, run);
    const TPlanFrame& frame = shape.Frame;
    TPlanRect b = shape.Bounds;
    TElement *leftEnd = shape.LeftEnd, *rightEnd = shape.RightEnd;
    ComputeOverhangs(leftEnd, rightEnd);
    double s = 0;
    if (!InFrontOf(reference, true)) {
        b.Front += d.RpIzucenaBocno;
        s = d.RpIzucenaBocno;
    }
    const double depth = b.Front - b.Back + FBw;
    if (leftEnd == Lijevi)
        b.Left -= Lw;
    if (rightEnd == desni)
        b.Right += Rw;
    const Vec3f corner = frame.ToAbsolute({float(b.Left), 0, float(b.Back + depth - FBw)});
    plan.X = RoundHalfEven(corner.x);
    plan.Z = RoundHalfEven(corner.z);
    plan.Depth = RoundHalfEven(depth);
    plan.Width = RoundHalfEven(b.Right - b.Left);
    std::unique_ptr<TElement> worktop = NewAccessory(plan, WorktopKind());
    if (const double value = RpsValue(reference); value > 0) {
        worktop->AddNewVar(SystemVarNames().GetFirstName("RPS") + "=" + ValueText(value));
        worktop->AddNewVar("RP45=1");
    }
    worktop->AddNewVar("RPTIP=2");
    ShapeCornerBoards(*worktop, reference, s);
    return worktop;
}

void TRpAdder::ShapeCornerBoards(TElement& worktop, TElement& reference, double s)
{
    const TdefPoliceRp& d = ProgramDefaults.DefPolice;
    const double root2 = std::sqrt(2.0);
    const double t = BokoviValue(reference) != 0 ? BokoviValue(reference) : reference.Dubina();
    const double f = d.RPizvucena;
    const double depth = worktop.Dubina(), width = worktop.Sirina();
    const double m = std::min(depth, width), n = std::max(depth, width);
    const double b45 = root2 * m + root2 * (n - m) / 2;
    const double c = root2 * (t + f + FBw);
    const double rpsValue = RpsValue(reference);
    const double w45 = rpsValue > 0 ? rpsValue : b45 - (b45 - c) / 2;
    const double u = RoundHalfEven((t + f - s + Lw) / 2);
    const double pt1x = (t + f - s + Lw) / root2;
    const double pt3x = (t + f - 2 * Rw + FBw) / root2;

    auto* board = static_cast<Tdaska*>(worktop.ChildDaska().Item(0));
    board->SetKut(1, 45);
    board->SetFormulaText(fiH, "");
    board->SetFormulaText(fiS, "");
    board->SetXPos(u);
    board->SetZPos(u);
    // Sizes without formulas are held to the program's decimals, as a project read
    // back gives them: the board is the same after a save and a reopen.
    const int decimals = ProgramDefaults.DefProjekt.BrojDecimala;
    const double height = RoundToDecimals(decimals, std::round(b45 * 100) / 100);
    // The cuts along the two walls meet at this width; a wider board would fold its
    // outline over itself behind the corner. Rounded up, so that no fold is left.
    const double scale = std::pow(10.0, decimals);
    const double meet =
        std::ceil((height + RoundToDecimals(2, pt1x) + RoundToDecimals(2, pt3x)) / 2 * scale - 1e-6) / scale;
    const bool shortOfCorner = w45 < meet;
    board->SetVisina(height);
    board->SetSirina(std::min(RoundToDecimals(decimals, w45), meet));

    SetCornerCutOutline(*board, PaddedFixed(pt1x, 6), PaddedFixed(pt3x, 6));

    // The outline's length runs along the board's width: the cut edges at the arms
    // are the diagonals of squares of side L - PT3X and L - PT1X.
    const double a = width - root2 * (w45 - pt3x);
    const double b = depth - root2 * (w45 - pt1x);
    const double g = std::sqrt(a * a + b * b);
    // Only a board that stops short of the corner leaves a gap there to fill.
    if (!shortOfCorner || g < 2) {
        board->TockeIRupe().GetRubne()->RemoveDoubleMainPoints();
        return;
    }
    Tdaska* triangle = AddBoard(worktop, PartName(VNRADNA_PLOHA), kCornerBoard, 0, 0, -root2 * (w45 - pt1x), g, g / 2,
                                d.rpdeb);
    triangle->SetKut(1, 45);
    triangle->SetCleanSifra(d.SifraRP);
    TrubneTocke& corner = *triangle->TockeIRupe().GetRubne();
    corner.GetMainTocka(2)->SetByIndex(0, ValueText(g / 2));
    corner.GetMainTocka(3)->SetByIndex(0, ValueText(g / 2));
}

} // namespace kastro

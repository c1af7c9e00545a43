/*
 * Writes the outline of a corner board as formulas, so that its cuts follow the board's size. The
 * cut lengths become variables first; the six points then name them together with the board's
 * dimensions B and L.
 */
#include "construction/cornercutoutline.h"

#include "foundation/numtext.h"
#include "foundation/variables.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "model/tockesystem.h"

namespace kastro {

namespace {

void SetPoint(TTocka& point, const std::string& x, const std::string& y)
{
    point.SetByIndex(0, x);
    point.SetByIndex(1, y);
    point.SetByIndex(2, "0");
}

} // namespace

std::string PaddedFixed(double value, std::size_t width)
{
    std::string text = FloatToFixed(value, 2);
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

void SetCornerCutOutline(Tdaska& board, const std::string& pt1, const std::string& pt3)
{
    TtockeSystem& curves = board.TockeIRupe();
    Tvarijable& variables = curves.Varijable();
    variables.LoadNewVar("PT1X=" + pt1);
    const bool twoCuts = !pt3.empty();
    if (twoCuts)
        variables.LoadNewVar("PT3X=" + pt3);
    variables.LoadNewVar("PT2X=L-PT1X");
    if (twoCuts)
        variables.LoadNewVar("PT4X=L-PT3X");
    const std::string endCut = twoCuts ? "PT3X" : "PT1X", endRest = twoCuts ? "PT4X" : "PT2X";
    TrubneTocke& outline = *curves.GetRubne();
    // Each cut has equal legs, which makes it 45 degrees: with L 600 and PT1X 400, PT2X is 200, so
    // one cut joins (400, 0) to (0, 400) and the next (0, 400) to (200, 600).
    SetPoint(*outline.GetMainTocka(0), "PT1X", "0");
    SetPoint(*outline.GetMainTocka(1), "B-" + endCut, "0");
    SetPoint(*outline.GetMainTocka(2), "B-" + endRest, "L");
    SetPoint(*outline.GetMainTocka(3), "PT2X", "L");
    SetPoint(*outline.AddNewTocka(4, {}), "0", "PT1X");
    SetPoint(*outline.AddNewTocka(2, {}), "B", endCut);
}

} // namespace kastro

#include "construction/carcass/elementraspored.h"

#include "construction/carcass/carcasswords.h"
#include "foundation/defaultdata.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "model/element.h"
#include "model/innerbox.h"

namespace kastro {

std::string BoundTerm(const TKastroObject& object, const char* face)
{
    return object.Naziv() + ".AABB." + face;
}

std::string FixedGap(double value, int width)
{
    std::string text = FloatToFixed(value, 1);
    if (int(text.size()) < width)
        text.insert(0, std::size_t(width) - text.size(), ' ');
    return text;
}

TElementRaspored::TElementRaspored(TElement* aParentElement) : FParentElement(aParentElement)
{
    const TdefVrata& gaps = ProgramDefaults.DefVrata;
    Fuga = {gaps.l, gaps.de, gaps.g, gaps.d, gaps.FugaIzmedju};
}

void TElementRaspored::Raspored()
{
    for (int i = 0; i < Count(); ++i)
        PlaceObject(*fNewElementList[std::size_t(i)], i);
}

void TElementRaspored::ApplyAll(TKastroObject& object, int index)
{
    ApplyXAxis(object, index);
    ApplyYAxis(object, index);
    ApplyDepth(object, index);
}

namespace {

// The bound of one end of the row: its own object when that is set and is not one
// of the cross bounds, else (without an offset) a cross bound's edge; `bounding`
// says whether the own object was taken.
std::string RowBound(TKastroObject* own, TKastroObject* crossA, TKastroObject* crossB, const char* face,
                     const std::string& fallback, bool& bounding)
{
    bounding = false;
    if (own && own != crossA && own != crossB) {
        bounding = true;
        return BoundTerm(*own, face);
    }
    if ((own == crossA || !own) && crossA)
        return BoundTerm(*crossA, face);
    if ((own == crossB || !own) && crossB)
        return BoundTerm(*crossB, face);
    return fallback;
}

// The overlap of a bounding object along the axis: its whole size or half of it.
std::string Overlap(int kind, const TKastroObject& object, const char* size)
{
    if (kind == 1)
        return object.Naziv() + "." + size;
    if (kind == 2)
        return object.Naziv() + "." + size + "/2";
    return {};
}

} // namespace

void TElementRasporedHorizontal::ApplyXAxis(TKastroObject& object, int index)
{
    if (FParentElement && (FParentElement->TipElementa == PK || FParentElement->TipElementa == VK) &&
        FParentElement->TipKutnog == 0) {
        if (MinMaxObj.Left && MinMaxObj.Right) {
            ApplyCornerDiagonal(object);
            return;
        }
        LogWarning("The diagonal corner row needs a left and a right bound; laid out straight");
    }
    const int n = Count();
    bool leftBounds = false, rightBounds = false;
    std::string L = RowBound(MinMaxObj.Left, MinMaxObj.Bottom, MinMaxObj.Top, "XMIN", "0", leftBounds);
    std::string R = RowBound(MinMaxObj.Right, MinMaxObj.Bottom, MinMaxObj.Top, "XMAX", SizeWords().S, rightBounds);
    const std::string leftOffset = leftBounds ? Overlap(Odmak.Left, *MinMaxObj.Left, "abx") : std::string();
    const std::string rightOffset = rightBounds ? Overlap(Odmak.Right, *MinMaxObj.Right, "abx") : std::string();
    L = FixedGap(Fuga.Left, 4) + "+" + (leftOffset.empty() ? L : leftOffset + "+" + L);
    R = rightOffset.empty() ? R + "-" + FixedGap(Fuga.Right, 4) : R + "-" + rightOffset + "-" + FixedGap(Fuga.Right, 4);
    const std::string width =
        "(" + R + "-(" + L + ")-" + FixedGap((n - 1) * Fuga.Izmedju, 4) + ")/" + std::to_string(n);
    object.SetFormula(fiX, index == 0 ? L
                                      : L + "+(" + width + ")*" + std::to_string(index) + "+" +
                                            FixedGap(index * Fuga.Izmedju, 4));
    object.SetFormula(fiS, width);
}

void TElementRasporedHorizontal::ApplyCornerDiagonal(TKastroObject& object)
{
    const TKastroObject &left = *MinMaxObj.Left, &right = *MinMaxObj.Right;
    object.SetFormula(fiX, BoundTerm(left, "XMAX") + "+sin(self.kuty)*self.abz");
    object.SetFormula(fiS, "sqrt(sqr(" + BoundTerm(left, "ZMIN") + "-" + BoundTerm(right, "ZMAX") + ")+sqr(" +
                               BoundTerm(right, "XMIN") + "-" + BoundTerm(left, "XMAX") + "))");
    object.SetFormula(fiZ, "cos(self.kuty)*self.abz-" + left.Naziv() + ".abz");
}

void TElementRasporedHorizontal::ApplyYAxis(TKastroObject& object, int index)
{
    bool lowerBounds = false, upperBounds = false;
    std::string B = RowBound(MinMaxObj.Bottom, MinMaxObj.Left, MinMaxObj.Right, "YMIN", "0", lowerBounds);
    std::string T = RowBound(MinMaxObj.Top, MinMaxObj.Left, MinMaxObj.Right, "YMAX", SizeWords().V, upperBounds);
    const std::string lowerOffset = lowerBounds ? Overlap(Odmak.Bottom, *MinMaxObj.Bottom, "aby") : std::string();
    const std::string upperOffset = upperBounds ? Overlap(Odmak.Top, *MinMaxObj.Top, "aby") : std::string();
    B = FixedGap(Fuga.Bottom, 2) + "+" + (lowerOffset.empty() ? B : lowerOffset + "+" + B);
    T = upperOffset.empty() ? T + "-" + FixedGap(Fuga.Top, 2) : T + "-" + upperOffset + "-" + FixedGap(Fuga.Top, 2);
    object.SetFormula(fiY, B);
    object.SetFormula(fiH, T + "-(" + B + ")");
}

} // namespace kastro

/*
 * Lays out a row of fronts by writing formula text that names the bounding objects, so the
 * positions are worked out later by the formula engine. Raspored walks the added objects and calls
 * ApplyAll for each, which writes the x, y and depth formulas in turn. For both axes RowEnds
 * builds the lower and upper end of the row from a bound, an overlap and a gap, and the axis
 * methods combine the two into a position and a size. MinMaxObj, Odmak and Fuga are read while the
 * formulas are built, so they have to be set before Raspored runs.
 */
#include "construction/carcass/elementraspored.h"

#include "construction/carcass/carcasswords.h"
#include "foundation/defaultdata.h"
#include "foundation/log.h"
#include "foundation/numtext.h"
#include "model/element.h"
#include "model/innerbox.h"

#include <utility>

namespace kastro {

std::string BoundTerm(const TKastroObject& object, const char* face)
{
    return object.Naziv() + ".AABB." + face;
}

// The width is a minimum: 2 with width 4 gives " 2.0", with width 2 it gives "2.0", and longer
// numbers are not cut.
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
    // The values go in by the field order of TFugaRec: left, right, top, bottom, between.
    Fuga = {gaps.l, gaps.de, gaps.g, gaps.d, gaps.FugaIzmedju};
}

// Add all objects first: the width formula divides by their count, so one added later leaves the
// earlier formulas with the wrong share until this runs again. An empty row writes nothing, so the
// division never meets a count of 0. The pointers are dereferenced and must not be null.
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
    // With no own object the first cross bound is tried, then the second; the fallback is reached
    // when all three are null.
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

// One axis of the row: the lower and upper end, each a bound with its overlap and
// the gap at that end ("%<width>.1f").
struct TAxisEnd {
    TKastroObject* Own;
    const char* Face;
    int Overlap;
    double Gap;
};
// Low end with object A, kind 1 and gap 2: " 2.0+A.abx+A.AABB.XMIN"; high end with object B:
// "B.AABB.XMAX-B.abx- 2.0". With A from 0 to 18 and B from 582 to 600 the row runs from 20 to 580.
// The overlap is left out when a cross bound or the default stands in for the own object.
std::pair<std::string, std::string> RowEnds(const TAxisEnd& low, const TAxisEnd& high, TKastroObject* crossA,
                                            TKastroObject* crossB, const std::string& highDefault,
                                            const char* size, int gapWidth)
{
    bool lowBounds = false, highBounds = false;
    const std::string lowBound = RowBound(low.Own, crossA, crossB, low.Face, "0", lowBounds);
    const std::string highBound = RowBound(high.Own, crossA, crossB, high.Face, highDefault, highBounds);
    const std::string lowOffset = lowBounds ? Overlap(low.Overlap, *low.Own, size) : std::string();
    const std::string highOffset = highBounds ? Overlap(high.Overlap, *high.Own, size) : std::string();
    return {FixedGap(low.Gap, gapWidth) + "+" + (lowOffset.empty() ? lowBound : lowOffset + "+" + lowBound),
            highBound + "-" + (highOffset.empty() ? "" : highOffset + "-") + FixedGap(high.Gap, gapWidth)};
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
    const auto [L, R] = RowEnds({MinMaxObj.Left, "XMIN", Odmak.Left, Fuga.Left},
                                {MinMaxObj.Right, "XMAX", Odmak.Right, Fuga.Right}, MinMaxObj.Bottom, MinMaxObj.Top,
                                SizeWords().S, "abx", 4);
    // L is a sum and needs its parentheses after the minus. From 20 to 580 with two objects and 3
    // between them, the width is (560-3)/2 = 278.5, and the second object starts at 20+278.5+3 =
    // 301.5 and ends at 580.
    const std::string width =
        "(" + R + "-(" + L + ")-" + FixedGap((n - 1) * Fuga.Izmedju, 4) + ")/" + std::to_string(n);
    object.SetFormula(fiX, index == 0 ? L
                                      : L + "+(" + width + ")*" + std::to_string(index) + "+" +
                                            FixedGap(index * Fuga.Izmedju, 4));
    object.SetFormula(fiS, width);
}

// The width is the straight distance between the inner corners of the two bounds: 300 apart in z
// and 400 in x give 500. The sine and cosine terms shift x and z by the object's own depth at its
// angle. Left and Right must both be set, which ApplyXAxis checks before the call.
void TElementRasporedHorizontal::ApplyCornerDiagonal(TKastroObject& object)
{
    const TKastroObject &left = *MinMaxObj.Left, &right = *MinMaxObj.Right;
    object.SetFormula(fiX, BoundTerm(left, "XMAX") + "+sin(self.kuty)*self.abz");
    object.SetFormula(fiS, "sqrt(sqr(" + BoundTerm(left, "ZMIN") + "-" + BoundTerm(right, "ZMAX") + ")+sqr(" +
                               BoundTerm(right, "XMIN") + "-" + BoundTerm(left, "XMAX") + "))");
    object.SetFormula(fiZ, "cos(self.kuty)*self.abz-" + left.Naziv() + ".abz");
}

// Every object gets the same y and height, whatever its index. Left and Right are the cross bounds
// here, so without a lower or upper object the row spans the height of a side.
void TElementRasporedHorizontal::ApplyYAxis(TKastroObject& object, int index)
{
    const auto [B, T] = RowEnds({MinMaxObj.Bottom, "YMIN", Odmak.Bottom, Fuga.Bottom},
                                {MinMaxObj.Top, "YMAX", Odmak.Top, Fuga.Top}, MinMaxObj.Left, MinMaxObj.Right,
                                SizeWords().V, "aby", 2);
    object.SetFormula(fiY, B);
    object.SetFormula(fiH, T + "-(" + B + ")");
}

} // namespace kastro

/*
 * Checks the geometry helpers for curve outlines, point lists and rounded corners. An outline
 * hands out references to its parts, which the tests fill directly before asking for the extents
 * over all of them. Copying a point list is checked for taking the points alone, and the corner
 * rounding for its two tangent points, including corners that cannot be rounded.
 */
#include "drafting/paths/curveoutline.h"
#include "drafting/paths/curvevectorlist.h"
#include "drafting/paths/fillet.h"
#include "pathtesthelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace kastro;
using kastro::testing::Text;

TEST(CurveOutline, ExtentsSpanAllParts)
{
    TCurveOutline outline;
    Vec3f min, max;
    outline.GetExtents(min, max);
    const float inf = std::numeric_limits<float>::infinity();
    // Minimum at plus infinity and maximum at minus infinity let the first point replace both.
    EXPECT_EQ(Text({min, max}), Text({{inf, inf, inf}, {-inf, -inf, -inf}})) << "empty outline";

    TAffineVectorList& first = outline.NewOutLinePart();
    outline.NewOutLinePart();  // an empty part adds nothing to the extents
    first.push_back({1, 2, 3});
    outline.NewOutLinePart() = {{-4, 5, 0}, {2, -1, 9}};
    EXPECT_EQ(&outline.getOutLinePart(0), &first) << "parts stay where they were as others are added";
    ASSERT_EQ(outline.Count(), 3);
    outline.GetExtents(min, max);
    // The minimum mixes parts: X -4, Y -1 and Z 0 come from three different values, none of them
    // from a single point.
    EXPECT_EQ(Text({min, max}), Text({{-4, -1, 0}, {2, 5, 9}}));

    outline.Clear();
    EXPECT_EQ(outline.Count(), 0);
    EXPECT_THROW(outline.getOutLinePart(0), std::out_of_range);
}

TEST(CurveVectorList, KopirajCopiesOnlyThePoints)
{
    TCurveVectorList source, target;
    source.VectorList() = {{1, 2, 3}, {4, 5, 6}};
    source.SetName("source");
    source.SetSelected(true);
    target.VectorList() = {{9, 9, 9}};
    target.Kopiraj(source);
    EXPECT_EQ(Text(target.VectorList()), "(1, 2, 3)(4, 5, 6)");
    EXPECT_EQ(target.Name(), "");
    EXPECT_FALSE(target.Selected());

    source.VectorList().clear();
    EXPECT_EQ(target.VectorList().size(), 2u) << "a copy, not a shared list";

    // The parameter accepts the base type, so an object without points can be passed and must
    // leave the target alone.
    Tselectable other;
    target.Kopiraj(other);  // not a vector list: nothing to copy
    EXPECT_EQ(target.VectorList().size(), 2u);
}

TEST(FilletPoints, TangentPointsOnEachLeg)
{
    struct Case {
        const char* name;
        Vec3f corner, previous, next;
        float r;
        Vec3f towardNext, towardPrevious;
    };
    // The tangent points lie r / tan(half the angle) from the corner: 2 / tan(30 degrees) is about
    // 3.46 along each leg.
    const float d60 = 2 * std::sqrt(3.0f);  // 2 / tan(30 degrees)
    const Case cases[] = {
        {"right angle: radius from the corner", {1, 1, 0}, {1, 5, 0}, {6, 1, 0}, 2, {3, 1, 0}, {1, 3, 0}},
        {"sixty degrees", {0, 0, 0}, {10, 0, 0}, {5, 0, 5 * std::sqrt(3.0f)}, 2,
         {d60 / 2, 0, d60 * std::sqrt(3.0f) / 2}, {d60, 0, 0}},
        {"straight corner", {0, 0, 0}, {-5, 0, 0}, {5, 0, 0}, 2, {0, 0, 0}, {0, 0, 0}},
        {"legs the same way", {1, 1, 1}, {5, 1, 1}, {9, 1, 1}, 2, {1, 1, 1}, {1, 1, 1}},
        {"zero-length previous leg", {1, 2, 3}, {1, 2, 3}, {9, 2, 3}, 2, {1, 2, 3}, {1, 2, 3}},
        {"zero-length next leg", {1, 2, 3}, {1, 7, 3}, {1, 2, 3}, 2, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TFilletPoints p = GetFilletPoints(c.corner, c.previous, c.next, c.r);
        for (int i = 0; i < 3; ++i) {
            // Straight corners and zero-length legs invite a division by zero, so finite values
            // are required before comparing.
            ASSERT_TRUE(std::isfinite(p.TowardNext[i]) && std::isfinite(p.TowardPrevious[i]));
            EXPECT_NEAR(p.TowardNext[i], c.towardNext[i], 1e-5);
            EXPECT_NEAR(p.TowardPrevious[i], c.towardPrevious[i], 1e-5);
        }
    }
}

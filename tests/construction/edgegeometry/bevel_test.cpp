#include "construction/edgegeometry/bevel.h"
#include "construction/edgegeometry/edgeintersect.h"
#include "construction/edgegeometry/radiusoperations.h"
#include "construction/edgegeometry/sidelines.h"
#include "construction/edgegeometry/tedge.h"
#include "edge_test_support.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using test::SamePoints;
using test::SameRing;

using test::D;

TAffineVectorList Doubled(const TAffineVectorList& ring)
{
    TAffineVectorList out;
    for (const Vec3f& p : ring) {
        out.push_back(p);
        out.push_back(p);
    }
    return out;
}

TAffineVectorList Square(float lo, float hi, float z)
{
    return {{lo, lo, z}, {hi, lo, z}, {hi, hi, z}, {lo, hi, z}};
}

TEST(CurveBevel, OneLevelPerProfilePointAtItsDepthWithAlignedStartsAndDoubledCorners)
{
    TSideLines sides;
    Tedge* side = sides.NewSide();
    // Clockwise: SetCW turns it round and the profile's insets apply as given.
    side->SetVecl({{0, 0.1f, 0}, {0.1f, 0.1f, 0}, {0.1f, 0, 0}, {0, 0, 0}});
    TEdgeGerung mitre;
    side->SetEdgeOperation(&mitre);

    TCurveBevel bevel;
    bevel.DoOffset(&sides, -1, D);

    ASSERT_EQ(side->Offset().size(), 2u);
    EXPECT_EQ(side->Dirrection(), 1);
    EXPECT_TRUE(SameRing(side->Offset()[0], Doubled(Square(0, 0.1f, 0))));
    EXPECT_TRUE(SameRing(side->Offset()[1], Doubled(Square(D, 0.1f - D, D)), 1e-6f));
    // Both levels start at the same corner, so that they stitch.
    EXPECT_TRUE(test::Near(side->Offset()[0][0], {0, 0, 0}, 1e-6f));
    EXPECT_TRUE(test::Near(side->Offset()[1][0], {D, D, D}, 1e-6f));
    side->SetEdgeOperation(nullptr);
}

TEST(CurveBevel, SideWithoutOperationMovesByItsDelta)
{
    TSideLines sides;
    Tedge* side = sides.NewSide();
    side->SetVecl(Square(0, 0.1f, 0));
    side->SetDelta(0.01f);
    TCurveBevel bevel;
    bevel.DoOffset(&sides, 1, D);
    ASSERT_EQ(side->Offset().size(), 1u);
    // Anticlockwise stays as it is; +1 times the delta moves it outwards.
    EXPECT_TRUE(SameRing(side->Offset()[0], Doubled(Square(-0.01f, 0.11f, 0)), 1e-6f));
    bevel.DoOffset(nullptr, 1, D);  // nothing to do
}

TEST(KantBevel, ReversesEachSideAndOffsetsItAsAPolyline)
{
    TKantSideLines sides;
    Tedge* side = sides.NewSide();
    side->SetVecl({{0, 0, 0}, {0.6f, 0, 0}});
    auto band = std::make_unique<TEdgeRadius>();
    band->SetRadius(0.002f);
    band->SetExtraOffset(0);
    side->OwnEdgeOperation(std::move(band));

    TKantBevel bevel;
    bevel.DoOffset(&sides, -1, D);

    const TAffineVectorList profile = side->EdgeOperation()->getList(D);
    ASSERT_EQ(side->Offset().size(), profile.size());
    ASSERT_EQ(profile.size(), 8u);
    for (std::size_t k = 0; k < profile.size(); ++k) {
        // Travelling from 0.6 back to 0, right is +y; the inset -x moves the level to -x.
        const float y = -profile[k].x, z = profile[k].y;
        EXPECT_TRUE(SamePoints(side->Offset()[k], {{0.6f, y, z}, {0, y, z}})) << k;
    }
}

// Two sides of a band meeting at a corner: A along x at y = 0, B along x = 12.
struct Corner {
    Tedge a, b;

    Corner(const std::vector<float>& aXs, const std::vector<float>& bYs)
    {
        for (float z : {0.0f, 1.0f}) {
            TAffineVectorList la, lb;
            for (float x : aXs)
                la.push_back({x, 0, z});
            for (float y : bYs)
                lb.push_back({12, y, z});
            a.Offset().push_back(la);
            b.Offset().push_back(lb);
        }
    }
};

std::vector<float> Range(float from, float to)
{
    std::vector<float> v;
    for (float x = from; x <= to; x += 1)
        v.push_back(x);
    return v;
}

TEST(EdgeIntersect, TrimsBothSidesAtEachOthersPlane)
{
    std::vector<float> aXs = Range(0, 11);
    aXs.push_back(13);  // runs one step past the corner
    Corner corner(aXs, Range(-2, 18));
    TedgeIntersect::DoIntersect(&corner.a, &corner.b);
    for (int level = 0; level < 2; ++level) {
        const TAffineVectorList& a = corner.a.Offset()[level];
        const TAffineVectorList& b = corner.b.Offset()[level];
        // A keeps its direction and now ends on B's plane x = 12.
        ASSERT_EQ(a.size(), aXs.size());
        EXPECT_TRUE(test::Near(a.back(), {12, 0, float(level)}, 1e-6f));
        EXPECT_TRUE(test::Near(a.front(), {0, 0, float(level)}, 0));
        // B starts on A's plane y = 0; the two points before it are gone.
        ASSERT_EQ(b.size(), 19u);
        EXPECT_TRUE(test::Near(b.front(), {12, 0, float(level)}, 1e-6f));
    }
}

TEST(EdgeIntersect, SearchesOnlyTheFirstTenthAndSkipsOpposedOrThinSides)
{
    {
        // B crosses A's plane only at its fourth point, beyond its first tenth.
        Corner corner(Range(0, 10), Range(-3, 10));
        TedgeIntersect::DoIntersect(&corner.a, &corner.b);
        EXPECT_EQ(corner.b.Offset()[0].size(), 14u);
    }
    {
        // B crosses A's plane early, but its own plane faces against A's (dot -0.8): nothing is trimmed.
        Corner corner(Range(0, 20), Range(-2, 18));
        for (TAffineVectorList& level : corner.b.Offset())
            for (Vec3f& p : level)
                p = {12 + 0.8f * p.y, 0.6f * p.y, p.z};
        TedgeIntersect::DoIntersect(&corner.a, &corner.b);
        EXPECT_EQ(corner.b.Offset()[0].size(), 21u);
        EXPECT_EQ(corner.a.Offset()[0].size(), 21u);
    }
    {
        Corner corner(Range(0, 0), Range(-2, 18));  // a single point per level
        TedgeIntersect::DoIntersect(&corner.a, &corner.b);
        TedgeIntersect::DoIntersect(nullptr, &corner.b);
        EXPECT_EQ(corner.b.Offset()[0].size(), 21u);
    }
}

TEST(KantSideLines, BandAroundABoardMeetsAtTheCorners)
{
    // The four edges of a 0.6 x 0.4 board, clockwise as tracks, each with a 2 mm band.
    const Vec3f c[] = {{0, 0, 0}, {0, 0.4f, 0}, {0.6f, 0.4f, 0}, {0.6f, 0, 0}};
    TKantSideLines sides;
    for (int i = 0; i < 4; ++i) {
        Tedge* side = sides.NewSide();
        TAffineVectorList track;
        for (int k = 0; k <= 20; ++k)
            track.push_back(c[i] + (c[(i + 1) % 4] - c[i]) * (k / 20.0f));
        side->SetVecl(track);
        auto band = std::make_unique<TEdgeRadius>();
        band->SetRadius(0.002f);
        band->SetExtraOffset(0);
        side->OwnEdgeOperation(std::move(band));
    }
    TKantBevel().DoOffset(&sides, -1, D);
    sides.DoEdgeIntersect();
    // Reversed, the sides run 0, 3, 2, 1 around the board. The outer levels span the
    // trimming planes, so there a side now ends where the side after it begins, 2 mm
    // inside the corner; the inner levels leave the gap that the mesh's corner joins fill.
    const Vec3f inner[] = {{0.002f, 0.002f, 0}, {0.002f, 0.398f, 0}, {0.598f, 0.398f, 0}, {0.598f, 0.002f, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Tedge& side = *sides.getside(i);
        const Tedge& after = *sides.getside((i + 3) % 4);
        for (std::size_t level : {std::size_t(0), side.Offset().size() - 1}) {
            const Vec3f end = side.Offset()[level].back(), start = after.Offset()[level].front();
            EXPECT_TRUE(test::Near(end, start, 1e-6f)) << i << " level " << level;
        }
        const Vec3f corner = side.Offset()[0].back();
        EXPECT_TRUE(test::Near(corner, inner[i], 1e-6f)) << i;
    }
    const TAffineVectorList front = sides.GetFront();
    EXPECT_EQ(front.size(), 4u * 21u - 3u);  // each corner once, the ring not closed
}

} // namespace
} // namespace kastro

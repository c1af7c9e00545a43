/*
 * Exercises the helper objects drawn around a scene: axis cross, point line, selection square,
 * segment with its arrows, and front/back switch. The plain tests set an object up, call it and
 * read back its points or directions, without a renderer. The fixture at the end draws an arrow or
 * a cross in a real scene and then asks the renderer what lies under the same pixel.
 */
#include "render/supportobjects.h"

#include "scene_fixture.h"

namespace kastro {
namespace {

// Allows 1e-5 per component, for values that have been through transformations and may carry
// rounding.
void ExpectNearVec(Vec3f v, Vec3f e, const char* what)
{
    EXPECT_NEAR(v.x, e.x, 1e-5f) << what;
    EXPECT_NEAR(v.y, e.y, 1e-5f) << what;
    EXPECT_NEAR(v.z, e.z, 1e-5f) << what;
}

TEST(SupportObjects, CrossHoldsOnlyItsVisibleAxes)
{
    TXYZCrossObject cross;
    EXPECT_EQ(cross.PointCount(), 0);
    cross.SetVisibleAxis(false, true, false);
    ASSERT_EQ(cross.PointCount(), 2);
    ExpectNearVec(cross.Points()[0], {0, -10000, 0}, "from");
    ExpectNearVec(cross.Points()[1], {0, 10000, 0}, "to");
    EXPECT_FLOAT_EQ(cross.Colors()[1].y, 1);
    cross.SetVisibleAxis(true, true, true);
    EXPECT_EQ(cross.PointCount(), 6);
}

TEST(SupportObjects, PointLineEndsOnItsPlane)
{
    TPointLineObject line;
    line.Position().SetVektor({0, 1, 0});
    line.SetPoint({2, 5, 3});
    // The x and z of the point are taken over, while its height 5 is dropped and y comes out as 0.
    ExpectNearVec(line.Points()[1], {2, 0, 3}, "end point");
}

TEST(SupportObjects, SelectionSquareSpansItsCorners)
{
    TSelectionSquare square;
    square.ShowAbsolute({2, 0, 5});
    ExpectNearVec(square.Size(), {0, 0, 0}, "size");
    ExpectNearVec(square.StartPoint(), {2, 0, 5}, "start");
    square.SetCornerAbsoluteAffine({1, 0, 7});
    // The size is signed, corner minus start: (1 - 2, 0, 7 - 5) gives (-1, 0, 2). The centre is
    // the start plus half of that, and GetExtent sorts the two corners on each axis.
    ExpectNearVec(square.Size(), {-1, 0, 2}, "size");
    ExpectNearVec(square.AbsoluteAffinePosition(), {1.5f, 0, 6}, "centre");
    Vec3f mn, mx;
    square.GetExtent(mn, mx);
    ExpectNearVec(mn, {1, 0, 5}, "min");
    ExpectNearVec(mx, {2, 0, 7}, "max");
}

TEST(SupportObjects, SegmentDistanceIgnoresHeightAndPrefersTheEarlierPiece)
{
    TRenderingSegment segment;
    Vec3f closest{9, 9, 9};
    // Without pieces the huge starting distance comes back and the closest point keeps what the
    // caller put in, so a caller has to look at the distance first.
    EXPECT_DOUBLE_EQ(segment.MinDistance({0, 0, 0}, closest), 3.4e38);
    ExpectNearVec(closest, {9, 9, 9}, "untouched");
    segment.Segment() = {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}};
    // (1, 7, 1) drops to (1, 0, 1): one unit from three pieces; the first wins.
    EXPECT_NEAR(segment.MinDistance({1, 7, 1}, closest), 1, 1e-6);
    ExpectNearVec(closest, {1, 0, 0}, "closest");
    // The empty piece has no direction to project onto. It lies about 1.41 from (1, 0, 1), so the
    // answer 1 has to come from the piece after it.
    segment.Segment() = {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}};  // a piece of zero length
    EXPECT_NEAR(segment.MinDistance({1, 0, 1}, closest), 1, 1e-6);
}

TEST(SupportObjects, ClickingTheArrowsTwiceRestoresThem)
{
    TDirectedSegment segment;
    segment.Segment() = {{0, 0, 0}, {1, 0, 0}};
    segment.UpdateArrowPos();
    EXPECT_TRUE(segment.Arrows().Visible());
    TDoubleArrow& arrows = segment.Arrows();
    // Copied before the first click, so the later checks need not know which way a fresh segment
    // points.
    const Vec3f place = segment.LoacalPlaceDirrection(), face = segment.LoacalFaceDirrection();
    arrows.DirrectionArrow->SetSel(true);
    ExpectNearVec(segment.LoacalPlaceDirrection(), place * -1.0f, "place reversed");
    ExpectNearVec(segment.LoacalFaceDirrection(), face * -1.0f, "face reversed");
    // Reversing also swaps the end the segment starts from, so the place position moves to the
    // last point, (1, 0, 0).
    EXPECT_EQ(segment.StartPoint(), spLast);
    ExpectNearVec(segment.getPlacePosition(), {1, 0, 0}, "place position");
    arrows.DirrectionArrow->SetSel(false);  // deselecting clicks as well
    ExpectNearVec(segment.LoacalPlaceDirrection(), place, "place restored");
    EXPECT_EQ(segment.StartPoint(), spFirst);

    EXPECT_EQ(segment.GetSnapTo(), 1);
    arrows.FaceArrow->SetSel(true);
    ExpectNearVec(segment.LoacalFaceDirrection(), face * -1.0f, "face only");
    ExpectNearVec(segment.LoacalPlaceDirrection(), place, "place kept");

    // A single point forms no piece to put arrows on, so the update hides them.
    segment.Segment().resize(1);
    segment.UpdateArrowPos();
    EXPECT_FALSE(segment.Arrows().Visible());
}

TEST(SupportObjects, FrontBackSwitchFlipsOnEveryClick)
{
    TFrontBackElementSnap snap;
    auto* quad = dynamic_cast<TSupportObject*>(snap.getChild(1));
    ASSERT_NE(quad, nullptr);
    quad->SetSel(true);
    EXPECT_EQ(snap.SnapTo(), -1);
    // The same value is set again on purpose: the switch reacts to the call, not to a change of
    // the selected state.
    quad->SetSel(true);
    EXPECT_EQ(snap.SnapTo(), 1);
}

class SupportDrawing : public test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so the check is needed before
        // the renderer is touched.
        if (IsSkipped())
            return;
        // The small z offset keeps the view from being exactly vertical, where an up vector along
        // y would leave the camera's roll undefined.
        LookAt({0, 5, 0.01f}, {0, 0, 0});
        arrow = new TArrowFlatObject();
        arrow->Color = SupportColor::Segment;
        arrow->Scale().SetDirectVector({0.5f, 0.5f, 0.5f, 1});
        arrow->TransformationChanged();
        renderer->Objects().Add(arrow);
    }

    TArrowFlatObject* arrow = nullptr;
};

TEST_F(SupportDrawing, ArrowTurnsGreenUnderTheMouseAndIsPicked)
{
    DrawFrame();
    EXPECT_EQ(PixelAt({0, 0, -0.2f}), (std::array<int, 3>{80, 191, 230}));
    arrow->SetIsMOuseOver(true);
    DrawFrame();
    EXPECT_EQ(PixelAt({0, 0, -0.2f}), (std::array<int, 3>{0, 255, 0}));

    const Vec3f w = renderer->WorldToScreen({0, 0, -0.2f});
    int name = -1;
    // Picking counts rows from the opposite edge to WorldToScreen, hence the subtraction from
    // kSize.
    EXPECT_EQ(renderer->GlGetHit(int(w.x), kSize - int(w.y), name), arrow);
    arrow->SetPickable(false);
    EXPECT_EQ(renderer->GlGetHit(int(w.x), kSize - int(w.y), name), nullptr);
}

TEST_F(SupportDrawing, LinesAreNeverPicked)
{
    // Hidden so that the arrow cannot be the hit near the origin.
    arrow->SetVisible(false);
    auto* cross = new TXYZCrossObject();
    cross->SetVisibleAxis(true, false, true);
    renderer->Objects().Add(cross);
    DrawFrame();
    // Proves that the line is on screen here; otherwise the null hit below would also pass on an
    // empty picture.
    EXPECT_TRUE(ColorNear({0.1f, 0, 0}, {255, 0, 0}));
    const Vec3f w = renderer->WorldToScreen({0.1f, 0, 0});
    int name = -1;
    EXPECT_EQ(renderer->GlGetHit(int(w.x), kSize - int(w.y), name), nullptr);
}

} // namespace
} // namespace kastro

// Picking the pieces of a selected board curve in a 3D view: points and handles
// win over the lines they sit on.
#include "curve_test_support.h"

#include "model/background.h"
#include "model/curvepick.h"
#include "render/scene_fixture.h"

namespace kastro {
namespace {

using test::BoardWithOutline;
using test::FreeCurve;

// Draws a board's curve system at the origin.
class CurveView : public TrenderingObject {
public:
    explicit CurveView(TtockeSystem& system) : fSystem(system) {}
    void Render(TbaseRender* rci) override
    {
        TrenderingObject::Render(rci);
        // Under fixed-function lighting the lines would be shaded by normals instead of drawn in
        // their set colour.
        glDisable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        fSystem.Draw(nullptr, rci);
    }

private:
    // Not owned: the system belongs to the board, which has to be alive whenever this view is
    // drawn.
    TtockeSystem& fSystem;
};

class CurvePicking : public test::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the code
        // below would go on to use the renderer.
        if (IsSkipped())
            return;
        LookAt({0.2f, 0.2f, 3}, {0.2f, 0.2f, 0});
        renderer->FillingSet = fmFill;
    }

    TCurvePickTarget* PickAt(Vec3f world)
    {
        DrawFrame({1, 1, 1, 1});
        // The screen y is flipped for GlGetHit because the two calls count rows from opposite
        // ends. A hit on anything other than a curve piece comes back as null.
        const Vec3f w = renderer->WorldToScreen(world);
        int name = 0;
        return dynamic_cast<TCurvePickTarget*>(renderer->GlGetHit(int(w.x), kSize - int(w.y), name));
    }
};

TEST_F(CurvePicking, PointsAndHandlesWinOverTheLine)
{
    BoardWithOutline b(720, 560);
    TrubneTocke& c = FreeCurve(*b.board, {{0.1f, 0.1f, 0}, {0.3f, 0.1f, 0}, {0.3f, 0.3f, 0}});
    TrubneTocke::StraightenControlPoints(c.MainPointers());  // handles on the chords
    // Set after StraightenControlPoints, which would otherwise place this handle itself. At x =
    // 0.15 it lies on the chord from 0.1 to 0.3, so handle and line compete for the same pixel.
    c.GetMainTocka(0)->NextControlpoint().FCoord = {0.15f, 0.1f, 0};
    c.GetMainTocka(0)->SetAStyle(Rcurve);
    c.SetSelected(true);
    c.Select(c.Count() + 0);
    renderer->Objects().Add(new CurveView(b.board->TockeIRupe()));

    TCurvePickTarget* hit = PickAt({0.3f, 0.1f, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Point, c.GetMainTocka(1));

    hit = PickAt(c.GetMainTocka(0)->NextControlpoint().FCoord);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Handle, &c.GetMainTocka(0)->NextControlpoint());

    // Part 1 runs from y = 0.1 to 0.3, so 0.22 is on the line but clear of both end points.
    hit = PickAt({0.3f, 0.22f, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Segment, c.GetSegment(1));
}

TEST_F(CurvePicking, EmptyCurvesZeroSizesAndMissingPicturesDrawWithoutFault)
{
    BoardWithOutline b(0, 0, 0);
    TtockeSystem& system = b.board->TockeIRupe();
    auto empty = std::make_unique<TrubneTocke>(b.board.get(), &system);
    empty->SetSelected(true);
    // Point 0 is selected although the curve has none, so drawing has to cope with a selection
    // that matches no point.
    empty->Select(0);
    system.AddCurve(std::move(empty));
    system.BackGround().SetTexName("/nonexistent/picture.png");
    system.BackGround().Enabled = true;
    renderer->Objects().Add(new CurveView(system));
    EXPECT_EQ(PickAt({0.1f, 0.1f, 0}), nullptr);
}

} // namespace
} // namespace kastro

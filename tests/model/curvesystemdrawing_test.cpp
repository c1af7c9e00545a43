/*
 * Draws a board's curve system through the scene fixture and checks which pick target is found at
 * chosen world points. SetUp adds an inner curve to the board's outline, routes the renderer's
 * manual drawing to the curve system and looks straight at the board. Each test sets the system's
 * modes, draws a frame and then picks through HitAt or CurveHitAt.
 */
#include "model/curvepick.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include "curve_test_support.h"
#include "render/scene_fixture.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// A 400 x 200 board whose outline (0, 0)-(0.2, 0.4) has a smaller rectangle inside,
// drawn by its curve system in the board plane.
class CurveSystemDrawing : public test::SceneFixture {
protected:
    void SetUp() override
    {
        test::SceneFixture::SetUp();
        // A skip in the base SetUp only leaves that function, so without this check the set-up
        // would go on for a skipped test.
        if (IsSkipped())
            return;
        inner = &test::FreeCurve(*b.board, {{0.05f, 0.05f, 0}, {0.15f, 0.05f, 0}, {0.15f, 0.35f, 0}, {0.05f, 0.35f, 0}});
        outline = b.board->TockeIRupe().GetRubne();
        renderer->ManualRender = [this](TbaseRender& r) { b.board->TockeIRupe().Draw(nullptr, &r); };
        LookAt({0.1f, 0.2f, 6}, {0.1f, 0.2f, 0});
    }
    TPickTarget* HitAt(Vec3f world)
    {
        const Vec3f w = renderer->WorldToScreen(world);
        int name = -1;
        // The pick takes y from the opposite edge of the picture: a screen y of 100 goes in as
        // kSize - 100.
        return renderer->GlGetHitTarget(int(w.x), kSize - int(w.y), name);
    }
    const TBaseCurve* CurveHitAt(Vec3f world)
    {
        // A null hit casts to null, so a miss, another kind of target and a target for a mere part
        // of a curve all give nullptr.
        auto* target = dynamic_cast<TCurvePickTarget*>(HitAt(world));
        return target ? target->Curve : nullptr;
    }
    test::BoardWithOutline b{400, 200, 18};
    TrubneTocke* outline = nullptr;
    TrubneTocke* inner = nullptr;
};

TEST_F(CurveSystemDrawing, UnselectedCurvesPickWholeAndSurfaceLinksPickNothing)
{
    TtockeSystem& system = b.board->TockeIRupe();
    system.SetEditModes(0);
    system.SetSideType(TSBoth);
    system.SetMode(RTSurface);
    ASSERT_EQ(system.Mode(), RTSurface);
    // The middle of the inner bottom edge, the middle of the outline's bottom edge, and the point
    // halfway between the corners (0, 0) and (0.05, 0.05).
    const Vec3f onInner{0.1f, 0.05f, 0}, onOutline{0.1f, 0, 0}, onLink{0.025f, 0.025f, 0};
    DrawFrame({1, 1, 1, 1});
    EXPECT_TRUE(ColorNear(onLink, {0, 0, 0})) << "the link of the first corners is drawn";
    EXPECT_EQ(CurveHitAt(onInner), inner);
    EXPECT_EQ(CurveHitAt(onOutline), outline);
    EXPECT_EQ(HitAt(onLink), nullptr);

    // A selected curve is not picked whole: its parts are.
    system.Select(inner);
    DrawFrame();
    auto* part = dynamic_cast<TCurvePickTarget*>(HitAt(onInner));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->Curve, nullptr);
    EXPECT_NE(part->Segment, nullptr);
}

TEST_F(CurveSystemDrawing, WithoutNamesNothingIsPickedWhole)
{
    b.board->TockeIRupe().SetEditModes(TsNoNames);
    DrawFrame();
    EXPECT_EQ(CurveHitAt({0.1f, 0.05f, 0}), nullptr);
}

} // namespace
} // namespace kastro

/*
 * Checks that a board renders its hole groups in the wire-frame view alone and leaves them hidden
 * after drawing in either view. A counting group reaches the board through a global hook, and its
 * count is compared before and after each drawing.
 */
#include "model/daska.h"
#include "model/modelservices.h"
#include "model/scenedrawswitches.h"

#include "render/scene_fixture.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class CountingHoleGroup : public TBasicRenderingObject {
public:
    void Render(TbaseRender*) override { ++renders; }
    int renders = 0;
};

class BoardHoles : public test::SceneFixture {
protected:
    void TearDown() override
    {
        // The hook refers to a local of the test, which is gone by now.
        ModelServices().AppendHoleGroups = nullptr;
        SceneDrawSwitches() = TSceneDrawSwitches{};
    }
};

TEST_F(BoardHoles, DrawOnlyInTheWireFrameViewAndAreHiddenAfter)
{
    CountingHoleGroup group;
    ModelServices().AppendHoleGroups = [&](Tdaska&, std::vector<TFileWorker*>& list) { list.push_back(&group); };
    std::unique_ptr<Tdaska> board(Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 560, 18));
    TContextActivation active(window.Context());
    for (bool wireFrame : {false, true}) {
        SceneDrawSwitches().WireFrameView = wireFrame;
        // Drawing hides the group, so each round has to show it again.
        group.SetVisible(true);
        const int before = group.renders;
        board->DrawDaskaRupe(renderer.get());
        EXPECT_EQ(group.renders - before, wireFrame ? 1 : 0) << wireFrame;
        EXPECT_FALSE(group.Visible()) << wireFrame;
    }
}

} // namespace
} // namespace kastro

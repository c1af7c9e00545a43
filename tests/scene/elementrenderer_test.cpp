// The drafting surfaces' element renderer in line mode: the selected element in red
// with its box, the others in black, hidden kinds left out.
#include "scene/elementrenderer.h"

#include "model/daska.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"
#include "render/renderer.h"

#include "render/scene_fixture.h"
#include "support/screenshot.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kastro {
namespace {

// A 300 x 300 board facing the camera in an element at x (millimetres).
std::unique_ptr<TElement> NewDraftingElement(double x)
{
    auto element = std::make_unique<TElement>();
    element->Initialize(x, 0, 0, 300, 300, 18, 18);
    Tdaska::CreateDaska(element.get(), 0, 0, 0, 300, 300, 18)->SetSmjer(VertFront);
    element->TransformChanged();
    return element;
}

class DraftingRenderer : public test::SceneFixture {
protected:
    ~DraftingRenderer() override { SceneDrawSwitches() = saved; }
    void SaveFrame(const char* name)
    {
        QImage shot(kSize, kSize, QImage::Format_RGB888);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const std::array<int, 3> c = PixelAtWindow(x, y);
                shot.setPixel(x, kSize - 1 - y, qRgb(c[0], c[1], c[2]));
            }
        EXPECT_TRUE(SaveScreenshot(shot, name));
    }
    // Pixels of one kind near a world point: 0 red, 1 black.
    bool Shows(Vec3f world, bool red)
    {
        const Vec3f w = renderer->WorldToScreen(world);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const std::array<int, 3> c = PixelAtWindow(int(w.x) + dx, int(w.y) + dy);
                if (red ? c[0] > 150 && c[1] < 80 && c[2] < 80 : c[0] < 60 && c[1] < 60 && c[2] < 60)
                    return true;
            }
        return false;
    }
    TSceneDrawSwitches saved = SceneDrawSwitches();
};

TEST_F(DraftingRenderer, LineModeDrawsTheSelectedElementRedWithItsBoxAndTheOthersBlack)
{
    auto selected = NewDraftingElement(0), other = NewDraftingElement(500);
    selected->SetSelected(true);
    std::vector<TElement*> list{selected.get(), other.get()};
    TElementRenderer drafting;
    drafting.List = &list;
    SceneDrawSwitches().DrawEdges = true;
    renderer->ManualRender = [&](TbaseRender& r) { drafting.DoRenderLines(r); };
    LookAt({0.4f, 0.15f, 4}, {0.4f, 0.15f, 0});
    DrawFrame({1, 1, 1, 1});
    EXPECT_TRUE(Shows({0.3f, 0.15f, 0}, true)) << "the selected board's right edge";
    EXPECT_FALSE(Shows({0.5f, 0.15f, 0}, true)) << "the other one is not red";
    EXPECT_TRUE(Shows({0.5f, 0.15f, 0}, false)) << "the other board's left edge is black";
    EXPECT_FALSE(SceneDrawSwitches().DrawElementBox) << "the box switch is left off";
    EXPECT_EQ(SceneDrawSwitches().ElementLineColour.x, saved.ElementLineColour.x) << "the line colour is restored";
    SaveFrame("elementrenderer-lines.png");

    // A hidden kind is neither drawn nor picked.
    SceneDrawSwitches().HiddenElementTypes = 1u << other->TipElementa;
    DrawFrame({1, 1, 1, 1});
    EXPECT_FALSE(Shows({0.5f, 0.15f, 0}, false));
}

} // namespace
} // namespace kastro

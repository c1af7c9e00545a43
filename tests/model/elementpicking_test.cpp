/*
 * Draws a small element tree through the scene renderer and checks which object a screen position
 * picks. HitAt projects a world point to the screen and asks the renderer for the object there.
 * With Putnames set on the element its own boards answer one by one, while a child element answers
 * as a whole.
 */
#include "model/daska.h"
#include "model/element.h"

#include "render/scene_fixture.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

class ElementPicking : public test::SceneFixture {
protected:
    TBasicRenderingObject* HitAt(Vec3f world)
    {
        const Vec3f w = renderer->WorldToScreen(world);
        int name = -1;
        // The hit test counts rows from the opposite edge to WorldToScreen, so Y is subtracted
        // from the frame's size.
        return renderer->GlGetHit(int(w.x), kSize - int(w.y), name);
    }
};

TEST_F(ElementPicking, PutnamesPicksBoardsOneByOneAndChildElementsWhole)
{
    TElement element;
    element.Initialize(0, 0, 0, 400, 800, 18, 18);
    Tdaska* left = Tdaska::CreateDaska(&element, 0, 0, 0, 400, 200, 18);
    Tdaska* right = Tdaska::CreateDaska(&element, 300, 0, 0, 400, 200, 18);
    auto* child = new TElement(&element);
    child->Initialize(600, 0, 0, 400, 200, 18, 18);
    Tdaska* childBoard = Tdaska::CreateDaska(child, 0, 0, 0, 400, 200, 18);
    for (Tdaska* board : {left, right, childBoard})
        board->SetSmjer(VertFront);
    element.TransformChanged();
    renderer->ManualRender = [&](TbaseRender& r) { element.Redraw(&r); };
    LookAt({0.4f, 0.2f, 1.5f}, {0.4f, 0.2f, 0});
    DrawFrame();

    // In X the boards fill 0 to 0.2 and 0.3 to 0.5 and the child 0.6 to 0.8, so 0.25 falls in the
    // gap.
    const struct {
        const char* name;
        Vec3f at;
        bool putnames;
        TBasicRenderingObject* expected;
    } cases[] = {
        {"left board", {0.1f, 0.2f, 0.018f}, true, left},
        {"right board", {0.4f, 0.2f, 0.018f}, true, right},
        {"child element as a whole", {0.7f, 0.2f, 0.018f}, true, child},
        {"nothing between the boards", {0.25f, 0.2f, 0.018f}, true, nullptr},
        {"no boards without names", {0.1f, 0.2f, 0.018f}, false, nullptr},
    };
    for (const auto& c : cases) {
        element.Putnames = c.putnames;
        EXPECT_EQ(HitAt(c.at), c.expected) << c.name;
    }
    EXPECT_FALSE(child->Putnames) << "child elements draw without names";
}

} // namespace
} // namespace kastro

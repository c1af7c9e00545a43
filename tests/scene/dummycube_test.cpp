// Helper boxes: their defaults, trees, pick lookup, box corners and how a new box
// draws on a real context.
#include "scene/dummycube.h"

#include "foundation/xyzobject.h"
#include "render/glcontext.h"
#include "render/render_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace kastro {
namespace {

TEST(DummyBoxes, ANewBoxIsATenthOfAMetreAddedAndPulledForward)
{
    TDummy box;
    EXPECT_EQ(box.BlendMode, 1);
    EXPECT_EQ(box.Offset, -1);
    EXPECT_FALSE(box.Pickable);
    EXPECT_TRUE(box.Visible);
    EXPECT_EQ(box.Color().Color().x, 0.8f);
    EXPECT_EQ(box.Color().Color().w, 0.5f);
    box.BuildBox();
    // At (100, 100, 100) mm, 100 mm each way, the depth going back along -z.
    const std::vector<int> order(box.Indices().begin(), box.Indices().begin() + 4);
    EXPECT_EQ(order, (std::vector<int>{7, 6, 5, 4}));
    // Corners 0 and 6 are diagonally opposite, so one subtraction gives the edge on all three
    // axes. In z the near corner is at 0.1 m and the far one at 0, hence the negative difference.
    const Vec3f near = box.Vertices()[0], far = box.Vertices()[6];
    EXPECT_NEAR(near.x, 0.1f, 1e-6f);
    EXPECT_NEAR(near.z, 0.1f, 1e-6f);
    EXPECT_NEAR(far.x - near.x, 0.1f, 1e-6f);
    EXPECT_NEAR(far.y - near.y, 0.1f, 1e-6f);
    EXPECT_NEAR(far.z - near.z, -0.1f, 1e-6f);
}

TEST(DummyBoxes, TreesFindTheirPickableBoxDepthFirst)
{
    TDummy root;
    TDummy* a = root.AddNewDummy();
    TDummy* b = root.AddNewDummy();
    TDummy* deep = a->AddNewDummy();
    // The count covers direct children only: deep hangs under a and does not add to it.
    ASSERT_EQ(root.Count(), 2);
    EXPECT_EQ(root.Dummy(1), b);
    EXPECT_EQ(root.Dummy(2), nullptr);
    // With the same index on both boxes, only Pickable and the order of the walk decide which is
    // found. The walk goes into a, child 0, and so reaches deep before it comes to b, child 1.
    deep->PickIndex = b->PickIndex = 1003;
    b->Pickable = true;
    EXPECT_EQ(root.FindPicked(1003), b) << "an unpickable box is passed over";
    deep->Pickable = true;
    EXPECT_EQ(root.FindPicked(1003), deep) << "the first child's tree comes first";
    EXPECT_EQ(root.FindPicked(1004), nullptr);
    // b is now in Data as well as among the children, so Clear has to empty both lists.
    root.Data().Add(b);
    root.Clear();
    EXPECT_EQ(root.Count(), 0);
    EXPECT_EQ(root.Data().Count(), 0u);
}

TEST(DummyBoxes, AHiddenBoxStillDrawsItsChildren)
{
    test::WindowContext window(32, 32);
    if (!window.Context().IsValid())
        GTEST_SKIP() << "no OpenGL context on this display";
    window.Context().Activate();
    glViewport(0, 0, 32, 32);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The view is 0.2 m wide on 32 pixels, so pixel 16 looks at about 0.103 m. The child's 1 m
    // faces cover the whole view from the origin.
    glOrtho(0, 0.2, 0, 0.2, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0.2f, 0.2f, 0.2f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    TDummy parent;
    parent.Visible = false;
    parent.Position().SetVektor({0, 0, 0});
    TDummy* child = parent.AddNewDummy();
    child->Position().SetVektor({0, 0, 0});
    child->Size().SetVektor({1000, 1000, 1000});
    child->Color().SetDirectColor({0.5f, 0.25f, 0, 1});
    parent.Render(GL_RENDER, nullptr);
    glFinish();
    unsigned char pixel[4] = {};
    glReadPixels(16, 16, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Starts at 1 so that a query which writes nothing cannot pass for a switched-off offset.
    GLint offsetOn = 1;
    glGetIntegerv(GL_POLYGON_OFFSET_FILL, &offsetOn);
    window.Context().Deactivate();
    // Added to the grey: 0.2 + 0.5 red, 0.2 + 0.25 green.
    EXPECT_NEAR(pixel[0], 0.7 * 255, 2);
    EXPECT_NEAR(pixel[1], 0.45 * 255, 2);
    EXPECT_NEAR(pixel[2], 0.2 * 255, 2);
    EXPECT_EQ(offsetOn, 0) << "the polygon offset is switched off again";
    EXPECT_FALSE(child->Modified);
    EXPECT_TRUE(parent.Modified) << "a hidden box does not draw itself";
}

TEST(DummyBoxes, NothingIsDrawnInAFeedbackPass)
{
    TDummy box;
    // No context is created in this test, so Render has to return before it needs one. Modified
    // staying set is the sign that the box did not draw.
    box.Render(TDummy::kFeedbackMode, nullptr);
    EXPECT_TRUE(box.Modified);
}

} // namespace
} // namespace kastro

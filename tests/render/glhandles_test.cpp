/*
 * Checks handles that hold one OpenGL name for each context. Between sharing contexts a render
 * buffer keeps its name and its uploaded state, while a frame buffer, which OpenGL does not share,
 * is allocated separately in each. Allocation needs an active context, so the calls sit inside
 * activation scopes.
 */
#include "render/glhandles.h"
#include "render_test_support.h"

namespace kastro {
namespace {

TEST(GLHandles, SharedContextsShareRenderBuffersButNotFrameBuffers)
{
    test::WindowContext a;
    QWindow window;
    window.resize(16, 16);
    TGLMyQtContext b;
    b.ShareLists(&a.Context());
    b.CreateContext(&window);
    ASSERT_EQ(b.SharedContexts().size(), 2u);

    TGLRenderbufferHandle render;
    TGLFramebufferHandle frame;
    {
        TContextActivation on(a.Context());
        EXPECT_EQ(render.Handle(), 0u) << "nothing allocated yet";
        ASSERT_NE(render.AllocateHandle(), 0u);
        ASSERT_NE(frame.AllocateHandle(), 0u);
        // Only the render buffer is marked as uploaded, which lets the checks in the second
        // context tell a copied state from a fresh one.
        render.NotifyDataUpdated();
    }
    GLuint renderInA = 0, frameInA = 0;
    {
        TContextActivation on(a.Context());
        renderInA = render.Handle();
        frameInA = frame.Handle();
    }
    {
        TContextActivation on(b);
        EXPECT_EQ(render.AllocateHandle(), renderInA);
        EXPECT_FALSE(render.IsDataNeedUpdate()) << "the copy keeps the uploaded state";
        EXPECT_TRUE(render.IsShared());
        frame.AllocateHandle();
        EXPECT_TRUE(frame.IsAllocatedForContext(&b));
        // The name in this context is new, so its contents still have to be set up here.
        EXPECT_TRUE(frame.IsDataNeedUpdate());
        EXPECT_FALSE(frame.IsShared());
    }
    // Destroying the names while a view is active leaves that view active.
    a.Context().Activate();
    // The handle has names in both contexts, so destroying it involves the other one too. The
    // active context and its count of 1 must come through unchanged.
    frame.DestroyHandle();
    EXPECT_EQ(CurrentContext(), &a.Context());
    EXPECT_EQ(a.Context().ActivationCount(), 1);
    EXPECT_FALSE(CurrentGL().IsFramebuffer(frameInA));
    a.Context().Deactivate();
}

TEST(GLHandles, AllocationNeedsAContextAndStatusTextsFollowTheStatus)
{
    test::LogCapture log;
    TGLRenderbufferHandle handle;
    // With no context active the plain call logs and returns 0, while creating with true as the
    // argument throws.
    EXPECT_EQ(handle.AllocateHandle(), 0u);
    EXPECT_TRUE(log.Contains("Failed to allocate OpenGL identifier - no active rendering context!"));
    EXPECT_THROW(TGLContextHandle::CreateAndAllocate<TGLRenderbufferHandle>(true), std::runtime_error);

    EXPECT_EQ(FramebufferStatusOf(0x8CD5), fsComplete);
    EXPECT_EQ(FramebufferStatusOf(0x8D56), fsIncompleteMultisample);
    // The status value is the index into the text table, so both must keep the same order. An
    // unknown code ends in fsStatusError.
    EXPECT_STREQ(FramebufferStatusTexts[FramebufferStatusOf(0x8D56)], "Incomplite multisample");
    EXPECT_EQ(FramebufferStatusOf(0x1234), fsStatusError);
}

} // namespace
} // namespace kastro

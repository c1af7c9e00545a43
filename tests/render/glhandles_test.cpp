#include "render/glhandles.h"
#include "render_test_support.h"

#include <functional>
#include <vector>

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
        EXPECT_TRUE(frame.IsDataNeedUpdate());
        EXPECT_FALSE(frame.IsShared());
    }
    // Destroying the names while a view is active leaves that view active.
    a.Context().Activate();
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
    EXPECT_EQ(handle.AllocateHandle(), 0u);
    EXPECT_TRUE(log.Contains("Failed to allocate OpenGL identifier - no active rendering context!"));
    EXPECT_THROW(TGLContextHandle::CreateAndAllocate<TGLRenderbufferHandle>(true), std::runtime_error);

    EXPECT_EQ(FramebufferStatusOf(0x8CD5), fsComplete);
    EXPECT_EQ(FramebufferStatusOf(0x8D56), fsIncompleteMultisample);
    EXPECT_STREQ(FramebufferStatusTexts[FramebufferStatusOf(0x8D56)], "Incomplite multisample");
    EXPECT_EQ(FramebufferStatusOf(0x1234), fsStatusError);
}

// Every attach call hands its texture to the frame buffer: a clear lands in the
// attached layer only.
TEST(GLHandles, FrameBufferAttachesTexturesOfEveryShape)
{
    test::WindowContext window;
    TContextActivation on(window.Context());
    struct Case {
        const char* name;
        GLenum target;
        int layers; // texels are 4 wide, 1 or 4 high, this many deep
        int layer;  // the layer expected to be cleared; -1 for all
        std::function<void(TGLFramebufferHandle&, GLuint)> attach;
    };
    const GLenum colour = GL_COLOR_ATTACHMENT0;
    const Case cases[] = {
        {"1D", GL_TEXTURE_1D, 1, 0,
         [&](TGLFramebufferHandle& f, GLuint t) { f.Attach1DTexture(GL_FRAMEBUFFER, colour, GL_TEXTURE_1D, t, 0); }},
        {"3D", GL_TEXTURE_3D, 3, 2,
         [&](TGLFramebufferHandle& f, GLuint t) { f.Attach3DTexture(GL_FRAMEBUFFER, colour, GL_TEXTURE_3D, t, 0, 2); }},
        {"layer", GL_TEXTURE_2D_ARRAY, 3, 1,
         [&](TGLFramebufferHandle& f, GLuint t) { f.AttachLayer(GL_FRAMEBUFFER, colour, t, 0, 1); }},
        {"texture layer", GL_TEXTURE_2D_ARRAY, 3, 2,
         [&](TGLFramebufferHandle& f, GLuint t) { f.AttachTextureLayer(GL_FRAMEBUFFER, colour, t, 0, 2); }},
        {"whole texture", GL_TEXTURE_2D, 1, 0,
         [&](TGLFramebufferHandle& f, GLuint t) { f.AttachTexture(GL_FRAMEBUFFER, colour, t, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int height = c.target == GL_TEXTURE_1D ? 1 : 4;
        std::vector<uint8_t> texels(size_t(4) * height * c.layers * 4, 0);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(c.target, texture);
        glTexParameteri(c.target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        if (c.target == GL_TEXTURE_1D)
            glTexImage1D(c.target, 0, GL_RGBA8, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        else if (c.target == GL_TEXTURE_2D)
            glTexImage2D(c.target, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        else
            glTexImage3D(c.target, 0, GL_RGBA8, 4, 4, c.layers, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());

        TGLFramebufferHandle frame;
        frame.AllocateHandle();
        frame.Bind();
        c.attach(frame, texture);
        EXPECT_EQ(frame.GetStatus(), fsComplete);
        EXPECT_EQ(frame.GetAttachmentObjectType(GL_FRAMEBUFFER, colour), GL_TEXTURE);
        EXPECT_EQ(GLuint(frame.GetAttachmentObjectName(GL_FRAMEBUFFER, colour)), texture);
        glViewport(0, 0, 4, height);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        CurrentGL().BindFramebuffer(GL_FRAMEBUFFER, 0);

        glBindTexture(c.target, texture);
        glGetTexImage(c.target, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        const size_t layerSize = size_t(4) * height * 4;
        for (int layer = 0; layer < c.layers; ++layer)
            EXPECT_EQ(texels[layer * layerSize], layer == c.layer ? 255 : 0) << "red of layer " << layer;
        glDeleteTextures(1, &texture);
    }
}

} // namespace
} // namespace kastro

// Frame buffers on the test display's context: completion, read-back, the
// multisample resolve, the combined depth-stencil buffer and the precision ladder.
#include "scene/framebuffers.h"

#include "render/render_test_support.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <gtest/gtest.h>

#include <vector>

namespace kastro {
namespace {

// Asks about the frame buffer bound at the time, so the caller binds its own first. The result
// stays 0 if the query writes nothing.
GLint AttachedName(GLenum attachment)
{
    GLint name = 0;
    CurrentGL().GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                                    GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
    return name;
}

// Reads from the bound frame buffer, four bytes per pixel with the bottom row first: pixel (x, y)
// starts at (y * width + x) * 4. The pack alignment of 1 stays set in the context afterwards.
std::vector<std::uint8_t> ReadRgba(int width, int height)
{
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST(FrameBuffers, GeneralBufferCompletesAndReadsBackItsClearedColour)
{
    test::WindowContext window;
    // Declared ahead of the frame buffers, so they are destroyed before it, while the activation
    // still holds. Deleting GL objects needs their context to be current.
    TContextActivation on(window.Context());
    ASSERT_TRUE(TgeneralFBO::isSupported());
    TgeneralFBO fbo;
    fbo.SetHeight(256);
    fbo.SetWidth(256);
    // The caller's texture stays bound: were the colour texture left bound, whatever
    // draws untextured into the buffer would sample the buffer itself.
    GLuint callers = 0;
    glGenTextures(1, &callers);
    glBindTexture(GL_TEXTURE_2D, callers);
    fbo.Init();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), callers);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDeleteTextures(1, &callers);
    fbo.Bind();
    std::string text;
    EXPECT_EQ(fbo.GetStringStatus(text), fsComplete);
    EXPECT_EQ(text, "Complete");
    glViewport(0, 0, 256, 256);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const auto pixels = ReadRgba(256, 256);
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 255);
    // The index is 65535 * 4 + 1 = 262141, the green byte of the last pixel in a buffer of 262144
    // bytes. A viewport or storage smaller than asked for would show up here first.
    EXPECT_EQ(pixels[(255 * 256 + 255) * 4 + 1], 255) << "the far corner is cleared as well";
    fbo.Unbind();
    // Status reports on whatever frame buffer is bound: now the window's own.
    EXPECT_EQ(fbo.Status(), fsComplete);
}

TEST(FrameBuffers, MultisampledBufferResolvesIntoThePlainOneThroughBlit)
{
    test::WindowContext window;
    TContextActivation on(window.Context());
    ASSERT_TRUE(TMSAAFBO::isSupported());
    TgeneralFBO target;
    target.SetHeight(64);
    target.SetWidth(64);
    target.Init();
    TMSAAFBO msaa;
    // Set before Init, so the sample count is known when the buffers are first made.
    msaa.SetSamples(4);

    msaa.SetHeight(64);
    msaa.SetWidth(64);
    msaa.Init();
    msaa.Bind();
    ASSERT_EQ(msaa.Status(), fsComplete);
    glViewport(0, 0, 64, 64);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glReadPixels cannot read a multisampled frame buffer, so the samples are resolved into the
    // plain one and read there. The target is not cleared in this test, which means the red found
    // in it can only come from the blit.
    msaa.Blit(target.Handle());
    msaa.Unbind();
    target.Bind();
    const auto pixels = ReadRgba(64, 64);
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[1], 0);
    target.Unbind();

    // A new sample count re-specifies both render buffers at the next bind.
    msaa.SetSamples(0);
    msaa.Bind();
    GLint samples = 0;
    // The parameter query reports on the bound render buffer, not on a handle passed to it, so the
    // depth buffer has to be bound first.
    CurrentGL().BindRenderbuffer(GL_RENDERBUFFER, msaa.dbo.Handle());
    QOpenGLContext::currentContext()->functions()->glGetRenderbufferParameteriv(GL_RENDERBUFFER,
                                                                                GL_RENDERBUFFER_SAMPLES, &samples);
    EXPECT_EQ(samples, 0);
    msaa.Unbind();
}

TEST(FrameBuffers, DepthStencilBufferIsAttachedAtBothPointsAndExplicitPrecisionsStay)
{
    test::WindowContext window;
    TContextActivation on(window.Context());
    TGLFrameBuffer frame;
    TGLColorRBO colour;
    TGLDepthRBO depth;
    // The precision is chosen before attaching, as it decides the storage format. A combined
    // format puts one render buffer at both the depth and the stencil point, which is why the same
    // handle is expected twice below.
    depth.DepthPrecision = dp24s8;
    frame.AttachColorBuffer(colour);
    frame.AttachDepthBuffer(depth);
    frame.Bind();
    EXPECT_EQ(frame.Status(), fsComplete);
    EXPECT_EQ(AttachedName(GL_DEPTH_ATTACHMENT), GLint(depth.Handle()));
    EXPECT_EQ(AttachedName(GL_STENCIL_ATTACHMENT), GLint(depth.Handle()));
    frame.Unbind();

    struct Case {
        TGLDepthPrecision precision;
        GLenum format;
    };
    // The first pass replaces the combined buffer that is still attached; the later ones start
    // from an empty depth point.
    for (const Case& c : {Case{dp16bits, GL_DEPTH_COMPONENT16}, Case{dp32bits, GL_DEPTH_COMPONENT32},
                          Case{dp24bits, GL_DEPTH_COMPONENT24}}) {
        TGLDepthRBO explicitDepth;
        explicitDepth.DepthPrecision = c.precision;
        frame.AttachDepthBuffer(explicitDepth);
        EXPECT_EQ(explicitDepth.DepthPrecision, c.precision);
        EXPECT_EQ(explicitDepth.StorageFormat(), c.format);
        // explicitDepth ends with each pass, so it is detached first and the frame does not carry
        // a destroyed buffer into the next one.
        frame.DetachDepthBuffer();
    }
    // Only the mapping from precision to format is checked here, without attaching: the unsized
    // format until a precision is set, then the sized one.
    TGLStencilRBO stencil;
    EXPECT_EQ(stencil.StorageFormat(), GLenum(GL_STENCIL_INDEX));
    stencil.StencilPrecision = sp8bits;
    EXPECT_EQ(stencil.StorageFormat(), GLenum(GL_STENCIL_INDEX8));
}

TEST(FrameBuffers, RebuildLogsOnlyWhenSomethingAttachedIsIncomplete)
{
    test::WindowContext window;
    TContextActivation on(window.Context());
    test::LogCapture log;
    TGLFrameBuffer empty;
    // To OpenGL a frame buffer without attachments is incomplete too, so the silence has to come
    // from a check that something is attached, not from the status alone.
    empty.Bind();
    empty.Unbind();
    EXPECT_FALSE(log.Contains("Framebuffer error")) << "a frame buffer with nothing attached stays quiet";

    // More samples than the driver allows leave the buffers without storage.
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Drops any error left from earlier calls, so that it is not mistaken for one raised by the
    // buffers below.
    glGetError();
    TMSAAFBO msaa;
    // One above the limit, for example 5 where the driver offers 4. OpenGL rejects such a storage
    // request with an error and allocates nothing, which makes the attachments incomplete on any
    // driver.
    msaa.SetSamples(maxSamples + 1);
    msaa.Init();
    // The rejected storage request leaves an error flag behind; it is cleared here and again after
    // the bind, so it does not reach later checks.
    glGetError();
    msaa.SetWidth(128);
    msaa.Bind();
    // Status reports on the bound frame buffer, so it is asked before Unbind; afterwards it would
    // describe the window's own.
    EXPECT_NE(msaa.Status(), fsComplete);
    msaa.Unbind();
    glGetError();
    EXPECT_TRUE(log.Contains("Framebuffer error: Incomplete")) << log.Text();
    EXPECT_TRUE(log.Contains(". Deactivated"));
}

} // namespace
} // namespace kastro

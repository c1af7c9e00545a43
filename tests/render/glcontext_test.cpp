/*
 * Runs rendering contexts on real windows and offscreen surfaces. Activations are counted: the
 * context becomes current on the first and is released when the count returns to zero. Other tests
 * cover the fallback when a format is refused, sharing of names between contexts, and destruction,
 * which must leave other active contexts alone. Sharing has to be set up before a context is
 * created.
 */
#include "render/contextbuffer.h"
#include "render_test_support.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>

namespace kastro {
namespace {

using test::LogCapture;
using test::WindowContext;

TEST(GLContext, ActivationsNestAndBalance)
{
    WindowContext w;
    TMyGLContext& c = w.Context();
    ASSERT_TRUE(c.IsValid());
    EXPECT_FALSE(c.Active()) << "a new context is current but not counted as activated";

    c.Activate();
    c.Activate();
    c.Activate();
    EXPECT_EQ(CurrentContext(), &c);
    EXPECT_EQ(&CurrentGL(), &c.GL());
    c.Deactivate();
    EXPECT_EQ(QOpenGLContext::currentContext(), c.NativeContext()) << "inner levels keep it current";
    // Of the three activations one was taken back above, and this call drops the two that remain
    // at once.
    c.SetActive(false);
    EXPECT_EQ(c.ActivationCount(), 0);
    EXPECT_EQ(CurrentContext(), nullptr);
    EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
    EXPECT_EQ(&CurrentGL(), &c.GL()) << "the table of the last activation stays";

    try {
        // The count is already zero, so one more release is an error that must be reported and not
        // silently ignored.
        c.Deactivate();
        FAIL() << "no exception";
    } catch (const EGLContext& e) {
        EXPECT_STREQ(e.what(), "Unbalanced context activations");
    }
}

TEST(GLContext, UncreatedContextRefusesActivation)
{
    TGLMyQtContext c;
    try {
        c.Activate();
        FAIL() << "no exception";
    } catch (const EGLContext& e) {
        EXPECT_STREQ(e.what(), "Context not created");
    }
    QObject viewer;
    EXPECT_THROW(TContextBuffer(nullptr), std::invalid_argument);
    EXPECT_NO_THROW(TContextBuffer{&viewer});
}

TEST(GLContext, UnmeetableAntialiasingFallsBackStepByStep)
{
    LogCapture log;
    WindowContext w(32, 32, csa16x); // the software renderer offers at most 4 samples
    ASSERT_TRUE(w.Context().IsValid());
    // Asking for 16 samples must not make creation fail. The log shows that antialiasing was given
    // up, and the depth and stencil sizes below must still be met.
    EXPECT_TRUE(log.Contains("No csAA"));
    EXPECT_TRUE(log.Contains("Depth:24, Color:32"));
    EXPECT_GE(w.Context().NativeContext()->format().depthBufferSize(), 24);
    EXPECT_GE(w.Context().NativeContext()->format().stencilBufferSize(), 8);
}

TEST(GLContext, AContextLikeAnEarlierOneTakesItsFormatWithoutTheRefusedTries)
{
    WindowContext first(32, 32, csa16x);
    ASSERT_TRUE(first.Context().IsValid());
    // The capture starts after the first context is made, so it holds only the messages of the
    // second one.
    LogCapture log;
    WindowContext second(32, 32, csa16x);
    ASSERT_TRUE(second.Context().IsValid());
    EXPECT_FALSE(log.Contains("No csAA")) << "each try makes a whole context";
    EXPECT_EQ(second.Context().NativeContext()->format(), first.Context().NativeContext()->format());
    EXPECT_EQ(second.Context().DepthBits, first.Context().DepthBits);
}

TEST(GLContext, SharingContextsSeeTheSameNames)
{
    WindowContext resource;
    SetResourceContext(&resource.Context());
    QObject viewer;
    QOffscreenSurface surface;
    surface.create();
    TContextBuffer view(&viewer);
    // Sharing takes effect while the native context is being created, so this must be set before
    // CreateContext.
    view.ShareRC = ResourceRC();
    LogCapture log;
    view.CreateContext(&surface);
    EXPECT_FALSE(log.Contains("Failed to share"));
    // Shared through the driver only: the resource context is not in the shared list.
    EXPECT_EQ(view.Context()->SharedContexts().size(), 1u);

    GLuint texture = 0, buffer = 0;
    {
        TContextActivation a(resource.Context());
        glGenTextures(1, &texture);
        // A generated name becomes a texture only once it has been bound, and without this
        // glIsTexture would give false even in its own context. The same holds for the buffer.
        glBindTexture(GL_TEXTURE_2D, texture);
        CurrentGL().GenBuffers(1, &buffer);
        CurrentGL().BindBuffer(GL_ARRAY_BUFFER, buffer);
    }
    {
        TContextActivation a(*view.Context());
        EXPECT_TRUE(glIsTexture(texture));
        EXPECT_TRUE(CurrentGL().IsBuffer(buffer));
    }

    // Sharing recorded before creation joins the shared lists of both.
    TGLMyQtContext second;
    second.ShareLists(view.Context());
    QOffscreenSurface surface2;
    surface2.create();
    second.CreateContext(&surface2);
    // Each list counts the context itself, so two sharing contexts give 2 on both sides, and
    // destroying one leaves 1 in the other.
    EXPECT_EQ(second.SharedContexts().size(), 2u);
    EXPECT_EQ(view.Context()->SharedContexts().size(), 2u);
    EXPECT_EQ(second.FindCompatibleContext(), view.Context());
    second.DestroyContext();
    EXPECT_EQ(view.Context()->SharedContexts().size(), 1u);
    EXPECT_EQ(second.Acceleration, chaUnknown);
    // The resource context is a local of this test, so the global pointer to it is cleared before
    // it goes away.
    SetResourceContext(nullptr);
}

TEST(GLContext, DestroyingAnotherContextKeepsTheActiveOne)
{
    WindowContext a, b;
    a.Context().Activate();
    a.Context().Activate();
    // Destroying one context must leave the other current with both of its levels still counted.
    b.Context().DestroyContext();
    EXPECT_FALSE(b.Context().IsValid());
    EXPECT_EQ(a.Context().ActivationCount(), 2);
    EXPECT_EQ(QOpenGLContext::currentContext(), a.Context().NativeContext());
    a.Context().SetActive(false);
}

TEST(GLContext, DestroyingTheWindowDestroysTheContextFirst)
{
    QObject viewer;
    auto window = std::make_unique<QWindow>();
    window->resize(16, 16);
    TContextBuffer buffer(&viewer);
    buffer.CreateContext(window.get());
    ASSERT_TRUE(buffer.Context()->IsValid());
    // This takes away the native window while the QWindow object lives on, and the context has to
    // be gone once it returns.
    window->destroy();
    EXPECT_FALSE(buffer.Context()->IsValid());
}

} // namespace
} // namespace kastro

/*
 * Renders the scene into the shared shadow target and copies its depth into a texture. Two scope
 * objects put the caller's context and renderer state aside and bring them back on the way out,
 * also when rendering throws.
 */
#include "render/glcontext.h"
#include "render/renderer.h"
#include "render/shadowtarget.h"

#include <utility>

namespace kastro {

namespace {

// Releases the context current now and makes it current again, to the same
// depth of activation, when the object goes.
class SuspendedContext {
public:
    // The depth is noted before the release, so the destructor knows how many activations to
    // repeat.
    SuspendedContext() : context_(CurrentContext()), count_(context_ ? context_->ActivationCount() : 0)
    {
        if (context_)
            context_->SetActive(false);
    }
    ~SuspendedContext()
    {
        if (context_)
            while (context_->ActivationCount() < count_)
                context_->Activate();
    }
    SuspendedContext(const SuspendedContext&) = delete;
    SuspendedContext& operator=(const SuspendedContext&) = delete;

private:
    TMyGLContext* context_;
    int count_;
};

// Lends the target's state cache and a view matrix of its own to the renderer for one pass.
class BorrowedTarget {
public:
    BorrowedTarget(TbaseRender& renderer, TShadowRenderTarget& target)
        : renderer_(renderer), target_(target), viewMatrix_(renderer.ViewMatrix)
    {
        // The cache must describe the context that is current, so the two caches change places
        // along with the contexts.
        std::swap(renderer_.GLStates, target_.GLStates);
        target_.Activate();
    }
    ~BorrowedTarget()
    {
        target_.Deactivate();
        std::swap(renderer_.GLStates, target_.GLStates);
        renderer_.ViewMatrix = viewMatrix_;
    }
    BorrowedTarget(const BorrowedTarget&) = delete;
    BorrowedTarget& operator=(const BorrowedTarget&) = delete;

private:
    TbaseRender& renderer_;
    TShadowRenderTarget& target_;
    Mat4f viewMatrix_;
};

} // namespace

void TbaseRender::MakeShadowTex(GLuint aHandle, TrenderingObject* /*aEmiter*/)
{
    TShadowRenderTarget* target = ShadowRenderTarget();
    if (!target || !target->Created())
        return;
    // Order matters: destruction runs backwards, so the target is released before the caller's
    // context becomes current again.
    SuspendedContext suspended;
    BorrowedTarget borrowed(*this, *target);
    // OpenGL clamps this to 1, the far end of the depth range.
    glClearDepth(10000);
    glClearColor(0, 1, 1, 0);
    glViewport(0, 0, 512, 512);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The renderer now sees an identity view; BorrowedTarget puts the old matrix back.
    glGetFloatv(GL_MODELVIEW_MATRIX, ViewMatrix.data());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    GLStates.UseTexture = false;
    GLStates.UseLight = false;
    glDisable(GL_LIGHTING);
    FBuffer->Render(this);
    glBindTexture(GL_TEXTURE_2D, aHandle);
    // Reads the frame buffer bound now, so it must run before the target is released. It also
    // gives the texture the target's size.
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, 0, 0, target->Width(), target->Height(), 0);
}

} // namespace kastro

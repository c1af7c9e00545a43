/*
 * Sets up an offscreen context with a frame buffer for drawing shadow depth, and holds the one
 * target the program shares. Construction makes the context first and the frame buffer inside it;
 * a failure caught on the way is logged and leaves Created false, so callers check that before
 * drawing. Drawing goes between Activate and Deactivate.
 */
#include "render/shadowtarget.h"

#include "foundation/log.h"

#include <QOffscreenSurface>

namespace kastro {

namespace {
std::unique_ptr<TShadowRenderTarget>& Target()
{
    static std::unique_ptr<TShadowRenderTarget> target;
    return target;
}
} // namespace

TShadowRenderTarget* ShadowRenderTarget() { return Target().get(); }
// Assigning destroys the previous target, so pointers from ShadowRenderTarget end here.
void SetShadowRenderTarget(std::unique_ptr<TShadowRenderTarget> target) { Target() = std::move(target); }

TShadowRenderTarget::TShadowRenderTarget(int width, int height)
    : FWidth(width), FHeight(height), FSurface(std::make_unique<QOffscreenSurface>()),
      FContext(std::make_unique<TGLMyQtContext>())
{
    // Depth only: the picture is never shown, so one buffer without samples will do.
    FContext->AntiAliasing = aaNone;
    FContext->Options = 0;
    FContext->ShareRC = ResourceRC();
    try {
        FContext->CreateContext(FSurface.get());
    } catch (const EGLContext& e) {
        LogError(e.what());
        return;
    }
    if (FContext->IsValid() && width > 0 && height > 0)
        FCreated = MakeFrameBuffer();
}

TShadowRenderTarget::~TShadowRenderTarget() = default;

bool TShadowRenderTarget::MakeFrameBuffer()
{
    // Frame buffer calls act on the current context, so it is held active until this method
    // returns.
    TContextActivation on(*FContext);
    if (!TGLFramebufferHandle::IsSupported()) {
        LogWarning("Shadow render target: no frame buffer objects");
        return false;
    }
    AttachRenderBuffers(FFrame, FColour, FDepth, GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT, FWidth, FHeight);
    std::string status;
    if (FFrame.GetStringStatus(status) != fsComplete) {
        LogWarning("Shadow render target: " + status);
        return false;
    }
    return true;
}

void TShadowRenderTarget::Activate()
{
    FContext->Activate();
    // Only the outermost activation binds the frame buffer; a nested one leaves the bindings as
    // they are.
    if (FContext->ActivationCount() == 1 && FCreated) {
        FFrame.Bind();
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
    }
}

void TShadowRenderTarget::Deactivate() { FContext->Deactivate(); }

} // namespace kastro

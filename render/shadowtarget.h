#pragma once
// The drawing surface of shadow-map depth: an offscreen surface with a context
// of its own (sharing lists with the resource context, so that the depth lands
// in a texture every view can use), a frame buffer of the target's size drawn
// into while the target is active, and a state cache of its own.

#include "render/glcontext.h"
#include "render/glhandles.h"
#include "render/glstatecache.h"

#include <memory>

class QOffscreenSurface;

namespace kastro {

class TShadowRenderTarget {
public:
    // Makes the surface, the context and the frame buffer; Created tells whether all succeeded.
    explicit TShadowRenderTarget(int width = 512, int height = 512);
    ~TShadowRenderTarget();
    TShadowRenderTarget(const TShadowRenderTarget&) = delete;
    TShadowRenderTarget& operator=(const TShadowRenderTarget&) = delete;

    bool Created() const { return FCreated; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Active() const { return FContext->Active(); }
    // Makes the context current with the frame buffer bound; activations nest.
    void Activate();
    void Deactivate();
    TMyGLContext& Context() { return *FContext; }

    TGLStateCache GLStates;

private:
    bool MakeFrameBuffer();

    int FWidth, FHeight;
    bool FCreated = false;
    // Declared in the order of making: the buffer names go before their context,
    // the context before its surface.
    std::unique_ptr<QOffscreenSurface> FSurface;
    std::unique_ptr<TGLMyQtContext> FContext;
    TGLFramebufferHandle FFrame;
    TGLRenderbufferHandle FColour, FDepth;
};

// The program-wide target of shadow-map depth, or none. The program sets one up
// when it needs shadow maps and frees it (by setting none) before the
// application object goes.
TShadowRenderTarget* ShadowRenderTarget();
void SetShadowRenderTarget(std::unique_ptr<TShadowRenderTarget> target);

} // namespace kastro

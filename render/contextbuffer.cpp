/*
 * Keeps a view's requested context settings apart from the context object that uses them, so they
 * outlive a released context. CreateContext hands them over in one go; a change made later stays
 * in the fields here until the next call, except the vsync mode, which goes to a held context at
 * once.
 */
#include "render/contextbuffer.h"

namespace kastro {

TContextBuffer::TContextBuffer(QObject* viewer)
    : FColorBits(ContextDefaults().ColorBits),
      FDepthBits(ContextDefaults().DepthBits),
      FAntiAliasing(ContextDefaults().AntiAliasing),
      fVieWer(viewer),
      fVSync(ContextDefaults().VSync)
{
    if (!viewer)
        throw std::invalid_argument("No Viewer");
    fContext = std::make_unique<TGLMyQtContext>();
}

TContextBuffer::~TContextBuffer()
{
    fContext.reset();
    FownDC = nullptr;
}

void TContextBuffer::CreateContext(QSurface* surface)
{
    FownDC = surface;
    // After ReleaseContext no object is left, so one is made before the copying.
    if (!fContext)
        fContext = std::make_unique<TGLMyQtContext>();
    TGLMyQtContext& c = *fContext;
    c.ColorBits = FColorBits;
    c.AlphaBits = FAlphaBits;
    c.DepthBits = FDepthBits;
    c.StencilBits = FStencilBits;
    c.AccumBits = FAccumBits;
    c.AuxBuffers = FAuxBuffers;
    c.AntiAliasing = FAntiAliasing;
    c.Options = FOptions;
    c.Acceleration = FAcceleration;
    c.VSync = fVSync;
    c.ShareRC = ShareRC;
    c.CreateContext(surface);
}

void TContextBuffer::ReleaseContext() { fContext.reset(); }

void TContextBuffer::SetVSync(TVSyncMode v)
{
    fVSync = v;
    if (fContext)
        fContext->VSync = v;
}

} // namespace kastro

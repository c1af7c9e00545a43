#pragma once
// The per-view holder of the requested context settings and the context made from them.

#include "render/glcontext.h"

#include <functional>
#include <memory>

namespace kastro {

class TContextBuffer {
public:
    // The viewer is the view that owns the buffer; none raises "No Viewer".
    explicit TContextBuffer(QObject* viewer);
    ~TContextBuffer();
    TContextBuffer(const TContextBuffer&) = delete;
    TContextBuffer& operator=(const TContextBuffer&) = delete;

    // Copies the settings into the context (made anew when released) and creates it.
    void CreateContext(QSurface* surface);
    void ReleaseContext();
    bool RCInstantiated() const { return fContext != nullptr; }
    TGLMyQtContext* Context() const { return fContext.get(); }
    QSurface* OwnDC() const { return FownDC; }

    int ColorBits() const { return FColorBits; }
    int AlphaBits() const { return FAlphaBits; }
    int DepthBits() const { return FDepthBits; }
    int StencilBits() const { return FStencilBits; }
    int AccumBits() const { return FAccumBits; }
    int AuxBuffers() const { return FAuxBuffers; }
    TGLAntiAliasing AntiAliasing() const { return FAntiAliasing; }
    TGLRCOptions Options() const { return FOptions; }
    TVSyncMode VSync() const { return fVSync; }
    TMYGLContextAcceleration Acceleration() const { return FAcceleration; }

    // Settings that need a new pixel format fire the structural-change events.
    void SetColorBits(int v) { SetStructural(FColorBits, v); }
    void SetAlphaBits(int v) { SetStructural(FAlphaBits, v); }
    void SetDepthBits(int v) { SetStructural(FDepthBits, v); }
    void SetStencilBits(int v) { SetStructural(FStencilBits, v); }
    void SetAccumBits(int v) { SetStructural(FAccumBits, v); }
    void SetAuxBuffers(int v) { SetStructural(FAuxBuffers, v); }
    void SetAntiAliasing(TGLAntiAliasing v) { SetStructural(FAntiAliasing, v); }
    void SetOptions(TGLRCOptions v) { SetStructural(FOptions, v); }
    void SetAcceleration(TMYGLContextAcceleration v) { FAcceleration = v; }
    void SetVSync(TVSyncMode v);

    QOpenGLContext* ShareRC = nullptr;
    std::function<void()> OnStructuralChange;
    std::function<void()> OnAfterStructuralChange;

private:
    template <class T>
    void SetStructural(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        if (OnStructuralChange) {
            OnStructuralChange();
            if (OnAfterStructuralChange)
                OnAfterStructuralChange();
        }
    }

    QSurface* FownDC = nullptr;
    int FColorBits;
    int FAlphaBits = 0;
    int FDepthBits;
    int FStencilBits = 8;
    int FAccumBits = 0;
    int FAuxBuffers = 0;
    TGLAntiAliasing FAntiAliasing;
    TGLRCOptions FOptions = rcoDoubleBuffered;
    QObject* fVieWer;
    std::unique_ptr<TGLMyQtContext> fContext;
    TMYGLContextAcceleration FAcceleration = chaHardware;
    TVSyncMode fVSync;
};

} // namespace kastro

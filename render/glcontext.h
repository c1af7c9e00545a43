#pragma once
// Rendering contexts: the abstract context with nested activation and shared
// lists, and its implementation on Qt's OpenGL contexts.

#include "render/glentrypoints.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QObject;
class QOpenGLContext;
class QSurface;
class QSurfaceFormat;

namespace kastro {

enum TGLAntiAliasing {
    aaDefault, aaNone, aa2x, aa2xHQ, aa4x, aa4xHQ, aa6x, aa8x, aa16x,
    csa8x, csa8xHQ, csa16x, csa16xHQ
};
// The value names in enumeration order, for the graphics set-up window's choice list.
extern const std::array<const char*, 13> AntiAliasingNames;

enum TGLRCOption : unsigned { rcoDoubleBuffered = 1, rcoStereo = 2, rcoDebug = 4 };
using TGLRCOptions = unsigned;

enum TMYGLContextAcceleration { chaUnknown, chaHardware, chaSoftware };
enum TVSyncMode { vsmSync, vsmNoSync };
enum TGLDepthPrecision { dpDefault, dp16bits, dp24bits, dp32bits, dp24s8 };

class EGLContext : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The program-wide defaults that new context buffers take; the start-up loader
// overwrites them from the settings.
struct TContextDefaults {
    int ColorBits = 32;
    int DepthBits = 24;
    TGLAntiAliasing AntiAliasing = csa16x;
    TVSyncMode VSync = vsmSync;
};
TContextDefaults& ContextDefaults();

class TMyGLContext {
public:
    TMyGLContext();
    TMyGLContext(const TMyGLContext&) = delete;
    TMyGLContext& operator=(const TMyGLContext&) = delete;
    virtual ~TMyGLContext();

    // Creates the OpenGL context for a window or offscreen surface.
    void CreateContext(QSurface* surface) { DoCreateContext(surface); }
    void Activate();
    void Deactivate();
    bool Active() const { return FActivationCount > 0; }
    // Activates or deactivates until Active equals the value (false ends every level).
    void SetActive(bool value);
    void ShareLists(TMyGLContext* other);
    TMyGLContext* FindCompatibleContext() const;
    void DestroyContext();

    virtual bool IsValid() const = 0;
    virtual void SwapBuffers() = 0;
    virtual QSurface* RenderOutputDevice() const = 0;
    // The Qt context behind this one, or none before creation.
    virtual QOpenGLContext* NativeContext() const = 0;

    int ColorBits = 32;
    int AlphaBits = 0;
    int DepthBits = 24;
    int StencilBits = 0;
    int AccumBits = 0;
    int AuxBuffers = 0;
    TGLAntiAliasing AntiAliasing = aaDefault;
    TGLRCOptions Options = rcoDoubleBuffered;
    TVSyncMode VSync = vsmNoSync;
    TMYGLContextAcceleration Acceleration = chaHardware;
    // Resource context whose lists are shared at creation.
    QOpenGLContext* ShareRC = nullptr;

    TGLExtensionsAndEntryPoints& GL() { return FGL; }
    const std::vector<TMyGLContext*>& SharedContexts() const { return FSharedContexts; }
    int ActivationCount() const { return FActivationCount; }
    int OwnedHandlesCount = 0;

protected:
    virtual void DoCreateContext(QSurface* surface) = 0;
    virtual bool DoShareLists(TMyGLContext* other) = 0;
    virtual void DoDestroyContext() = 0;
    virtual void DoActivate() = 0;
    virtual void DoDeactivate() = 0;

    // Adds a context to the shared list and spreads the membership to every member.
    void AddSharedAndPropagate(TMyGLContext* other);

    TGLExtensionsAndEntryPoints FGL;
    std::vector<TMyGLContext*> FSharedContexts;
    int FActivationCount = 0;
};

// The context implementation on QOpenGLContext (compatibility profile).
class TGLMyQtContext : public TMyGLContext {
public:
    TGLMyQtContext();
    ~TGLMyQtContext() override;

    bool IsValid() const override;
    void SwapBuffers() override;
    QSurface* RenderOutputDevice() const override { return FSurface; }
    QOpenGLContext* NativeContext() const override { return FRC.get(); }
    TMyGLContext* ShareContext() const { return FShareContext; }

protected:
    void DoCreateContext(QSurface* surface) override;
    bool DoShareLists(TMyGLContext* other) override;
    void DoDestroyContext() override;
    void DoActivate() override;
    void DoDeactivate() override;

private:
    bool TryFormat(const QSurfaceFormat& format, QOpenGLContext* share);
    void ChooseAndCreate(QOpenGLContext* share);
    void PrepareSurface();
    void TrackWindow();
    void UntrackWindow();

    QSurface* FSurface = nullptr;
    std::unique_ptr<QOpenGLContext> FRC;
    TMyGLContext* FShareContext = nullptr;
    std::unique_ptr<QObject> FWindowTracker;
};

// The entry-point table of the context activated last (not cleared on deactivation).
TGLExtensionsAndEntryPoints& CurrentGL();
// The context made current by Activate, or none.
TMyGLContext* CurrentContext();
// Set when the last first-level activation failed; handles then leave their names alone.
bool ActivationFailed();

// The program-wide resource context with which every view shares its lists.
TMyGLContext* ResourceContext();
QOpenGLContext* ResourceRC();
void SetResourceContext(TMyGLContext* context);

// Balances Activate with Deactivate, also when an exception passes.
class TContextActivation {
public:
    explicit TContextActivation(TMyGLContext& context) : context_(context) { context_.Activate(); }
    ~TContextActivation();
    TContextActivation(const TContextActivation&) = delete;
    TContextActivation& operator=(const TContextActivation&) = delete;

private:
    TMyGLContext& context_;
};

} // namespace kastro

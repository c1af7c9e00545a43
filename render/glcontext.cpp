/*
 * Creates OpenGL contexts through Qt, tracks which one is current and records which contexts share
 * objects. Activations are counted: the outermost Activate makes the context current and publishes
 * it with its entry-point table through the global accessors, and the matching Deactivate releases
 * it. Creation walks down a ladder of buffer formats until the driver grants one, remembers the
 * result for later windows, fits the surface to it and then loads the entry points. Destruction
 * detaches the context from its sharing partners, and it is also triggered when a tracked window
 * loses its native surface.
 */
#include "render/glcontext.h"

#include "foundation/log.h"

#include <QEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPlatformSurfaceEvent>
#include <QSurfaceFormat>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace kastro {

const std::array<const char*, 13> AntiAliasingNames = {
    "aaDefault", "aaNone", "aa2x", "aa2xHQ", "aa4x", "aa4xHQ", "aa6x", "aa8x", "aa16x",
    "csa8x", "csa8xHQ", "csa16x", "csa16xHQ"};

namespace {

// The table pointer starts at this empty table, so CurrentGL() can return a reference even before
// a context exists.
TGLExtensionsAndEntryPoints gEmptyTable;
TGLExtensionsAndEntryPoints* gCurrentGL = &gEmptyTable;
TMyGLContext* gCurrentContext = nullptr;
bool gActivationFailed = false;
TMyGLContext* gResourceContext = nullptr;

// Samples requested by an antialiasing value; -1 when none are requested.
int SamplesFor(TGLAntiAliasing aa)
{
    switch (aa) {
    case aaDefault: return -1;
    case aaNone: return 0;
    case aa2x: case aa2xHQ: return 2;
    case aa4x: case aa4xHQ: return 4;
    case aa6x: return 6;
    case aa8x: case csa8x: case csa8xHQ: return 8;
    case aa16x: case csa16x: case csa16xHQ: return 16;
    }
    return -1;
}

bool IsSoftwareRenderer()
{
    // Needs a current context, since glGetString returns null without one; that case is reported
    // as not software.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer)
        return false;
    const std::string r(renderer);
    for (const char* word : {"llvmpipe", "softpipe", "Software", "swrast"})
        if (r.find(word) != std::string::npos)
            return true;
    return false;
}

// One request of the format ladder.
struct FormatRequest {
    int colorBits, depthBits, samples;
    bool anyAcceleration = false;
};

// The request that gave a context last time, for the buffers asked for: every try
// creates a whole context (a software driver compiles its shaders each time), and the
// driver answers the same way for the next window.
struct TChosenFormat {
    FormatRequest request;
    int depthBits;
};
std::map<std::tuple<int, int, int, int, int, int, int>, TChosenFormat>& ChosenFormats()
{
    static std::map<std::tuple<int, int, int, int, int, int, int>, TChosenFormat> chosen;
    return chosen;
}

// Destroys the context when its window is about to lose its native surface,
// before the window itself is gone.
class WindowTracker : public QObject {
public:
    // Holds a plain reference, so the context must outlive the filtering; UntrackWindow ends it
    // when the context is destroyed.
    WindowTracker(QObject* window, TMyGLContext& context) : context_(context) { window->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PlatformSurface
            && static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType()
                == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed) {
            try {
                context_.DestroyContext(); // removes this filter
            } catch (const EGLContext& e) {
                LogError(e.what());
            }
            // False lets the event travel on, so the window still carries out its own surface
            // teardown.
            return false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMyGLContext& context_;
};

} // namespace

TContextDefaults& ContextDefaults()
{
    static TContextDefaults defaults;
    return defaults;
}

TGLExtensionsAndEntryPoints& CurrentGL() { return *gCurrentGL; }
TMyGLContext* CurrentContext() { return gCurrentContext; }
bool ActivationFailed() { return gActivationFailed; }
TMyGLContext* ResourceContext() { return gResourceContext; }
QOpenGLContext* ResourceRC() { return gResourceContext ? gResourceContext->NativeContext() : nullptr; }
void SetResourceContext(TMyGLContext* context) { gResourceContext = context; }

TContextActivation::~TContextActivation()
{
    // An exception leaving a destructor would end the program, so a failed deactivation is logged
    // instead.
    try {
        context_.Deactivate();
    } catch (const EGLContext& e) {
        LogError(e.what());
    }
}

// ---------------------------------------------------------------- TMyGLContext

TMyGLContext::TMyGLContext() { FSharedContexts.push_back(this); }

// Clears the globals that refer to this object so that none is left dangling. The native context
// has to be gone already, because a base destructor can no longer reach the derived
// DoDestroyContext.
TMyGLContext::~TMyGLContext()
{
    if (gCurrentGL == &FGL)
        gCurrentGL = &gEmptyTable;
    if (gCurrentContext == this)
        gCurrentContext = nullptr;
    if (gResourceContext == this)
        gResourceContext = nullptr;
}

void TMyGLContext::Activate()
{
    if (FActivationCount == 0) {
        if (!IsValid())
            throw EGLContext("Context not created");
        gActivationFailed = false;
        try {
            DoActivate();
        } catch (const EGLContext& e) {
            // The failure is logged and not passed on: the count still rises and the context is
            // still published, so the caller's matching Deactivate stays balanced. The flag makes
            // that Deactivate skip releasing a context that was never made current.
            gActivationFailed = true;
            LogError(e.what());
        }
        gCurrentGL = &FGL;
        gCurrentContext = this;
    }
    ++FActivationCount;
}

void TMyGLContext::Deactivate()
{
    // Going from 2 to 1 only counts; going from 1 to 0 releases the context. One call too many
    // takes the count to -1, which passes over the release and ends in the exception below.
    --FActivationCount;
    if (FActivationCount == 0) {
        if (!IsValid())
            throw EGLContext("Context not created");
        if (!gActivationFailed)
            DoDeactivate();
        gCurrentContext = nullptr;
    }
    if (FActivationCount < 0)
        throw EGLContext("Unbalanced context activations");
}

void TMyGLContext::SetActive(bool value)
{
    while (Active() != value) {
        if (value)
            Activate();
        else
            Deactivate();
    }
}

void TMyGLContext::ShareLists(TMyGLContext* other)
{
    // DoShareLists can refuse for now and still remember the partner, in which case the lists are
    // joined later, when the context is created.
    if (std::find(FSharedContexts.begin(), FSharedContexts.end(), other) == FSharedContexts.end()
        && DoShareLists(other))
        AddSharedAndPropagate(other);
}

// Merges the partner's group into this one. If this context A knows only itself and the partner B
// lists B and C, A ends up with A, B and C, and both B and C gain A. Entry 0 is this context
// itself, which is why the loops start at 1.
void TMyGLContext::AddSharedAndPropagate(TMyGLContext* other)
{
    auto contains = [](const std::vector<TMyGLContext*>& list, TMyGLContext* c) {
        return std::find(list.begin(), list.end(), c) != list.end();
    };
    if (!contains(FSharedContexts, other))
        FSharedContexts.push_back(other);
    // Works on a copy because the loop below appends to FSharedContexts, which would invalidate
    // iterators into it.
    const std::vector<TMyGLContext*> members(FSharedContexts.begin() + 1, FSharedContexts.end());
    for (TMyGLContext* member : members)
        for (TMyGLContext* c : member->FSharedContexts)
            if (!contains(FSharedContexts, c))
                FSharedContexts.push_back(c);
    for (size_t i = 1; i < FSharedContexts.size(); ++i)
        if (!contains(FSharedContexts[i]->FSharedContexts, this))
            FSharedContexts[i]->FSharedContexts.push_back(this);
}

TMyGLContext* TMyGLContext::FindCompatibleContext() const
{
    for (TMyGLContext* c : FSharedContexts)
        if (c != this)
            return c;
    return nullptr;
}

// Another context that is current is set aside first and brought back afterwards, on the exception
// path too. If it had been activated twice, Activate is repeated until its count is 2 again, so
// its users' pending Deactivate calls still match.
void TMyGLContext::DestroyContext()
{
    TMyGLContext* remembered = gCurrentContext != this ? gCurrentContext : nullptr;
    // Only the first level of another context is released; its count is kept and restored.
    const int rememberedCount = remembered ? remembered->FActivationCount : 0;
    if (remembered)
        remembered->SetActive(false);
    try {
        if (IsValid()) {
            Activate();
            // Removes this context from each partner's list before its own list shrinks to itself;
            // otherwise the partners would keep a pointer to a context that no longer shares with
            // them.
            for (size_t i = 1; i < FSharedContexts.size(); ++i) {
                auto& list = FSharedContexts[i]->FSharedContexts;
                list.erase(std::remove(list.begin(), list.end(), this), list.end());
            }
            FSharedContexts.assign(1, this);
            SetActive(false);
        }
        DoDestroyContext();
    } catch (...) {
        if (remembered)
            while (remembered->FActivationCount < rememberedCount)
                remembered->Activate();
        throw;
    }
    if (remembered)
        while (remembered->FActivationCount < rememberedCount)
            remembered->Activate();
    Acceleration = chaUnknown;
    // Closing the table makes the next activation of a new native context load its entry points
    // again.
    FGL.Close();
}

// -------------------------------------------------------------- TGLMyQtContext

TGLMyQtContext::TGLMyQtContext() = default;

TGLMyQtContext::~TGLMyQtContext()
{
    // Destruction happens here, while the virtual calls made by DestroyContext still reach this
    // class.
    if (IsValid()) {
        try {
            DestroyContext();
        } catch (const EGLContext& e) {
            LogError(e.what());
        }
    }
}

bool TGLMyQtContext::IsValid() const { return FRC != nullptr; }

void TGLMyQtContext::SwapBuffers()
{
    if (FRC && FSurface && (Options & rcoDoubleBuffered))
        FRC->swapBuffers(FSurface);
}

bool TGLMyQtContext::DoShareLists(TMyGLContext* other)
{
    auto* qtOther = dynamic_cast<TGLMyQtContext*>(other);
    if (!qtOther)
        throw EGLContext("Incompatible contexts");
    // Stored even when the answer is false, because DoCreateContext reads it to request sharing
    // from Qt.
    FShareContext = other;
    // Qt shares lists only at creation: a created pair shares when it is in one share group.
    return qtOther->FRC && FRC && QOpenGLContext::areSharing(qtOther->FRC.get(), FRC.get());
}

// Each step relies on the one before: the format decides the surface, the surface must exist
// before makeCurrent, and the renderer check and entry-point loading need a current context. An
// explicit partner with a native context takes precedence over ShareRC.
void TGLMyQtContext::DoCreateContext(QSurface* surface)
{
    FSurface = surface;
    QOpenGLContext* share = nullptr;
    if (FShareContext && FShareContext->NativeContext())
        share = FShareContext->NativeContext();
    else if (ShareRC)
        share = ShareRC;

    ChooseAndCreate(share);
    // Finding no format is logged without an exception, so the caller learns of it from IsValid().
    // A surface that cannot be made current throws instead.
    if (!FRC) {
        LogError("Can not create OpenGL 3.x Forward Context");
        FSurface = nullptr;
        return;
    }
    PrepareSurface();
    if (!FRC->makeCurrent(FSurface)) {
        FRC.reset();
        FSurface = nullptr;
        throw EGLContext("Context activation failed: 0, the surface cannot be made current");
    }
    // Tracking begins after PrepareSurface because recreating a window there announces the loss of
    // its old surface, and a tracker already listening would destroy the context just made.
    TrackWindow();

    if (IsSoftwareRenderer() && Acceleration == chaHardware) {
        Acceleration = chaSoftware;
        LogWarning("Unable to create rendering context with hardware acceleration - down to software");
    }
    if (FShareContext && FShareContext->NativeContext()) {
        // Sharing is checked on the finished context before the lists are joined, since creation
        // can succeed without it; the context then stays usable on its own.
        if (QOpenGLContext::areSharing(FRC.get(), FShareContext->NativeContext()))
            AddSharedAndPropagate(FShareContext);
        else
            LogWarning("DoCreateContext - Failed to share contexts");
    }
    if (ShareRC && !QOpenGLContext::areSharing(FRC.get(), ShareRC))
        LogWarning("DoCreateContext - Failed to share contexts with resource context");

    FGL.Initialize(FRC.get());
    gCurrentGL = &FGL;
    if (SamplesFor(AntiAliasing) > 0 && FGL.HasExtension("GL_NV_multisample_filter_hint")) {
        // The HQ values listed ask for the nicest filter: aa4xHQ gives GL_NICEST, while plain aa4x
        // gives GL_DONT_CARE.
        const bool nicest = AntiAliasing == aa2xHQ || AntiAliasing == aa4xHQ || AntiAliasing == csa8xHQ
            || AntiAliasing == csa16xHQ;
        glHint(0x8534 /* GL_MULTISAMPLE_FILTER_HINT_NV */, nicest ? GL_NICEST : GL_DONT_CARE);
    }
    if (Acceleration == chaHardware)
        LogInfo("Core context seccussfuly created");
}

// Builds the request for a try: a compatibility-profile format with the buffers asked for.
static QSurfaceFormat MakeFormat(const TMyGLContext& c, const FormatRequest& r)
{
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    // From 24 colour bits up, each channel gets 8 bits; below that the split is 5-6-5, so 16 bits
    // are used in full. A size of -1 leaves the choice to Qt.
    const int channel = r.colorBits >= 24 ? 8 : 5;
    f.setRedBufferSize(channel);
    f.setGreenBufferSize(r.colorBits >= 24 ? 8 : 6);
    f.setBlueBufferSize(channel);
    f.setAlphaBufferSize(c.AlphaBits > 0 ? c.AlphaBits : -1);
    f.setDepthBufferSize(r.depthBits);
    f.setStencilBufferSize(c.StencilBits > 0 ? c.StencilBits : -1);
    f.setSamples(r.samples > 0 ? r.samples : -1);
    f.setSwapBehavior((c.Options & rcoDoubleBuffered) ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
    f.setStereo((c.Options & rcoStereo) != 0);
    f.setSwapInterval(c.VSync == vsmSync ? 1 : 0);
    return f;
}

bool TGLMyQtContext::TryFormat(const QSurfaceFormat& format, QOpenGLContext* share)
{
    auto context = std::make_unique<QOpenGLContext>();
    context->setFormat(format);
    context->setShareContext(share);
    if (!context->create())
        return false;
    const QSurfaceFormat got = context->format();
    // Qt may create a context with less than was asked for, so success alone proves little. A
    // request for 24 depth bits answered with 16 is refused, and the ladder moves on. Samples,
    // stencil and alpha count only when they were requested.
    const bool enough = got.depthBufferSize() >= format.depthBufferSize()
        && got.redBufferSize() >= format.redBufferSize()
        && (format.samples() <= 0 || got.samples() >= format.samples())
        && (format.stencilBufferSize() <= 0 || got.stencilBufferSize() >= format.stencilBufferSize())
        && (format.alphaBufferSize() <= 0 || got.alphaBufferSize() >= format.alphaBufferSize());
    if (!enough)
        return false;
    FRC = std::move(context);
    return true;
}

void TGLMyQtContext::ChooseAndCreate(QOpenGLContext* share)
{
    const int samples = SamplesFor(AntiAliasing);
    FormatRequest request{ColorBits, DepthBits, samples};
    int lastDepth = DepthBits;
    // Built from the values as requested, before DepthBits is lowered to what was obtained, so the
    // next window with the same wishes finds the entry.
    const auto key = std::tuple{ColorBits, AlphaBits, DepthBits, StencilBits, int(Options), int(VSync), int(AntiAliasing)};
    FormatRequest made = request;
    // Does nothing once a context exists, so the ladder can run on without checks. It notes the
    // request and depth itself, because the ladder keeps changing the request after a success.
    auto attempt = [&] {
        if (FRC)
            return;
        lastDepth = request.depthBits;
        made = request;
        QSurfaceFormat f = MakeFormat(*this, request);
        if (request.anyAcceleration) {
            // Last resort: take whatever the driver offers.
            auto context = std::make_unique<QOpenGLContext>();
            context->setFormat(f);
            context->setShareContext(share);
            if (context->create())
                FRC = std::move(context);
            return;
        }
        TryFormat(f, share);
    };
    if (const auto known = ChosenFormats().find(key); known != ChosenFormats().end()) {
        request = known->second.request;
        attempt();
        if (FRC) {
            DepthBits = known->second.depthBits;
            return;
        }
        // The remembered format no longer works, so it is forgotten and the full ladder starts
        // from the original wishes.
        ChosenFormats().erase(known);
        request = {ColorBits, DepthBits, samples};
    }
    // With 32 depth bits and 32 colour bits this tries depth 24, then depth 16, then depth 16 with
    // 16-bit colour. Starting from 24 depth bits, the first step is skipped.
    auto depthLadder = [&] {
        if (DepthBits >= 32) { request.depthBits = 24; attempt(); }
        if (DepthBits >= 24) { request.depthBits = 16; attempt(); }
        if (ColorBits >= 24) { request.colorBits = 16; attempt(); }
    };
    attempt();
    depthLadder();
    if (AntiAliasing != aaDefault && !FRC) {
        LogInfo("No csAA");
        request.depthBits = DepthBits;
        request.samples = -1;
        attempt();
        depthLadder();
    }
    if (!FRC) {
        LogInfo("No AA");
        // The original sizes come back as a mere wish: with anyAcceleration set, the result is
        // accepted without comparing it to the request.
        request = {ColorBits, DepthBits, -1, true};
        attempt();
    }
    if (FRC)
        ChosenFormats()[key] = {made, lastDepth};
    // Reports the depth of the last request tried back to the owner, which can be lower than the
    // depth asked for.
    DepthBits = lastDepth;
    char text[64];
    std::snprintf(text, sizeof text, "Depth:%d, Color:%d", DepthBits, ColorBits);
    LogInfo(text);
}

// Gives the surface the format of the created context, so that the two match.
void TGLMyQtContext::PrepareSurface()
{
    const QSurfaceFormat format = FRC->format();
    if (auto* window = dynamic_cast<QWindow*>(FSurface)) {
        window->setSurfaceType(QSurface::OpenGLSurface);
        // A native window keeps the format it was created with, so a mismatch means destroying and
        // creating it again; a matching window is left alone.
        if (!window->handle() || window->requestedFormat() != format) {
            if (window->handle())
                window->destroy();
            window->setFormat(format);
            window->create();
        }
    } else if (auto* offscreen = dynamic_cast<QOffscreenSurface*>(FSurface)) {
        if (!offscreen->isValid() || offscreen->requestedFormat() != format) {
            offscreen->destroy();
            offscreen->setFormat(format);
            offscreen->create();
        }
    }
}

void TGLMyQtContext::TrackWindow()
{
    if (auto* window = dynamic_cast<QWindow*>(FSurface))
        FWindowTracker = std::make_unique<WindowTracker>(window, *this);
}

void TGLMyQtContext::UntrackWindow()
{
    // The tracker may be inside its own event filter: it stops filtering now and goes later.
    if (FWindowTracker) {
        if (auto* window = dynamic_cast<QWindow*>(FSurface))
            window->removeEventFilter(FWindowTracker.get());
        // Ownership passes to the event loop, since deleting the tracker at once would destroy an
        // object whose eventFilter may still be running.
        FWindowTracker.release()->deleteLater();
    }
}

void TGLMyQtContext::DoDestroyContext()
{
    // Must come before FSurface is cleared, because the window to stop filtering is found through
    // it.
    UntrackWindow();
    if (FRC) {
        if (QOpenGLContext::currentContext() == FRC.get())
            FRC->doneCurrent();
        FRC.reset();
    }
    FSurface = nullptr;
    FShareContext = nullptr;
}

void TGLMyQtContext::DoActivate()
{
    // FRC is used unchecked because Activate has already tested IsValid(). The entry points are
    // loaded after makeCurrent, as the lookup needs a current context.
    if (!FRC->makeCurrent(FSurface))
        throw EGLContext("Context activation failed: 0, the surface cannot be made current");
    if (!FGL.IsInitialized())
        FGL.Initialize(FRC.get());
}

void TGLMyQtContext::DoDeactivate()
{
    FRC->doneCurrent();
}

} // namespace kastro

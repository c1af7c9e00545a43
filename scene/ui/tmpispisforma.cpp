/*
 * Sets up and tears down a fixed-size drawing target and copies finished frames into tiles of a
 * larger picture. CreateKotext tries frame buffers in a shared context first and falls back to a
 * context on the window; fboOK records which path the other methods follow. For each frame the
 * caller draws, calls FilpPage and then ReadBitmap, which binds the target again for the next one.
 * GL objects are released in DstroyKontext while their own context is current.
 */
#include "scene/ui/tmpispisforma.h"

#include "foundation/log.h"
#include "foundation/settings.h"
#include "render/contextbuffer.h"
#include "render/glcontext.h"
#include "render/ui/glnativewindow.h"
#include "scene/framebuffers.h"
#include "scene/scene.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <QOffscreenSurface>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace kastro {

TPictureTargetFaults& PictureTargetFaults()
{
    static TPictureTargetFaults faults;
    return faults;
}

TTmpIspisForma::TTmpIspisForma(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("TmpIspisForma");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);
    layout->addStretch();
}

// Members cannot simply be left to their destructors, because the frame buffers have to go while
// their context is current.
TTmpIspisForma::~TTmpIspisForma() { DstroyKontext(); }

void TTmpIspisForma::CreateKotext(int w, int h)
{
    KontextOk = false;
    if (w <= 0 || h <= 0)
        return;
    // The size is stored first, as the frame buffers and the viewport take it from these fields.
    fWidth = w;
    fHeight = h;
    resize(w, h);
    try {
        SetupContext();
        InitGLState();
        KontextOk = true;
    } catch (const std::exception& e) {
        LogError(std::string("Off-screen picture target: ") + e.what());
    }
}

// On a false return everything made here has been released again, so SetupContext can start the
// window path from nothing.
bool TTmpIspisForma::SetupFrameBuffers()
{
    fSurface = std::make_unique<QOffscreenSurface>();
    fSurface->create();
    fShared = std::make_unique<TGLMyQtContext>();
    fShared->AntiAliasing = aaNone;
    fShared->Options = 0;
    // Sharing has to be chosen before the context is created; it cannot be added to an existing
    // one.
    fShared->ShareRC = SharedContext();
    fShared->CreateContext(fSurface.get());
    if (!fShared->IsValid()) {
        // Nothing to release later: a context that never came cannot be made current.
        fShared.reset();
        fSurface.reset();
        return false;
    }
    fShared->Activate();
    bool ok = false;
    if (TMSAAFBO::isSupported() && TgeneralFBO::isSupported()) {
        generalFBO = std::make_unique<TgeneralFBO>();
        generalFBO->SetHeight(fHeight);
        generalFBO->SetWidth(fWidth);
        generalFBO->Init();
        // Status reports on the bound frame buffer: after Init that is the context's own.
        ok = generalFBO->Status() == fsComplete && !PictureTargetFaults().RefuseFrameBuffers;
        generalFBO->Unbind();
    }
    if (ok) {
        MSAAFBO = std::make_unique<TMSAAFBO>();
        // Eight samples, or as many as the driver offers (a software renderer may
        // offer four, or none); more than that leaves the buffer incomplete.
        GLint offered = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &offered);
        // An offer of 16 is cut to 8, 4 stays 4, and 0 stays 0.
        MSAAFBO->SetSamples(std::clamp(int(offered), 0, 8));
        MSAAFBO->SetHeight(fHeight);
        MSAAFBO->SetWidth(fWidth);
        MSAAFBO->Init();
        // Status looks at the bound buffer, so the multisampled one must be bound before it is
        // checked. On success it stays bound, ready for drawing.
        MSAAFBO->Bind();
        glEnable(GL_MULTISAMPLE);
        ok = MSAAFBO->Status() == fsComplete;
        if (!ok) {
            MSAAFBO->Unbind();
            MSAAFBO.reset();
        }
    }
    glGetError(); // a refused sample count leaves an error behind
    if (!ok) {
        // The buffer is deleted while the context is still current, and the context goes before
        // the surface it was made current on.
        generalFBO.reset();
        fShared->Deactivate();
        fShared.reset();
        fSurface.reset();
    }
    return ok;
}

void TTmpIspisForma::SetupWindowContext()
{
    fbf = std::make_unique<TContextBuffer>(this);
    const bool haveSettings = WConfig != nullptr;
    // Without settings, defaults are used: 8 for antialiasing, vertical sync on, 32 colour and
    // depth bits. All of this must be set before Create builds the context.
    fbf->SetAntiAliasing(
        TGLAntiAliasing(std::clamp(haveSettings ? WConfig->FSAA : 8, 0, int(csa16xHQ))));
    fbf->SetVSync(!haveSettings || WConfig->Vsync ? vsmSync : vsmNoSync);
    fbf->SetColorBits(haveSettings ? WConfig->Colorbit : 32);
    fbf->SetDepthBits(haveSettings ? WConfig->DepthBit : 32);
    fbf->ShareRC = SharedContext();
    fNative = std::make_unique<TGLNativeWindow>(*this, *fbf, std::function<void()>{});
    fNative->Create();
    if (!fbf->Context() || !fbf->Context()->IsValid() || PictureTargetFaults().RefuseWindowContext)
        throw EGLContext("no context on the picture window");
    // Frames are read from the window's front buffer: it must be on the screen first.
    QElapsedTimer waited;
    waited.start();
    // Waits two seconds at most and then carries on even if the window is still not exposed. Other
    // event handlers can run during this wait.
    while (!fNative->Window()->isExposed() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    fbf->Context()->Activate();
}

// The program's own resource context takes precedence; the ShareRC field counts only when there is
// none.
QOpenGLContext* TTmpIspisForma::SharedContext() const { return ResourceRC() ? ResourceRC() : ShareRC; }

void TTmpIspisForma::SetupContext()
{
    fboOK = false;
    try {
        fboOK = SetupFrameBuffers();
    } catch (const std::exception& e) {
        // An exception here is not final: partial objects are dropped, buffers before context, and
        // fboOK stays false so the window path is tried.
        LogError(std::string("Off-screen frame buffers: ") + e.what());
        MSAAFBO.reset();
        generalFBO.reset();
        if (fShared && fShared->Active())
            fShared->Deactivate();
        fShared.reset();
        fSurface.reset();
    }
    if (fboOK) {
        // Changing window flags hides a widget in Qt, so this comes before show().
        setWindowFlag(Qt::FramelessWindowHint, true);
        ProgressBar1->show();
        // Only the visible strip is resized; fWidth and fHeight keep the picture's size for the
        // frame buffers.
        resize(std::max(fWidth, 200), ProgressBar1->sizeHint().height());
    }
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    // Comes after show(), because the window path waits for the window to be exposed.
    if (!fboOK)
        SetupWindowContext();
}

// Needs a current context, which both setup paths leave behind.
void TTmpIspisForma::InitGLState()
{
    glViewport(0, 0, fWidth, fHeight);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_DITHER);
    glDepthMask(GL_TRUE);
    glLineWidth(1);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_LIGHT1);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void TTmpIspisForma::Bind()
{
    if (fboOK && MSAAFBO)
        MSAAFBO->Bind();
}

void TTmpIspisForma::FilpPage()
{
    if (!KontextOk)
        return;
    if (fboOK) {
        // glReadPixels cannot read a multisampled frame buffer, so the samples are resolved into
        // the plain one, which is then left bound for ReadBitmap.
        MSAAFBO->Blit(generalFBO->Handle());
        MSAAFBO->Unbind();
        generalFBO->Bind();
    } else {
        // The frame stays in the back buffer until it is read: a window's front buffer
        // holds only what the display lets it keep.
        glFinish();
    }
}

bool TTmpIspisForma::ReadBitmap(int x, int y, QImage& bmp)
{
    if (!KontextOk)
        return false;
    // The tile's far edges must lie inside the bitmap: with a target 100 wide and a bitmap 300
    // wide, x = 2 ends at 300 and fits, while x = 3 is refused.
    if (bmp.format() != QImage::Format_RGB888 || x < 0 || y < 0 || std::int64_t(x + 1) * fWidth > bmp.width() ||
        std::int64_t(y + 1) * fHeight > bmp.height()) {
        LogError("Off-screen picture: tile " + std::to_string(x) + ", " + std::to_string(y) +
                 " does not fit a 24-bit bitmap of " + std::to_string(bmp.width()) + " x " +
                 std::to_string(bmp.height()));
        return false;
    }
    if (!fboOK)
        glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < fHeight; ++i)
        glReadPixels(0, i, fWidth, 1, GL_RGB, GL_UNSIGNED_BYTE,
                     bmp.scanLine(bmp.height() - 1 - (y * fHeight + i)) + std::size_t(x) * fWidth * 3);
    // Swapping has to follow the reading, since the back buffer's content is undefined afterwards.
    if (!fboOK && fbf && fbf->Context())
        fbf->Context()->SwapBuffers(); // shown while the pictures are drawn
    Bind();
    return true;
}

bool TTmpIspisForma::ReadBitmap(int x, int y, TSceneBitmap& bmp)
{
    // The buffer must match the dimensions exactly, at three bytes a pixel: 10 x 10 needs 300. The
    // image below wraps this memory without checking its length.
    if (bmp.width <= 0 || bmp.height <= 0 || bmp.rgb.size() != std::size_t(bmp.width) * bmp.height * 3)
        return false;
    // Rows of the view's picture are packed; the image writes straight into them.
    QImage view(bmp.rgb.data(), bmp.width, bmp.height, bmp.width * 3, QImage::Format_RGB888);
    return ReadBitmap(x, y, view);
}

void TTmpIspisForma::ShowProgress(int acurrent, int aMax)
{
    ProgressBar1->setMaximum(aMax);
    // The bar ends one step ahead, capped at the maximum: 3 of 10 goes through 3 and 2 to 4, and
    // 10 of 10 ends at 10.
    ProgressBar1->setValue(acurrent);
    ProgressBar1->setValue(acurrent - 1);
    ProgressBar1->setValue(std::min(acurrent + 1, aMax));
}

// Can be called repeatedly, since each path is skipped once its pointers are empty.
void TTmpIspisForma::DstroyKontext()
{
    if (fShared) {
        // Another picture window may have made its context current since (and gone):
        // the buffers are released in this window's own context.
        if (CurrentContext() != fShared.get())
            fShared->SetActive(false);
        if (!fShared->Active())
            fShared->Activate();
        if (MSAAFBO)
            MSAAFBO->Unbind();
        generalFBO.reset();
        MSAAFBO.reset();
        fShared->SetActive(false);
        fShared.reset();
        fSurface.reset();
    }
    if (fbf) {
        if (fbf->Context() && fbf->Context()->Active())
            fbf->Context()->SetActive(false);
        // The native window was built with a reference to fbf, so it is destroyed first.
        fNative.reset();
        fbf.reset();
    }
    fboOK = KontextOk = false;
}

} // namespace kastro

#pragma once
// The small window that off-screen pictures are drawn through: a target of a fixed
// pixel size, preferably a multisampled frame buffer resolved into a plain one in a
// context that shares the program's lists (the window is then only a borderless strip
// with a progress bar), otherwise a context of its own on the window itself. Callers
// draw a frame, end it with FilpPage and copy it into a tile of a 24-bit picture.

#include "scene/scenetools.h"

#include <QImage>
#include <QWidget>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QProgressBar;

namespace kastro {

class TContextBuffer;
class TGLMyQtContext;
class TGLNativeWindow;
class TMSAAFBO;
class TgeneralFBO;

// Faults a test can force on every picture target made after it sets them, as a
// driver without frame buffers or a display without GL windows would give.
struct TPictureTargetFaults {
    bool RefuseFrameBuffers = false;
    bool RefuseWindowContext = false;
};
TPictureTargetFaults& PictureTargetFaults();

class TTmpIspisForma : public QWidget, public IPictureTarget {
public:
    explicit TTmpIspisForma(QWidget* parent = nullptr);
    ~TTmpIspisForma() override;

    // Prepares a w x h target and its GL state; a failure leaves KontextOk false.
    void CreateKotext(int w, int h);
    // Drawing goes to the multisampled buffer (frame-buffer path only).
    void Bind() override;
    // Ends a drawn frame: resolved into the plain buffer, or finished in the window's
    // back buffer (shown once it has been read).
    void FilpPage() override;
    // Copies the drawn frame into tile (x, y) of bmp, tile (0, 0) at its bottom left,
    // then binds for the next frame. A bitmap that is not 24-bit, or a tile that would
    // not lie wholly inside it, is refused (false) and nothing is written.
    bool ReadBitmap(int x, int y, QImage& bmp);
    // The same for a view's picture (the scene's tiles).
    bool ReadBitmap(int x, int y, TSceneBitmap& bmp) override;
    void ShowProgress(int acurrent, int aMax) override;
    bool Ready() const override { return KontextOk; }
    void DstroyKontext();

    // The context whose lists, buffers and textures the target shares when the program
    // keeps no shared context of its own (set before CreateKotext).
    QOpenGLContext* ShareRC = nullptr;
    bool fboOK = false;
    bool KontextOk = false;
    QProgressBar* ProgressBar1 = nullptr;
    int TargetWidth() const { return fWidth; }
    int TargetHeight() const { return fHeight; }

private:
    void SetupContext();
    bool SetupFrameBuffers();
    void SetupWindowContext();
    void InitGLState();
    QOpenGLContext* SharedContext() const;

    int fWidth = 0, fHeight = 0;
    std::unique_ptr<QOffscreenSurface> fSurface;
    std::unique_ptr<TGLMyQtContext> fShared;
    std::unique_ptr<TContextBuffer> fbf;
    std::unique_ptr<TGLNativeWindow> fNative;
    std::unique_ptr<TMSAAFBO> MSAAFBO;
    std::unique_ptr<TgeneralFBO> generalFBO;
};

} // namespace kastro

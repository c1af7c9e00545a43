#pragma once
// The window control that carries an OpenGL rendering context and draws one frame
// when asked: owners draw in OnDraw and call ReDraw.

#include "foundation/vectormath.h"
#include "render/contextbuffer.h"
#include "render/renderer.h"
#include "render/ruler.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QWindow;

namespace kastro {

class TGLNativeWindow;
class TGLPanel12;

enum TwievMode { Perspektiva, Frustum, Ortho };
enum TDrawMode { Draw, Select };
enum TprojType { FullMode, RulerMode, InfoPanelMode };
enum TcamFunc { Strafe, Zoom, Rotate, UpDn, None };

// The panel's simple look-at camera.
class Tcamera {
public:
    Tcamera() { UpdateCentre(); }
    void Gledaj() const;
    // Places the centre FcamFar ahead of the eye along the heading, at the centre height.
    void UpdateCentre();
    // Moves the camera by CaMFunc while CanMove and Enabled: Strafe walks the eye
    // sideways by valuexz and forwards by valueyz, Zoom lengthens the distance,
    // Rotate turns the heading by valuexz * 20 degrees and lifts the centre,
    // UpDn lifts eye and centre, None stops the moving.
    void CameraMove(float valuexz, float valueyz);

    bool Enabled = true;
    float ex = 0, ey = 1, ez = 0;  // eye
    float cx = 0, cy = 0, cz = 0;  // centre
    float ux = 0, uy = 10, uz = 0; // up
    float FcamFar = 5;             // eye to centre
    float Kutxz = 180.1f;          // heading in degrees
    float Kutyz = 0;               // centre height
    float FOkoY = 1;               // eye height
    bool CanMove = false;
    TcamFunc CaMFunc = Strafe;

private:
    void Walk(float sideways, float forwards);
};

// One OpenGL light description (light 0).
class TLight {
public:
    void Applay() const;

    Vec4f Polozaj{0, 0, 1, 1};
    Vec4f Smjer{0, 0, 1, 0};
    Vec4f GlobalAmbient{0, 0, 0, 1};
    Vec4f Ambient{0, 0, 0, 1};
    Vec4f Diffuse{1, 1, 1, 1};
    Vec4f Specular{1, 1, 1, 1};
    int SpotCutoff = 90;
    float SpotExponent = 10;
    float ConstantAttenuation = 0;
    float LinearAttenuation = 0.01f;
    float QuadraticAttenuation = 0.001f;
    bool Local_Viewer = true;
    bool TwoSide = true;
    bool Enabled = false;
    bool Positional = true;
};

class TGLPanel12 : public QWidget, public IGLPanel {
    Q_OBJECT
public:
    using TPanelEvent = std::function<void(TGLPanel12& sender)>;

    explicit TGLPanel12(QWidget* parent = nullptr);
    ~TGLPanel12() override;

    // One frame: activate, clear, camera, OnDraw, ruler, swap, count.
    void ReDraw();
    void AktivirajGl() override;
    void DeAktivirajGl() override;
    int PanelWidth() const override { return width(); }
    int PanelHeight() const override { return height(); }
    void SetProjection(TprojType type);

    // The world point under a window point, through the depth buffer of the last frame.
    bool GetFullXYZ(double& X, double& Y, double& Z);
    Vec3f ScreenToWorld(int X, int Y);
    bool GetXYFixZ(double AZ, double& X, double& Y, double& Z);
    // The picture of the back buffer.
    QImage GetBufferBitmap();
    // The picture the panel shows: its frame drawn once more and shown again.
    QImage CreateSnapShotBitmap();
    // Colour number of the owner's pick drawing at a window point (y from the top).
    int GetHit(int x, int y);
    // The colour numbers of the owner's pick drawing inside a window rectangle
    // (y from the top), each once and in ascending order, at most kMaxBoxHits;
    // the background and the colours that mean no hit are left out. Returns the count.
    static constexpr int kMaxBoxHits = 4096;
    int GetBoxHit(const QRect& box, std::vector<int>& HitArray);

    TContextBuffer& Buffer() { return *fBuffer; }
    TMyGLContext* Context() const { return fBuffer->Context(); }
    TDrawMode DrawMode() const { return FMOde; }
    TwievMode WievMode() const { return fWievMode; }
    void SetWievMode(TwievMode mode);
    QColor BackgroundColor() const { return Fpozadina; }
    void SetBackgroundColor(const QColor& colour);
    int Fov() const { return FFov; }
    void SetFov(int v) { if (v > 0) FFov = v; }
    int Depth() const { return FDepth; }
    void SetDepth(int v) { if (v > 0) FDepth = v; }
    float VelicinaPogleda() const { return FvelicinaPogleda; }
    void SetVelicinaPogleda(float v);
    int FramesDrawn() const { return TmpFps; }
    bool Initialized() const { return Init; }
    QWindow* GLWindow() const;

    Tcamera& Kamera() { return Fcamera; }
    TLight& Svjetlo() { return Flight; }
    TRuler& Ruler() { return *FRuler; }
    const Vec4f& GlMouseCoord() const { return FGlMouseCoord; }

    TPanelEvent OnDraw, OnResize, OnAfterDraw, OnInit;
    std::function<void(TGLPanel12& sender, int hit)> OnGlMouseHit;
    bool DepthEnabled = false;
    bool ShareGl = false;
    int SelDist = 2;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Clear, camera, OnDraw and ruler into the back buffer; the context is active.
    void DrawFrame();
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The native window was exposed: a frame is drawn, or the window made anew when it
    // does not lie over the panel.
    void Exposed();
    void CreateGLWindow();
    void DestroyGLWindow();
    void ResizeGL();
    void MultiplyProjection() const;
    // Draws the owner's pick colours into the back buffer (context active).
    void RenderSelectImage();
    void DrawRulerOverlay();
    // A corner of the view for the ruler: the world point under it, or where nothing
    // is drawn, the point at the depth of the camera's centre (the world origin
    // without the panel's camera).
    bool GetRulerCorner(double& X, double& Y, double& Z);

    std::unique_ptr<TContextBuffer> fBuffer;
    TwievMode fWievMode = Perspektiva;
    TDrawMode FMOde = Draw;
    QColor Fpozadina;
    int FFov = 45;
    float fr = 0, fg = 0, fb = 0;
    bool Init = false;
    int FDepth = 50;
    int TmpFps = 0;
    Tcamera Fcamera;
    TLight Flight;
    int LastHit = -1000;
    bool ResizeNead = false;
    float FvelicinaPogleda = 50;
    std::unique_ptr<TRuler> FRuler;
    int mXpos = 0, mYpos = 0;
    Vec4f FGlMouseCoord{};
    int Hitx = 0, HitY = 0;
    std::unique_ptr<TGLNativeWindow> native_;  // declared last: goes first
};

// Shows the engine's messages in a message box with one button.
void InstallMessageBoxHandler();

} // namespace kastro

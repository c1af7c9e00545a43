/*
 * Runs an OpenGL view inside a Qt widget, from the life of its window and context to frames, a
 * ruler overlay and picking by colour. Init records whether a valid context exists, and drawing
 * and coordinate reading stop early without it. ResizeNead puts projection changes off until the
 * next DrawFrame, which runs OnResize, the camera and OnDraw in that order. FMOde decides whether
 * ReDraw shows its frame or leaves it in the back buffer for GetHit to read.
 */
#include "render/ui/glpanel12.h"

#include "render/ui/glnativewindow.h"

#include "foundation/numtext.h"
#include "render/usermessage.h"

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTimer>
#include <QWindow>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// A widget point (y down) clamped to the widget, as a window point (y up).
// A panel pixel (y from the top) as an OpenGL window pixel (y from the bottom),
// clamped into the panel.
void ToWindowPoint(double& X, double& Y, int width, int height)
{
    // The inner max keeps the clamp range valid for an empty panel. In a panel 100 pixels high, y
    // = 0 becomes 99 and y = 150 becomes 0.
    X = std::clamp(X, 0.0, double(std::max(width - 1, 0)));
    Y = std::max(height - 1, 0) - std::clamp(Y, 0.0, double(std::max(height - 1, 0)));
}

float ReadDepth(double winX, double winY)
{
    // Stays 0, the near plane, if the read fails.
    float depth = 0;
    glReadPixels(int(std::lround(winX)), int(std::lround(winY)), 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

// The window depth of a world point through the current matrices; the near plane
// when the point is behind the eye or beyond the far plane.
float WindowDepthOf(double x, double y, double z)
{
    GLdouble model[16], proj[16], winX, winY, winZ;
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    // Written as a negated range test so that a NaN depth also gives 0.
    if (gluProject(x, y, z, model, proj, view, &winX, &winY, &winZ) != GL_TRUE || !(winZ >= 0 && winZ < 1))
        return 0;
    return float(winZ);
}

// A window point with its depth back to world coordinates through the matrices and
// viewport of the current context.
bool UnProjectCurrent(double winX, double winY, double winZ, double& X, double& Y, double& Z)
{
    GLdouble model[16], proj[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, proj);
    glGetIntegerv(GL_VIEWPORT, view);
    return gluUnProject(winX, winY, winZ, model, proj, view, &X, &Y, &Z) == GL_TRUE;
}

} // namespace

// Multiplies onto the current matrix, so DrawFrame loads the identity before calling it.
void Tcamera::Gledaj() const { gluLookAt(ex, ey, ez, cx, cy, cz, ux, uy, uz); }

// OpenGL transforms the position and spot direction by the modelview matrix in force at this call,
// so a light fixed in the world has to be applied after the camera.
void TLight::Applay() const
{
    if (!Enabled) {
        glDisable(GL_LIGHTING);
        return;
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    Vec4f position = Polozaj;
    // A w of 1 makes the position a point in space; 0 makes it a direction from infinitely far
    // away, for which attenuation has no effect.
    position.w = Positional ? 1 : 0;
    glLightfv(GL_LIGHT0, GL_POSITION, &position.x);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, &Smjer.x);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, &GlobalAmbient.x);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, Local_Viewer);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, TwoSide);
    glLightfv(GL_LIGHT0, GL_AMBIENT, &Ambient.x);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, &Diffuse.x);
    glLightfv(GL_LIGHT0, GL_SPECULAR, &Specular.x);
    glLighti(GL_LIGHT0, GL_SPOT_CUTOFF, SpotCutoff);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, SpotExponent);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, ConstantAttenuation);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, LinearAttenuation);
    glLightf(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, QuadraticAttenuation);
}

TGLPanel12::TGLPanel12(QWidget* parent)
    : QWidget(parent),
      fBuffer(std::make_unique<TContextBuffer>(this)),
      FRuler(std::make_unique<TRuler>([this] { return height() > 0 ? float(width()) / float(height()) : 1.0f; })),
      native_(std::make_unique<TGLNativeWindow>(*this, *fBuffer, [this] { Exposed(); }))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    SetBackgroundColor(palette().color(QPalette::Button));
    // Has to be set before CreateGLWindow below, which makes the context.
    fBuffer->ShareRC = ResourceRC();
    // A new pixel format needs a new window.
    fBuffer->OnStructuralChange = [this] {
        DestroyGLWindow();
        CreateGLWindow();
    };
    // A replacement handler has to call ResizeGL itself, or set its own viewport and projection,
    // because DrawFrame and resizeEvent go through OnResize alone.
    OnResize = [](TGLPanel12& p) { p.ResizeGL(); };
    OnInit = [](TGLPanel12& p) {
        glClearColor(p.fr, p.fg, p.fb, 0);
        glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
    };
    OnDraw = [](TGLPanel12& p) {
        glClearDepth(p.FDepth);
        glClearColor(p.fr, p.fg, p.fb, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    CreateGLWindow();
}

TGLPanel12::~TGLPanel12() { DestroyGLWindow(); }

void TGLPanel12::CreateGLWindow()
{
    native_->Create();
    Init = fBuffer->Context() && fBuffer->Context()->IsValid();
    // A new context starts with default matrices, so the next DrawFrame has to set the projection.
    ResizeNead = true;
}

void TGLPanel12::Exposed()
{
    if (native_->OverHost()) {
        ReDraw();
        return;
    }
    // Made anew over the panel, once the window system has finished with this one.
    QTimer::singleShot(0, this, [this] {
        // Asked again because an earlier queued call may have rebuilt the window by now. With the
        // panel as context object, Qt drops the call if the panel is destroyed first.
        if (!native_->OverHost()) {
            DestroyGLWindow();
            CreateGLWindow();
        }
        ReDraw();
    });
}

QWindow* TGLPanel12::GLWindow() const { return native_->Window(); }

void TGLPanel12::DestroyGLWindow()
{
    native_->Destroy();
    Init = false;
}

void TGLPanel12::AktivirajGl()
{
    if (Context() && Context()->IsValid())
        Context()->Activate();
}

void TGLPanel12::DeAktivirajGl()
{
    if (Context() && Context()->IsValid())
        Context()->Deactivate();
}

void TGLPanel12::SetBackgroundColor(const QColor& colour)
{
    Fpozadina = colour;
    fr = float(colour.redF());
    fg = float(colour.greenF());
    fb = float(colour.blueF());
}

// Just marks the change: the matrices follow in the next DrawFrame, so no current context is
// needed here, and no redraw is started.
void TGLPanel12::SetWievMode(TwievMode mode)
{
    if (mode == fWievMode)
        return;
    fWievMode = mode;
    ResizeNead = true;
}

void TGLPanel12::SetVelicinaPogleda(float v)
{
    if (v != FvelicinaPogleda) {
        FvelicinaPogleda = v;
        ResizeNead = true;
    }
}

void TGLPanel12::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    native_->FitHost();
    // The projection follows the new size at once, with the context current around the handler.
    // Without a context, the flag set in CreateGLWindow covers it later.
    if (Init) {
        AktivirajGl();
        if (OnResize)
            OnResize(*this);
        DeAktivirajGl();
    }
}

// Multiplies instead of loading, so GetHit can put its pick matrix in front. In Ortho,
// FvelicinaPogleda is the visible height: 10 in a 200 x 100 panel shows x from -10 to 10 and y
// from -5 to 5.
void TGLPanel12::MultiplyProjection() const
{
    const double a = double(width()) / std::max(height(), 1);
    switch (fWievMode) {
    case Perspektiva:
        gluPerspective(FFov, a, 0.1, FDepth);
        break;
    case Frustum:
        glFrustum(-FDepth / 2.0, FDepth / 2.0, -FDepth / 2.0, FDepth / 2.0, 0.1, FDepth);
        break;
    case Ortho: {
        const double v = FvelicinaPogleda;
        glOrtho(-v * a / 2, v * a / 2, -v / 2, v / 2, -1, FDepth);
        break;
    }
    }
}

// Also resets the modelview matrix, so a caller in mid-frame has to save it first, as
// DrawRulerOverlay does.
void TGLPanel12::ResizeGL()
{
    glViewport(0, 0, width(), std::max(height(), 1));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    MultiplyProjection();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void TGLPanel12::SetProjection(TprojType type)
{
    if (type == FullMode) {
        ResizeGL();
        return;
    }
    const double a = double(width()) / std::max(height(), 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The ruler's space is 2 high and as wide as the aspect ratio asks: a 200 x 100 panel gives x
    // from -2 to 2. Unlike FullMode, this leaves the modelview matrix's contents alone.
    glOrtho(-a, a, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
}

void TGLPanel12::DrawFrame()
{
    if (ResizeNead) {
        if (OnResize)
            OnResize(*this);
        ResizeNead = false;
    }
    glClearColor(fr, fg, fb, 0);
    glClearDepth(FDepth);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (Fcamera.Enabled)
        Fcamera.Gledaj();
    if (OnDraw)
        OnDraw(*this);
    // Kept out of pick images, where the ruler's colours would be read as hits.
    if (FMOde == Draw && FRuler->RulerEnabled)
        DrawRulerOverlay();
}

void TGLPanel12::ReDraw()
{
    if (!isVisible() || !Init)
        return;
    {
        TContextActivation activation(*Context());
        DrawFrame();
        // A pick image is not swapped: it has to stay in the back buffer for GetHit and must not
        // reach the screen.
        if (FMOde == Draw)
            Context()->SwapBuffers();
    }
    // Runs after the activation has ended, so OnAfterDraw cannot count on this context being
    // current.
    if (FMOde == Draw) {
        ++TmpFps;
        if (OnAfterDraw)
            OnAfterDraw(*this);
    }
}

void TGLPanel12::DrawRulerOverlay()
{
    double mx = mXpos, my = mYpos, mz = 0, x0 = 0, y0 = 0, z0 = 0, x1 = width() - 1, y1 = height() - 1, z1 = 0;
    // Must come before SetProjection, while the scene's matrices are still loaded. The first
    // failure stops the chain, and the points after it keep their panel pixels.
    const bool ok = GetFullXYZ(mx, my, mz) && GetRulerCorner(x0, y0, z0) && GetRulerCorner(x1, y1, z1);
    auto round3 = [](double v) { return float(std::round(v * 1000) / 1000); };
    FGlMouseCoord = {round3(mx), round3(my), round3(mz), 1};
    FRuler->FMin = {float(x0), float(y0), float(z0), 1};
    FRuler->Fmax = {float(x1), float(y1), float(z1), 1};
    if (!ok) {
        auto num = [](double v) { return FloatToText(v); };
        ShowErrorMessage(num(x0) + " " + num(y0) + " " + num(z0) + " " + "\r\n" + num(x1) + " " + "\r\n" + num(y1)
                         + " " + "\r\n" + num(z1) + " " + "\r\n" + num(mx) + " " + "\r\n" + num(my) + " " + "\r\n"
                         + num(mz) + " ");
    }
    // SetProjection(FullMode) goes through ResizeGL, which loads the identity; the matching pop
    // brings the camera's matrix back.
    glPushMatrix();
    SetProjection(RulerMode);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_COLOR_MATERIAL);
    glLoadIdentity();
    FRuler->Draw(FGlMouseCoord);
    SetProjection(FullMode);
    glPopMatrix();
}

// X and Y go in as panel pixels and come back as world coordinates. The depth comes from the frame
// last drawn, so a spot with nothing drawn gives a point on the far plane.
bool TGLPanel12::GetFullXYZ(double& X, double& Y, double& Z)
{
    if (!isVisible() || !Init)
        return false;
    ToWindowPoint(X, Y, width(), height());
    TContextActivation activation(*Context());
    return UnProjectCurrent(X, Y, ReadDepth(X, Y), X, Y, Z);
}

bool TGLPanel12::GetRulerCorner(double& X, double& Y, double& Z)
{
    if (!isVisible() || !Init)
        return false;
    ToWindowPoint(X, Y, width(), height());
    TContextActivation activation(*Context());
    float depth = ReadDepth(X, Y);
    // Nothing drawn there: the far plane, which in perspective lies thousands of
    // units out. The corner is taken in the plane of the point looked at instead.
    if (depth >= 1) {
        // Without a camera, the world origin supplies the depth.
        depth = Fcamera.Enabled ? WindowDepthOf(Fcamera.cx, Fcamera.cy, Fcamera.cz) : WindowDepthOf(0, 0, 0);
    }
    return UnProjectCurrent(X, Y, depth, X, Y, Z);
}

// Without a context the panel pixel itself comes back, with z = 0.
Vec3f TGLPanel12::ScreenToWorld(int X, int Y)
{
    double x = X, y = Y, z = 0;
    GetFullXYZ(x, y, z);
    return {float(x), float(y), float(z)};
}

// AZ is a window depth, 0 at the near plane and 1 at the far one, and not a world coordinate.
bool TGLPanel12::GetXYFixZ(double AZ, double& X, double& Y, double& Z)
{
    if (!isVisible() || !Init)
        return false;
    ToWindowPoint(X, Y, width(), height());
    TContextActivation activation(*Context());
    return UnProjectCurrent(X, Y, AZ, X, Y, Z);
}

QImage TGLPanel12::GetBufferBitmap()
{
    return native_->ReadPixels(GL_BACK);
}

void TGLPanel12::RenderSelectImage()
{
    // Stays on Select after the return, and the caller has to set it back, as GetHit does. The
    // caller also needs the context current for the multisample query.
    FMOde = Select;
    // The pick image must not blend object edges into other numbers.
    const bool multisample = glIsEnabled(GL_MULTISAMPLE);
    glDisable(GL_MULTISAMPLE);
    ReDraw();
    if (multisample)
        glEnable(GL_MULTISAMPLE);
}

int TGLPanel12::GetHit(int x, int y)
{
    // The same number as the starting bytes {0, 0, 1} of pixel below, so a missing context and a
    // failed read give one answer.
    if (!Init)
        return 65536;
    Hitx = x;
    HitY = y;
    TContextActivation activation(*Context());
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Has to come before MultiplyProjection so that it acts on the projected result: it spreads
    // the SelDist x SelDist pixels around the point over the whole viewport.
    gluPickMatrix(x, viewport[3] - y, SelDist, SelDist, viewport);
    MultiplyProjection();
    const bool resizePending = ResizeNead; // the pick projection must not be rebuilt
    ResizeNead = false;
    RenderSelectImage();
    ResizeNead = resizePending;
    // DrawFrame switches to the modelview matrix, so the projection stack is selected again before
    // the pop.
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glReadBuffer(GL_BACK);
    uint8_t pixel[3] = {0, 0, 1};
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    FMOde = Draw;
    // Red is the lowest byte: the colour {44, 1, 0} is number 44 + 256 = 300.
    return pixel[0] | pixel[1] << 8 | pixel[2] << 16;
}

void TGLPanel12::mouseMoveEvent(QMouseEvent* event)
{
    mXpos = int(event->position().x());
    mYpos = int(event->position().y());
    // Each such move costs an extra rendering of the scene, so it is done just while no button or
    // modifier is held; the handler hears of it when the number changes.
    if (OnGlMouseHit && event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier) {
        const int hit = GetHit(mXpos, mYpos);
        if (hit != LastHit)
            OnGlMouseHit(*this, hit);
        LastHit = hit;
    }
    QWidget::mouseMoveEvent(event);
}

void TGLPanel12::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    QWidget::mousePressEvent(event);
}

// The handler returns once the box is closed, so whoever raises the message waits, and it has to
// run on the GUI thread.
void InstallMessageBoxHandler()
{
    SetUserMessageHandler([](const std::string& text) {
        QMessageBox::critical(QApplication::activeWindow(), QString(), QString::fromStdString(text), QMessageBox::Abort);
    });
}

} // namespace kastro

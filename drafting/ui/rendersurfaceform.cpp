/*
 * Runs one view window of a room: it draws the elements and drawing planes and turns toolbar,
 * message and 3D mouse commands into camera changes. Two view actions, one for perspective and one
 * for orthographic work, share a single camera, and ViewChanged picks between them by the camera's
 * style. Drawing goes from ReDrawSurface through the panel's OnDraw to DrawScene, which first
 * binds this view's camera to a renderer that other views use too. Set the renderer and the room's
 * bounds before MakeCameraViews, which builds the views from them. CurrentRenderSurface decides
 * which window the toolbars and zoom messages address.
 */
#include "drafting/ui/rendersurfaceform.h"

#include "drafting/sketch/plane.h"
#include "drafting/ui/kotavalueedit.h"
#include "drafting/ui/shapetoolbarform.h"
#include "foundation/settings.h"
#include "model/holder.h"
#include "render/camera.h"
#include "render/renderer.h"
#include "render/ui/glpanel12.h"
#include "scene/camerasetups.h"
#include "scene/elementrenderer.h"
#include "scene/messagemanager.h"
#include "scene/mouse3d.h"
#include "scene/ui/cameratoolbar.h"
#include "scene/ui/tmpispisforma.h"
#include "scene/viewactions.h"

#include <GL/gl.h>
#include <QCursor>
#include <QEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <cmath>

namespace kastro {

namespace {

// Keeps the surface at (1, 1) with its panel's size less 2.
class TPanelFollower : public QObject {
public:
    // The surface is the follower's QObject parent, so the follower is deleted with it and Qt then
    // drops the event filter. The direct Follow call gives the surface its first geometry without
    // waiting for a resize event.
    TPanelFollower(QWidget* panel, QWidget* surface) : QObject(surface), fSurface(surface)
    {
        panel->installEventFilter(this);
        Follow(panel);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            Follow(static_cast<QWidget*>(watched));
        // False lets the panel go on to handle its own resize.
        return false;
    }

private:
    // A panel of 300 x 200 gives a surface of 298 x 198 at (1, 1), which leaves a one pixel border
    // on each side.
    void Follow(QWidget* panel) { fSurface->setGeometry(1, 1, panel->width() - 2, panel->height() - 2); }
    QWidget* fSurface;
};

} // namespace

TRenderSurfaceForm* TRenderSurfaceForm::CreateRenderSurface(QWidget* parent)
{
    auto* surface = new TRenderSurfaceForm(parent);
    if (parent)
        new TPanelFollower(parent, surface);
    return surface;
}

// The subscriptions and callbacks set here capture this, so whatever is added needs a matching
// release in the destructor. No view action is in use yet: fMouseViewAction stays null until
// MakeCameraViews, which is why Move and Zoom test it.
TRenderSurfaceForm::TRenderSurfaceForm(QWidget* parent)
    : QWidget(parent), fFillingSet(fmUsetex | fmFill | fmLines)
{
    setObjectName("RenderSurfaceForm");
    setWindowFlag(Qt::FramelessWindowHint);
    setFocusPolicy(Qt::StrongFocus);
    GLPanel121 = new TGLPanel12(this);
    GLPanel121->setObjectName("GLPanel121");
    // The view fills the surface.
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(GLPanel121);
    GLPanel121->DepthEnabled = true;
    GLPanel121->SetBackgroundColor(Qt::white);
    GLPanel121->SetDepth(10000);
    GLPanel121->SetFov(45);
    GLPanel121->ShareGl = true;
    // The panel covers the whole surface and receives the mouse and key events itself; the filter
    // brings them to this window's eventFilter.
    GLPanel121->installEventFilter(this);
    // Without tracking, Qt sends move events only while a button is held.
    GLPanel121->setMouseTracking(true);
    // The flat views take the shape toolbar's context menu (ViewChanged turns it on and off).
    connect(GLPanel121, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (TShapeToolBarForm* toolbar = ShapeToolBarForm())
            toolbar->MasterPopup->popup(GLPanel121->mapToGlobal(at));
    });
    GLPanel121->OnDraw = [this](TGLPanel12&) {
        if (FRender)
            DrawScene(*FRender);
    };

    TMessageManager& messages = GetMessageManager();
    // A redraw message sent by this surface itself is skipped, and a hidden surface does not draw.
    fRedrawAllRegID = messages.Subscribe(TSceneMessageKind::RedrawAll, [this](const void* sender, const TSceneMessage&) {
        if (sender != this && isVisible())
            ReDrawSurface();
    });
    // Packs the first eight flags into a bit mask: flags 0 and 2 give 1 | 4 = 5. Nothing is
    // redrawn here; the new mask takes effect when DrawScene next runs.
    fFillingsetRegID = messages.Subscribe(TSceneMessageKind::FillingSet, [this](const void*, const TSceneMessage& m) {
        unsigned set = 0;
        for (unsigned i = 0; i < 8; ++i)
            if (m.Filling.test(i))
                set |= 1u << i;
        fFillingSet = set;
    });
    // Each open surface subscribes to this message, so the test keeps the zoom to the active one.
    fZoomQuadRegID = messages.Subscribe(TSceneMessageKind::ZoomQuad, [this](const void*, const TSceneMessage& m) {
        if (CurrentRenderSurface == this)
            ZoomToQuad(m.ZoomQuad.DoZoom, m.ZoomQuad.fCenter, m.ZoomQuad.fMin, m.ZoomQuad.fMax);
    });

    // Both actions report drags to the same VectorMouseMove; the last argument tells it whether
    // the flat editor sent the drag.
    fObimViewAction = std::make_unique<TObimViewAction>();
    fObimViewAction->OnVectorMouseMove = [this](TBasicRenderingObject* o, TShiftState s, const Vec4f& d) {
        VectorMouseMove(o, s, d, false);
    };
    fObimViewAction->OnSelect = [this](TBasicRenderingObject* o, TShiftState s) { SelectObject(o, s); };
    fDvaDViewAction = std::make_unique<TEditor2D>();
    fDvaDViewAction->OnVectorMouseMove = [this](TBasicRenderingObject* o, TShiftState s, const Vec4f& d) {
        VectorMouseMove(o, s, d, true);
    };
    fDvaDViewAction->OnSelect = [this](TBasicRenderingObject* o, TShiftState s) { SelectObject(o, s); };

    fCamera = std::make_unique<TGLCamera>();
    fCamera->Position().SetVektor({20.5f, 5.0f, 10.0f});
    fCamera->TransformationChanged();
    fObimViewAction->SetCamera(fCamera.get());
    fDvaDViewAction->SetCamera(fCamera.get());
    fLight = std::make_unique<TGLLightSource>();
    fLight->CastShadow = false;
    fLight->Position().SetVektor({0, 0, 0});
    fLight->SpotDirection().SetZ(-1);
    fLight->SetSpotCutOff(180);
    fLight->SetLightStyle(lsParallel);
    FElementRenderer = std::make_unique<TElementRenderer>();
    if (CurrentHolder)
        FElementRenderer->SetMoveAndSnap(CurrentHolder->MoveAndSnap());
    fViewSetups = std::make_unique<TViewSetupList>();
}

// First cuts the ways in from outside (3D mouse, toolbar, messages, drawing), then frees the
// objects. The view actions and view setups were given the camera's raw pointer, so the camera
// goes last.
TRenderSurfaceForm::~TRenderSurfaceForm()
{
    // Value editors still open go with the window, without asking it for a redraw.
    for (TKoataValueEditForm* editor : findChildren<TKoataValueEditForm*>())
        editor->disconnect(this);
    // Closing a view leaves the 3D mouse to the next view that claims it.
    Mis3D().fOn3DSensor = nullptr;
    Mis3D().fOnKeyUp = nullptr;
    // The toolbar's callbacks capture this surface, so they must go with it; when another surface
    // is current, the bindings are left alone.
    if (TShapeToolBarForm* toolbar = ShapeToolBarForm(); toolbar && CurrentRenderSurface == this)
        toolbar->Detach();
    TMessageManager& messages = GetMessageManager();
    messages.Unsubscribe(TSceneMessageKind::RedrawAll, fRedrawAllRegID);
    messages.Unsubscribe(TSceneMessageKind::FillingSet, fFillingsetRegID);
    messages.Unsubscribe(TSceneMessageKind::ZoomQuad, fZoomQuadRegID);
    GLPanel121->hide();
    // The panel is a child widget, deleted by the QWidget destructor after the members below are
    // gone. Clearing OnDraw keeps a late draw from reaching them.
    GLPanel121->OnDraw = nullptr;
    if (CameraToolbarForm && CameraToolbarForm->ViewSetups() == fViewSetups.get())
        CameraToolbarForm->SetViewSetups(nullptr);
    if (CurrentRenderSurface == this)
        CurrentRenderSurface = nullptr;
    // This is a plain pointer to one of the two actions freed next.
    fMouseViewAction = nullptr;
    fObimViewAction.reset();
    fDvaDViewAction.reset();
    fViewSetups.reset();
    fLight.reset();
    FElementRenderer.reset();
    // The renderer is not owned and may already hold another view's camera, so its pointer is
    // cleared only when it is this one.
    if (FRender && FRender->Camera == fCamera.get())
        FRender->Camera = nullptr;
    fCamera.reset();
}

// The renderer's Dummy object becomes the camera's target, the pivot for Rotate, and is handed to
// the flat editor as well. The surface does not own the renderer.
void TRenderSurfaceForm::SetRenderer(TbaseRender* value)
{
    FRender = value;
    fObimViewAction->SetRender(value);
    fDvaDViewAction->SetRender(value);
    if (value) {
        fDvaDViewAction->SetPositonObject(value->Dummy());
        fCamera->SetTargetObject(value->Dummy());
    }
}

// The active plane may belong to the old collection, so it is dropped here and in the toolbar.
// ViewChanged sets it again from the active view.
void TRenderSurfaceForm::SetPlaneArray(TPlaneCollection* value)
{
    fPlaneArray = value;
    activePlane = nullptr;
    if (TShapeToolBarForm* toolbar = ShapeToolBarForm(); toolbar && CurrentRenderSurface == this)
        toolbar->SetBasePlane(nullptr);
}

// Keeps the caller's pointer rather than a copy, so the vector must live as long as the surface
// may draw it.
void TRenderSurfaceForm::SetElementList(const std::vector<TElement*>* value)
{
    FelementList = value;
    FElementRenderer->List = value;
}

// Just stores the bounds. The flat views move to them when MakeCameraViews, FitViews or
// CameraNullPos next runs.
void TRenderSurfaceForm::SetMinMaxPositions(const Vec3f& aMin, const Vec3f& aMax, const Vec3f& aSize)
{
    FminPosition = aMin;
    FmaxPosition = aMax;
    Fsize = aSize;
}

bool TRenderSurfaceForm::InEditor2D() const
{
    return fMouseViewAction == fDvaDViewAction.get();
}

void TRenderSurfaceForm::MakeCameraViews()
{
    if (FRender)
        FRender->FViewPort = {0, 0, width(), height()};
    fViewSetups = std::make_unique<TViewSetupList>();
    auto* view3D = new TViewSetup(vt3D, "3D");
    if (FRender)
        view3D->SetPositonObject(FRender->Dummy());
    view3D->SetCamera(fCamera.get());
    fViewSetups->Add(view3D);
    // The order here fixes the view indexes: after "3D" at 0 come Tlocrt 1, Nacrt 2, Bokocrt 3,
    // Zadnji 4 and Lijevi 5. Mouse3DKeyUp selects views by these numbers, so a change of order
    // must be made there too.
    const struct {
        TViewType type;
        const char* name;
    } views[] = {{vtTlocrt, "Tlocrt"}, {vtNacrt, "Nacrt"}, {vtBokocrt, "Bokocrt"}, {vtBack, "Zadnji"}, {vtLeft, "Lijevi"}};
    // The flat views look straight along their direction at the room: their cameras
    // keep no target, which would turn them towards the 3D view's pivot.
    TPositonObject* target = fCamera->TargetObject();
    fCamera->SetTargetObject(nullptr);
    for (const auto& v : views) {
        auto* setup = new TViewSetup(v.type, v.name);
        setup->SetCamera(fCamera.get());
        setup->SetCentar(FminPosition, FmaxPosition, true);
        fViewSetups->Add(setup);
    }
    fCamera->SetTargetObject(target);
    // Attached once the list is filled, so ViewChanged does not run on a half-built list.
    fViewSetups->OnChange = [this](TViewSetupList&) { ViewChanged(); };
    fViewSetups->SetItemIndex(0);
    fMouseViewAction = fObimViewAction.get();
    if (CameraToolbarForm && CurrentRenderSurface == this)
        CameraToolbarForm->SetViewSetups(fViewSetups.get());
    FitViews();
}

// The views share one camera, and centring a flat view works through it. The active view's camera
// state is therefore remembered first and put back after the loop; without that, the user would be
// left at the last view fitted.
void TRenderSurfaceForm::FitViews()
{
    const int w = GLPanel121->width(), h = GLPanel121->height();
    // Before the panel is shown it has no laid-out size to fit by.
    fFitPending = !GLPanel121->isVisible() || w <= 0 || h <= 0 || !fViewSetups;
    if (fFitPending)
        return;
    // The camera must know the panel's real size before the views are fitted. Without a renderer,
    // 96 pixels per inch is used.
    fCamera->ApplyPerspective({0, 0, w, h}, w, h, FRender ? FRender->PPI : 96);
    TViewSetup* active = fViewSetups->ActiveView();
    if (active)
        active->RememberCamera();
    for (int i = 0; i < fViewSetups->Count(); ++i) {
        TViewSetup* view = fViewSetups->ViewSetup(i);
        // The comparison relies on the enum placing the flat view types before vt3D; a type placed
        // after it would not be fitted.
        if (view->ViewType() < vt3D)
            view->SetCentar(FminPosition, FmaxPosition, false);
    }
    if (active)
        active->SetCamera();
    ReDrawSurface();
}

// Brings the plane, the toolbar and the mouse handling in line with the view just chosen. A view
// with no plane set-up leaves activePlane null, and MousePosOnPlane then returns the plain world
// point. The action follows the camera's style, not the view's type.
void TRenderSurfaceForm::ViewChanged()
{
    TViewSetup* view = fViewSetups->ActiveView();
    activePlane = view ? dynamic_cast<TBasePlane*>(view->PlaneSetup) : nullptr;
    if (TShapeToolBarForm* toolbar = ShapeToolBarForm(); toolbar && CurrentRenderSurface == this) {
        toolbar->SetBasePlane(activePlane);
        toolbar->SetCurrentViewId(fViewSetups->ItemIndex());
    }
    if (fCamera->CameraStyle() == csPerspective) {
        fMouseViewAction = fObimViewAction.get();
        GLPanel121->setContextMenuPolicy(Qt::NoContextMenu);
    } else if (fCamera->CameraStyle() == csOrthogonal) {
        fMouseViewAction = fDvaDViewAction.get();
        GLPanel121->setContextMenuPolicy(Qt::CustomContextMenu);
    }
}

// Prepares the renderer's state, then leaves the drawing to a ManualRender callback that runs
// inside Render. With fmFill set, the scene is lit and textured; otherwise just lines are drawn,
// cut by the view's clip planes.
void TRenderSurfaceForm::DrawScene(TbaseRender& renderer)
{
    TViewSetup* view = fViewSetups ? fViewSetups->ActiveView() : nullptr;
    TBasePlane* first = fPlaneArray && fPlaneArray->Count() > 0 ? fPlaneArray->getPlane(0) : nullptr;
    // The collection's first plane is drawn in any view, beside the active one, and the test keeps
    // it from being drawn twice when they are the same.
    const auto drawPlanes = [&](TbaseRender& r) {
        if (activePlane)
            activePlane->Render(&r);
        if (first && first != activePlane)
            first->Render(&r);
    };
    BindView(renderer);
    if (fFillingSet & fmFill) {
        renderer.GLStates.UseLight = true;
        renderer.GLStates.UseTexture = true;
        renderer.GLStates.UseMaterial = true;
        renderer.GLStates.UseOutlineColor = true;
        // Clip planes are OpenGL state that lasts between draws, so the filled mode switches these
        // two off itself.
        glDisable(GL_CLIP_PLANE0);
        glDisable(GL_CLIP_PLANE1);
        glFrontFace(GL_CW);
        renderer.FillingSet = fFillingSet;
        const Vec3f eye = fCamera->AbsoluteAffinePosition();
        // The light sits at the eye and points along the view, so the side facing the user is lit
        // from wherever the camera stands.
        fLight->Position().SetVektor(eye);
        fLight->SpotDirection().SetVektor(fCamera->AbsoluteAffineDirection());
        if (WConfig) {
            fLight->SetSeparateSpecularCcolor(WConfig->EditorSeparateSpecular);
            // Turns a level of 0 to 255 into an opaque grey: 51 gives 0.2 in red, green and blue.
            // Without WConfig the light keeps the colours it has.
            const auto grey = [](TCOColor& c, int level) {
                for (int i = 0; i < 3; ++i)
                    c.SetComponent(i, float(level) / 255);
                c.SetComponent(3, 1);
            };
            grey(fLight->Ambient(), WConfig->EditorAmbient);
            grey(fLight->Diffuse(), WConfig->EditorDiffuse);
            grey(fLight->Specular(), WConfig->EditorSpecular);
        }
        FElementRenderer->Outlines = fCamera->CameraStyle() == csOrthogonal;
        renderer.ManualRender = [this, drawPlanes](TbaseRender& r) {
            fLight->Render(&r);
            FElementRenderer->DoRender(r);
            drawPlanes(r);
        };
    } else {
        renderer.FillingSet = fmLines;
        renderer.GLStates.UseOutlineColor = false;
        renderer.ManualRender = [this, view, drawPlanes](TbaseRender& r) {
            // The clip planes must enclose both the elements and the drawing planes, and be undone
            // before the callback ends so that they do not cut later drawing.
            if (view)
                view->ApplyClipPlanes();
            FElementRenderer->DoRenderLines(r);
            drawPlanes(r);
            if (view)
                view->UnApplyClipPlanes();
            glLineWidth(1);
            glEnable(GL_LINE_SMOOTH);
            glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
        };
    }
    renderer.Render();
    // The callback refers to local variables of this function through drawPlanes, so it must not
    // outlive the call.
    renderer.ManualRender = nullptr;
    setWindowTitle(QString::fromStdString(renderer.FPS()));
}

void TRenderSurfaceForm::ReDrawSurface()
{
    // Counts requests, including those made while the panel is hidden and nothing is drawn.
    ++RedrawCount;
    if (GLPanel121->isVisible())
        GLPanel121->ReDraw();
}

void TRenderSurfaceForm::Move(float x, float y)
{
    if (fMouseViewAction)
        fMouseViewAction->Move(x, y);
    ReDrawSurface();
}

void TRenderSurfaceForm::Rotate(float x, float y)
{
    fCamera->MoveAroundTarget(x, y);
    ReDrawSurface();
}

void TRenderSurfaceForm::Zoom(float aValue)
{
    // Zooms about the middle of the panel: in a panel of 800 x 600, about (400, 300).
    if (fMouseViewAction)
        fMouseViewAction->Zoom(GLPanel121->width() / 2, GLPanel121->height() / 2, aValue);
    ReDrawSurface();
}

void TRenderSurfaceForm::CameraNewTarget(void* aNewTarget)
{
    // The cast from void* checks nothing, so the caller must pass a pointer that really is a
    // TFileWorker*. KindCast then sorts out the objects that have no position; for those the
    // target stays and nothing is redrawn.
    auto* target = static_cast<TFileWorker*>(aNewTarget);
    if (auto* positioned = KindCast<TPositonObject>(target)) {
        fCamera->SetTargetObject(positioned);
        ReDrawSurface();
    }
}

void TRenderSurfaceForm::CameraResetTarget()
{
    if (FRender)
        FRender->ResetCameraTarget();
    ReDrawSurface();
}

// A flat view is simply centred on the room again. The 3D view glides there: camera and target
// move in straight lines over 31 redraws, with t going from 0 to 1. For a room size of (4, 3, 2)
// the camera ends at (2, 4, 6), with the target at (2, 0, 0).
void TRenderSurfaceForm::CameraNullPos()
{
    TViewSetup* view = fViewSetups->ActiveView();
    if (fCamera->CameraStyle() != csPerspective) {
        if (view)
            view->SetCentar(FminPosition, FmaxPosition, false);
        ReDrawSurface();
        return;
    }
    // Start points are read before the loop because the loop moves both objects.
    const Vec3f from = fCamera->AbsoluteAffinePosition();
    const Vec3f to{Fsize.x / 2, 2 * Fsize.z, 3 * Fsize.z};
    TPositonObject* target = FRender ? FRender->Dummy() : nullptr;
    const Vec3f targetFrom = target ? target->AbsoluteAffinePosition() : Vec3f{};
    const Vec3f targetTo{Fsize.x / 2, 0, 0};
    for (int i = 0; i <= 30; ++i) {
        const float t = float(i) / 30;
        fCamera->Position().SetVektor(from + (to - from) * t);
        fCamera->TransformationChanged();
        if (target) {
            target->Position().SetVektor(targetFrom + (targetTo - targetFrom) * t);
            target->TransformationChanged();
        }
        ReDrawSurface();
    }
}

int TRenderSurfaceForm::getWidth()
{
    return GLPanel121->width();
}

int TRenderSurfaceForm::getHeight()
{
    return GLPanel121->height();
}

QImage TRenderSurfaceForm::getBufferBitmap()
{
    return GLPanel121->GetBufferBitmap().convertToFormat(QImage::Format_RGB888);
}

// Draws the view in a 4 x 4 grid of tiles in an off-screen context and joins them. For 800 x 600 a
// tile is 199 x 149 and the picture 796 x 596, slightly smaller than asked because of the division
// and the 1 taken off. If the context cannot be made, the picture stays white and PrintTiles stays
// 0.
QImage TRenderSurfaceForm::getPrintImage(int w, int h)
{
    const int b = w / 4 - 1, a = h / 4 - 1;
    PrintTiles = 0;
    if (b <= 0 || a <= 0 || !FRender)
        return {};
    QImage picture(4 * b, 4 * a, QImage::Format_RGB888);
    picture.fill(Qt::white);
    const int savedPpi = FRender->PPI;
    // Scales the resolution by tile width against panel width: a 199 pixel tile and a 398 pixel
    // panel give 48. The lower bound of 100 also prevents division by zero for a panel without
    // width.
    FRender->PPI = int(std::lround(double(b) / std::max(GLPanel121->width(), 100) * 96));
    TTmpIspisForma print;
    try {
        print.CreateKotext(b, a);
        if (print.KontextOk) {
            fCamera->Tiles = 4;
            for (int i = 1; i <= 4; ++i)
                for (int j = 1; j <= 4; ++j) {
                    // The camera counts tiles from 1, while ReadBitmap below takes them from 0,
                    // column first.
                    fCamera->TileY = i;
                    fCamera->Tilex = j;
                    print.Bind();
                    glViewport(0, 0, b, a);
                    glClearColor(1, 1, 1, 1);
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                    // DrawScene puts the panel's viewport on the renderer through BindView, so the
                    // one in force before is kept and put back after each tile.
                    const TViewPort saved = FRender->FViewPort;
                    DrawScene(*FRender);
                    FRender->FViewPort = saved;
                    print.FilpPage();
                    print.ReadBitmap(j - 1, i - 1, picture);
                    ++PrintTiles;
                }
        }
    } catch (const std::exception&) {
        // The picture keeps what was drawn; the view is restored below.
    }
    // Reached after a caught exception too, so the camera and the shared renderer return to screen
    // values either way.
    fCamera->Tilex = fCamera->TileY = 0;
    FRender->PPI = savedPpi;
    FRender->FViewPort = {0, 0, GLPanel121->width(), GLPanel121->height()};
    return picture;
}

void TRenderSurfaceForm::BindView(TbaseRender& renderer) const
{
    renderer.Camera = fCamera.get();
    renderer.FViewPort = {0, 0, GLPanel121->width(), GLPanel121->height()};
}

// Sends a line through the panel point and returns where it meets the active plane. Without a
// plane, or when the line does not meet it, the result is the renderer's world point. aScale is
// written in each case, even when there is no renderer and the result is zero.
Vec3f TRenderSurfaceForm::MousePosOnPlane(int x, int y, float& aScale)
{
    aScale = fCamera ? fCamera->SceneScale() : 1.0f;
    if (!FRender)
        return {};
    // The room's views share one renderer: the last one drawn left its camera there.
    BindView(*FRender);
    const Vec3f world = FRender->ScreenToWorld(x, y);
    if (!activePlane)
        return world;
    const Vec3f up = activePlane->AbsoluteAffineUp();
    Vec4f hit;
    // This call gets y counted from the bottom: in a panel 600 high, y = 100 becomes 500.
    // ScreenToWorld above takes y as it came.
    if (FRender->ScreenVectorIntersectWithPlane(Vec3f{float(x), float(GLPanel121->height() - y), 0},
                                                activePlane->AbsoluteAffinePosition(), up, hit))
        return hit.xyz();
    return world;
}

// Scales the view until the box just fits. If a plan shows 8 in x and 6 in z, a box of 2 by 3
// gives ratios 4 and 2; the smaller, 2, doubles the scale so that both sides stay visible. Views
// other than plan, front and side are left unchanged.
void TRenderSurfaceForm::ZoomToQuad(bool doZoom, const Vec3f& center, const Vec3f& fmin, const Vec3f& fmax)
{
    TViewSetup* view = fViewSetups->ActiveView();
    if (!view)
        return;
    if (!doZoom) {
        view->ResetLastZoom();
        ReDrawSurface();
        return;
    }
    float s1 = 0, s2 = 0;
    Vec3f c0 = MousePosOnPlane(0, 0, s1), c1 = MousePosOnPlane(GLPanel121->width(), GLPanel121->height(), s2);
    const Vec3f viewSize{std::fabs(c1.x - c0.x), std::fabs(c1.y - c0.y), std::fabs(c1.z - c0.z)};
    const Vec3f box{std::fabs(fmax.x - fmin.x), std::fabs(fmax.y - fmin.y), std::fabs(fmax.z - fmin.z)};
    // A side of no length gets a huge ratio, so the other side decides. If both have none, r stays
    // at 1e30 and the zoom is dropped below.
    const auto ratio = [](float v, float b) { return b > 0 ? v / b : 1e30f; };
    float r = 1;
    Vec3f at = center;
    switch (view->ViewType()) {
    // In each case the coordinate along the viewing direction is fixed, and the other two come
    // from the box's centre.
    case vtTlocrt: r = std::min(ratio(viewSize.z, box.z), ratio(viewSize.x, box.x)); at.y = 50; break;
    case vtNacrt: r = std::min(ratio(viewSize.y, box.y), ratio(viewSize.x, box.x)); at.z = 50; break;
    case vtBokocrt: r = std::min(ratio(viewSize.y, box.y), ratio(viewSize.z, box.z)); at.x = 50; break;
    default: return;
    }
    if (r >= 1e30f)
        return;
    // Must be stored before the camera moves, because ResetLastZoom goes back to this state.
    view->LastZoom.fScale = fCamera->SceneScale();
    view->LastZoom.fCameraPos = fCamera->AbsoluteAffinePosition();
    fCamera->Position().SetVektor(at);
    fCamera->SetSceneScale(fCamera->SceneScale() * std::fabs(r));
    fCamera->TransformationChanged();
    ReDrawSurface();
}

void TRenderSurfaceForm::Activate()
{
    // Set first, since the other methods compare against it to decide whether they may touch the
    // toolbars. The Activate message goes last, when the bindings are in place, and names the
    // parent as its sender.
    CurrentRenderSurface = this;
    if (CameraToolbarForm)
        CameraToolbarForm->SetViewSetups(fViewSetups.get());
    BindShapeToolBar();
    Claim3DMouse();
    GetMessageManager().Send(parent(), TSceneMessage(TSceneMessageKind::Activate));
}

void TRenderSurfaceForm::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Activate();
}

// Points the shared toolbar at this surface, replacing the callbacks of the surface bound before.
// A starting tool hands over its three mouse handlers, which are kept in the fTool members;
// stopping it empties them and refreshes the cursor.
void TRenderSurfaceForm::BindShapeToolBar()
{
    TShapeToolBarForm* toolbar = ShapeToolBarForm();
    if (!toolbar)
        return;
    toolbar->SetBasePlane(activePlane);
    toolbar->SetCurrentViewId(fViewSetups->ItemIndex());
    toolbar->SetGetMousePos([this](int x, int y, float& scale) { return MousePosOnPlane(x, y, scale); });
    toolbar->SetOnCActionActivate([this](TToolMouseEvent down, TToolMouseMoveEvent move, TToolMouseEvent up) {
        fToolDown = std::move(down);
        fToolMove = std::move(move);
        fToolUp = std::move(up);
    });
    toolbar->SetOnDisableAction([this](TBaseScreenMouseAction*) {
        fToolDown = nullptr;
        fToolMove = nullptr;
        fToolUp = nullptr;
        ShowToolCursor();
    });
    toolbar->SetOnRender([this] { ReDrawSurface(); });
}

// There is one pair of 3D mouse handlers for the program, so the surface activated last receives
// the input.
void TRenderSurfaceForm::Claim3DMouse()
{
    Mis3D().fOn3DSensor = [this](const Vec3f& translation, const Vec3f& rotation) {
        if (!fMouseViewAction)
            return;
        // The cursor's place is given relative to the panel, so it can be negative or beyond the
        // panel's size when the cursor is elsewhere.
        const QPoint p = GLPanel121->mapFromGlobal(QCursor::pos());
        fMouseViewAction->SpaceMouseEvent(translation, rotation, p.x(), p.y());
        ReDrawSurface();
    };
    Mis3D().fOnKeyUp = [this](int key) { Mouse3DKeyUp(key); };
}

// Keys 3, 6 and 5 choose Tlocrt, Nacrt and Bokocrt by their index in the view list; 9 and 31 bring
// the current view back to its starting position. Other keys just cause a redraw.
void TRenderSurfaceForm::Mouse3DKeyUp(int key)
{
    switch (key) {
    case 3: fViewSetups->SetItemIndex(1); break;
    case 5: fViewSetups->SetItemIndex(3); break;
    case 6: fViewSetups->SetItemIndex(2); break;
    case 9:
    case 31: CameraNullPos(); break;
    default: break;
    }
    ReDrawSurface();
}

} // namespace kastro

#pragma once
// A borderless window in a panel of the room project that shows the project's
// elements with the drawing planes and lets the user edit both: a perspective 3D
// view and orthographic plan, front and side views (each may carry its own plane),
// the mouse going to the view action in use or to the active sketch tool, and the
// program-wide camera commands of the active view.

#include "drafting/tools/mouseactions.h"
#include "foundation/vectormath.h"
#include "model/activeproject.h"

#include <QImage>
#include <QWidget>

#include <memory>
#include <vector>

namespace kastro {

class TAbstractViewAction;
class TBaseKota;
class TBasePlane;
class TBasicRenderingObject;
class TElement;
class TElementRenderer;
class TGLCamera;
class TGLLightSource;
class TGLPanel12;
class TPlaneCollection;
class TViewSetupList;
class TbaseRender;

class TRenderSurfaceForm : public QWidget, public IRenderCommandInterface {
    Q_OBJECT
public:
    explicit TRenderSurfaceForm(QWidget* parent = nullptr);
    ~TRenderSurfaceForm() override;
    // A surface inside the panel, kept at (1, 1) with the panel's size less 2.
    static TRenderSurfaceForm* CreateRenderSurface(QWidget* parent);

    TbaseRender* Renderer() const { return FRender; }
    void SetRenderer(TbaseRender* value);
    TPlaneCollection* PlaneArray() const { return fPlaneArray; }
    void SetPlaneArray(TPlaneCollection* value);
    TBasePlane* ActivePlane() const { return activePlane; }
    void SetElementList(const std::vector<TElement*>* value);
    void SetMinMaxPositions(const Vec3f& aMin, const Vec3f& aMax, const Vec3f& aSize);
    // The 3D view and the plan, front, side, back and left views over the room; the
    // flat views fit the room once the panel has its size.
    void MakeCameraViews();
    // Fits every flat view to the room now, or when the panel is first shown with
    // its laid-out size; the active view stays active.
    void FitViews();
    TViewSetupList& ViewSetups() { return *fViewSetups; }
    TGLCamera& Camera() { return *fCamera; }
    TAbstractViewAction* MouseViewAction() const { return fMouseViewAction; }
    bool InEditor2D() const;
    unsigned FillingSet() const { return fFillingSet; }
    // The window became the active view: camera commands, the camera toolbar and the
    // shape toolbar address it.
    void Activate();

    // IRenderCommandInterface.
    void Move(float x, float y) override;
    void Rotate(float x, float y) override;
    void Zoom(float aValue) override;
    void CameraNullPos() override;
    void CameraNewTarget(void* aNewTarget) override;
    void CameraResetTarget() override;
    void ReDrawSurface() override;
    int getWidth() override;
    int getHeight() override;
    void MakeNewView(bool) override {}
    QImage getBufferBitmap();
    // Sixteen tiles of (w / 4 - 1) x (h / 4 - 1); an empty picture when a tile would
    // have no pixels.
    QImage getPrintImage(int w, int h);
    // The absolute point on the active plane under a panel point, and the scene scale.
    Vec3f MousePosOnPlane(int x, int y, float& aScale);

    TGLPanel12* GLPanel121;
    // Redraws of the panel (the test counts them).
    int RedrawCount = 0;
    // Tiles drawn by the last print picture.
    int PrintTiles = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void DrawScene(TbaseRender& renderer);
    // Puts this surface's camera and viewport on the renderer the room's views share.
    void BindView(TbaseRender& renderer) const;
    void ViewChanged();
    void BindShapeToolBar();
    void ZoomToQuad(bool doZoom, const Vec3f& center, const Vec3f& fmin, const Vec3f& fmax);
    // Mouse, keys and drags (rendersurfacemouse.cpp).
    void PanelMouseDown(QMouseEvent* event);
    void PanelMouseMove(QMouseEvent* event);
    void PanelMouseUp(QMouseEvent* event);
    void ShowToolCursor();
    void PanelWheel(QWheelEvent* event);
    void PanelDoubleClick(QMouseEvent* event);
    bool PanelKey(QKeyEvent* event);
    void VectorMouseMove(TBasicRenderingObject* object, TShiftState shift, const Vec4f& offset, bool fromEditor);
    void SelectObject(TBasicRenderingObject* object, TShiftState shift);
    // The value editor of a dimension whose text was picked, at the press.
    void OpenValueEditor(TBaseKota* kota);
    // The 3D mouse drives this view while it is the active one.
    void Claim3DMouse();
    void Mouse3DKeyUp(int key);

    TbaseRender* FRender = nullptr;
    TPlaneCollection* fPlaneArray = nullptr;
    TBasePlane* activePlane = nullptr;
    int fx = 0, fy = 0;
    TBasicRenderingObject* fLastMOvedObject = nullptr;
    std::unique_ptr<TElementRenderer> FElementRenderer;
    const std::vector<TElement*>* FelementList = nullptr;
    std::unique_ptr<TGLLightSource> fLight;
    std::unique_ptr<TGLCamera> fCamera;
    unsigned fFillingSet;
    std::unique_ptr<TAbstractViewAction> fObimViewAction, fDvaDViewAction;
    TAbstractViewAction* fMouseViewAction = nullptr;
    std::unique_ptr<TViewSetupList> fViewSetups;
    Vec3f FminPosition{}, FmaxPosition{}, Fsize{};
    int fRedrawAllRegID = 0, fFillingsetRegID = 0, fZoomQuadRegID = 0;
    bool fMoving = false;
    // The flat views wait for the panel's size to fit the room.
    bool fFitPending = false;
    // While a sketch tool runs, the panel's mouse goes to it.
    TToolMouseEvent fToolDown, fToolUp;
    TToolMouseMoveEvent fToolMove;
};

} // namespace kastro

#pragma once
// The three 2D views of the room in the project window: plan, front and side
// elevation, each a render surface with its own drawing plane on which the room's
// outline lies as a rectangle. Resizing a rectangle changes the room; room size
// changes made elsewhere resize the rectangles.

#include "drafting/ui/rendersurfaceform.h"
#include "foundation/persistent.h"
#include "drafting/ui/roomprojectview.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>

namespace kastro {

class TBasePlane;
class TPlaneCollection;
class TShapeSquare;
class TbaseRender;
class TscenaGL;
struct TSceneMessage;

// It hears of its rectangles' end: a plane cleared for a load frees them.
class TRoomProject : public IRoomProject, public TCFreeNotification {
public:
    TRoomProject();
    ~TRoomProject() override;

    void SetElementList(const std::vector<TElement*>* list) override;
    void SetScena(TscenaGL* scene) override;
    void SetPlaneOwner(TElementHolder* holder) override;
    void SetPlanes(TPlaneCollection* planes) { fPlanes = planes; }
    void Initialize(QWidget* owner, QWidget* first, QWidget* second, QWidget* third) override;
    void ReinitializeAfterLoad() override;

    TRenderSurfaceForm* Surface(int i) const { return fRenderSurfaceForms[size_t(i)].data(); }
    // The room rectangle of view 0 (plan), 1 (front) or 2 (side).
    TShapeSquare* ViewSquare(int i) const { return fSquares[size_t(i)]; }
    TPlaneCollection* Planes() const { return fPlanes; }
    void FreeNotify(TCFreeNotification* object) override;

private:
    // Length, depth and full height of the room, millimetres.
    float L() const;
    float D() const;
    float H() const;
    TShapeSquare* MakeViewSquare(int view, TBasePlane& plane);
    void StyleSquare(int view, TShapeSquare& square);
    void SquareResized(int view);
    void RoomSizeChanged(const void* sender, const TSceneMessage& message);
    void SendSize(int kind, float value);
    void GiveExtents();
    void BindPlanes();
    void HookPlane(TBasePlane& plane);

    int fRoomSizeChangeRegID = 0;
    TPlaneCollection* fPlanes = nullptr;
    // Children of the host panels: a panel that goes first takes its surface along.
    std::array<QPointer<TRenderSurfaceForm>, 3> fRenderSurfaceForms{};
    std::array<TShapeSquare*, 3> fSquares{};
    TscenaGL* fScena = nullptr;
    const std::vector<TElement*>* FelementList = nullptr;
    std::unique_ptr<TbaseRender> FRenderer;
};

} // namespace kastro

/*
 * Keeps three flat views of a room in step with its size. Each view pairs a render surface with a
 * drawing plane and a rectangle on that plane. A drag of a rectangle reaches SquareResized, which
 * centres it again and sends the new sizes as messages; size messages from other senders reach
 * RoomSizeChanged, which changes the rectangles. The element list, scene and plane owner have to
 * be set before Initialize, which reads all three, and ReinitializeAfterLoad ties planes and
 * rectangles together again after a project is read.
 */
#include "drafting/ui/roomproject.h"

#include "drafting/sketch/plane.h"
#include "drafting/ui/rendersurfaceform.h"
#include "model/element.h"
#include "model/holder.h"
#include "render/renderer.h"
#include "scene/camerasetups.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"

#include <cmath>

namespace kastro {

namespace {

const Vec4f kRoomColour{0.5882f, 0.5529f, 0.533f, 1.0f};

} // namespace

// All three surfaces draw with the one renderer made here. The subscription captures this, so its
// id is kept for the destructor.
TRoomProject::TRoomProject()
{
    fRoomSizeChangeRegID = GetMessageManager().Subscribe(
        TSceneMessageKind::RoomSizeChanged, [this](const void* sender, const TSceneMessage& m) { RoomSizeChanged(sender, m); });
    FRenderer = std::make_unique<TbaseRender>(nullptr);
    if (TShadowMakerBase* shadows = FRenderer->StencilShadowMaker())
        shadows->Active = false;
}

// The order matters: the rectangles may outlive this object and must stop notifying it, and the
// renderer is freed after the surfaces, which were given a plain pointer to it. A surface already
// deleted with its panel is null here, and deleting null does nothing.
TRoomProject::~TRoomProject()
{
    for (TShapeSquare* square : fSquares)
        if (square)
            square->RemoveNotification(this);
    FRenderer->ManualRender = nullptr;
    FRenderer->Camera = nullptr;
    GetMessageManager().Unsubscribe(TSceneMessageKind::RoomSizeChanged, fRoomSizeChangeRegID);
    for (QPointer<TRenderSurfaceForm>& surface : fRenderSurfaceForms)
        delete surface.data();
    FRenderer.reset();
}

// An emptied slot is what SquareResized and RoomSizeChanged test for, so they skip a rectangle
// that is gone.
void TRoomProject::FreeNotify(TCFreeNotification* object)
{
    TCFreeNotification::FreeNotify(object);
    for (TShapeSquare*& square : fSquares)
        if (square == object)
            square = nullptr;
}

void TRoomProject::SetElementList(const std::vector<TElement*>* list)
{
    FelementList = list;
}

void TRoomProject::SetScena(TscenaGL* scene)
{
    fScena = scene;
}

void TRoomProject::SetPlaneOwner(TElementHolder* holder)
{
    fPlanes = holder ? dynamic_cast<TPlaneCollection*>(holder->Planes()) : nullptr;
}

float TRoomProject::L() const
{
    return fScena ? fScena->Soba.Fduzina * 1000 : 0;
}

float TRoomProject::D() const
{
    return fScena ? fScena->Soba.FWidth * 1000 : 0;
}

// Full height is the sum of two parts: 2.5 and 0.1 give 2600.
float TRoomProject::H() const
{
    return fScena ? (fScena->Soba.FHeight + fScena->Soba.FHLow) * 1000 : 0;
}

// Serves new rectangles and ones read with a project. The callback keeps the view number, so a
// size change finds its slot.
void TRoomProject::StyleSquare(int view, TShapeSquare& square)
{
    square.SetCanDelete(false);
    square.SetColor(kRoomColour);
    square.SetPickable(view == 0);
    square.setPointsPickable(false);
    square.OnSizeChange = [this, view](TFileWorker*) { SquareResized(view); };
    if (TShapeSquare* old = fSquares[size_t(view)]; old && old != &square)
        old->RemoveNotification(this);
    fSquares[size_t(view)] = &square;
    square.AddNotification(this);
}

TShapeSquare* TRoomProject::MakeViewSquare(int view, TBasePlane& plane)
{
    // Width x height and centre (plane-local millimetres) by view.
    float w = L(), h = D();
    // A room 5000 by 4000 and 2500 high gives 5000 x 4000 at (2500, 0, 2000) in the plan, 5000 x
    // 2500 at (2500, 0, -1250) in front and 4000 x 2500 at (-2000, 0, -1250) at the side.
    Vec3f at{L() / 2, 0, D() / 2};
    if (view == 1)
        h = H(), at = {L() / 2, 0, -H() / 2};
    else if (view == 2)
        w = D(), h = H(), at = {-D() / 2, 0, -H() / 2};
    TShapeSquare* square = TShapeFactory::InsertSquare(0, plane.ShapeCollection(), plane.LocalToAbsolute(at), h, w);
    if (square)
        StyleSquare(view, *square);
    return square;
}

// Lets the plane ask for the elements' points along a ray. With allHits each element hit adds its
// points; otherwise just the nearest one does, the first of the list on a tie. The list is read
// when the callback runs, so a later SetElementList is seen here.
void TRoomProject::HookPlane(TBasePlane& plane)
{
    plane.OnGetPositonObjectList = [this](std::vector<TPositonObject*>& list, const Vec3f& start, const Vec4f& dir,
                                          bool allHits, bool activeOnly) {
        if (!FelementList)
            return;
        TElement* nearest = nullptr;
        float best = 3.4e38f;
        const Vec4f origin{start.x, start.y, start.z, 1};
        for (TElement* e : *FelementList) {
            Vec4f hit;
            if (!e->RayHit(origin, dir, hit, nullptr))
                continue;
            const float d = Length(hit.xyz() - start);
            if (allHits) {
                std::vector<TGLElementObjectPoint*> points;
                e->getPositonObjectList(points, activeOnly);
                list.insert(list.end(), points.begin(), points.end());
            } else if (d < best) {
                best = d;
                nearest = e;
            }
        }
        if (nearest) {
            std::vector<TGLElementObjectPoint*> points;
            nearest->getPositonObjectList(points, activeOnly);
            list.insert(list.end(), points.begin(), points.end());
        }
    };
}

// Turns millimetres back to the scene's unit, with height as y: 5000, 4000 and 2500 give {5, 2.5,
// 4}. The sizes come from the scene, not from the rectangles.
void TRoomProject::GiveExtents()
{
    const Vec3f size{L() / 1000, H() / 1000, D() / 1000};
    for (TRenderSurfaceForm* surface : fRenderSurfaceForms)
        if (surface)
            surface->SetMinMaxPositions({}, size, size);
}

void TRoomProject::BindPlanes()
{
    for (TRenderSurfaceForm* surface : fRenderSurfaceForms) {
        if (!surface)
            continue;
        surface->SetPlaneArray(fPlanes);
        TViewSetupList& views = surface->ViewSetups();
        // Setup 0 is left alone; setup k takes plane k - 1, or null when there are too few planes.
        for (int k = 1; k < views.Count(); ++k)
            views.ViewSetup(k)->PlaneSetup = fPlanes && k - 1 < fPlanes->Count() ? fPlanes->getPlane(k - 1) : nullptr;
    }
    // Each plane faces its view: direction against the view's up, up against its direction.
    if (TRenderSurfaceForm* first = fRenderSurfaceForms[0]; first && fPlanes)
        for (int i = 0; i < fPlanes->Count() && i + 1 < first->ViewSetups().Count(); ++i) {
            TViewSetup* view = first->ViewSetups().ViewSetup(i + 1);
            // An up of (0, 1, 0) and a direction of (0, 0, -1) turn the plane to direction (0, -1,
            // 0) and up (0, 0, 1).
            const Vec4f up = view->Up(), dir = view->Direction();
            TBasePlane* plane = fPlanes->getPlane(i);
            plane->Direction().SetVektor({-up.x, -up.y, -up.z});
            plane->Up().SetVektor({-dir.x, -dir.y, -dir.z});
            plane->TransformationChanged();
        }
    for (int i = 0; i < 3; ++i)
        if (TRenderSurfaceForm* surface = fRenderSurfaceForms[size_t(i)])
            surface->ViewSetups().SetItemIndex(i + 1);
}

void TRoomProject::Initialize(QWidget*, QWidget* first, QWidget* second, QWidget* third)
{
    QWidget* panels[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        TRenderSurfaceForm* surface = TRenderSurfaceForm::CreateRenderSurface(panels[i]);
        fRenderSurfaceForms[size_t(i)] = surface;
        surface->SetRenderer(FRenderer.get());
        surface->SetElementList(FelementList);
    }
    GiveExtents();
    for (TRenderSurfaceForm* surface : fRenderSurfaceForms)
        surface->MakeCameraViews();
    if (fPlanes) {
        for (int i = 0; i < 5; ++i)
            HookPlane(*fPlanes->MakeNewPlane());
        // Needed before the rectangles are made: MakeViewSquare goes through LocalToAbsolute,
        // which depends on the plane's orientation.
        BindPlanes();
        for (int view = 0; view < 3; ++view)
            MakeViewSquare(view, *fPlanes->getPlane(view));
    }
    BindPlanes();
    for (TRenderSurfaceForm* surface : fRenderSurfaceForms)
        surface->show();
}

void TRoomProject::ReinitializeAfterLoad()
{
    if (!fPlanes || !fRenderSurfaceForms[0])
        return;
    // Six view setups need five planes, since setup 0 has none.
    while (fPlanes->Count() < fRenderSurfaceForms[0]->ViewSetups().Count() - 1)
        fPlanes->MakeNewPlane();
    for (int i = 0; i < fPlanes->Count(); ++i)
        HookPlane(*fPlanes->getPlane(i));
    BindPlanes();
    for (int view = 0; view < 3; ++view) {
        TBasePlane& plane = *fPlanes->getPlane(view);
        TCShapeCollection& shapes = plane.ShapeCollection();
        // A square that comes first in the plane is taken as the room's outline and styled again,
        // so loading adds no second one.
        auto* square = shapes.Count() > 0 ? dynamic_cast<TShapeSquare*>(shapes.getShape(0)) : nullptr;
        if (square)
            StyleSquare(view, *square);
        else
            MakeViewSquare(view, plane);
    }
    GiveExtents();
    BindPlanes();
    // A read project brings its own room: the flat views fit it.
    for (TRenderSurfaceForm* surface : fRenderSurfaceForms)
        if (surface)
            surface->FitViews();
}

void TRoomProject::SendSize(int kind, float value)
{
    GetMessageManager().Send(this, TSceneMessage(TSceneMessageKind::RoomSizeChanged,
                                                 TRoomSizeChange::Create(TRvalueType(kind), value)));
}

// Puts the centre half a width and half a height from the plane's origin, so one corner stays on
// it: a plan of 6000 x 4000 is centred at (3000, y, 2000).
void TRoomProject::SquareResized(int view)
{
    TShapeSquare* square = fSquares[size_t(view)];
    if (!square)
        return;
    const float W = square->W(), H = square->H();
    const float y = square->Position().Vektor().y;
    if (view == 0) {
        square->Position().SetVektor({W / 2, y, H / 2});
        SendSize(rcsirina, W);
        SendSize(rcduzina, H);
    } else if (view == 1) {
        square->Position().SetVektor({W / 2, y, -H / 2});
        SendSize(rcVisina, std::fabs(H));
        SendSize(rcsirina, std::fabs(W));
    } else {
        square->Position().SetVektor({-W / 2, y, -H / 2});
        SendSize(rcduzina, std::fabs(W));
        SendSize(rcVisina, std::fabs(H));
    }
    square->TransformationChanged();
    GiveExtents();
}

void TRoomProject::RoomSizeChanged(const void* sender, const TSceneMessage& message)
{
    // Its own messages are skipped, as the dragged rectangle already has that size.
    if (sender == this)
        return;
    const float v = message.RoomSize.Value;
    TShapeSquare *plan = fSquares[0], *front = fSquares[1], *side = fSquares[2];
    const auto place = [](TShapeSquare* s, float x, float z) {
        s->Position().SetVektor({x, s->Position().Vektor().y, z});
        s->TransformationChanged();
    };
    // A size touches the two views that show it: rcsirina is the W of plan and front, rcduzina the
    // plan's H and the side's W, rcVisina the H of both elevations.
    switch (message.RoomSize.valueType) {
    case rcsirina:
        if (plan)
            plan->SetW(v);
        if (front) {
            front->SetW(v);
            place(front, v / 2, front->Position().Vektor().z);
        }
        break;
    case rcduzina:
        if (plan)
            plan->SetH(v);
        if (side) {
            side->SetW(v);
            place(side, -v / 2, side->Position().Vektor().z);
        }
        break;
    case rcVisina:
        for (TShapeSquare* s : {front, side})
            if (s) {
                s->SetH(v);
                place(s, s == front ? s->W() / 2 : -s->W() / 2, -v / 2);
            }
        break;
    default: break;
    }
    // Done after the switch, since the plan's centre depends on its W and H as just set.
    if (plan && (message.RoomSize.valueType == rcsirina || message.RoomSize.valueType == rcduzina))
        place(plan, plan->W() / 2, plan->H() / 2);
    GiveExtents();
}

} // namespace kastro

/*
 * Keeps ten flat planes in step with the room's sizes and texture ids, and those sizes in step
 * with the rest of the program. A size setter stores metres, recomputes the planes and ends in
 * SizeChanged, which runs the owner's callback and then sends the size in millimetres. Sizes sent
 * by others arrive in DoSizeChange and pass through the same setters. Picks, by plane or by tag,
 * end in PlaneSelected, which sets the shared ActiveWall.
 */
#include "scene/room.h"

#include "foundation/activewall.h"
#include "foundation/defaultdata.h"
#include "model/holder.h"
#include "model/scenedrawswitches.h"
#include "model/walllist.h"
#include "render/renderer.h"
#include "scene/messagemanager.h"
#include "scene/scene.h"

namespace kastro {

namespace {

// Which way each plane faces, into the room.
constexpr std::array<Vec3f, Tsoba::kPlaneCount> kPlaneDirections{{
    {0, 0, 1}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, 0, -1}, {-1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0},
}};

} // namespace

Tsoba::Tsoba(TscenaGL* owner, TMessageManager& messages) : owner(owner), messages_(messages)
{
    fDoSizeChangeRegID = messages_.Subscribe(TSceneMessageKind::RoomSizeChanged,
                                             [this](const void* sender, const TSceneMessage& m) { DoSizeChange(sender, m); });
    const Tdefaultdata& d = ProgramDefaults;
    FZLowTex = d.DefWalTex[1];
    FzidTex = d.DefWalTex[2];
    FpodTex = d.DefWalTex[3];
    FStropTex = d.DefWalTex[4];
    // The defaults are in millimetres, so 4000 becomes 4 metres. duz fills FWidth and sir fills
    // Fduzina, the same crossing as in the setters and DoSizeChange.
    FWidth = d.defSobaDim.duz / 1000;
    Fduzina = d.defSobaDim.sir / 1000;
    FHeight = d.defSobaDim.visg / 1000;
    FHLow = d.defSobaDim.visd / 1000;
    // Comes last, because the planes are built from the sizes and texture ids read above. The
    // owner's renderer must exist by now to receive them.
    CreatePlanes();
}

Tsoba::~Tsoba()
{
    // The subscribed lambda holds this, so it must be gone before the room is.
    messages_.Unsubscribe(TSceneMessageKind::RoomSizeChanged, fDoSizeChangeRegID);
}

void Tsoba::CreatePlanes()
{
    TbaseRender* renderer = owner ? owner->rci.get() : nullptr;
    for (int i = 0; i < kPlaneCount; ++i) {
        auto plane = std::make_unique<TCPlane>();
        plane->Tag = kFirstWallCode + i;
        plane->OnGlSelect = [this](TFileWorker* sender) { PlaneSelected(sender); };
        plane->CastShadow = false;
        plane->SetAbsoluteAffineDirection(kPlaneDirections[std::size_t(i)]);
        // The renderer gets a bare pointer; fPlanes owns the plane. Without a renderer the planes
        // are still made, so Plane() works.
        if (renderer)
            renderer->Objects().Add(plane.get());
        fPlanes[std::size_t(i)] = std::move(plane);
    }
    UpdatePlanes();
    SetMaterials();
}

void Tsoba::UpdatePlanes()
{
    const float d = Fduzina, w = FWidth, low = FHLow, high = FHeight;
    // Rows follow the plane index, and a wall's corner is its lower left one seen from inside.
    // With d 4, w 3, low 1 and high 1.5, plane 3 is 3 by 1.5 at (0, 1, 3) and the ceiling lies at
    // y 2.5.
    const struct {
        float width, height;
        Vec3f corner;
    } table[kPlaneCount] = {
        {d, low, {0, 0, 0}},        {d, high, {0, low, 0}},        {w, low, {0, 0, w}},
        {w, high, {0, low, w}},     {d, low, {d, 0, w}},           {d, high, {d, low, w}},
        {w, low, {d, 0, 0}},        {w, high, {d, low, 0}},        {d, w, {0, 0, w}},
        {d, w, {0, low + high, 0}},
    };
    for (int i = 0; i < kPlaneCount; ++i) {
        TCPlane& plane = Plane(i);
        plane.SetWidth(table[i].width);
        plane.SetHeight(table[i].height);
        plane.Position().SetVektor(table[i].corner);
    }
}

void Tsoba::SetMaterials()
{
    for (int i : fLowIndex)
        Plane(i).SetMatId(FZLowTex);
    for (int i : fHighingex)
        Plane(i).SetMatId(FzidTex);
    Plane(kFloorPlane).SetMatId(FpodTex);
    Plane(kFloorPlane + 1).SetMatId(FStropTex);
}

void Tsoba::SizeChanged(std::uint8_t valueType, float millimetres)
{
    fchange = true;
    // The owner follows the new size before the listeners hear of it.
    if (fOnSizeChange)
        fOnSizeChange(*this);
    messages_.Send(this, TSceneMessage{TSceneMessageKind::RoomSizeChanged,
                                       TRoomSizeChange::Create(static_cast<TRvalueType>(valueType), millimetres)});
}

namespace {

TListaZidova* HolderWalls(const TscenaGL* scene)
{
    return scene && scene->Holder ? &scene->Holder->ListaZidova() : nullptr;
}

} // namespace

void Tsoba::SetWidth(float w)
{
    FWidth = w;
    if (TListaZidova* walls = HolderWalls(owner))
        walls->SetDubinaSobe(w * 1000.0);
    UpdatePlanes();
    SizeChanged(rcduzina, w * 1000);
}

void Tsoba::SetDuzina(float d)
{
    Fduzina = d;
    UpdatePlanes();
    if (TListaZidova* walls = HolderWalls(owner))
        walls->SetSirinaSobe(d * 1000.0);
    SizeChanged(rcsirina, d * 1000);
}

void Tsoba::SetHeight(float h)
{
    FHeight = h;
    UpdatePlanes();
    // Sends the whole height, not the upper part: 1 below and 1.5 above go out as 2500.
    SizeChanged(rcVisina, (FHLow + FHeight) * 1000);
}

void Tsoba::SetVIsinaLow(float h)
{
    FHLow = h;
    UpdatePlanes();
    SizeChanged(rcVisina, (FHLow + FHeight) * 1000);
}

void Tsoba::SetZidGTex(std::int32_t id)
{
    FzidTex = id;
    SetMaterials();
    fchange = true;
}

void Tsoba::SetZidDTex(std::int32_t id)
{
    FZLowTex = id;
    SetMaterials();
    fchange = true;
}

void Tsoba::SetPodTex(std::int32_t id)
{
    FpodTex = id;
    SetMaterials();
    fchange = true;
}

void Tsoba::SetStropTex(std::int32_t id)
{
    FStropTex = id;
    SetMaterials();
    fchange = true;
}

void Tsoba::SetTexEn(bool value)
{
    FTexEn = value;
    fchange = true;
}

void Tsoba::DoSizeChange(const void* sender, const TSceneMessage& message)
{
    // The setters below send a message in turn. Should it come back here with this room as sender,
    // applying it would send yet another, without end.
    if (sender == this)
        return;
    const float v = message.RoomSize.Value / 1000;
    switch (message.RoomSize.valueType) {
    case rcsirina: SetDuzina(v); break;
    case rcduzina: SetWidth(v); break;
    case rcVisinaG: SetHeight(v); break;
    case rcVisinaD: SetVIsinaLow(v); break;
    // A total height changes the upper part alone: 2.6 with a lower part of 1 gives 1.6.
    case rcVisina: SetHeight(v - FHLow); break;
    }
}

void Tsoba::crtajsobu(TbaseRender& renderer)
{
    Plane(kFloorPlane).SetUseReflection(SceneDrawSwitches().ReflectionOn);
    // In a pick frame each plane registers itself as it is drawn.
    for (const auto& plane : fPlanes)
        plane->Render(&renderer);
}

void Tsoba::RenderPlane(int index, TbaseRender& renderer)
{
    if (index >= 0 && index < kPlaneCount)
        Plane(index).Render(&renderer);
}

void Tsoba::selektiraj(int tag)
{
    const int i = tag - kFirstWallCode;
    if (i >= 0 && i < kPlaneCount)
        PlaneSelected(&Plane(i));
}

void Tsoba::PlaneSelected(TFileWorker* plane)
{
    // Null or an object of another type leaves the selection and ActiveWall as they were.
    auto* picked = dynamic_cast<TCPlane*>(plane);
    if (!picked)
        return;
    for (const auto& p : fPlanes)
        p->SetSelected(false);
    ActiveWall = picked->Tag;
    if (picked->Tag < kFreePlacementWall)
        picked->SetSelected(true);
}

} // namespace kastro

/*
 * Keeps the state of the unfolded board picture: which board is attached, where its six planes
 * lie, and what is selected. InitNew takes sizes and stored settings from the board, and Layout
 * turns them into an origin and a signed direction per plane, which PlanePoint uses to place
 * points. Setters for gaps, rule and mirrors write to the board's list as well and then run Layout
 * again. The selection pointers are borrowed from the list and are dropped when the aid leaves it.
 */
#include "joints/editplanes.h"

#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {

namespace {

// The curve system's modes while the aid shows the board: no names, drilling.
constexpr TEditModes kAidCurveModes = TsNoNames | TsBusenje;

} // namespace

TEditPlanes::TEditPlanes(TFileWorker* AEditObject)
{
    // No list is attached yet, so these defaults stay in the aid; the settings kept by a board's
    // list replace them in InitNew.
    for (int i = 0; i < 6; ++i) {
        SetPlColor(i, 0xC0C0C0);
        FZeroOffset[i] = 0.1f;
    }
    InitNew(AEditObject);
}

TEditPlanes::~TEditPlanes()
{
    Detach();
}

// Needs the list and the curves to be alive, because it clears the drawer's pointer back to this
// aid and resets the edit modes. ListGone touches neither object and only forgets them, so it also
// serves when the list goes first.
void TEditPlanes::Detach()
{
    if (FRupe)
        FRupe->Drawer().Editor = nullptr;
    if (FCurves)
        FCurves->SetEditModes(0);
    ListGone();
}

void TEditPlanes::ListGone()
{
    FRupe = nullptr;
    FCurves = nullptr;
    FEditObject = nullptr;
    SelGrupa = nullptr;
    SelRupa = nullptr;
    Enabled = false;
}

void TEditPlanes::InitNew(TFileWorker* AEditObject)
{
    Detach();
    FEditObject = AEditObject;
    if (auto* board = dynamic_cast<Tdaska*>(AEditObject)) {
        // Board sizes are divided from millimetres to metres: 600 x 400 x 18 becomes 0.6, 0.4,
        // 0.018.
        Fdimension = {float(board->Sirina() / 1000), float(board->Visina() / 1000), float(board->GetDebljina() / 1000)};
        FRupe = &ListaRupa(*board);
        FRupe->Drawer().Editor = this;
        const TPlaneAidSettings& kept = FRupe->AidSettings();
        FZeroOffset = kept.ZeroOffset;
        Fplane1Rule = kept.Plane1Rule;
        // FRupe is already set, so SetPlColor also writes each colour back to the settings it was
        // just read from, which leaves them equal.
        for (int i = 0; i < 6; ++i)
            SetPlColor(i, kept.PlaneColor[size_t(i)]);
        Fxmirror = FRupe->Xmirror();
        Fymirror = FRupe->Ymirror();
        Enabled = true;
        FCurves = &board->TockeIRupe();
        FCurves->SetEditModes(kAidCurveModes);
    }
    Layout();
    const float W = Fdimension.x, H = Fdimension.y, T = Fdimension.z;
    FplaneDims[0] = FplaneDims[1] = {W, H, 0};
    FplaneDims[2] = FplaneDims[3] = {W, T, 0};
    FplaneDims[4] = FplaneDims[5] = {T, H, 0};
}

void TEditPlanes::Layout()
{
    const float sx = Fxmirror ? -1.f : 1.f;
    const float sy = Fymirror ? -1.f : 1.f;
    const float W = Fdimension.x, H = Fdimension.y, T = Fdimension.z;
    const auto& G = FZeroOffset;
    for (int p : {0, 1, 3, 4})
        FplDir[size_t(p)] = {sx, sy, 1};
    // Planes 2 and 5 run back towards the face, so their origins lie on the far side of their
    // strips.
    FplDir[2] = {sx, -sy, 1};
    FplDir[5] = {-sx, sy, 1};

    FofFsets.fill({0, 0, 0});
    // With H 0.4, T 0.018 and a gap of 0.1, plane 2 starts at y = 0.518 and runs down to 0.5,
    // leaving the gap above the face.
    FofFsets[2].y = (G[2] + T + H) * sy;
    FofFsets[3].y = -(G[3] + T) * sy;
    FofFsets[4].x = -(G[4] + T) * sx;
    FofFsets[5].x = (G[5] + T + W) * sx;

    // Mirroring swaps the strips' places in the picture: with Fymirror, plane 3 lies above the
    // face and plane 2 below. Swapping 2 with 3 or 4 with 5 starts plane 1 from the strip now on
    // the side the rule names, so plane 1 keeps its side.
    int r = Fplane1Rule;
    if (Fymirror && (r == 2 || r == 3))
        r = 5 - r;
    if (Fxmirror && (r == 4 || r == 5))
        r = 9 - r;
    Vec3f origin = r >= 2 && r <= 5 ? FofFsets[size_t(r)] : Vec3f{0, 0, 0};
    // H or W is added where plane 1 grows back towards the strip, so that the two do not overlap.
    // Rule 3 unmirrored, with gaps 0.1, H 0.4 and T 0.018, gives -0.118 - 0.5 = -0.618, and plane
    // 1 ends at -0.218. A rule outside 2 to 5 leaves plane 1 on top of plane 0.
    switch (Fplane1Rule) {
    case 2: origin.y += Fymirror ? G[1] + H : G[1]; break;
    case 3: origin.y -= Fymirror ? G[1] : G[1] + H; break;
    case 4: origin.x -= Fxmirror ? G[1] : G[1] + W; break;
    case 5: origin.x += Fxmirror ? G[1] + W : G[1]; break;
    default: break;
    }
    FofFsets[1] = origin;
}

Vec3f TEditPlanes::PlanePoint(int plane, float u, float v) const
{
    // The plane is not clamped here and must be 0 to 5. On a plane 2 that starts at y = 0.518, v =
    // 5 gives 0.513.
    const Vec3f& dir = FplDir[size_t(plane)];
    const Vec3f& origin = FofFsets[size_t(plane)];
    return {u / 1000 * dir.x + origin.x, v / 1000 * dir.y + origin.y, 0};
}

std::uint32_t TEditPlanes::GetPlColor(int index) const
{
    const Vec4f& c = FbojaPodloge[size_t(Plane(index))];
    auto byte = [](float v) { return std::uint32_t(std::lround(v * 255)) & 0xFF; };
    return byte(c.x) | byte(c.y) << 8 | byte(c.z) << 16;
}

void TEditPlanes::SetPlColor(int index, std::uint32_t color)
{
    const int p = Plane(index);
    FbojaPodloge[size_t(p)] = {float(color & 0xFF) / 255, float(color >> 8 & 0xFF) / 255,
                               float(color >> 16 & 0xFF) / 255, 0.9f};
    if (FRupe)
        FRupe->EditAidSettings().PlaneColor[size_t(p)] = color;
}

void TEditPlanes::SetZeroOffset(int index, float value)
{
    const int p = Plane(index);
    if (value <= 0.001f || value == FZeroOffset[size_t(p)])
        return;
    FZeroOffset[size_t(p)] = value;
    if (FRupe)
        FRupe->EditAidSettings().ZeroOffset = FZeroOffset;
    Layout();
}

void TEditPlanes::SetPlane1Rule(int value)
{
    if (value == Fplane1Rule)
        return;
    Fplane1Rule = value;
    if (FRupe)
        FRupe->EditAidSettings().Plane1Rule = value;
    Layout();
}

void TEditPlanes::SetByIndex(int index, bool value)
{
    // An index other than 0 or 1 binds to Fymirror here, but the test below returns before
    // anything is written.
    bool& flag = index == 0 ? Fxmirror : Fymirror;
    if (value == flag || (index != 0 && index != 1))
        return;
    flag = value;
    if (FRupe)
        FRupe->SetByIndex(index, value);
    Layout();
}

void TEditPlanes::SelectGroup(TgrupaRupa* group, TBrupa* hole)
{
    SelGrupa = group;
    SelRupa = hole;
    if (group)
        FSelPlane = group->Plane();
}

TgrupaRupa* TEditPlanes::AddGrupa(int tip)
{
    if (!FRupe)
        return nullptr;
    TgrupaRupa* group = FRupe->NewGrupa(tip, {});
    // Set directly instead of through SelectGroup, which would replace FSelPlane by the new
    // group's own plane before SetPlane uses it.
    SelGrupa = group;
    SelRupa = group->GetRupa(0);
    group->SetPlane(FSelPlane);
    group->SetDubina(15);
    const bool sawCut = tip == rtPila;
    group->SetPXF(sawCut ? "0" : "10");
    group->SetPYF(sawCut ? "0" : "10");
    if (tip == rtSvakih && (FSelPlane == 2 || FSelPlane == 3))
        if (auto* row = dynamic_cast<TRasporedSvakih*>(group->Raspored()))
            row->SetAngle("90");
    return group;
}

void TEditPlanes::Select(int hit)
{
    if (hit <= 0)
        return;
    if (hit <= 6) {
        FSelPlane = hit - 1;
        SelectGroup(nullptr, nullptr);
        return;
    }
    if (!FRupe)
        return;
    // With FgrupaNames 7 and FrupaNames 20, hit 1441802 gives name 1441801, so w = 9 and h = 22:
    // group 2, hole 2. An h below FrupaNames selects the group without a hole.
    const std::uint32_t name = std::uint32_t(hit - 1);
    const int w = int(name & 0xFFFF);
    const int h = int(name >> 16);
    const TDrawableRupa& names = FRupe->Drawer();
    const int groupIndex = w - names.FgrupaNames;
    if (groupIndex < 0 || groupIndex >= FRupe->GetCount())
        return;
    TgrupaRupa* group = FRupe->GetGrupa(groupIndex);
    // A hole name past the group's holes names no hole.
    TBrupa* hole = h >= names.FrupaNames ? group->GetRupa(h - names.FrupaNames) : nullptr;
    SelectGroup(group, hole);
}

void TEditPlanes::Select(TPickTarget* hit, int index)
{
    if (!hit) {
        SelGrupa = nullptr;
        SelRupa = nullptr;
    } else if (hit == this) {
        FSelPlane = Plane(index - 1);
    } else if (auto* group = dynamic_cast<TgrupaRupa*>(hit)) {
        SelectGroup(group, group->GetRupa(0));
    } else if (auto* hole = dynamic_cast<TBrupa*>(hit)) {
        SelectGroup(hole->Grupa(), hole);
    }
}

void TEditPlanes::MoveOffset(int Hit, float xm, float ym)
{
    // Hit is a plane number from 0 here, not a pick name from 1; plane 0 is fixed and has no gap
    // to drag.
    if (Hit < 1 || Hit > 5)
        return;
    // A positive ym widens a gap below the face and narrows one above; a positive xm widens on the
    // left and narrows on the right. From 0.1, ym = 0.02 gives plane 3 a gap of 0.12 and plane 2
    // one of 0.08 when unmirrored. A drag to 0.001 or less is dropped by SetZeroOffset, not
    // clamped.
    const float gap = FZeroOffset[size_t(Hit)];
    if (Hit == 1) {
        switch (Fplane1Rule) {
        case 2: SetZeroOffset(1, gap - ym); break;
        case 3: SetZeroOffset(1, gap + ym); break;
        case 4: SetZeroOffset(1, gap + xm); break;
        case 5: SetZeroOffset(1, gap - xm); break;
        default: break;
        }
    } else if (Hit <= 3) {
        SetZeroOffset(Hit, gap + ym * FplDir[size_t(Hit)].y);
    } else {
        SetZeroOffset(Hit, gap + xm * FplDir[size_t(Hit)].x);
    }
}

} // namespace kastro

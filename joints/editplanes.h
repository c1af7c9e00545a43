#pragma once
// The hole-plane editing aid: one board unfolded flat into its two faces and four
// edges side by side, with the zero point of each plane, the board's hole groups,
// holes, saw cuts and pockets, and the edge holes projected into the face. A view
// draws it into its renderer (scene units, the XY plane), picks planes, groups and
// holes on it, adds groups on the selected plane and drags the gaps between planes.
// The aid keeps its per-plane settings in the board's hole-group list, so they stay
// with the list after the aid is gone.
//
// Planes: 0 and 1 the faces (W x H), 2 the edge at y = H and 3 at y = 0 (W x T),
// 4 the edge at x = 0 and 5 at x = W (T x H). Plane 2 is drawn as the strip above
// the face, 3 below it, 4 on its left and 5 on its right; plane 1 beyond the edge
// plane that Plane1Rule names.

#include "foundation/vectormath.h"
#include "render/picktarget.h"

#include <array>
#include <cstdint>

namespace kastro {

class TBrupa;
class TbaseRender;
class TFileWorker;
class TGrupaList;
class TgrupaRupa;
class TtockeSystem;

class TEditPlanes : public TPickTarget {
public:
    // Attached at once when the object is a board.
    explicit TEditPlanes(TFileWorker* AEditObject);
    ~TEditPlanes() override;
    TEditPlanes(const TEditPlanes&) = delete;
    TEditPlanes& operator=(const TEditPlanes&) = delete;
    std::string PickName() const override { return "TEditPlanes"; }

    // Edits the object; only a board gets a list and the list's settings.
    void InitNew(TFileWorker* AEditObject);
    // The list goes away before the aid: the aid forgets it and the board.
    void ListGone();

    // Origin of a plane in the unfolded picture (metres).
    Vec3f GetOfset(int index) const { return FofFsets[Plane(index)]; }
    void SetOffset(int index, const Vec3f& value) { FofFsets[Plane(index)] = value; }
    const Vec3f& PlaneDirection(int index) const { return FplDir[Plane(index)]; }
    const Vec3f& PlaneDims(int index) const { return FplaneDims[Plane(index)]; }
    // As a 32-bit colour, red in the low byte.
    std::uint32_t GetPlColor(int index) const;
    // Alpha 0.9; also the list's colour of that plane.
    void SetPlColor(int index, std::uint32_t color);
    float GetZeroOffset(int index) const { return FZeroOffset[Plane(index)]; }
    // Gaps of 0.001 or less and unchanged gaps are ignored.
    void SetZeroOffset(int index, float value);
    int Plane1Rule() const { return Fplane1Rule; }
    void SetPlane1Rule(int value);
    bool Xmirror() const { return Fxmirror; }
    bool Ymirror() const { return Fymirror; }
    // 0 Xmirror, 1 Ymirror.
    void SetByIndex(int index, bool value);
    int SelectedPlane() const { return FSelPlane; }
    void SetSelectedPlane(int value) { FSelPlane = value; }

    // Draws the planes, zero points, groups, holes and edge holes, then the board's
    // curves; in a pick pass it registers itself once per plane (so that the first
    // six names of a pass it begins are the planes), then each group and hole.
    void DrawPlanes(TbaseRender* rci);
    // A new group of the layout kind on the selected plane, selected; none without a list.
    TgrupaRupa* AddGrupa(int tip);
    // A pick name: 1 to 6 a plane; groups and holes by the list's first pick names
    // in the low and high 16 bits of name - 1.
    void Select(int hit);
    // A hit object and its name: none clears; the aid picks plane index - 1; a
    // group, or a hole, selects that and its plane.
    void Select(TPickTarget* hit, int index);
    // Drags the gap in front of a plane by a mouse movement in metres.
    void MoveOffset(int Hit, float xm, float ym);

    bool Enabled = false;
    TgrupaRupa* SelGrupa = nullptr;
    TBrupa* SelRupa = nullptr;
    TFileWorker* EditObject() const { return FEditObject; }
    TGrupaList* Rupe() const { return FRupe; }

private:
    // Leaves the list and gives the board's curves back their normal mode.
    void Detach();
    static int Plane(int index) { return index < 0 ? 0 : index > 5 ? 5 : index; }
    // The unfolded layout of the six planes from the gaps, rule and mirror flags.
    void Layout();
    void SelectGroup(TgrupaRupa* group, TBrupa* hole);
    // A point of a plane in millimetres, in the picture.
    Vec3f PlanePoint(int plane, float u, float v) const;

    void DrawNula();
    void DrawGrupe(TbaseRender* rci, bool picking);
    void Drawrupe(TbaseRender* rci, TgrupaRupa& group, bool picking);
    void DrawSawCut(TgrupaRupa& group, bool picking);
    void DrawPocket(TgrupaRupa& group, bool picking);
    void DrawBocneRupe(TbaseRender* rci, TgrupaRupa& group, bool picking);

    TFileWorker* FEditObject = nullptr;
    std::array<Vec3f, 6> FplDir{};
    std::array<Vec3f, 6> FofFsets{};
    std::array<float, 6> FZeroOffset{};
    std::array<Vec3f, 6> FplaneDims{};
    Vec3f Fdimension{};
    int Fplane1Rule = 3;
    int FSelPlane = 0;
    std::array<Vec4f, 6> FbojaPodloge{};
    bool Fxmirror = false, Fymirror = false;
    TGrupaList* FRupe = nullptr;
    // The board's curves, drawn in the drilling mode while the aid is attached.
    TtockeSystem* FCurves = nullptr;
};

} // namespace kastro

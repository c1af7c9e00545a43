// An element draws nothing of its own: its boards, one pick object each when it
// puts names, and its child elements, each picked as a whole. Its box, ray test and
// inverse placement are here too.

#include "model/daska.h"
#include "model/boarddrawkinds.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/scenedrawswitches.h"
#include "model/treegeometry.h"
#include "render/renderer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {


// The two corners may come in either order, since both go into the minimum and the maximum. A box
// from X 0 to 600 widened by corners at 650 and -20 spans -20 to 650.
void Widen(TElementBox& box, Vec3f a, Vec3f b)
{
    box.MinX = std::min({box.MinX, double(a.x), double(b.x)});
    box.MaxX = std::max({box.MaxX, double(a.x), double(b.x)});
    box.MinY = std::min({box.MinY, double(a.y), double(b.y)});
    box.MaxY = std::max({box.MaxY, double(a.y), double(b.y)});
    box.MinZ = std::min({box.MinZ, double(a.z), double(b.z)});
    box.MaxZ = std::max({box.MaxZ, double(a.z), double(b.z)});
}

} // namespace

void TElement::Redraw(TbaseRender* rci)
{
    // Leaves before Fchanged is cleared, so an element switched off this way keeps its change mark
    // for a later draw.
    if ((TipElementa == CAparat && !SceneDrawSwitches().ShowAppliances) || SceneDrawSwitches().KindHidden(TipElementa))
        return;
    if (Visible() && TipElementa != Import) {
        for (int i = 0; i < fChildDaska->Count(); ++i) {
            Tdaska* board = fChildDaska->GetDaska(i);
            // Set on every draw in both directions, so boards stop being pickable one by one as
            // soon as Putnames is turned off.
            board->SelectionBox().SetPickable(Putnames);
            // Registered before it is drawn, so that what is drawn next belongs to this board.
            if (Putnames && rci && rci->GLStates.isPicking)
                rci->AddPickOject(board);
            board->EnableModelSelect(Putnames);
            board->DrawDaska(rci);
        }
        for (int i = 0; i < fElmList->Count(); ++i) {
            TElement* child = fElmList->GetElement(i);
            if (!child->Visible())
                continue;
            if (Putnames && rci && rci->GLStates.isPicking)
                rci->AddPickOject(child);
            child->EnableModelSelect(false);
            // The child is registered as one pick object, so its own boards and child elements
            // must not register themselves. The flag goes down the tree, because the child does
            // the same to its children, and it overwrites whatever the child had.
            child->Putnames = false;
            child->Redraw(rci);
        }
        EnableModelSelect(Putnames);
        if (rci) {
            // The matrix is saved so that nothing LocalTempRender does to it reaches the objects
            // drawn next.
            glPushMatrix();
            LocalTempRender(rci);
            glPopMatrix();
        }
    } else if (TipElementa == Import && SceneDrawSwitches().ShowAppliances) {
        if (const auto& draw = ModelServices().DrawImportedModel) {
            TKastroObject::Render(rci);
            // The render state is saved only when there is a renderer, the OpenGL matrix in either
            // case; the two restores below must mirror this in reverse order.
            if (rci)
                rci->GLStates.PushState();
            glPushMatrix();
            draw(*this, rci);
            glPopMatrix();
            if (rci)
                rci->GLStates.PopState();
        }
    }
    Fchanged = false;
}

TElementBox TElement::GetBox() const
{
    TElementBox box;
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        const Tdaska* board = fChildDaska->GetDaska(i);
        const std::uint8_t type = board->TipDaske();
        // Legs, feet and handles do not count towards the size. Visibility is not asked here, so
        // hidden boards do.
        if (type == kLegType || type == kFootType || type == kHandleType)
            continue;
        const TDaskaBox b = board->GetBox();
        Widen(box, b.start, b.end);
    }
    for (int i = 0; i < fElmList->Count(); ++i) {
        const TElement* child = fElmList->GetElement(i);
        const TElementBox c = child->GetBox();
        // A child's box is measured from the child's own origin, so it is moved by its position
        // first: a box from 0 to 400 in a child at X 300 widens this one to 700.
        const Vec3f shift{float(child->XPos()), float(child->YPos()), -float(child->ZPos())};
        Widen(box, Vec3f{float(c.MinX), float(c.MinY), float(c.MinZ)} + shift,
              Vec3f{float(c.MaxX), float(c.MaxY), float(c.MaxZ)} + shift);
    }
    return box;
}

bool TElement::IntersectRay(const Vec4f& origin, const Vec4f& dir, Vec4f& coord, TBasicRenderingObject* invoker)
{
    // An element that sends out the ray is passed over with all its boards and child elements, so
    // it cannot hit itself.
    if (invoker == this)
        return false;
    bool hit = TKastroObject::IntersectRay(origin, dir, coord, invoker);
    // Starts at 2 to the power of 31 and not at the distance of the base class's hit. That hit's
    // point therefore stays only when no board or child element is hit nearer than this.
    float nearest = 2147483648.0f;
    auto test = [&](TKastroObject* object) {
        // Each object reports into its own point, so a farther hit cannot overwrite a nearer one:
        // hits at 3, 1.5 and 2 leave the point at 1.5.
        Vec4f at;
        if (!object->IntersectRay(origin, dir, at, invoker))
            return;
        hit = true;
        const float distance = Length(at.xyz() - origin.xyz());
        if (distance < nearest) {
            nearest = distance;
            coord = at;
        }
    };
    for (int i = 0; i < fChildDaska->Count(); ++i)
        test(fChildDaska->GetDaska(i));
    for (int i = 0; i < fElmList->Count(); ++i)
        test(fElmList->GetElement(i));
    return hit;
}

Mat4f TElement::DrawPositionAndAngleNegative(const Mat4f& m) const
{
    // The wall's angle adds to the element's own turn about Y: 30 on a wall at 90 is undone by one
    // turn of -120.
    const double kut = Kut() + GetKutZida(*this);
    // Undoes the placement in the reverse order, position first and then the turns about Z, X and
    // Y. Positions are in millimetres and the matrix in metres, so X 500 becomes -0.5. A zero
    // angle is skipped because it would multiply by the identity.
    Mat4f inverse = Mat4f::Translation(Vec3f{-float(XPos()), -float(YPos()), -float(ZPos())} * 0.001f);
    // Row vectors: the last turn applied to the current matrix acts first.
    if (ZKut() != 0)
        inverse = inverse * Mat4f::Rotation({0, 0, 1}, DegToRad(-float(ZKut())));
    if (XKut() != 0)
        inverse = inverse * Mat4f::Rotation({1, 0, 0}, DegToRad(-float(XKut())));
    if (kut != 0)
        inverse = inverse * Mat4f::Rotation({0, 1, 0}, DegToRad(-float(kut)));
    return inverse * m;
}

} // namespace kastro

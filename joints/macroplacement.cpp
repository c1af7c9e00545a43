// Where the positions of a joint macro's operations go: on the board, converted onto
// the partner, or relative to the joint's current touch.
#include "joints/boardfaces.h"
#include "joints/macrosections.h"
#include "joints/spoj.h"
#include "model/daska.h"
#include "model/elementhelpers.h"
#include "model/treegeometry.h"

namespace kastro {

TMacroPlacement::TMacroPlacement(Tspoj* joint, bool autoOn, Tdaska& board, Tdaska* partner)
    : board_(board), partner_(partner)
{
    work_ = joint && autoOn ? joint->DaskaPlanesWork() : nullptr;
    touch_ = work_ ? work_->CurrentTouch() : nullptr;
    if (touch_ || !partner)
        return;
    // The conversion turns positions about the partner's thickness axis; boards of
    // equal rotation there share the position as given.
    const Vec3f a = GetAbsoluteAngles(&board) - GetAbsoluteAngles(partner);
    const Vec3f delta = joint ? joint->Delta() : Vec3f{};
    switch (partner->Smjer()) {
    case VertBok:
        turn_ = -a.x;
        dx_ = -delta.z;
        dy_ = delta.y;
        break;
    case VertFront:
        turn_ = -a.z;
        dx_ = delta.x;
        dy_ = delta.y;
        break;
    case Horiz:
        turn_ = a.y;
        dx_ = -delta.z;
        dy_ = delta.x;
        break;
    default: break;  // a board lying "Gore" has no face mapping
    }
}

int TMacroPlacement::TouchFace(int face) const
{
    const int touched = touch_->Touch.Plane;
    return touched != face && touched == OppositeFace(face) ? touched : face;
}

TMacroPlacement::TPlaced TMacroPlacement::Place(int j, float x, float y, int face, float angle) const
{
    if (!touch_)
        return j == 0 ? TPlaced{x, y, angle} : OnPartner(x, y, face, angle);
    const TTouchPlaneInfo& side = j == 0 ? touch_->Base : touch_->Touch;
    const Vec3f p = TouchPoint(j, x, y, face);
    const bool facing = side.Plane == face || side.Plane == OppositeFace(face);
    return {p.x, p.y, facing ? side.angle + angle : angle};
}

Vec3f TMacroPlacement::TouchPoint(int j, float x, float y, int face) const
{
    return work_->TranslateToCurrent({x, y, 0}, j == 0 ? face : TouchFace(face), j == 0);
}

TMacroPlacement::TPlaced TMacroPlacement::OnPartner(float x, float y, int face, float angle) const
{
    if (turn_ == 0 || !partner_)
        return {x, y, angle};
    Vec3f p = FacePointToLocal(*partner_, face, x + dx_, y + dy_);
    LocalToAbsoluteMm(&board_, p);
    AbsoluteToLocalMm(partner_, p);
    TPlaced placed{0, 0, angle + turn_};
    LocalToFacePoint(*partner_, face, p, placed.x, placed.y);
    return placed;
}

} // namespace kastro

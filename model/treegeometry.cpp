/*
 * Moves points between an object's own frame and the project by walking the ParentObject links,
 * and answers questions about what lies beside an object. Both walks build their steps with
 * LevelOf, one climbing from the object and the other descending from the top. The free-space
 * queries turn the boards of the root element into boxes in the object's parent frame and pass
 * them to a finder, while the side distance casts a ray in the scene frame. The nearest-neighbour
 * query looks only at direct boards and children of one container.
 */
#include "model/treegeometry.h"

#include "foundation/projectinfo.h"
#include "foundation/treegeometry.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/elementhelpers.h"

#include <algorithm>
#include <vector>

namespace kastro {

namespace {

Vec3f PositionOf(const TKastroObject& object)
{
    return {float(object.XPos()), float(object.YPos()), float(object.ZPos())};
}

// Where the object sits in its parent; a top element placed in the room also turns by
// its wall's angle.
TTreeLevel LevelOf(const TKastroObject& object, bool inRoom)
{
    // Only a TElement has a wall, so a board without a parent keeps just its own Kut.
    double yAngle = object.Kut();
    if (inRoom)
        if (const auto* element = dynamic_cast<const TElement*>(&object))
            yAngle += GetKutZida(*element);
    return {PositionOf(object), float(object.XKut()), float(yAngle), float(object.ZKut())};
}

// The levels from the project (or the top element's frame) down to the object.
std::vector<TTreeLevel> LevelsFromTop(TKastroObject* object, bool doKraja)
{
    std::vector<TTreeLevel> levels;
    // Levels are gathered from the object upwards and reversed on return, because the outermost
    // one has to be undone first. With doKraja false the parentless object adds no level, so
    // calling this for a top element, or for null, gives an empty list and leaves points
    // unchanged.
    for (TKastroObject* o = object; o; o = o->ParentObject()) {
        const bool top = !o->ParentObject();
        if (top && !doKraja)
            break;
        levels.push_back(LevelOf(*o, top));
    }
    return {levels.rbegin(), levels.rend()};
}

void TakeFromLevels(const std::vector<TTreeLevel>& levels, Vec3f& point)
{
    for (const TTreeLevel& level : levels)
        TakeFromParent(point, level);
}

// A board's box in the frame whose levels are given (the searched object's parent).
TNeighbourBox BoardBoxIn(const Tdaska& board, const std::vector<TTreeLevel>& levels)
{
    // The box starts inside out, so the first corner replaces both limits on each axis.
    TNeighbourBox box{{999999, 999999, 999999}, {-999999, -999999, -999999}};
    for (int i = 0; i < 8; ++i) {
        // Get3dPosition gives the corner in the top element's frame, so the levels must be
        // gathered with doKraja false; the room placement would otherwise be removed without ever
        // having been applied.
        Vec3f corner = board.Get3dPosition(i);
        TakeFromLevels(levels, corner);
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(box.Min[k], corner[k]);
            box.Max[k] = std::max(box.Max[k], corner[k]);
        }
    }
    return box;
}

// The boxes of every board of the element and its child elements, depth-first, without
// the skipped object and what it holds.
void CollectBoardBoxes(const TElement& element, const TKastroObject* skipped, const std::vector<TTreeLevel>& levels,
                       std::vector<TNeighbourBox>& boxes)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (const Tdaska* board = element.ChildDaska().GetDaska(i); board && board != skipped)
            boxes.push_back(BoardBoxIn(*board, levels));
    // A skipped child element is not entered, so its whole subtree stays out of the result.
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const TElement* child = element.ElmList().GetElement(i); child && child != skipped)
            CollectBoardBoxes(*child, skipped, levels, boxes);
}

// The search of both sides: the boxes of the root element's boards around the probe
// at the object's centre, in the object's parent's frame; false without a root element.
using TFreeSpaceFinder = bool (*)(const std::vector<TNeighbourBox>&, const Vec3f&, float&);
bool FindFreeSpace(TKastroObject& object, TFreeSpaceFinder find, float& best)
{
    TElement* root = GetRootElement(&object);
    if (!root)
        return false;
    std::vector<TNeighbourBox> boxes;
    // The levels start at the parent, not the object, so the boxes share the frame in which XPos,
    // YPos and ZPos are measured.
    CollectBoardBoxes(*root, &object, LevelsFromTop(object.ParentObject(), false), boxes);
    // The depth runs from ZPos towards negative Z, hence the minus. With XPos 100 and Sirina 600
    // the probe's X is 400.
    const Vec3f probe{float(object.XPos() + object.Sirina() / 2), float(object.YPos() + object.Visina() / 2),
                      float(object.ZPos() - object.Dubina() / 2)};
    return find(boxes, probe, best);
}

} // namespace

double GetKutZida(const TElement& element)
{
    return element.ParentObject() ? 0 : ProjectWallAngle(element.ZidIndex);
}

void GetProjectCoord(TKastroObject* object, Vec3f& point, bool doKraja)
{
    // The walk goes from the inside out, each pass leaving the point in the frame of the next
    // parent. A null object leaves the point as it was.
    for (TKastroObject* o = object; o; o = o->ParentObject()) {
        const bool top = !o->ParentObject();
        if (top && !doKraja)
            return;
        PlaceInParent(point, LevelOf(*o, top));
    }
}

void AbsoluteToParentPosition(TKastroObject* object, Vec3f& point, bool doKraja)
{
    TakeFromLevels(LevelsFromTop(object, doKraja), point);
}

void LocalToAbsoluteMm(TPositonObject* object, Vec3f& point)
{
    // The scene frame is in metres, so 500 mm goes in as 0.5 and the result is scaled back.
    if (object)
        point = object->LocalToAbsolute(point * 0.001f) * 1000.0f;
}

void AbsoluteToLocalMm(TPositonObject* object, Vec3f& point)
{
    if (object)
        point = object->AbsoluteToLocal(point * 0.001f) * 1000.0f;
}

float GetFreeSpaceLeft(TKastroObject* object)
{
    float best = -999999;
    if (!object || !object->ParentObject() || !FindFreeSpace(*object, FindFreeSpaceLeft, best))
        return 0;
    // The face found is an X in the parent's frame; a face at 18 with the object at 100 gives -82.
    return best - float(object->XPos());
}

float GetFreeSpaceRight(TKastroObject* object)
{
    if (!object)
        return 0;
    float best = 999999;
    if (!object->ParentObject() || !FindFreeSpace(*object, FindFreeSpaceRight, best))
        return float(object->Sirina());
    // Measured from the left side, so the object's own width is included: a face at 782 with the
    // object at 100 gives 682.
    return best - float(object->XPos());
}

float GetDistanceToParentSide(TKastroObject* object, int direction)
{
    if (!object || direction < kDirXP || direction > kDirZM)
        return 0;
    // The enum pairs plus and minus for each axis, so halving gives the axis and the remainder the
    // sign: kDirYM is 3, which gives axis 1 and -1.
    const int axis = direction / 2;
    if (object->ParentObject())
        if (TElement* root = GetRootElement(object)) {
            // The fourth component is 0 for the direction and 1 for the origin, so that
            // translation moves the point but not the direction.
            Vec4f dir{};
            dir[axis] = direction % 2 == 0 ? 1.0f : -1.0f;
            const Vec3f start = object->BoxCentre();
            const Vec4f origin = object->LocalToAbsolute(Vec4f{start.x, start.y, start.z, 1});
            Vec4f hit{};
            if (root->RayHit(origin, object->LocalToAbsolute(dir), hit, object)) {
                // The result is the hit's coordinate from the object's frame origin, not the ray's
                // length from the box centre. Depth runs along negative Z, so a local hit at z
                // -0.56 is returned as 560 for kDirZM.
                const float along = object->AbsoluteToLocal(hit.xyz())[axis] * 1000.0f;
                return direction == kDirZM ? -along : along;
            }
        }
    if (direction == kDirXP || direction == kDirYP || direction == kDirZM)
        return object->getSizeVector()[axis];
    return 0;
}

TKastroObject* FindNearestObject(TKastroObject* object, int side)
{
    if (!object)
        return nullptr;
    TKastroObject* parent = object->ParentObject();
    // An object without a parent is its own container, so its own boards and children are then
    // searched.
    auto* container = dynamic_cast<TElement*>(parent ? parent : object);
    if (!container)
        return nullptr;

    const auto* ownBoard = dynamic_cast<const Tdaska*>(object);
    float reference = 0;
    switch (side) {
    case kSideLeft: reference = float(object->XPos()); break;
    case kSideRight:
        // A horizontal board extends along X by its Visina, so one at 18 with Visina 564 has its
        // right side at 582.
        reference = float(object->XPos() +
                          (ownBoard && ownBoard->Smjer() == Horiz ? object->Visina() : object->Sirina()));
        break;
    case kSideBottom: reference = float(object->YPos()); break;
    case kSideTop: reference = float(object->YPos() + (ownBoard ? ownBoard->GetDebljina() : object->Visina())); break;
    default: return nullptr;
    }

    std::vector<TNeighbour> candidates;
    // Each candidate is pushed together with its object, so the index found below selects the
    // right pointer; keep the two lists in step.
    std::vector<TKastroObject*> objects;
    const Tchildelement& boards = container->ChildDaska();
    for (int i = 0; i < boards.Count(); ++i)
        if (Tdaska* board = boards.GetDaska(i)) {
            candidates.push_back({true, board->TipDaske(), std::uint8_t(board->Smjer()), float(board->XPos()),
                                  float(board->YPos()), float(board->GetDebljina()), 0, 0});
            objects.push_back(board);
        }
    const Tchildelement& children = container->ElmList();
    for (int i = 0; i < children.Count(); ++i)
        if (TElement* child = children.GetElement(i)) {
            // Child elements carry width and height and leave the board fields at 0; boards do the
            // opposite.
            candidates.push_back({false, 0, 0, float(child->XPos()), float(child->YPos()), 0, float(child->Sirina()),
                                  float(child->Visina())});
            objects.push_back(child);
        }
    const int found = FindNearestNeighbour(candidates, side, reference);
    return found < 0 ? nullptr : objects[std::size_t(found)];
}

} // namespace kastro

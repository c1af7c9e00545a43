/*
 * Reduces boards and elements to plain placements and sizes, then lets the plan geometry overloads
 * of the same names do the calculation. An element's box comes from the placements of its own
 * boards; child elements are not consulted. The centre of several objects is worked out here, from
 * their corners in absolute coordinates.
 */
#include "model/objectboxes.h"

#include "foundation/boardboxes.h"
#include "foundation/plangeometry.h"
#include "foundation/projectinfo.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <limits>

namespace kastro {

TBoardPlacement BoardPlacementOf(const Tdaska& board)
{
    // The values are matched to the fields by position, so their order must follow
    // TBoardPlacement.
    return {std::uint8_t(board.Smjer()),
            float(board.Visina()),
            float(board.Sirina()),
            float(board.GetDebljina()),
            {float(board.XPos()), float(board.YPos()), float(board.ZPos())},
            float(board.XKut()),
            float(board.Kut()),
            float(board.ZKut())};
}

bool GetRotRectDE(const Tdaska& board, TPlanBox& box)
{
    return GetRotRectDE(BoardPlacementOf(board), box);
}

bool RotEBox(const TKastroObject& object, TPlanBox& box)
{
    if (const auto* board = dynamic_cast<const Tdaska*>(&object))
        return GetRotRectDE(*board, box);
    const auto* element = dynamic_cast<const TElement*>(&object);
    if (!element)
        return false;
    std::vector<TBoardPlacement> boards;
    for (int i = 0; i < element->ChildDaska().Count(); ++i)
        if (const Tdaska* board = element->ChildDaska().GetDaska(i))
            boards.push_back(BoardPlacementOf(*board));
    return RotEBox(boards, float(element->XPos()), float(element->ZPos()), box);
}

void rotateBox(const TKastroObject& object, TPlanBox& box)
{
    const auto* element = dynamic_cast<const TElement*>(&object);
    // Only an element has a wall; any other object turns by its own angle alone.
    const double wallAngle = element ? ProjectWallAngle(element->ZidIndex) : 0;
    GetPlacedBoxCorners(box, float(wallAngle + object.Kut()), float(object.Dubina()), float(object.Visina()),
                        float(object.Sirina()), float(object.ZPos()), float(object.YPos()), float(object.XPos()));
}

bool YIntersect(float& out, const TKastroObject& object, const TElement& element)
{
    return YIntersect(out, float(object.YPos()), float(object.Visina()), float(element.YPos()),
                      float(element.Visina()));
}

void GetObjectsCentre(const std::vector<TKastroObject*>& objects, Vec3f& centre)
{
    constexpr float big = std::numeric_limits<float>::max();
    // The limits start inverted, so the first corner replaces both, and they stay inverted when no
    // object contributes.
    Vec3f lo{big, big, big}, hi{-big, -big, -big};
    for (TKastroObject* object : objects) {
        if (!object)
            continue;
        const Vec3f min = object->Minimum(), max = object->Maximum();
        // The bits of c pick the corner: 5 takes the maximum x, the minimum y and the maximum z. A
        // rotated object can have its extreme at any of the eight, so two opposite corners would
        // not do.
        for (int c = 0; c < 8; ++c) {
            const Vec3f corner{(c & 1 ? max : min).x, (c & 2 ? max : min).y, (c & 4 ? max : min).z};
            const Vec3f placed = object->LocalToAbsolute(corner);
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], placed[k]);
                hi[k] = std::max(hi[k], placed[k]);
            }
        }
    }
    // 500 is half of the 1000 that turns metres into millimetres: x limits of 0.2 and 0.8 give
    // 500.
    centre = lo.x > hi.x ? Vec3f{} : (lo + hi) * 500.0f;
}

} // namespace kastro

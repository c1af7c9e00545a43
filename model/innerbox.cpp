#include "model/innerbox.h"

#include "foundation/inneropening.h"
#include "foundation/plangeometry.h"
#include "foundation/projectinfo.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <limits>

namespace kastro {

TMinMaxObj MinMaxObj;

namespace {

int IndexOf(const std::vector<TKastroObject*>& objects, const TKastroObject* object)
{
    const auto it = std::find(objects.begin(), objects.end(), object);
    return object && it != objects.end() ? int(it - objects.begin()) : -1;
}

TKastroObject* ObjectAt(const std::vector<TKastroObject*>& objects, int index)
{
    return index >= 0 ? objects[std::size_t(index)] : nullptr;
}

} // namespace

void GetElementInnerBox(TElement& element, bool flag, TInnerOpening& opening)
{
    std::vector<TOpeningPart> parts;
    std::vector<TKastroObject*> objects;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i)) {
            parts.push_back({true, std::uint8_t(board->Smjer()), float(board->XPos()), float(board->YPos()),
                             float(board->Visina()), float(board->Sirina()), float(board->GetDebljina()),
                             board->Selected()});
            objects.push_back(board);
        }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i)) {
            parts.push_back({false, 0, float(child->XPos()), float(child->YPos()), float(child->Visina()),
                             float(child->Sirina()), 0, child->Selected()});
            objects.push_back(child);
        }
    TOpeningMemory memory{IndexOf(objects, MinMaxObj.Left), IndexOf(objects, MinMaxObj.Right),
                          IndexOf(objects, MinMaxObj.Bottom), IndexOf(objects, MinMaxObj.Top)};
    opening = kastro::GetElementInnerBox(parts, float(element.Sirina()), float(element.Visina()), flag, memory);
    MinMaxObj.Left = ObjectAt(objects, memory.Left);
    MinMaxObj.Right = ObjectAt(objects, memory.Right);
    MinMaxObj.Bottom = ObjectAt(objects, memory.Bottom);
    MinMaxObj.Top = ObjectAt(objects, memory.Top);
}

void GetElementInnerSize(TElement& element, bool flag, TInnerOpening& opening)
{
    MinMaxObj.Left = MinMaxObj.Right = MinMaxObj.Top = MinMaxObj.Bottom = nullptr;
    GetElementInnerBox(element, flag, opening);
}

void rotateBox(const TKastroObject& object, TPlanBox& box)
{
    const auto* element = dynamic_cast<const TElement*>(&object);
    const double wallAngle = element ? ProjectWallAngle(element->ZidIndex) : 0;
    GetPlacedBoxCorners(box, float(wallAngle + object.Kut()), float(object.Dubina()), float(object.Visina()),
                        float(object.Sirina()), float(object.ZPos()), float(object.YPos()), float(object.XPos()));
}

void GetObjectsCentre(const std::vector<TKastroObject*>& objects, Vec3f& centre)
{
    constexpr float big = std::numeric_limits<float>::max();
    Vec3f lo{big, big, big}, hi{-big, -big, -big};
    for (TKastroObject* object : objects) {
        if (!object)
            continue;
        const Vec3f min = object->Minimum(), max = object->Maximum();
        for (int c = 0; c < 8; ++c) {
            const Vec3f corner{(c & 1 ? max : min).x, (c & 2 ? max : min).y, (c & 4 ? max : min).z};
            const Vec3f placed = object->LocalToAbsolute(corner);
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], placed[k]);
                hi[k] = std::max(hi[k], placed[k]);
            }
        }
    }
    centre = lo.x > hi.x ? Vec3f{} : (lo + hi) * 500.0f;
}

} // namespace kastro

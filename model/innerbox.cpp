/*
 * Flattens an element's boards and child elements into parts known by their index, runs the
 * opening search on them and turns the indexes it returns back into objects. The bounding objects
 * stay in the shared MinMaxObj between calls, so a search starts from the sides the last one left
 * unless GetElementInnerSize clears them first.
 */
#include "model/innerbox.h"

#include "foundation/inneropening.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>

namespace kastro {

TMinMaxObj MinMaxObj;

namespace {

// Gives -1 for null and for an object that is not in this element, so a side remembered from
// another element drops out. Pointers are only compared, not followed.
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
    // Both lists grow in step and skip the same null entries, so index i means the same board or
    // child in each; the conversions below depend on it.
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

} // namespace kastro

/*
 * Reorders an element's boards or child elements by working out the new sequence in a separate
 * vector, then emptying the list and refilling it in that sequence. Objects are taken one at a
 * time, so each move starts from the order the previous one left.
 */
#include "editor/treeorder.h"

#include "model/childelement.h"
#include "model/element.h"

#include <algorithm>

namespace kastro {

namespace {

// The list's new order after moving the object; the same order when it stays.
std::vector<TKastroObject*> MovedOrder(const Tchildelement& list, int from, int tag)
{
    std::vector<TKastroObject*> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(list.Item(i));
    const int last = int(order.size()) - 1;
    int to = from;
    switch (tag) {
    case tbMoveToTop: to = 0; break;
    case tbUpOne: to = std::max(from - 1, 0); break;
    case tbDownOne: to = std::min(from + 1, last); break;
    case tbMoveToBottom: to = last; break;
    default: break;
    }
    // The target counts places after the removal: in A B C D, moving B one down gives `to` = 2,
    // erasing leaves A C D, and inserting at 2 gives A C B D.
    TKastroObject* moved = order[std::size_t(from)];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
    return order;
}

bool MoveInList(Tchildelement& list, TKastroObject* object, int tag)
{
    const int from = list.IndexOf(object);
    if (from < 0)
        return false;
    const std::vector<TKastroObject*> order = MovedOrder(list, from, tag);
    if (list.IndexOf(object) == int(std::find(order.begin(), order.end(), object) - order.begin()))
        return false;
    // The children stay in the scene; only the list's order changes.
    for (TKastroObject* child : order)
        list.Remove(child);
    for (TKastroObject* child : order)
        list.AddNew(child);
    return true;
}

} // namespace

bool ReorderChildren(TElement& element, const std::vector<TKastroObject*>& objects, int tag)
{
    if (tag == tbMakeCopy || tag == tbDelete)
        return false;
    bool moved = false;
    for (TKastroObject* object : objects) {
        Tchildelement& list = element.ChildDaska().IndexOf(object) >= 0 ? element.ChildDaska() : element.ElmList();
        // The call stands before the `||`, so an object is still moved after an earlier one has
        // been.
        moved = MoveInList(list, object, tag) || moved;
    }
    return moved;
}

} // namespace kastro

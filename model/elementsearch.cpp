/*
 * Collects boards and elements from element trees into one list of plain pointers, which the
 * caller does not own. For each element the walk takes its boards, then the element itself, then
 * its children, and the filters decide at each step. The list search runs one walker over several
 * trees, so the results simply add up.
 */
#include "model/elementsearch.h"

#include "model/daska.h"
#include "model/element.h"

namespace kastro {

bool TSerch_Helper::Shown(const TKastroObject& object) const
{
    return FIgnoreVisible || object.Visible();
}

void TSerch_Helper::COScanOne(TElement& element)
{
    if (FserchFor & sDas)
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            if (Tdaska* board = element.ChildDaska().GetDaska(i); board && Shown(*board) && BoardFilter(*board))
                FobjectLIst.push_back(board);
    if (!FserchFor)
        return;
    // A hidden start element is not collected, yet its children are still visited; a hidden child
    // is cut off with its subtree in the loop below.
    if (Shown(element) && ElementFilter(element)) {
        if (FserchFor & sElm)
            FobjectLIst.push_back(&element);
        if (StopBelow(element))
            return;
    }
    if (!fSerchChildren)
        return;
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (TElement* child = element.ElmList().GetElement(i); child && Shown(*child))
            COScanOne(*child);
}

bool TTip_Elementa_Search::ElementFilter(TElement& element)
{
    return fTipElementa & ElementTypeBit(element.TipElementa);
}

std::vector<TElement*> TTip_Elementa_ListSearch::Collect(const std::vector<TElement*>& list, TElementTypeSet types,
                                                         bool serchChildren)
{
    TTip_Elementa_Search search(types, serchChildren);
    for (TElement* element : list)
        if (element)
            search.COScanOne(*element);
    std::vector<TElement*> found;
    found.reserve(search.ObjectList().size());
    // The cast holds because this search asks for sElm only, so no board can be in the list.
    for (TKastroObject* object : search.ObjectList())
        found.push_back(static_cast<TElement*>(object));
    return found;
}

} // namespace kastro

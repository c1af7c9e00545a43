/*
 * Walks element trees and swaps one hardware article for another in each list it meets. Element
 * and Board call each other: an element handles its own list, its boards and its child elements, a
 * board its own list and whatever is in its RuckeList. ReplaceInList does the swap for a single
 * list.
 */
#include "costing/hardwarechange.h"

#include "model/daska.h"
#include "model/element.h"

namespace kastro {

namespace {

// The list's first piece item of the old article takes the new one (or joins the new
// article's item already there).
void ReplaceInList(Tpotrosni* list, const TPotDataObj* oldArticle, const TPotDataRef& newArticle)
{
    // A null list ends the loop at once, so callers pass Potrosni() unchecked.
    for (int i = 0; list && i < list->Count(); ++i)
        if (auto* piece = dynamic_cast<TKomadni*>(list->GetItem(i)); piece && piece->Data() == oldArticle) {
            // Return straight after this call: it can remove the old item, which leaves piece and
            // the index stale.
            list->ReplaceKomadni(newArticle, piece->Kolicina(), piece);
            return;
        }
}

struct THardwareReplacer {
    const TPotDataObj* oldArticle;
    const TPotDataRef& newArticle;
    const std::function<void(TElement&)>& recalc;

    void Board(Tdaska& board)
    {
        ReplaceInList(board.Potrosni(), oldArticle, newArticle);
        for (int i = 0; i < board.RuckeList().Count(); ++i) {
            if (Tdaska* fixedBoard = board.RuckeList().GetDaska(i))
                Board(*fixedBoard);
            else if (TElement* fixedElement = board.RuckeList().GetElement(i))
                Element(*fixedElement);
        }
    }

    void Element(TElement& element)
    {
        ReplaceInList(element.Potrosni(), oldArticle, newArticle);
        for (int i = 0; i < element.ChildDaska().Count(); ++i)
            if (Tdaska* board = element.ChildDaska().GetDaska(i))
                Board(*board);
        for (int i = 0; i < element.ElmList().Count(); ++i)
            if (TElement* child = element.ElmList().GetElement(i))
                Element(*child);
        // Placed after the recursion so that recalc sees the whole subtree already changed. An
        // empty function tests false and is skipped.
        if (!element.ParentObject() && recalc)
            recalc(element);
    }
};

} // namespace

void ReplaceHardwareArticle(const std::vector<TElement*>& elements, const TPotDataObj* oldArticle,
                            const TPotDataRef& newArticle, const std::function<void(TElement&)>& recalc)
{
    // An empty new article also leaves everything untouched, and recalc isn't called.
    if (!newArticle || newArticle.get() == oldArticle)
        return;
    THardwareReplacer replacer{oldArticle, newArticle, recalc};
    for (TElement* element : elements)
        if (element)
            replacer.Element(*element);
}

} // namespace kastro

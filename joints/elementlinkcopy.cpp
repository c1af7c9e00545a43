/*
 * Gives a copied element its own links and then matches their makros to the copied hole groups.
 * Source and copy are walked in the same order, and groups correspond by position alone. Links,
 * boards, hole groups and child elements must therefore be in the copy, in the source's order,
 * before relinking.
 */
#include "joints/elementlinkcopy.h"

#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/link.h"
#include "model/childelement.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <vector>

namespace kastro {
namespace {

// The hole groups of the element's boards and child elements, depth first; boards of
// type 5 and 6 have none that joints make.
void CollectHoleGroups(const TElement& element, std::vector<TFileWorker*>& groups)
{
    // An element's own boards come before its children. Skipping a board here must depend only on
    // what source and copy share, or later groups would pair wrongly.
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        const Tdaska* board = element.ChildDaska().GetDaska(i);
        if (!board || board->TipDaske() == 5 || board->TipDaske() == 6)
            continue;
        if (const TGrupaList* list = FindListaRupa(*board))
            for (int g = 0; g < list->GetCount(); ++g)
                groups.push_back(list->GetGrupa(g));
    }
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const TElement* child = element.ElmList().GetElement(i))
            CollectHoleGroups(*child, groups);
}

void RelinkPairs(const TElement& source, TElement& copy, const std::vector<TFileWorker*>& sourceGroups,
                 const std::vector<TFileWorker*>& copyGroups)
{
    // The group lists of the whole tree are handed down unchanged, so a child's links can be
    // matched to groups anywhere in the tree.
    const TlinkList* from = FindElementLinkHolder(const_cast<TElement&>(source));
    if (TlinkList* to = FindElementLinkHolder(copy); from && to)
        RelinkCopiedMakros(*to, *from, copyGroups, sourceGroups);
    // Children beyond the shorter list have no partner and are left alone.
    const int children = std::min(source.ElmList().Count(), copy.ElmList().Count());
    for (int i = 0; i < children; ++i) {
        const TElement* child = source.ElmList().GetElement(i);
        TElement* childCopy = copy.ElmList().GetElement(i);
        if (child && childCopy)
            RelinkPairs(*child, *childCopy, sourceGroups, copyGroups);
    }
}

} // namespace

void CopyElementLinks(const TElement& source, TElement& copy)
{
    // The copy's old links go even when the source has no holder; in that case no new ones are
    // copied.
    if (TlinkList* old = FindElementLinkHolder(copy))
        old->KillList();
    // Only looked up: the source's holder is among its hidden parts.
    if (const TlinkList* held = FindElementLinkHolder(const_cast<TElement&>(source)))
        ElementLinkHolder(copy).Kopiraj(&copy, *held);
}

void RelinkCopiedElementMakros(const TElement& source, TElement& copy)
{
    std::vector<TFileWorker*> sourceGroups, copyGroups;
    CollectHoleGroups(source, sourceGroups);
    CollectHoleGroups(copy, copyGroups);
    RelinkPairs(source, copy, sourceGroups, copyGroups);
}

} // namespace kastro

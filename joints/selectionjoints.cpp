/*
 * Keeps joints in step when objects are copied, deleted, moved to another element or regrouped.
 * The functions start either from the links an element holds or from the link list of one object.
 * Those that delete or move links first take a snapshot of the list through LinksOf, then work on
 * the copy, since the list itself changes meanwhile.
 */
#include "joints/selectionjoints.h"

#include "joints/link.h"
#include "joints/spoj.h"
#include "model/element.h"

#include <algorithm>

namespace kastro {
namespace {

// The links of a list as they are now: deleting one changes the list.
std::vector<Tlink*> LinksOf(const TlinkList* list)
{
    // A null list gives an empty result, so callers need not test what their lookup returned.
    std::vector<Tlink*> links;
    for (int i = 0; list && i < list->Count(); ++i)
        links.push_back(list->GetLink(i));
    return links;
}

} // namespace

void CopySingleSideJoints(TKastroObject& source, TKastroObject& copy)
{
    // A source without a link list leaves the copy untouched.
    if (TlinkList* named = FindObjectLinkList(source))
        ObjectLinkList(copy).KopirajSingleSideSpoj(copy.ParentObject(), *named);
}

void DeleteJointsWith(TElement& element, TKastroObject& object)
{
    const std::vector<Tlink*> held = LinksOf(FindElementLinkHolder(element));
    // One matching end is enough for deletion.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        if ((*it)->First() == &object || (*it)->Second() == &object)
            (*it)->Delete();
}

void MoveAllJoints(TElement& from, TElement& to)
{
    for (Tlink* link : LinksOf(FindElementLinkHolder(from)))
        link->SetParent(&to);
}

void RegroupJoints(TElement&, TElement& to, const std::vector<TKastroObject*>& moved)
{
    const auto outside = [&moved](TFileWorker* object) {
        // An empty end does not count as outside, so it alone does not cost a link its place.
        return object && std::find(moved.begin(), moved.end(), object) == moved.end();
    };
    for (TKastroObject* object : moved) {
        const std::vector<Tlink*> named = LinksOf(FindObjectLinkList(*object));
        for (auto it = named.rbegin(); it != named.rend(); ++it) {
            // With A and B moved, a link A-B goes to the new element while A-C is deleted. A-B may
            // turn up under both objects; setting the same parent again is the second visit's only
            // request.
            if (outside((*it)->First()) || outside((*it)->Second()))
                (*it)->Delete();
            else
                (*it)->SetParent(&to);
        }
    }
}

int DeleteJointsBetween(TKastroObject& holder, TKastroObject& a, TKastroObject& b)
{
    int deleted = 0;
    const std::vector<Tlink*> named = LinksOf(FindObjectLinkList(holder));
    for (auto it = named.rbegin(); it != named.rend(); ++it) {
        Tlink* link = *it;
        // The two objects match in either order.
        const bool between = (link->First() == &a && link->Second() == &b) ||
                             (link->First() == &b && link->Second() == &a);
        // Links of other kinds between the two stay and are not counted.
        if (between && dynamic_cast<Tspoj*>(link)) {
            link->Delete();
            ++deleted;
        }
    }
    return deleted;
}

} // namespace kastro

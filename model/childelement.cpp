/*
 * Keeps an ordered list of children it does not own, and keeps three things in step: the list, the
 * optional name index and a free notification on each child. A child that is freed elsewhere
 * arrives in FreeNotify and drops out, so its pointer does not stay behind. Adding or replacing
 * also hangs the child under the owner, when there is one.
 */
#include "model/childelement.h"

#include "model/childnameindex.h"
#include "model/daska.h"
#include "model/element.h"

#include <algorithm>
#include <iterator>

namespace kastro {

Tchildelement::~Tchildelement()
{
    for (TKastroObject* child : fItems)
        child->RemoveNotification(this);
}

TKastroObject* Tchildelement::Item(int index) const
{
    return index >= 0 && index < Count() ? fItems[size_t(index)] : nullptr;
}

Tdaska* Tchildelement::GetDaska(int index) const
{
    return dynamic_cast<Tdaska*>(Item(index));
}

TElement* Tchildelement::GetElement(int index) const
{
    return dynamic_cast<TElement*>(Item(index));
}

void Tchildelement::AddNew(TKastroObject* child)
{
    if (!child)
        return;
    // An element's boards come one by one as a file is read: start with room for a
    // cabinet's dozen rather than growing a step at a time.
    constexpr std::size_t FirstCapacity = 16;
    if (fItems.capacity() == 0)
        fItems.reserve(FirstCapacity);
    fItems.push_back(child);
    if (fNames)
        fNames->Add(child);
    child->AddNotification(this);
    if (fOwner && child->Parent() != fOwner)
        fOwner->AddChild(child);
}

void Tchildelement::Remove(TKastroObject* child)
{
    // From the back: a list is emptied last first, and the newest child goes first.
    const auto found = std::find(fItems.rbegin(), fItems.rend(), child);
    if (found == fItems.rend())
        return;
    // A reverse iterator's base lies one past its element, hence the step: in [A, B, C] a match on
    // C has base end(), and the next one's base is C itself.
    fItems.erase(std::next(found).base());
    if (fNames)
        fNames->Remove(child);
    child->RemoveNotification(this);
}

int Tchildelement::IndexOf(const TKastroObject* child) const
{
    const auto it = std::find(fItems.begin(), fItems.end(), child);
    return it == fItems.end() ? -1 : int(it - fItems.begin());
}

void Tchildelement::DeleteAll()
{
    while (!fItems.empty())
        Obrisi(Count() - 1);
}

void Tchildelement::Obrisi(int index)
{
    TKastroObject* child = Item(index);
    if (!child)
        return;
    // Leaving the list and withdrawing the notification come first, so freeing the child does not
    // call back into this list.
    Remove(child);
    child->Obrisi(false);
}

void Tchildelement::SetItem(int index, TKastroObject* child)
{
    TKastroObject* old = Item(index);
    if (!old || !child || old == child)
        return;
    old->RemoveNotification(this);
    fItems[size_t(index)] = child;
    if (fNames) {
        fNames->Remove(old);
        fNames->Add(child);
    }
    child->AddNotification(this);
    if (fOwner && child->Parent() != fOwner)
        fOwner->AddChild(child);
}

void Tchildelement::FreeNotify(TCFreeNotification* object)
{
    // Works on the pointer value alone, since the object is already being freed; the list's own
    // pointer gives the index the type it needs.
    if (fNames)
        for (const TKastroObject* child : fItems)
            if (child == object)
                fNames->Remove(child);
    fItems.erase(std::remove(fItems.begin(), fItems.end(), object), fItems.end());
}

} // namespace kastro

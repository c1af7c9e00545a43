/*
 * Two lists of child objects that register with their children, so that a child destroyed
 * elsewhere drops out of the list through FreeNotify. TChildrenList keeps plain pointers, may hold
 * null and deletes its children on Clear only when it owns them. THashedChildrenList stores a name
 * beside each child, finds children through an index rebuilt on demand, and deletes them on Clear.
 * Removing or replacing a single entry deletes nothing in either list.
 */
#include "foundation/childrenlist.h"

#include "foundation/paths.h"

#include <algorithm>

namespace kastro {

namespace {

// The child as an object that tells the lists holding it of its end, or null.
TOnChangePersistent* Notifying(TFileWorker* child)
{
    return child ? child->AsOnChangePersistent() : nullptr;
}

} // namespace

// ---------------------------------------------------------------- TChildrenList

TChildrenList::~TChildrenList()
{
    Clear();
}

void TChildrenList::Listen(TFileWorker* child)
{
    if (TOnChangePersistent* c = Notifying(child))
        c->AddNotification(this);
}

void TChildrenList::StopListening(TFileWorker* child)
{
    TOnChangePersistent* c = Notifying(child);
    // Callers take the entry out first. A child still held at another index must go on reporting
    // its end, or that remaining entry would dangle.
    if (c && !Flist.Contains(child))
        c->RemoveNotification(this);
}

std::size_t TChildrenList::Add(TFileWorker* achild)
{
    Flist.Append(achild);
    Listen(achild);
    return Flist.Size() - 1;
}

void TChildrenList::RemoveChild(TFileWorker* aChild)
{
    const auto children = Flist.Items();
    // Only the first entry of the child goes, and a child not in the list is ignored.
    const auto it = std::find(children.begin(), children.end(), aChild);
    if (it != children.end())
        RemoveChild(static_cast<std::size_t>(it - children.begin()));
}

void TChildrenList::RemoveChild(std::size_t index)
{
    if (index >= Flist.Size())
        return;
    TFileWorker* child = Flist.At(index);
    Flist.EraseAt(index);
    StopListening(child);
}

void TChildrenList::Clear()
{
    // Taken out first, so that nothing freed below can reach the list's entries.
    TInPlaceList<TFileWorker*, 3> taken = std::move(Flist);
    const auto children = taken.MutableItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // All children are unregistered before the first delete, so their destruction does not
        // call back into this list.
        if (TOnChangePersistent* c = Notifying(*it))
            c->RemoveNotification(this);
    }
    if (fOwnsChildren) {
        // The same child may be listed twice but must be deleted once: A, B, A sorts to A, A, B
        // and shrinks to A, B.
        std::sort(children.begin(), children.end());
        const auto end = std::unique(children.begin(), children.end());
        for (auto it = children.begin(); it != end; ++it)
            delete *it;
    }
}

void TChildrenList::SetChild(std::size_t index, TFileWorker* Value)
{
    TFileWorker* old = Flist.At(index);
    if (old == Value)
        return;
    // The new child goes in before the old one is released, because StopListening looks at what
    // the list still holds. The old child is not deleted, even by an owning list.
    Flist.Set(index, Value);
    StopListening(old);
    Listen(Value);
}

void TChildrenList::FreeNotify(TCFreeNotification* Item)
{
    // Every entry of the dying object goes.
    Flist.Remove(static_cast<TFileWorker*>(Item));
    TOwnedOnChangePersistent::FreeNotify(Item);
}

bool TChildrenList::Equals(const TFileWorker* Obj) const
{
    const auto* other = dynamic_cast<const TChildrenList*>(Obj);
    if (!other || other->Count() != Count())
        return false;
    // Order matters: children are compared pair by pair by DoCompareEqual, not as sets.
    const auto mine = Flist.Items(), theirs = other->Flist.Items();
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (!TCFreeNotification::DoCompareEqual(mine[i], theirs[i]))
            return false;
    return true;
}

// ---------------------------------------------------------------- THashedChildrenList

THashedChildrenList::~THashedChildrenList()
{
    Clear();
}

std::size_t THashedChildrenList::Add(TOnChangePersistent* achild)
{
    // The name is copied now. A child renamed later is still found under the old name until
    // SetChild stores it again.
    Flist.emplace_back(achild->Name(), achild);
    achild->AddNotification(this);
    indexValid_ = false;
    return Flist.size() - 1;
}

void THashedChildrenList::StopListening(TOnChangePersistent* child)
{
    // Relies on the caller having already erased or overwritten the entry; another entry for the
    // same child keeps the registration.
    for (const auto& entry : Flist)
        if (entry.second == child)
            return;
    child->RemoveNotification(this);
}

void THashedChildrenList::RemoveChild(std::size_t index)
{
    if (index >= Flist.size())
        return;
    TOnChangePersistent* child = Flist[index].second;
    Flist.erase(Flist.begin() + static_cast<std::ptrdiff_t>(index));
    indexValid_ = false;
    StopListening(child);
}

void THashedChildrenList::RemoveChild(TOnChangePersistent* aChild)
{
    for (std::size_t i = 0; i < Flist.size(); ++i)
        if (Flist[i].second == aChild) {
            RemoveChild(i);
            return;
        }
}

// Empties the list before touching the children, then unregisters them all and deletes each once,
// even if it was listed several times. There is no ownership flag here, so a child that must
// survive has to be removed first.
void THashedChildrenList::Clear()
{
    std::vector<std::pair<std::string, TOnChangePersistent*>> entries;
    entries.swap(Flist);
    indexValid_ = false;
    std::vector<TOnChangePersistent*> children;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        it->second->RemoveNotification(this);
        children.push_back(it->second);
    }
    std::sort(children.begin(), children.end());
    children.erase(std::unique(children.begin(), children.end()), children.end());
    for (TOnChangePersistent* c : children)
        delete c;
}

// Returns Flist.size() when the name is missing, so callers test for a smaller index. Names are
// compared in upper case: with "Door" at 0 and "DOOR" at 1, both spellings give 0. The index is
// rebuilt at the first lookup after a change, so a run of additions costs one rebuild.
std::size_t THashedChildrenList::IndexOfName(const std::string& aName) const
{
    if (!indexValid_) {
        index_.clear();
        for (std::size_t i = 0; i < Flist.size(); ++i)
            index_.emplace(UpperAscii(Flist[i].first), i);  // keeps the first of equal names
        indexValid_ = true;
    }
    const auto it = index_.find(UpperAscii(aName));
    return it == index_.end() ? Flist.size() : it->second;
}

TOnChangePersistent* THashedChildrenList::getChildbyName(const std::string& aName) const
{
    const std::size_t i = IndexOfName(aName);
    return i < Flist.size() ? Flist[i].second : nullptr;
}

void THashedChildrenList::SetChild(std::size_t index, TOnChangePersistent* Value)
{
    // The index must be below Flist.size(), and Value must not be null since its name is read.
    TOnChangePersistent* old = Flist[index].second;
    Flist[index] = {Value->Name(), Value};
    indexValid_ = false;
    // Setting the same child again only refreshes its stored name; the registration stays as it
    // is.
    if (old != Value) {
        StopListening(old);
        Value->AddNotification(this);
    }
}

void THashedChildrenList::SetChildByName(const std::string& aName, TOnChangePersistent* Value)
{
    const std::size_t i = IndexOfName(aName);
    if (i < Flist.size())
        SetChild(i, Value);
}

void THashedChildrenList::FreeNotify(TCFreeNotification* persistent)
{
    const std::size_t before = Flist.size();
    // Compares addresses only and drops every entry of the dying object without asking it for its
    // name. The lookup index holds positions, so it is stale as soon as one entry goes.
    std::erase_if(Flist, [&](const auto& entry) { return entry.second == persistent; });
    if (Flist.size() != before)
        indexValid_ = false;
    TOwnedOnChangePersistent::FreeNotify(persistent);
}

} // namespace kastro

/*
 * Maps stored link ids to objects through a chain of registries, one chain per thread. A
 * LinkSession either joins the open shared registry or puts its own on top, and its destructor
 * takes that one off again. Each object counts its live entries in linkRegistrations_, which
 * adding, forgetting and destroying a registry all keep in step.
 */
#include "foundation/linkregistry.h"

#include "foundation/persistent.h"

namespace kastro {

namespace {
// Innermost registry of this thread. Sessions have to end on the thread that opened them, in
// reverse order.
thread_local TPersitenceLinkNameList* current = nullptr;
}

TPersitenceLinkNameList::~TPersitenceLinkNameList()
{
    for (const Entry& e : entries_)
        if (e.object)
            --e.object->linkRegistrations_;
}

TPersitenceLinkNameList* TPersitenceLinkNameList::Current()
{
    return current;
}

void TPersitenceLinkNameList::AddObject(TFileWorker* aObject)
{
    entries_.push_back({aObject, aObject->fUniqueLinkName});
    ++aObject->linkRegistrations_;
}

void TPersitenceLinkNameList::LinkNameRead(TFileWorker* aObject)
{
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (e->object == aObject) {
            e->id = aObject->fUniqueLinkName;
            return;
        }
}

TFileWorker* TPersitenceLinkNameList::FindObjectWithName(std::int32_t aName) const
{
    for (const Entry& e : entries_)
        if (e.object && e.id == aName)
            return e.object;
    return nullptr;
}

std::int32_t TPersitenceLinkNameList::FindOrAddUniqueName(TFileWorker* aObject)
{
    const std::int32_t id = aObject->fUniqueLinkName;
    // The object's id may stem from another registry, so it counts only if that very position
    // holds this object. An object with id 5 in a registry of two entries is appended and gets 2.
    if (id >= 0 && static_cast<std::size_t>(id) < entries_.size() && entries_[id].object == aObject && entries_[id].id == id)
        return id;
    const auto position = static_cast<std::int32_t>(entries_.size());
    entries_.push_back({aObject, position});
    ++aObject->linkRegistrations_;
    return position;
}

void TPersitenceLinkNameList::ForgetObject(TFileWorker* aObject)
{
    // Walks outwards and stops early once the object has no entries left.
    for (TPersitenceLinkNameList* r = current; r && aObject->linkRegistrations_ > 0; r = r->outer_)
        for (Entry& e : r->entries_)
            if (e.object == aObject) {
                e.object = nullptr;
                --aObject->linkRegistrations_;
            }
}

LinkSession::LinkSession(bool shared, Use use)
{
    // An undecided session takes the direction of the first filer that joins: after a save has
    // joined, a load inside it gets its own registry.
    if (current && current->shared_ && (use == Use::Either || current->use_ == Use::Either || current->use_ == use)) {
        if (current->use_ == Use::Either)
            current->use_ = use;
        return;
    }
    own_.reset(new TPersitenceLinkNameList(current, shared, use));
    current = own_.get();
}

LinkSession::LinkSession(Apart) : own_(new TPersitenceLinkNameList(current, false, Use::Either))
{
    current = own_.get();
}

LinkSession::~LinkSession()
{
    // A session that joined another owns nothing and must leave the current registry in place.
    if (own_)
        current = own_->outer_;
}

} // namespace kastro

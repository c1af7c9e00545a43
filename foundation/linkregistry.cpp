#include "foundation/linkregistry.h"

#include "foundation/persistent.h"

namespace kastro {

namespace {
thread_local TPersitenceLinkNameList* current = nullptr;
}

TPersitenceLinkNameList::~TPersitenceLinkNameList()
{
    for (TFileWorker* o : entries_)
        if (o)
            --o->linkRegistrations_;
}

TPersitenceLinkNameList* TPersitenceLinkNameList::Current()
{
    return current;
}

void TPersitenceLinkNameList::AddObject(TFileWorker* aObject)
{
    entries_.push_back(aObject);
    ++aObject->linkRegistrations_;
}

TFileWorker* TPersitenceLinkNameList::FindObjectWithName(std::int32_t aName) const
{
    for (TFileWorker* o : entries_)
        if (o && o->fUniqueLinkName == aName)
            return o;
    return nullptr;
}

std::int32_t TPersitenceLinkNameList::FindOrAddUniqueName(TFileWorker* aObject)
{
    const std::int32_t id = aObject->fUniqueLinkName;
    if (id >= 0 && static_cast<std::size_t>(id) < entries_.size() && entries_[id] == aObject)
        return id;
    AddObject(aObject);
    return static_cast<std::int32_t>(entries_.size() - 1);
}

void TPersitenceLinkNameList::ForgetObject(TFileWorker* aObject)
{
    for (TPersitenceLinkNameList* r = current; r && aObject->linkRegistrations_ > 0; r = r->outer_)
        for (TFileWorker*& o : r->entries_)
            if (o == aObject) {
                o = nullptr;
                --aObject->linkRegistrations_;
            }
}

LinkSession::LinkSession(bool shared)
{
    if (current && current->shared_)
        return;
    own_.reset(new TPersitenceLinkNameList(current, shared));
    current = own_.get();
}

LinkSession::~LinkSession()
{
    if (own_)
        current = own_->outer_;
}

} // namespace kastro

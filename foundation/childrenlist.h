#pragma once
// Owned collections of stored objects. A list hears of the destruction of each child
// it holds, so it never keeps an entry for a destroyed object.

#include "foundation/inplacelist.h"
#include "foundation/persistent.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kastro {

class TChildrenList : public TOwnedOnChangePersistent {
public:
    explicit TChildrenList(TFileWorker* aowner = nullptr) : TOwnedOnChangePersistent(aowner) {}
    TChildrenList(TFileWorker* aowner, TPartOfOwner part) : TOwnedOnChangePersistent(aowner, part) {}
    ~TChildrenList() override;
    const char* ClassName() const override { return "TChildrenList"; }

    std::size_t Add(TFileWorker* achild);
    // Neither frees the child.
    void RemoveChild(TFileWorker* aChild);
    void RemoveChild(std::size_t index);
    // Frees the children when the list owns them.
    virtual void Clear();

    TFileWorker* getChild(std::size_t index) const { return Flist.At(index); }
    TFileWorker* Child(std::size_t index) const { return Flist.At(index); }
    // Puts another object into the entry; the list then listens to the new object.
    void SetChild(std::size_t index, TFileWorker* Value);
    std::size_t Count() const { return Flist.Size(); }
    std::size_t GetCount() const { return Flist.Size(); }
    std::span<TFileWorker* const> List() const { return Flist.Items(); }
    bool OwnsChildren() const { return fOwnsChildren; }
    void SetOwnsChildren(bool value) { fOwnsChildren = value; }

    void FreeNotify(TCFreeNotification* Item) override;
    // Same count and each child equal to the child at the same index.
    bool Equals(const TFileWorker* Obj) const override;

private:
    void Listen(TFileWorker* child);
    // Stops listening once the child is in no entry any more.
    void StopListening(TFileWorker* child);

    // Most objects have one to three children.
    TInPlaceList<TFileWorker*, 3> Flist;
    bool fOwnsChildren = true;
};

// Children found by name, ignoring letter case; always owns its children.
class THashedChildrenList : public TOwnedOnChangePersistent {
public:
    explicit THashedChildrenList(TFileWorker* aowner = nullptr) : TOwnedOnChangePersistent(aowner) {}
    ~THashedChildrenList() override;
    const char* ClassName() const override { return "THashedChildrenList"; }

    std::size_t Add(TOnChangePersistent* achild);
    void RemoveChild(TOnChangePersistent* aChild);
    void RemoveChild(std::size_t index);
    virtual void Clear();

    TOnChangePersistent* getChild(std::size_t index) const { return Flist[index].second; }
    TOnChangePersistent* Child(std::size_t index) const { return Flist[index].second; }
    // The first child of that name, or null.
    TOnChangePersistent* getChildbyName(const std::string& aName) const;
    TOnChangePersistent* ChildByName(const std::string& aName) const { return getChildbyName(aName); }
    // Puts Value into the entry under Value's name; a child whose name changed passes
    // itself to be found under the new name.
    void SetChild(std::size_t index, TOnChangePersistent* Value);
    void SetChildByName(const std::string& aName, TOnChangePersistent* Value);
    std::size_t Count() const { return Flist.size(); }
    const std::vector<std::pair<std::string, TOnChangePersistent*>>& List() const { return Flist; }

    void FreeNotify(TCFreeNotification* persistent) override;

private:
    void StopListening(TOnChangePersistent* child);
    std::size_t IndexOfName(const std::string& aName) const;

    std::vector<std::pair<std::string, TOnChangePersistent*>> Flist;
    // Upper-case name to first index; rebuilt on the first lookup after a change.
    mutable std::unordered_map<std::string, std::size_t> index_;
    mutable bool indexValid_ = false;
};

} // namespace kastro

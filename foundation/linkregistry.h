#pragma once
// Link ids: the numbers that stored references between objects are written as.
//
// A registry lives for one save or one load (each TcWriter and TcReader opens its
// own), so an object registered by an earlier save or load never shadows the
// objects of the stream being read. Code that writes or reads several records that
// refer to each other opens one LinkSession around them to share one id space.
// A destroyed object leaves every live registry at once, so a lookup never touches
// it. The ids written are positions in the registry: plain non-negative integers.

#include <cstdint>
#include <memory>
#include <vector>

namespace kastro {

class TFileWorker;

class TPersitenceLinkNameList {
public:
    TPersitenceLinkNameList(const TPersitenceLinkNameList&) = delete;
    TPersitenceLinkNameList& operator=(const TPersitenceLinkNameList&) = delete;
    ~TPersitenceLinkNameList();

    // The registry of the save or load in progress on this thread, or null.
    static TPersitenceLinkNameList* Current();

    // Appends, even when the object is registered already.
    void AddObject(TFileWorker* aObject);
    // The first registered object whose link id equals aName, or null.
    TFileWorker* FindObjectWithName(std::int32_t aName) const;
    // The object's link id when it names the object's own entry; otherwise the
    // object is appended and its new position is its id.
    std::int32_t FindOrAddUniqueName(TFileWorker* aObject);
    std::size_t Count() const { return entries_.size(); }

    // Removes a dying object from every live registry of this thread.
    static void ForgetObject(TFileWorker* aObject);

private:
    friend class LinkSession;
    TPersitenceLinkNameList(TPersitenceLinkNameList* outer, bool shared)
        : outer_(outer), shared_(shared) {}

    std::vector<TFileWorker*> entries_;  // null where an object was destroyed
    TPersitenceLinkNameList* outer_;
    bool shared_;
};

class LinkSession {
public:
    // One id space for every save and load on this thread while the session lives;
    // an enclosing shared session is joined.
    LinkSession() : LinkSession(true) {}
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

private:
    friend class TKastroFiler;
    struct ForOneFiler {};
    // A filer's own registry, unless a shared session is open.
    explicit LinkSession(ForOneFiler) : LinkSession(false) {}
    explicit LinkSession(bool shared);

    std::unique_ptr<TPersitenceLinkNameList> own_;
};

} // namespace kastro

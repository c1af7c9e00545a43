#pragma once
// Link ids: the numbers that stored references between objects are written as.
//
// A registry lives for one save or one load (each TcWriter and TcReader opens its
// own), so an object registered by an earlier save or load never shadows the
// objects of the stream being read, and a save run inside a load keeps its ids
// apart. Code that writes or reads several records that refer to each other opens
// one LinkSession around them to share one id space; the session serves the
// direction its first filer has, and a filer of the other direction inside it keeps
// its own ids. Each registry remembers the id each object had in it, so another
// save renumbering an object does not change what a load resolves.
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

    // Appends with the object's present link id, even when it is registered already.
    void AddObject(TFileWorker* aObject);
    // The object's link id was read after it was registered: its last entry takes it.
    void LinkNameRead(TFileWorker* aObject);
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
    enum class Use { Either, Save, Load };
    TPersitenceLinkNameList(TPersitenceLinkNameList* outer, bool shared, Use use)
        : outer_(outer), shared_(shared), use_(use) {}

    struct Entry {
        TFileWorker* object;  // null where an object was destroyed
        std::int32_t id;
    };
    std::vector<Entry> entries_;
    TPersitenceLinkNameList* outer_;
    bool shared_;
    Use use_;
};

class LinkSession {
public:
    // One id space for every save and load on this thread while the session lives;
    // an enclosing shared session is joined.
    LinkSession() : LinkSession(true, Use::Either) {}
    ~LinkSession();
    LinkSession(const LinkSession&) = delete;
    LinkSession& operator=(const LinkSession&) = delete;

    // A registry of its own, apart from any session open around it, for text that must
    // read the same whichever save or load first asks for it.
    struct Apart {};
    explicit LinkSession(Apart);

private:
    friend class TKastroFiler;
    using Use = TPersitenceLinkNameList::Use;
    // A filer's own registry, unless a shared session of its direction is open.
    explicit LinkSession(bool saving) : LinkSession(false, saving ? Use::Save : Use::Load) {}
    LinkSession(bool shared, Use use);

    std::unique_ptr<TPersitenceLinkNameList> own_;
};

} // namespace kastro

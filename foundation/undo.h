#pragma once
// The undo list: the last steps of a user's work, each recording objects that were
// added, deleted or changed, taken back one step at a time. The list knows nothing of
// what holds the objects: its owner supplies the callbacks that remove an added object
// and put a deleted one back; a changed object is restored from a duplicate of its
// earlier state.

#include "foundation/persistent.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kastro {

enum Toperation { dodan = 0, obrisan = 1, izmjena = 2 };

// Told the number of steps after every change of the list.
using TJaviEvent = std::function<void(int count)>;
using TUndoObjectEvent = std::function<void(TUndoable* object)>;

// One step of the list.
class TUndoStep {
public:
    virtual ~TUndoStep() = default;
};

// One recorded object. (object, none) an added object, (none, object) a deleted one
// that the entry owns, (object, object) a changed one with a duplicate of its state.
// The entry forgets an object it has taken back, and a recorded object that is freed
// elsewhere (free notification), so taking it back again never reaches a freed object.
class TundoData : public TCFreeNotification, public TUndoStep {
public:
    // A deleted object (owner none) passes to the entry.
    TundoData(TFileWorker* owner, TUndoable* object);
    ~TundoData() override;
    const char* ClassName() const override { return "TundoData"; }

    TFileWorker* Ovner() const { return Ovner_; }
    TUndoable* data() const { return data_.get(); }
    void FreeNotify(TCFreeNotification* object) override;

private:
    friend class TUndo;
    void ForgetOwner();

    TFileWorker* Ovner_ = nullptr;
    std::unique_ptr<TUndoable> data_;
    bool changed_ = false;  // a change record, also when the duplicate could not be made
};

// A step of several entries, in recording order.
class TundoList : public TUndoStep {
public:
    std::vector<std::unique_ptr<TundoData>> List;
};

class TUndo {
public:
    explicit TUndo(bool enabled);
    ~TUndo();
    TUndo(const TUndo&) = delete;
    TUndo& operator=(const TUndo&) = delete;

    // One step of one entry (see TundoData for the forms). A deleted object always
    // passes to the list; while recording is off it is freed at once.
    void Add(TFileWorker* owner, TUndoable* object);
    // One step with an entry per object; nothing for an empty list or while recording
    // is off. Deleted objects pass to the list. An unknown operation gives an empty step.
    void AddList(const std::vector<TUndoable*>& objects, int operation);
    // Extends the last step when it is a list step, else starts one. An entry with
    // neither owner nor object is not added.
    void AddToLast(TFileWorker* owner, TUndoable* object);
    // Takes the last step back and removes it. A list step that fails keeps the entries
    // not yet taken back, shows a message and stays for another try.
    void Restore();
    // Frees the last step without taking it back.
    void RemoveLastEntry();

    int GetCount() const { return static_cast<int>(UndoList.size()); }
    bool Enabled() const { return fEnabled; }
    void Setenabled(bool value);
    std::uint8_t UndoLevel = 30;

    TJaviEvent Javi;
    TUndoObjectEvent MakniDodani;
    TUndoObjectEvent VratiObrisani;

private:
    // The entry for (owner, object), or none while recording is off (a deleted object
    // handed over is then freed).
    std::unique_ptr<TundoData> Entry(TFileWorker* owner, TUndoable* object) const;
    void Append(std::unique_ptr<TUndoStep> step);
    void CheckCount();
    void Tell(int count) const;
    // Takes one entry back; errors other than those of restoring a changed object reach the caller.
    void RestoreDT(TundoData& entry);
    void RestoreList(TundoList& step);

    bool fEnabled;
    std::vector<std::unique_ptr<TUndoStep>> UndoList;
};

} // namespace kastro

/*
 * Records steps and takes them back one by one, newest first. Each entry tells its kind by what it
 * holds: an object without an owner was deleted, an owner without an object was added, and both
 * together mean a change, kept as a duplicate. Append stores a step and trims the list; Restore
 * undoes the last step through RestoreDT and drops it. Adding and removing go through the handlers
 * MakniDodani and VratiObrisani, and Javi is told the new count.
 */
#include "foundation/undo.h"

#include "foundation/log.h"
#include "foundation/useralerts.h"

#include <exception>

namespace kastro {

namespace {
const char* const RestoreFailedText = "Nemogu vratiti zadnji korak !!!";
}

// Without an owner the entry takes over the object itself; with one it keeps a duplicate and the
// object stays the caller's.
TundoData::TundoData(TFileWorker* owner, TUndoable* object)
{
    if (!owner) {
        data_.reset(object);
        return;
    }
    Ovner_ = owner;
    if (auto* watched = dynamic_cast<TCFreeNotification*>(owner))
        watched->AddNotification(this);
    if (object) {
        changed_ = true;
        data_ = object->NapraviDuplikat();
    }
}

TundoData::~TundoData()
{
    ForgetOwner();
}

void TundoData::ForgetOwner()
{
    // Deregisters first, so the owner does not notify an entry that is gone. A second call finds a
    // null owner and does nothing.
    if (auto* watched = dynamic_cast<TCFreeNotification*>(Ovner_))
        watched->RemoveNotification(this);
    Ovner_ = nullptr;
}

void TundoData::FreeNotify(TCFreeNotification* object)
{
    if (object == dynamic_cast<TCFreeNotification*>(Ovner_))
        Ovner_ = nullptr;
    TCFreeNotification::FreeNotify(object);
}

TUndo::TUndo(bool enabled) : fEnabled(enabled) {}

TUndo::~TUndo() = default;

void TUndo::Tell(int count) const
{
    if (Javi)
        Javi(count);
}

void TUndo::Append(std::unique_ptr<TUndoStep> step)
{
    UndoList.push_back(std::move(step));
    CheckCount();
    Tell(GetCount());
}

void TUndo::CheckCount()
{
    // The oldest step goes: with UndoLevel 3, a fourth step drops the first.
    if (GetCount() > UndoLevel)
        UndoList.erase(UndoList.begin());
}

std::unique_ptr<TundoData> TUndo::Entry(TFileWorker* owner, TUndoable* object) const
{
    if (!fEnabled) {
        if (!owner)
            delete object;  // a deleted object was handed over; nothing keeps it now
        return nullptr;
    }
    return std::make_unique<TundoData>(owner, object);
}

void TUndo::Add(TFileWorker* owner, TUndoable* object)
{
    if (auto entry = Entry(owner, object))
        Append(std::move(entry));
}

void TUndo::AddList(const std::vector<TUndoable*>& objects, int operation)
{
    auto step = std::make_unique<TundoList>();
    // Runs even with undo off, because Entry then still has to free the deleted objects handed
    // over.
    for (TUndoable* object : objects) {
        std::unique_ptr<TundoData> entry;
        switch (operation) {
        case dodan: entry = Entry(object, nullptr); break;
        case obrisan: entry = Entry(nullptr, object); break;
        // The object is its own owner here, so the entry duplicates it now and later copies back
        // into it.
        case izmjena: entry = Entry(object, object); break;
        default: break;
        }
        if (entry)
            step->List.push_back(std::move(entry));
    }
    if (fEnabled && !objects.empty())
        Append(std::move(step));
}

void TUndo::AddToLast(TFileWorker* owner, TUndoable* object)
{
    if (!owner && !object)
        return;
    auto entry = Entry(owner, object);
    if (!entry)
        return;
    // Only a list step can grow. After a single entry, or with nothing recorded, a new list step
    // is started instead.
    if (auto* last = UndoList.empty() ? nullptr : dynamic_cast<TundoList*>(UndoList.back().get())) {
        last->List.push_back(std::move(entry));
        Tell(GetCount());
        return;
    }
    auto step = std::make_unique<TundoList>();
    step->List.push_back(std::move(entry));
    Append(std::move(step));
}

void TUndo::RestoreDT(TundoData& entry)
{
    if (entry.changed_) {
        // If the owner is gone there is nothing to copy into, and the entry is just emptied.
        if (auto* target = dynamic_cast<TUndoable*>(entry.Ovner_); target && entry.data_) {
            try {
                target->Kopiraj(*entry.data_);
            } catch (const std::exception& e) {
                // A failed copy is logged and goes no further, so the rest of a list step is still
                // undone.
                LogWarning(std::string("Undo could not restore a changed object: ") + e.what());
            }
        }
        entry.ForgetOwner();
        entry.data_.reset();
    } else if (entry.Ovner_) {
        if (!MakniDodani)
            return;
        auto* added = dynamic_cast<TUndoable*>(entry.Ovner_);
        MakniDodani(added);
        // Reached only if the handler did not throw; otherwise the entry keeps its owner for a
        // retry.
        entry.ForgetOwner();
    } else if (entry.data_) {
        if (!VratiObrisani)
            return;
        // The entry lets go only after the handler returns, so an exception leaves the object
        // owned here.
        VratiObrisani(entry.data_.get());
        // The container owns it now.
        (void)entry.data_.release();
    }
}

void TUndo::RestoreList(TundoList& step)
{
    // Last recorded first; entries taken back forget their objects, so a retry after
    // a failure goes on with the rest only.
    for (auto it = step.List.rbegin(); it != step.List.rend(); ++it)
        RestoreDT(**it);
}

void TUndo::Restore()
{
    if (UndoList.empty())
        return;
    // Handlers must not add steps during the restore, since the pop at the end removes whatever is
    // last then.
    TUndoStep* step = UndoList.back().get();
    if (auto* single = dynamic_cast<TundoData*>(step)) {
        try {
            RestoreDT(*single);
        } catch (const std::exception& e) {
            // A single entry is dropped even after a failure, unlike a list step.
            LogWarning(std::string("Undo step failed: ") + e.what());
        } catch (...) {
            LogWarning("Undo step failed");
        }
    } else if (auto* list = dynamic_cast<TundoList*>(step)) {
        try {
            RestoreList(*list);
        } catch (const std::exception& e) {
            LogError(std::string("Undo step failed: ") + e.what());
            ShowMessage(RestoreFailedText);
            // The step stays on the list, so the next Restore can carry on with it.
            return;
        } catch (...) {
            LogError("Undo step failed");
            ShowMessage(RestoreFailedText);
            return;
        }
    }
    UndoList.pop_back();
    Tell(GetCount());
}

void TUndo::RemoveLastEntry()
{
    if (UndoList.empty())
        return;
    // Nothing is undone; deleted objects still held by the step are destroyed with it.
    UndoList.pop_back();
    Tell(GetCount());
}

void TUndo::Setenabled(bool value)
{
    fEnabled = value;
    // Recorded steps survive switching off; the listener is told 0 meanwhile and gets the real
    // count when undo is on again.
    Tell(value ? GetCount() : 0);
}

} // namespace kastro

#pragma once
// The program-wide switch and queue of element recalculation. A change anywhere in
// a cabinet queues its top element once; the queue works the elements later.

#include <cstddef>
#include <vector>

namespace kastro {

class TKastroObject;

// On at start; code that loads or builds many objects at once turns it off.
extern bool RecalcEnabled;

class TRecalcList {
public:
    // Appends the top object once; the worker that runs the queue is added later.
    void AddToList(TKastroObject* aObject);
    // Drops an object that is being freed.
    void Remove(TKastroObject* aObject);
    int Count() const { return int(fItems.size()); }
    TKastroObject* Item(int index) const { return fItems[std::size_t(index)]; }

    // True while the worker recalculates an element (its events may delete objects).
    bool Busy() const { return fBusy; }
    void SetBusy(bool value);
    // Frees the object when the running recalculation ends (at once when idle).
    void FreeWhenIdle(TKastroObject* aObject);

private:
    std::vector<TKastroObject*> fItems;
    std::vector<TKastroObject*> fPendingFree;
    bool fBusy = false;
};

extern TRecalcList RecalcList;

} // namespace kastro

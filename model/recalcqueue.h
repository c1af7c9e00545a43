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

private:
    std::vector<TKastroObject*> fItems;
};

extern TRecalcList RecalcList;

} // namespace kastro

#pragma once
// The program-wide switch and queue of element recalculation. A change anywhere in
// a cabinet queues its top element once; one worker at a time hands the next
// element's whole recalculation to the main thread, which runs it between its other
// messages. The queue posts its counts (elements waiting, recalculations started
// since it was last idle) to the window that shows them.

#include "foundation/messagebus.h"
#include "foundation/scopedflag.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kastro {

class TDispatcher;
class TKastroObject;
class TRecalcThread;

// On at start; code that loads or builds many objects at once turns it off.
extern bool RecalcEnabled;

// Sets RecalcEnabled for its lifetime and puts the previous value back.
class TRecalcSwitch : public TScopedFlag {
public:
    explicit TRecalcSwitch(bool on) : TScopedFlag(RecalcEnabled, on) {}
};

constexpr std::uint32_t WM_RECALC_FINISHED = 5269;
constexpr std::uint32_t WM_RECALC_QUEUED = 5271;

class ThreadRecalcList {
public:
    ThreadRecalcList();  // over the main dispatcher and the message bus
    ThreadRecalcList(TDispatcher& dispatcher, TMessageBus& bus);
    // Stops queuing, forgets the waiting elements, stops a running worker and frees
    // what waited for it.
    ~ThreadRecalcList();
    ThreadRecalcList(const ThreadRecalcList&) = delete;
    ThreadRecalcList& operator=(const ThreadRecalcList&) = delete;

    // Queues a top element once and starts a worker when none runs. Main thread.
    void AddToList(TKastroObject* AElm);
    // An element being freed: it leaves the waiting list, and a running
    // recalculation of it skips its remaining steps.
    void Remove(TKastroObject* aObject);
    // Frees the object now, or, while a recalculation runs, right after it (a script
    // of an "OnChange=" event deleting an element or one of its parts).
    void FreeWhenIdle(std::unique_ptr<TKastroObject> object);
    // Pumps messages until nothing waits and no recalculation runs, or at once after
    // one pump while the running recalculation is inside its "OnChange=" event.
    void WaitFor();

    int Count() const { return static_cast<int>(fItems.size()); }
    TKastroObject* Item(int index) const { return fItems[static_cast<std::size_t>(index)]; }
    bool Busy() const { return thr != nullptr; }

    int thrcnt = 0;
    // The window that receives the counts; none until the main window sets it.
    WndHandle Wnd = 0;

private:
    void PostCounts(std::uint32_t message);
    // Hands the first waiting element to the idle worker given, or to a new one.
    void StartNext(std::unique_ptr<TRecalcThread> idle);
    void WorkerFinished(TRecalcThread* sender);

    TDispatcher& dispatcher_;
    TMessageBus& bus_;
    std::vector<TKastroObject*> fItems;
    std::unique_ptr<TRecalcThread> thr;
    std::vector<std::unique_ptr<TKastroObject>> freeAfterRun_;
    bool FcanAdd = true;
    // Shared with the termination handlers of the workers, which may run after the
    // list is gone at program end.
    std::shared_ptr<ThreadRecalcList*> self_;
};

extern ThreadRecalcList RecalcList;

} // namespace kastro

/*
 * Runs the program-wide recalculation queue with elements that log each step instead of
 * calculating. A queued element does nothing until the dispatcher is pumped; then its steps run
 * one after another on the main thread, and the queue posts its counts to a bus receiver that
 * stores them as text. The tests compare both logs, also when an event throws, waits for the queue
 * or destroys elements. Since the queue outlives each test, the fixture drains it first and
 * detaches from it at the end.
 */
#include "model/recalcqueue.h"
#include "model/recalcthread.h"

#include "foundation/dispatcher.h"
#include "foundation/messagebus.h"
#include "model/element.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kastro {
namespace {

using testing::ElementsAre;

// A top element whose recalculation steps are recorded; its "OnChange=" event may
// fail, wait for the queue or delete the element.
class Recorded : public TElement {
public:
    Recorded(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    void RunPredMacro() override { log.push_back(name + ":pre"); }
    void DoThredRecalcFormula(TKastroObject*) override { log.push_back(name + ":formulas"); }
    void RunPostEvent() override
    {
        // Logged before the callback, which may throw or destroy this element; nothing of the
        // element is used after the call.
        log.push_back(name + ":event");
        if (onEvent)
            onEvent();
    }
    void RunPostMacro() override { log.push_back(name + ":joints"); }
    void RunUpdateKrivula() override { log.push_back(name + ":curves"); }
    std::string name;
    std::vector<std::string>& log;
    std::function<void()> onEvent;
};

class RecalcQueueRun : public testing::Test {
protected:
    RecalcQueueRun()
    {
        // Whatever earlier tests queued is worked off first.
        queue.WaitFor();
        dispatcher.ProcessMessages();
        // Connected only after the draining above, so counts left over from earlier tests do not
        // end up in messages.
        queue.Wnd = counts.Wnd();
        // The collision check is a service and not a method of the element, so it is logged here.
        // The cast holds because the tests of this fixture queue nothing but Recorded objects.
        RecalcServices().CheckCollisions = [this](TKastroObject& e) { log.push_back(static_cast<Recorded&>(e).name + ":collisions"); };
    }
    ~RecalcQueueRun() override
    {
        RecalcServices() = {};
        // The receiver is destroyed with the fixture while the queue lives on, so the queue must
        // stop addressing it.
        queue.Wnd = 0;
    }

    // Waits for the queue, then delivers the counts it posted on its last turn.
    void Finish()
    {
        queue.WaitFor();
        dispatcher.ProcessMessages();
    }

    // Sets the flag before queueing; the tests expect it to be false again once the recalculation
    // has ended, even after a failure.
    void Queue(Recorded& e)
    {
        e.EntryPoint = true;
        queue.AddToList(&e);
    }

    // The program-wide queue: a freed element leaves it from its destructor.
    TDispatcher& dispatcher = MainDispatcher();
    TMessageBus& bus = MessageBus();
    // Declared before the receiver whose callback appends to it, so it is destroyed after that
    // receiver.
    std::vector<std::string> messages;
    TBusReceiver counts{[this](const TBusMessage& m) {
                            messages.push_back(std::to_string(m.Msg) + " " + std::to_string(m.WParam) + "," +
                                               std::to_string(m.LParam));
                        },
                        bus};
    ThreadRecalcList& queue = RecalcList;
    std::vector<std::string> log;
};

TEST_F(RecalcQueueRun, ABurstOfThreePostsItsCountsAndRunsEachElementsStepsInOrderOnTheMainThread)
{
    Recorded a("A", log), b("B", log), c("C", log);
    Queue(a);
    Queue(b);
    Queue(c);
    // B is already waiting, so this adds neither a fourth 5271 message nor a second run: three
    // elements with six steps each give the 18 log entries.
    Queue(b);
    EXPECT_TRUE(log.empty()) << "nothing runs inside the handler that queued";
    Finish();
    EXPECT_THAT(messages, ElementsAre("5271 1,0", "5271 1,1", "5271 2,1", "5269 2,1", "5269 1,2", "5269 0,3"));
    EXPECT_EQ(queue.thrcnt, 0);
    EXPECT_FALSE(queue.Busy());
    EXPECT_THAT(std::vector(log.begin(), log.begin() + 6),
                ElementsAre("A:pre", "A:formulas", "A:event", "A:joints", "A:curves", "A:collisions"));
    EXPECT_EQ(log.size(), 18u);
    EXPECT_FALSE(a.EntryPoint || b.EntryPoint || c.EntryPoint);
}

TEST_F(RecalcQueueRun, WhatARecalculationPostsArrivesBeforeItsFinishedCount)
{
    Recorded a("A", log);
    a.onEvent = [&] { dispatcher.Post([&] { messages.push_back("posted by A"); }); };
    Queue(a);
    Finish();
    EXPECT_THAT(messages, ElementsAre("5271 1,0", "posted by A", "5269 0,1"));
}

TEST_F(RecalcQueueRun, AFailingStepEndsOnlyItsRecalculationAndTheElementQueuesAgain)
{
    Recorded a("A", log), b("B", log);
    a.onEvent = [] { throw std::runtime_error("script error"); };
    Queue(a);
    Queue(b);
    Finish();
    EXPECT_THAT(log, ElementsAre("A:pre", "A:formulas", "A:event", "B:pre", "B:formulas", "B:event", "B:joints",
                                 "B:curves", "B:collisions"));
    // The failed recalculation counts as finished too: the last message reports none left and two
    // done.
    EXPECT_THAT(messages, ElementsAre("5271 1,0", "5271 1,1", "5269 1,1", "5269 0,2"));
    EXPECT_FALSE(a.EntryPoint);
    a.onEvent = nullptr;
    Queue(a);
    queue.WaitFor();
    EXPECT_EQ(log.back(), "A:collisions");
}

TEST_F(RecalcQueueRun, WaitingInsideTheEventReturnsAfterOnePumpAndAnIdleWaitPumpsOnce)
{
    int pumped = 0;
    dispatcher.Post([&] { ++pumped; });
    queue.WaitFor();
    EXPECT_EQ(pumped, 1);

    Recorded a("A", log), b("B", log);
    bool returned = false;
    a.onEvent = [&] {
        // A itself is still running and B still waits, so a wait for an empty queue could never
        // end here. It has to return after one pump.
        queue.WaitFor();
        returned = true;
    };
    Queue(a);
    Queue(b);
    queue.WaitFor();
    EXPECT_TRUE(returned);
    EXPECT_EQ(log.back(), "B:collisions");
}

// Both elements are handed over during A's event. W leaves the queue without running a step, while
// A stays alive and completes its own steps, so the log ends with A's collisions. Only then are
// both freed, in the order they were handed over.
TEST_F(RecalcQueueRun, ElementsDeletedByAnEventLeaveTheQueueAndAreFreedAfterTheRecalculation)
{
    std::vector<std::string> freed;
    struct Tracked : Recorded {
        Tracked(std::string n, std::vector<std::string>& log, std::vector<std::string>& freed)
            : Recorded(std::move(n), log), freed(freed) {}
        ~Tracked() override { freed.push_back(name); }
        std::vector<std::string>& freed;
    };
    auto a = std::make_unique<Tracked>("A", log, freed);
    auto waiting = std::make_unique<Tracked>("W", log, freed);
    // Raw pointers are needed because the event moves the owning ones away.
    Tracked* aRaw = a.get();
    Tracked* waitingRaw = waiting.get();
    aRaw->onEvent = [&] {
        queue.FreeWhenIdle(std::move(waiting));
        queue.FreeWhenIdle(std::move(a));
        EXPECT_TRUE(freed.empty()) << "nothing is freed while a recalculation runs";
    };
    Queue(*aRaw);
    Queue(*waitingRaw);
    queue.WaitFor();
    EXPECT_THAT(freed, ElementsAre("W", "A"));
    EXPECT_EQ(log.back(), "A:collisions");
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(RecalcQueueRun, AnElementFreedDuringItsRecalculationSkipsTheRemainingSteps)
{
    auto a = std::make_unique<Recorded>("A", log);
    Recorded* raw = a.get();
    // Here the element is destroyed at once instead of being handed to FreeWhenIdle, so the queue
    // must notice that it is gone and leave out joints, curves and collisions.
    raw->onEvent = [&] { a.reset(); };
    Queue(*raw);
    queue.WaitFor();
    EXPECT_EQ(log.back(), "A:event");
}

} // namespace
} // namespace kastro

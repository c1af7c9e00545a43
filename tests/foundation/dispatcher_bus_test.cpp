/*
 * Checks the job queue through which worker threads hand work to the main thread, and the message
 * bus built on top of it. Posted jobs and posted messages wait until ProcessMessages runs on the
 * main thread, while Synchronize makes a worker wait for its job and SendMessage delivers at once.
 * The tests pump by hand, so they can look at the state before and after a turn.
 */
#include "foundation/dispatcher.h"
#include "foundation/messagebus.h"

#include <gmock/gmock.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace kastro {
namespace {

using testing::ElementsAre;

TEST(Dispatcher, RunsPostedJobsInOrderOnlyWhenPumpedAndLeavesTheirOwnPostsForTheNextTurn)
{
    TDispatcher dispatcher;
    std::vector<int> ran;
    std::thread worker([&] {
        dispatcher.Post([&] { ran.push_back(1); });
        dispatcher.Post([&] {
            ran.push_back(2);
            // Posted while a turn is running, so it must wait for the next one; otherwise a job
            // that posts itself again could keep a turn from ending.
            dispatcher.Post([&] { ran.push_back(4); });
        });
        dispatcher.Post([&] { throw std::runtime_error("broken job"); });
        dispatcher.Post([&] { ran.push_back(3); });
    });
    worker.join();
    EXPECT_TRUE(ran.empty());
    // The throwing job counts among the four, and its exception neither leaves ProcessMessages nor
    // stops the job behind it.
    EXPECT_EQ(dispatcher.ProcessMessages(), 4);
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
    EXPECT_EQ(dispatcher.ProcessMessages(), 1);
    EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
}

TEST(Dispatcher, SynchronizeBlocksTheWorkerUntilTheMainThreadRanTheJobAndPassesErrorsBack)
{
    TDispatcher dispatcher;
    std::atomic<bool> returned{false};
    bool ranOnMain = false;
    std::string error;
    std::thread worker([&] {
        dispatcher.Synchronize([&] { ranOnMain = dispatcher.IsMainThread(); });
        returned = true;
        try {
            dispatcher.Synchronize([] { throw std::runtime_error("step failed"); });
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    });
    // Once a job is pending, the worker is inside its first Synchronize and cannot return from it,
    // as nobody has pumped yet.
    while (dispatcher.PendingCount() == 0)
        std::this_thread::yield();
    EXPECT_FALSE(returned);
    dispatcher.ProcessMessagesUntil([&] { return !error.empty(); });
    worker.join();
    EXPECT_TRUE(ranOnMain);
    EXPECT_EQ(error, "step failed");

    int direct = 0;
    // On the main thread the job runs directly and is not queued; waiting here for a later turn
    // would block the very thread that has to run it.
    dispatcher.Synchronize([&] { ++direct; });
    EXPECT_EQ(direct, 1);
    EXPECT_EQ(dispatcher.PendingCount(), 0);
}

TEST(Dispatcher, WakeIsCalledForEveryPostAndPumpRunsBeforeTheJobs)
{
    TDispatcher dispatcher;
    std::vector<std::string> trace;
    dispatcher.SetPlatform([&] { trace.push_back("wake"); }, [&] { trace.push_back("pump"); });
    dispatcher.Post([&] { trace.push_back("job"); });
    dispatcher.ProcessMessages();
    EXPECT_THAT(trace, ElementsAre("wake", "pump", "job"));
}

TEST(MessageBus, PostedMessagesArriveOnTheNextTurnAndOnlyAtReceiversStillRegistered)
{
    TDispatcher dispatcher;
    TMessageBus bus(dispatcher);
    std::vector<TBusMessage> first, second;
    WndHandle a = bus.Register([&](const TBusMessage& m) { first.push_back(m); });
    WndHandle b = bus.Register([&](const TBusMessage& m) { second.push_back(m); });
    ASSERT_NE(a, 0u);
    ASSERT_NE(a, b);

    // The result tells whether the handle was registered at the time of posting, not whether the
    // message will arrive: the post to b succeeds, yet b leaves before the turn and gets nothing.
    EXPECT_TRUE(bus.PostMessage(a, 5271, 1, 0));
    EXPECT_TRUE(bus.PostMessage(b, 5269, 0, 3));
    EXPECT_FALSE(bus.PostMessage(0, 5271, 1, 0));
    EXPECT_FALSE(bus.PostMessage(999, 5271, 1, 0));
    bus.Unregister(b);
    EXPECT_TRUE(first.empty());

    dispatcher.ProcessMessages();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Msg, 5271u);
    EXPECT_EQ(first[0].WParam, 1);
    EXPECT_EQ(first[0].LParam, 0);
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(bus.PostMessage(b, 5269, 0, 0));
}

TEST(MessageBus, SentMessagesArriveAtOnceAndAReceiverObjectUnregistersWhenItGoes)
{
    TDispatcher dispatcher;
    TMessageBus bus(dispatcher);
    int got = 0;
    WndHandle wnd = 0;
    {
        TBusReceiver receiver([&](const TBusMessage& m) { got += static_cast<int>(m.WParam); }, bus);
        wnd = receiver.Wnd();
        EXPECT_TRUE(bus.SendMessage(wnd, 6025, 7, 0));
        EXPECT_EQ(got, 7);
        // Still queued when the receiver is destroyed at the end of this block. Delivering it
        // would make the sum 12 and call into an object that is gone.
        EXPECT_TRUE(bus.PostMessage(wnd, 6025, 5, 0));
    }
    dispatcher.ProcessMessages();
    EXPECT_EQ(got, 7);
    EXPECT_FALSE(bus.SendMessage(wnd, 6025, 1, 0));
}

TEST(MessageBus, BroadcastReachesEveryReceiverButOneThatLeftMeanwhile)
{
    TDispatcher dispatcher;
    TMessageBus bus(dispatcher);
    std::vector<int> got;
    auto second = std::make_unique<TBusReceiver>([&](const TBusMessage& m) { got.push_back(2); }, bus);
    // Declared after second, so it is destroyed first and its callback never refers to a dead
    // pointer.
    TBusReceiver first([&](const TBusMessage& m) {
        got.push_back(int(m.Msg));
        second.reset();  // a receiver may take another one away
    }, bus);
    TBusReceiver third([&](const TBusMessage&) { got.push_back(3); }, bus);
    bus.Broadcast(4024, 0, 0);
    // Receivers are called in order of registration: second has had its message before first
    // removes it, and the removal must not make the running broadcast miss third.
    EXPECT_EQ(got, (std::vector<int>{2, 4024, 3}));
    got.clear();
    bus.Broadcast(4024, 0, 0);
    EXPECT_EQ(got, (std::vector<int>{4024, 3}));
}

} // namespace
} // namespace kastro

#include "model/recalcqueue.h"

#include "foundation/dispatcher.h"
#include "foundation/messagebus.h"
#include "model/element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

namespace kastro {
namespace {

std::set<std::string> ThreadIds()
{
    std::set<std::string> ids;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(task.path().filename().string());
    return ids;
}

// A joined thread can stay listed for a moment; a thread left waiting stays for good.
// A thread of an earlier test may end meanwhile: only one that was not there counts.
bool NoThreadBeyond(const std::set<std::string>& before)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        const std::set<std::string> now = ThreadIds();
        if (std::includes(before.begin(), before.end(), now.begin(), now.end()))
            return true;
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A burst of elements is worked off by one worker, not by a thread each.
TEST(RecalcQueueEnd, ABurstIsWorkedOffByOneWorker)
{
    struct Seeing : TElement {
        explicit Seeing(std::set<std::string>& seen) : seen(seen) {}
        void RunPostEvent() override
        {
            const std::set<std::string> now = ThreadIds();
            seen.insert(now.begin(), now.end());
        }
        std::set<std::string>& seen;
    };
    TDispatcher dispatcher;
    TMessageBus bus(dispatcher);
    std::set<std::string> seen = ThreadIds();
    const std::size_t before = seen.size();
    Seeing a(seen), b(seen), c(seen);
    ThreadRecalcList list(dispatcher, bus);
    for (Seeing* e : {&a, &b, &c}) {
        e->EntryPoint = true;
        list.AddToList(e);
    }
    list.WaitFor();
    EXPECT_EQ(seen.size(), before + 1);
    EXPECT_FALSE(list.Busy());
}

// At program end the list goes before the dispatcher whose queue still holds its
// worker's recalculation: no worker may be left to wake up and post to it.
TEST(RecalcQueueEnd, AListGoneBeforeItsRecalculationRanLeavesNoWorkerBehind)
{
    TDispatcher dispatcher;
    TMessageBus bus(dispatcher);
    TElement top;
    const std::set<std::string> before = ThreadIds();
    {
        ThreadRecalcList list(dispatcher, bus);
        top.EntryPoint = true;
        list.AddToList(&top);
        ASSERT_TRUE(list.Busy());
    }
    EXPECT_TRUE(NoThreadBeyond(before));
    // The recalculation left in the queue runs nothing and nothing follows it.
    EXPECT_EQ(dispatcher.ProcessMessages(), 1);
    EXPECT_TRUE(top.EntryPoint);
    EXPECT_TRUE(NoThreadBeyond(before));
    EXPECT_EQ(dispatcher.PendingCount(), 0);
}

} // namespace
} // namespace kastro

#include "model/recalcqueue.h"

#include "foundation/dispatcher.h"
#include "foundation/messagebus.h"
#include "model/element.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <thread>

namespace kastro {
namespace {

int ThreadCount()
{
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// A joined thread can stay listed for a moment; a thread left waiting stays for good.
bool ThreadCountSettlesAt(int expected)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ThreadCount() != expected) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// At program end the list goes before the dispatcher whose queue still holds its
// worker's recalculation: no worker may be left to wake up and post to it.
TEST(RecalcQueueEnd, AListGoneBeforeItsRecalculationRanLeavesNoWorkerBehind)
{
    TDispatcher dispatcher;
    TMessageBus bus(dispatcher);
    TElement top;
    const int before = ThreadCount();
    {
        ThreadRecalcList list(dispatcher, bus);
        top.EntryPoint = true;
        list.AddToList(&top);
        ASSERT_TRUE(list.Busy());
    }
    EXPECT_TRUE(ThreadCountSettlesAt(before));
    // The recalculation left in the queue runs nothing and nothing follows it.
    EXPECT_EQ(dispatcher.ProcessMessages(), 1);
    EXPECT_TRUE(top.EntryPoint);
    EXPECT_TRUE(ThreadCountSettlesAt(before));
    EXPECT_EQ(dispatcher.PendingCount(), 0);
}

} // namespace
} // namespace kastro

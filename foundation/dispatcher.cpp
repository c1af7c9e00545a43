#include "foundation/dispatcher.h"

#include "foundation/log.h"

#include <chrono>
#include <exception>
#include <future>
#include <iterator>

namespace kastro {

TDispatcher::TDispatcher() : mainThread_(std::this_thread::get_id()) {}

void TDispatcher::Post(Job job)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        wake = wake_;
    }
    posted_.notify_all();
    if (wake)
        wake();
}

void TDispatcher::Synchronize(const Job& job)
{
    if (IsMainThread()) {
        job();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> result = done->get_future();
    Post([&job, done] {
        try {
            job();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
    result.get();
}

int TDispatcher::ProcessMessages()
{
    std::function<void()> pump;
    {
        std::lock_guard lock(mutex_);
        pump = pumpEvents_;
    }
    // Platform events first: they may run the queue themselves, in order.
    if (pump)
        pump();
    std::vector<Job> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(jobs_);
    }
    int count = 0;
    for (Job& job : batch) {
        try {
            job();
        } catch (const std::exception& e) {
            LogError(std::string("Main-thread job failed: ") + e.what());
        } catch (...) {
            LogError("Main-thread job failed");
        }
        ++count;
    }
    // The batch's storage takes the jobs posted meanwhile (by the jobs themselves or
    // by other threads; all of them came after the batch, so their order stays) when it
    // is the larger, and goes back for the next posts.
    batch.clear();
    {
        std::lock_guard lock(mutex_);
        if (batch.capacity() >= jobs_.size()) {
            std::move(jobs_.begin(), jobs_.end(), std::back_inserter(batch));
            jobs_.swap(batch);
        }
    }
    return count;
}

void TDispatcher::ProcessMessagesUntil(const std::function<bool()>& done)
{
    for (;;) {
        ProcessMessages();
        if (done())
            return;
        std::unique_lock lock(mutex_);
        // A platform with its own events is polled; otherwise a post wakes us.
        posted_.wait_for(lock, std::chrono::milliseconds(pumpEvents_ ? 1 : 50), [this] { return !jobs_.empty(); });
    }
}

int TDispatcher::PendingCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(jobs_.size());
}

void TDispatcher::SetPlatform(std::function<void()> wake, std::function<void()> pumpEvents)
{
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
    pumpEvents_ = std::move(pumpEvents);
}

TDispatcher& MainDispatcher()
{
    static TDispatcher dispatcher;
    return dispatcher;
}

} // namespace kastro

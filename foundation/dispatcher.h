#pragma once
// Work handed to the main thread. Any thread posts a job; the main thread runs the
// jobs in posting order whenever it processes messages. In the program the Qt shell
// wakes its event loop for every post and pumps Qt's own events as well; tests and
// headless runs pump by hand with ProcessMessages.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kastro {

class TDispatcher {
public:
    using Job = std::function<void()>;

    // The thread that creates the dispatcher is its main thread.
    TDispatcher();
    TDispatcher(const TDispatcher&) = delete;
    TDispatcher& operator=(const TDispatcher&) = delete;

    // Queues a job for the main thread; returns at once. Safe from any thread.
    void Post(Job job);
    // Runs the job on the main thread and blocks until it has run there; an exception
    // it raises reaches the caller. On the main thread the job runs at once.
    void Synchronize(const Job& job);
    // Main thread: pumps the platform's events, then runs every job queued so far
    // (not those the jobs queue in turn: they wait for the next call). Gives the
    // number of jobs run. A job that raises is dropped and the rest still run.
    int ProcessMessages();
    // Main thread: processes messages until the predicate holds, sleeping between
    // empty turns rather than spinning.
    void ProcessMessagesUntil(const std::function<bool()>& done);

    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // The thread that processes messages; the program sets it once at start.
    void SetMainThread(std::thread::id id) { mainThread_ = id; }
    int PendingCount() const;

    // The platform layer: wake is called from the posting thread after each post
    // (to make the event loop call ProcessMessages); pumpEvents runs the platform's
    // own pending events. Empty functions restore the hand-pumped default.
    void SetPlatform(std::function<void()> wake, std::function<void()> pumpEvents);

private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<Job> jobs_;
    std::thread::id mainThread_;
    std::function<void()> wake_;
    std::function<void()> pumpEvents_;
};

// The program-wide dispatcher, made on first use on the thread that first asks.
TDispatcher& MainDispatcher();

} // namespace kastro

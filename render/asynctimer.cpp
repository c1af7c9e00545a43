/*
 * Measures an interval on a worker thread and hands each finished wait to the receiver as a queued
 * call. Run and Tick pass control back and forth through tickPending: Run sets it when it posts,
 * then waits until Tick or a disabling clears it. The flags the two threads share change under the
 * mutex in Shared. FEnabled stays outside it, since the worker goes by running instead.
 */
#include "render/asynctimer.h"

#include <QCoreApplication>
#include <QObject>

#include <chrono>

namespace kastro {

struct TAsyncTimer::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    uint16_t interval = 1000;
    bool running = false;    // the worker may wait and tick
    bool stopSignal = false; // ends the current wait without a tick
    bool terminate = false;
    bool tickPending = false; // a tick was posted and has not run yet
};

TAsyncTimer::TAsyncTimer() : shared_(std::make_shared<Shared>()), receiver_(std::make_unique<QObject>()) {}

TAsyncTimer::~TAsyncTimer()
{
    SetEnabled(false);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->terminate = true;
        shared_->stopSignal = true;
    }
    shared_->wake.notify_all();
    // Joined with the mutex free: the worker needs it to wake, see terminate and leave its loop.
    if (worker_.joinable())
        worker_.join();
}

uint16_t TAsyncTimer::Interval() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->interval;
}

void TAsyncTimer::SetInterval(uint16_t milliseconds)
{
    std::lock_guard lock(shared_->mutex);
    shared_->interval = milliseconds;
}

void TAsyncTimer::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    {
        std::lock_guard lock(shared_->mutex);
        if (!value) {
            shared_->running = false;
            shared_->tickPending = false; // a posted tick finds the timer disabled
        } else if (shared_->interval > 0) {
            shared_->running = true;
            // Breaks off a wait left over from an earlier enabling, so that the worker starts a
            // full interval again.
            shared_->stopSignal = true;
        } else {
            return; // only the flag changes
        }
    }
    shared_->wake.notify_all();
    if (value && !worker_.joinable())
        worker_ = std::thread([this] { Run(); });
}

void TAsyncTimer::Run()
{
    std::shared_ptr<Shared> s = shared_;
    std::unique_lock lock(s->mutex);
    while (!s->terminate) {
        s->wake.wait(lock, [&] { return s->terminate || (s->running && !s->tickPending); });
        if (s->terminate)
            break;
        s->stopSignal = false;
        const auto interval = std::chrono::milliseconds(s->interval);
        const bool signalled = s->wake.wait_for(lock, interval, [&] { return s->terminate || s->stopSignal; });
        // Disabling does not cut the wait short; the worker finds running false at its end and
        // goes back to waiting.
        if (signalled || !s->running)
            continue;
        s->tickPending = true;
        // Queued to the receiver on the main thread; destroying the receiver drops it.
        QMetaObject::invokeMethod(receiver_.get(), [this] { Tick(); }, Qt::QueuedConnection);
    }
}

void TAsyncTimer::Tick()
{
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->tickPending)
            return;
    }
    // The handler runs with the mutex free, so it may call SetEnabled or SetInterval, which lock
    // it themselves.
    if (FEnabled && OnTimer)
        OnTimer(*this);
    {
        std::lock_guard lock(shared_->mutex);
        shared_->tickPending = false;
    }
    shared_->wake.notify_all();
}

} // namespace kastro

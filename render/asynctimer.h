#pragma once
// An interval timer measured by a worker thread of its own, so that intervals of
// a few milliseconds work, whose ticks run on the main thread. Ticks never
// overlap or pile up: the next wait starts after the previous tick has run.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

namespace kastro {

class TAsyncTimer {
public:
    TAsyncTimer();
    ~TAsyncTimer();
    TAsyncTimer(const TAsyncTimer&) = delete;
    TAsyncTimer& operator=(const TAsyncTimer&) = delete;

    bool Enabled() const { return FEnabled; }
    // Enabling waits a full interval before the first tick; disabling stops every
    // further tick, also one already on its way to the main thread.
    void SetEnabled(bool value);
    uint16_t Interval() const;
    // A wait already running keeps its old time.
    void SetInterval(uint16_t milliseconds);

    std::function<void(TAsyncTimer&)> OnTimer;

private:
    struct Shared;
    void Run();
    void Tick();

    bool FEnabled = false;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<QObject> receiver_; // lives on the main thread; pending ticks die with it
    std::thread worker_;
};

} // namespace kastro

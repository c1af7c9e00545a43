#pragma once
// The worker of the recalculations: a thread below normal priority that hands the
// whole recalculation of one top element after another to the main thread. The
// recalculation itself posts its termination when it has run, so the worker sleeps
// until the next element is handed. The worker itself touches no model data.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace kastro {

class TDispatcher;
class TKastroObject;

// What the recalculation calls beyond the element's own steps; the joints and the
// collision subsystems register theirs. Unset parts are skipped.
struct TRecalcServices {
    std::function<void(TKastroObject&)> Drill;         // holes of all boards from their joints
    std::function<void(TKastroObject&)> CheckDrills;   // holes lie inside their boards
    std::function<void(TKastroObject&)> CheckCollisions;
};
TRecalcServices& RecalcServices();

class TRecalcThread {
public:
    using FinishedEvent = std::function<void(TRecalcThread* sender)>;

    // Starts at once on the first element. onTerminate runs on the main thread after
    // each recalculation, also after a failed one. The dispatcher must outlive the worker.
    TRecalcThread(TKastroObject* AElm, TDispatcher& dispatcher, FinishedEvent onTerminate);
    // Main thread. Stops the worker and joins it, so that no thread is left to touch
    // the dispatcher once its owner goes (program end). A recalculation still queued
    // on the dispatcher then does nothing and posts no termination.
    ~TRecalcThread();
    TRecalcThread(const TRecalcThread&) = delete;
    TRecalcThread& operator=(const TRecalcThread&) = delete;

    // Main thread, once onTerminate ran for the previous element: the next one.
    void Run(TKastroObject* AElm);

    // The element; none once it was freed during its own recalculation.
    TKastroObject* Elm() const { return state_->elm; }
    // True only while the element's "OnChange=" event runs.
    bool inEvent() const { return state_->inEvent; }
    // The element is going away: the remaining steps are skipped.
    void ForgetElement() { state_->elm = nullptr; }

private:
    struct State {
        State(TRecalcThread* owner, TDispatcher& dispatcher, FinishedEvent onTerminate)
            : owner(owner), dispatcher(dispatcher), onTerminate(std::move(onTerminate)) {}
        // The sender of the termination; only compared by the handler, which knows
        // whether it still exists.
        TRecalcThread* const owner;
        TDispatcher& dispatcher;
        const FinishedEvent onTerminate;
        TKastroObject* elm = nullptr;  // main thread only
        bool inEvent = false;  // main thread only
        // Handshake between the worker and the main thread.
        std::mutex mutex;
        std::condition_variable changed;
        bool handed = false;  // an element waits for the worker to post its recalculation
        bool stopped = false;
    };
    static void RunRecalculation(State& state);
    static void RunOnMainThread(const std::shared_ptr<State>& state);
    static void Execute(std::shared_ptr<State> state);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace kastro

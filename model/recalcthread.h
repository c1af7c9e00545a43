#pragma once
// The worker of one recalculation: a thread below normal priority that hands the
// whole recalculation of its top element to the main thread and blocks until it has
// run there. The worker itself touches no model data.

#include <atomic>
#include <functional>
#include <memory>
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

    // Starts at once. onTerminate runs on the main thread after the recalculation,
    // also after a failed one.
    TRecalcThread(TKastroObject* AElm, TDispatcher& dispatcher, FinishedEvent onTerminate);
    ~TRecalcThread();
    TRecalcThread(const TRecalcThread&) = delete;
    TRecalcThread& operator=(const TRecalcThread&) = delete;

    // The element; none once it was freed during its own recalculation.
    TKastroObject* Elm() const { return state_->elm; }
    // True only while the element's "OnChange=" event runs.
    bool inEvent() const { return state_->inEvent; }
    // The element is going away: the remaining steps are skipped.
    void ForgetElement() { state_->elm = nullptr; }
    // Lets the thread end on its own (program end).
    void Detach();

private:
    struct State {
        TKastroObject* elm;
        bool inEvent = false;
    };
    static void RunRecalculation(State& state);
    static void Execute(TRecalcThread* self, std::shared_ptr<State> state, TDispatcher& dispatcher,
                        FinishedEvent onTerminate);

    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace kastro

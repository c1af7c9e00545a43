#include "model/recalcthread.h"

#include "foundation/dispatcher.h"
#include "foundation/log.h"
#include "model/kastroobject.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kastro {

namespace {

void LowerOwnPriority()
{
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, tid);
    if (errno == 0)
        ::setpriority(PRIO_PROCESS, tid, nice + 1);
}

} // namespace

TRecalcServices& RecalcServices()
{
    static TRecalcServices services;
    return services;
}

TRecalcThread::TRecalcThread(TKastroObject* AElm, TDispatcher& dispatcher, FinishedEvent onTerminate)
    : state_(std::make_shared<State>(this, dispatcher, std::move(onTerminate)))
{
    state_->elm = AElm;
    state_->handed = true;
    thread_ = std::thread(&TRecalcThread::Execute, state_);
}

TRecalcThread::~TRecalcThread()
{
    ForgetElement();
    {
        std::lock_guard lock(state_->mutex);
        state_->stopped = true;
    }
    state_->changed.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void TRecalcThread::Run(TKastroObject* AElm)
{
    state_->elm = AElm;
    {
        std::lock_guard lock(state_->mutex);
        state_->handed = true;
    }
    state_->changed.notify_all();
}

void TRecalcThread::Execute(std::shared_ptr<State> state)
{
    LowerOwnPriority();
    for (;;) {
        {
            std::unique_lock lock(state->mutex);
            state->changed.wait(lock, [&state] { return state->handed || state->stopped; });
            // An element handed over is posted even when the worker stops: its job
            // then does nothing.
            if (!state->handed)
                return;
            state->handed = false;
        }
        // The job holds the state, so it stays valid however long the job waits.
        state->dispatcher.Post([state] { RunOnMainThread(state); });
    }
}

void TRecalcThread::RunOnMainThread(const std::shared_ptr<State>& state)
{
    try {
        RunRecalculation(*state);
    } catch (const std::exception& e) {
        LogError(std::string("Recalculation failed: ") + e.what());
    } catch (...) {
        LogError("Recalculation failed");
    }
    // Stopped is only set on the main thread: a worker gone (program end) gets no
    // termination, also when it goes between this post and the termination's turn.
    // The termination runs after the messages the recalculation posted.
    if (state->stopped)
        return;
    state->dispatcher.Post([state] {
        if (!state->stopped && state->onTerminate)
            state->onTerminate(state->owner);
    });
}

void TRecalcThread::RunRecalculation(State& state)
{
    struct ClearEntryPoint {
        State& state;
        // Also after a failure, so that the element queues again on its next change.
        ~ClearEntryPoint()
        {
            state.inEvent = false;
            if (state.elm)
                state.elm->EntryPoint = false;
        }
    } clear{state};
    const TRecalcServices& services = RecalcServices();
    // Each step may free the element (a script deleting it): the rest are skipped.
    const std::function<void(TKastroObject&)> steps[] = {
        [](TKastroObject& e) { e.RunPredMacro(); },
        [](TKastroObject& e) { e.DoThredRecalcFormula(nullptr); },
        [&state](TKastroObject& e) {
            state.inEvent = true;
            e.RunPostEvent();
            state.inEvent = false;
        },
        [](TKastroObject& e) { e.RunPostMacro(); },
        [](TKastroObject& e) { e.RunUpdateKrivula(); },
        services.Drill,
        services.CheckDrills,
        services.CheckCollisions,
    };
    for (const auto& step : steps) {
        if (!state.elm)
            return;
        if (step)
            step(*state.elm);
    }
}

} // namespace kastro

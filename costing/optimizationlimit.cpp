/*
 * Decides when a layout search has to end, from a shared stop flag and two allowances measured in
 * time or in counted cells. Arm and Expired handle the one-shot limit, StartGroup and GroupSpent
 * the group's allowance; both measure from a stored mark, so the cell counter is never reset.
 */
#include "costing/optimizationlimit.h"

#include <atomic>

namespace kastro {

namespace {
std::atomic<bool> limitStopRequested{false};
}

void RequestOptimizationStop()
{
    limitStopRequested = true;
}

void ClearOptimizationStop()
{
    limitStopRequested = false;
}

bool OptimizationStopRequested()
{
    return limitStopRequested;
}

void TOptimizationLimit::UseTime(int32_t seconds)
{
    seconds_ = seconds;
}

void TOptimizationLimit::UseWorkBudget(int64_t cells)
{
    budget_ = cells > 0 ? cells : 0;
}

void TOptimizationLimit::Arm()
{
    if (running_)
        return;
    running_ = true;
    armedAtWork_ = work_;
    deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
}

bool TOptimizationLimit::Expired()
{
    if (limitStopRequested)
        return true;
    // A limit that is not armed counts as expired, so a search must call Arm before its first
    // check.
    if (!running_)
        return true;
    // With a budget of 100 armed at cell 250, it fires once the counter reaches 350.
    const bool fired = Deterministic() ? work_ - armedAtWork_ >= budget_ : std::chrono::steady_clock::now() >= deadline_;
    if (fired)
        running_ = false;
    return fired;
}

void TOptimizationLimit::StartGroup()
{
    groupStartWork_ = work_;
    // A tenth of the time stays for finishing the layout under way once the search ends.
    groupDeadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(seconds_ * 900);
}

bool TOptimizationLimit::GroupSpent() const
{
    return limitStopRequested || GroupLeft() <= 0;
}

double TOptimizationLimit::GroupLeft() const
{
    if (Deterministic())
        return double(budget_ - (work_ - groupStartWork_));
    return std::chrono::duration<double>(groupDeadline_ - std::chrono::steady_clock::now()).count();
}

} // namespace kastro

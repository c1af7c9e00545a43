#pragma once
// When the optimiser's search for better layouts must end: the program-wide stop request
// of a costing run, and the per-sheet limit. The limit behaves like a one-shot timer: once
// armed it runs until it fires, and arming it while it runs does not restart it. In the
// deterministic mode the limit counts cells laid out instead of time, so that a run gives
// the same layouts on every machine.

#include <chrono>
#include <cstdint>

namespace kastro {

// The one program-wide stop request, read by the costing run and the optimiser.
void RequestOptimizationStop();
void ClearOptimizationStop();
bool OptimizationStopRequested();

class TOptimizationLimit {
public:
    // A time limit per sheet.
    void UseTime(int32_t seconds);
    // A budget of cells laid out per sheet in place of time; 0 returns to the time limit.
    void UseWorkBudget(int64_t cells);
    bool Deterministic() const { return budget_ > 0; }

    // Starts the limit unless it is already running.
    void Arm();
    // Counts one cell laid out.
    void CountCell() { ++work_; }
    int64_t CellsLaidOut() const { return work_; }
    // The limit has fired (it stops running then) or a stop was requested.
    bool Expired();

    // The search over a whole group gets the same allowance (cells, or nine tenths of the
    // time) once more, counted from StartGroup, so that a group of many sheets still ends
    // within the time limit.
    void StartGroup();
    // That allowance is used up or a stop was requested.
    bool GroupSpent() const;
    // What is left of it: cells, or seconds.
    double GroupLeft() const;

private:
    int32_t seconds_ = 5;
    int64_t budget_ = 0;
    bool running_ = false;
    std::chrono::steady_clock::time_point deadline_{};
    int64_t armedAtWork_ = 0;
    int64_t work_ = 0;
    std::chrono::steady_clock::time_point groupDeadline_{};
    int64_t groupStartWork_ = 0;
};

} // namespace kastro

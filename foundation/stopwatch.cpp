/*
 * Times intervals on the steady clock, which changes to the system time do not disturb.
 */
#include "foundation/stopwatch.h"

#include <chrono>
#include <cmath>

namespace kastro {
namespace {

using Clock = std::chrono::steady_clock;
constexpr double TicksPerSecond = double(Clock::period::den) / Clock::period::num;

int64_t Counter()
{
    return Clock::now().time_since_epoch().count();
}

int64_t lastStart = 0;

} // namespace

int64_t StartPerfTimer()
{
    lastStart = Counter();
    return lastStart;
}

int64_t ElapsedMicroseconds(int64_t start)
{
    // With nanosecond ticks, a difference of 2600 becomes 2.6 microseconds and is returned as 3.
    return std::llround((Counter() - start) / TicksPerSecond * 1000000.0);
}

} // namespace kastro

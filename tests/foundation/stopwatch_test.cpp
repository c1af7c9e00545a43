/*
 * Checks that a 3 ms sleep measures at least 3000 microseconds, with a ceiling of 3 seconds to
 * allow for busy machines.
 */
#include "foundation/stopwatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace kastro {
namespace {

TEST(Stopwatch, MeasuresMicroseconds)
{
    const int64_t start = StartPerfTimer();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const int64_t elapsed = ElapsedMicroseconds(start);
    EXPECT_GE(elapsed, 3000);
    EXPECT_LT(elapsed, 3000000);
}

} // namespace
} // namespace kastro

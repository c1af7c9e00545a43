/*
 * Checks that a timer calls its handler on the main thread, by way of Qt's event loop. A tick
 * therefore runs only while events are processed: the tests pump them through PumpUntil, or sleep
 * without pumping so that a tick stays queued. Disabling or destroying the timer has to drop such
 * a tick.
 */
#include "render/asynctimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <thread>

namespace kastro {
namespace {

// Pumps the main thread's events until the condition holds or the time is up.
template <class F>
bool PumpUntil(F condition, int milliseconds = 2000)
{
    QElapsedTimer t;
    t.start();
    while (!condition() && t.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Asked once more, since the last events pumped may have met the condition just as the time
    // ran out.
    return condition();
}

TEST(AsyncTimer, TicksRunOnTheMainThread)
{
    TAsyncTimer timer;
    EXPECT_EQ(timer.Interval(), 1000);
    timer.SetInterval(2);
    int ticks = 0;
    bool onMainThread = true;
    const auto mainThread = std::this_thread::get_id();
    timer.OnTimer = [&](TAsyncTimer&) {
        ++ticks;
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    };
    timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return ticks >= 5; }));
    EXPECT_TRUE(onMainThread);
}

TEST(AsyncTimer, DisablingInsideTheHandlerStopsTheTicks)
{
    TAsyncTimer timer;
    timer.SetInterval(1);
    int ticks = 0;
    timer.OnTimer = [&](TAsyncTimer& t) {
        ++ticks;
        t.SetEnabled(false);
    };
    timer.SetEnabled(true);
    ASSERT_TRUE(PumpUntil([&] { return ticks == 1; }));
    // The condition is never true, so this pumps for the full 50 ms, ample time for a 1 ms timer
    // that still ran to tick again.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(ticks, 1);
    timer.SetEnabled(true);
    EXPECT_TRUE(PumpUntil([&] { return ticks == 2; }));
}

TEST(AsyncTimer, StoppingWhileATickIsPendingIsSafe)
{
    int ticks = 0;
    {
        TAsyncTimer timer;
        timer.SetInterval(1);
        timer.OnTimer = [&](TAsyncTimer&) { ++ticks; };
        timer.SetEnabled(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(30)); // a tick is queued, not run
        timer.SetEnabled(false);
        QCoreApplication::processEvents();
        EXPECT_EQ(ticks, 0) << "no tick runs after disabling";
        timer.SetEnabled(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    } // destroyed with a tick queued
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0);

    TAsyncTimer neverStarted; // created and destroyed without a worker
}

} // namespace
} // namespace kastro

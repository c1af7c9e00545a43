// The 3D mouse without a daemon, and device input handed from a reader thread to the
// view that claimed it last.
#include "scene/mouse3d.h"

#include "foundation/dispatcher.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <thread>
#include <vector>

namespace kastro {
namespace {

TEST(Mouse3D, WithoutTheDaemonItIsIdle)
{
    if (access("/var/run/spnav.sock", F_OK) == 0)
        GTEST_SKIP() << "spacenavd runs on this machine";
    T3DMis mouse;
    EXPECT_FALSE(mouse.IsInstalled());
    EXPECT_FALSE(mouse.IsConnected());
    EXPECT_EQ(mouse.TipUredjaja(), 0);
    mouse.Reconnect();
    EXPECT_FALSE(mouse.IsInstalled());
}

TEST(Mouse3D, InputReachesOnlyTheLastClaimantOnTheMainThread)
{
    T3DMis mouse;
    std::vector<std::string> calls;
    Vec3f rotation{9, 9, 9};
    const std::thread::id main = std::this_thread::get_id();
    // The project window claims the device, then the element editor does.
    mouse.fOn3DSensor = [&](const Vec3f&, const Vec3f&) { calls.push_back("project"); };
    mouse.fOn3DSensor = [&](const Vec3f& t, const Vec3f& r) {
        EXPECT_EQ(std::this_thread::get_id(), main);
        EXPECT_EQ(t.z, 3);
        rotation = r;
        calls.push_back("editor");
    };
    mouse.fOnKeyUp = [&](int key) { calls.push_back("up" + std::to_string(key)); };
    std::thread device([&] {
        mouse.PostSensor({1, 2, 3}, {0, 0.6f, 0.8f}, 5);
        mouse.PostKey(2, true);
        mouse.PostKey(2, false);
    });
    device.join();
    MainDispatcher().ProcessMessages();
    EXPECT_EQ(calls, (std::vector<std::string>{"editor", "up2"}));
    EXPECT_FLOAT_EQ(rotation.y, 3);
    EXPECT_FLOAT_EQ(rotation.z, 4);
    // No turn, whatever the axis.
    mouse.SensorInput({0, 0, 3}, {1, 0, 0}, 0);
    EXPECT_EQ(Length(rotation), 0);
    // The editor closes: its handlers go, and later input reaches nobody.
    mouse.fOn3DSensor = nullptr;
    mouse.fOnKeyUp = nullptr;
    calls.clear();
    mouse.PostSensor({1, 2, 3}, {1, 0, 0}, 1);
    mouse.PostKey(1, false);
    MainDispatcher().ProcessMessages();
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace kastro

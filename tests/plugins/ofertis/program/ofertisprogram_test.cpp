// The built ofertis program in a process of its own, from the program folder as it
// ships: its main window appears without a message before it (the data folder is
// there or is made), and a close request from the window system ends the program.

#include "support/screenshot.h"
#include "support/x11program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace x11program;

TEST(OfertisProgram, OpensItsWindowWithoutAMessageAndClosesWhenAsked)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    ProgramProcess program(OFERTIS_PROGRAM);
    ASSERT_GT(program.Pid(), 0);
    const std::string title = "Ofertis";
    const auto [window, messages] = WaitForWindow(display, program, title, "ofertis-program");
    ASSERT_NE(window, 0u) << "no main window; the program " << (program.Exited() ? "ended" : "still runs");
    EXPECT_EQ(messages, 0);
    std::this_thread::sleep_for(500ms);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_TRUE(SaveScreenshot(Screenshot(display, window, attributes.width, attributes.height), "ofertis-program.png"));

    RequestClose(display, window);
    const std::optional<int> status = program.WaitExit(20s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, 0);
    XCloseDisplay(display);
}

} // namespace

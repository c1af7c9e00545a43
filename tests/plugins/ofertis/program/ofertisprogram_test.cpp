// The built ofertis program in a process of its own, from the program folder as it
// ships: its main window appears without a message before it (the data folder is
// there or is made), and a close request from the window system ends the program. A
// document named on its command line opens in the window, and a name of no file ends
// the program with 2.

#include "costing/kalkdata.h"
#include "plugins/ofertis/ofrfile.h"
#include "support/screenshot.h"
#include "support/x11program.h"

#include <QTemporaryDir>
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

TEST(OfertisProgram, OpensTheDocumentNamedOnItsCommandLine)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    const std::string file = dir.filePath("ponuda.ofr").toStdString();
    kastro::TKalkDataClass document;
    std::string error;
    ASSERT_TRUE(kastro::ofertis::SaveOfrFile(document, file, &error)) << error;

    // The window takes the document's path as its title once it has opened it.
    ExpectOpensDocumentNamedOnItsCommandLine(OFERTIS_PROGRAM, file, file, "ofertis-document",
                                             dir.filePath("nema.ofr").toStdString());
}

} // namespace

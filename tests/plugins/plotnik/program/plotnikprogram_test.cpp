// The built plotnik program in a process of its own, from the program folder as it
// ships: its editor window appears on the display without a message, its tool bar
// shows the shipped pictures, it draws, and a close request from the window system
// ends the program cleanly. A document named on its command line opens in the editor,
// and a name of no file ends the program with 2.

#include "plugins/plotnik/ui/ploteditform.h"
#include "support/screenshot.h"
#include "support/x11program.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace std::chrono_literals;
using namespace x11program;

TEST(PlotnikProgram, OpensTheEditorWindowAndClosesWhenAsked)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    // A window that goes away while it is looked at is an answer, not the end of the test.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });

    ProgramProcess program(PLOTNIK_PROGRAM);
    ASSERT_GT(program.Pid(), 0);
    const std::string editor = "Kastro Plotniker: ";
    const auto [window, messages] = WaitForWindow(display, program, editor, "plotnik-program");
    ASSERT_NE(window, 0u) << "no editor window; the program " << (program.Exited() ? "ended" : "still runs");

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, 702);
    EXPECT_EQ(attributes.height, 708);
    // The first page is drawn white in the middle of the window once it has painted.
    QImage shot;
    int white = 0;
    for (int tries = 0; tries < 50 && white < 20000; ++tries) {
        std::this_thread::sleep_for(100ms);
        shot = Screenshot(display, window, attributes.width, attributes.height);
        white = 0;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                white += shot.pixel(x, y) == qRgb(255, 255, 255);
    }
    EXPECT_GE(white, 20000);
    EXPECT_TRUE(SaveScreenshot(shot, "plotnik-program.png"));
    // The shipped folder holds the tool bar pictures: no message, and the buttons down
    // the left edge show their drawings (the pictures' red and blue inks).
    EXPECT_EQ(messages, 0);
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < 60 && x < shot.width(); ++x) {
            const QRgb p = shot.pixel(x, y);
            inked += (qRed(p) > 170 && qGreen(p) < 110 && qBlue(p) < 80) || (qBlue(p) > 90 && qRed(p) < 80);
        }
    EXPECT_GT(inked, 300);

    RequestClose(display, window);
    const std::optional<int> status = program.WaitExit(20s);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    EXPECT_EQ(*status, 0);
    XCloseDisplay(display);
}

TEST(PlotnikProgram, OpensTheDocumentNamedOnItsCommandLine)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    QTemporaryDir dir;
    const std::string file = dir.filePath("kuhinja.pkp").toStdString();
    {
        // Saved as a user saves one, from the editor.
        kastro::TPlotEditForm editor(nullptr, nullptr);
        ASSERT_TRUE(editor.SaveAs(file));
    }

    ExpectOpensDocumentNamedOnItsCommandLine(PLOTNIK_PROGRAM, file, "Kastro Plotniker: " + file, "plotnik-document",
                                             dir.filePath("nema.pkp").toStdString());
}

} // namespace

/*
 * Tests the local socket through which another program start passes a link to the running main
 * window. Frames are sent from a second thread while the test's thread runs the event loop, and
 * the answer is 1 for an accepted frame and 0 for a refused one. An accepted link is read back as
 * the form's pending link.
 */
#include "foundation/useralerts.h"
#include "shell/linkframe.h"
#include "shell/linksettings.h"
#include "shell/mainroutines.h"
#include "shell/ui/form1.h"
#include "shell/ui/linkserver.h"

#include <QCoreApplication>
#include <QLocalServer>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <future>

namespace kastro {
namespace {


class LinkServerTest : public ::testing::Test {
protected:
    LinkServerTest()
    {
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        // Each test begins with nothing at the path.
        std::filesystem::remove(path);
    }
    ~LinkServerTest() override
    {
        SetMessageHandler({});
        // Back to the defaults, since a test lowers the frame limit.
        LinkSettings = {};
    }

    // Sends from another thread while this one runs the window's loop.
    std::optional<int> Send(std::uint32_t dwData, const std::string& bytes)
    {
        auto answer = std::async(std::launch::async, [&] { return SendCopyData(path, dwData, bytes, 3000); });
        // The form answers on this thread, so waiting without processing events would hold up the
        // reply.
        while (answer.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return answer.get();
    }

    // The process number keeps test runs at the same time from sharing a socket.
    std::string path =
        (std::filesystem::temp_directory_path() / ("kastro_link_test_" + std::to_string(::getpid()) + ".sock")).string();
    std::vector<std::string> messages;
};

TEST_F(LinkServerTest, FramesAreAnsweredByTheMainWindow)
{
    TForm1 form;
    ASSERT_TRUE(form.ListenForLinks(path));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::others_all,
              std::filesystem::perms::none);

    const std::string frame = testing::LinkFrame("KASTRO:http://127.0.0.1:9/e");
    EXPECT_EQ(Send(31, frame), 0);
    EXPECT_EQ(Send(33, frame), 0);
    // Both wrong numbers are refused with one message each.
    EXPECT_EQ(messages, std::vector<std::string>(2, "Invalid data structure passed in WM_COPYDATA"));
    EXPECT_EQ(Send(kLinkDataNumber, frame), 1);
    EXPECT_EQ(form.Routines().PendingLink(), "KASTRO:http://127.0.0.1:9/e");

    EXPECT_EQ(Send(kLinkDataNumber, "abc"), 0); // odd size
    LinkSettings.MaxFrameBytes = 16;
    EXPECT_EQ(Send(kLinkDataNumber, frame), 0); // over the limit: refused unread
    // The two earlier messages plus one each for the odd size and the limit; the pending link
    // stays as it was.
    EXPECT_EQ(messages.size(), 4u);
    EXPECT_EQ(form.Routines().PendingLink(), "KASTRO:http://127.0.0.1:9/e");
}

TEST_F(LinkServerTest, SecondProgramLeavesTheRunningOnesSocketAndStaleSocketsAreReplaced)
{
    // A plain file with nobody listening stands for the stale socket.
    std::ofstream(path) << "left behind";
    TForm1 first;
    EXPECT_TRUE(first.ListenForLinks(path));
    TForm1 second;
    EXPECT_FALSE(second.ListenForLinks(path));
    EXPECT_EQ(Send(kLinkDataNumber, testing::LinkFrame("x")), 1);
    EXPECT_EQ(first.Routines().PendingLink(), "x");
    EXPECT_EQ(second.Routines().PendingLink(), "");
}

} // namespace
} // namespace kastro

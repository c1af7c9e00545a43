/*
 * Feeds links to TMainRoutines as a local sender would and watches what reaches the project.
 * WMCopyData checks a frame, keeps its link as PendingLink and posts a job to MainDispatcher;
 * ProcessMessages later runs that job, which downloads from a loopback server and inserts the
 * element or replaces parts with it. Several tests skip the frame and call ProcessLink directly.
 * The code under test works on process-wide state such as ActiveWall, LinkSettings and the message
 * handler, so the fixture sets that up and puts it back around each test.
 */
#include "fakeproject.h"
#include "linkframe.h"
#include "support/loopbackserver.h"

#include "foundation/activewall.h"
#include "foundation/dispatcher.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "shell/linkdownload.h"
#include "shell/linksettings.h"
#include "shell/mainroutines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

using testing::FakeCommands;
using testing::FakeReader;
using testing::LoopbackServer;


class LinkTest : public ::testing::Test {
protected:
    LinkTest()
    {
        SetElementReader(&reader);
        // Stands in for the script engine. It notes whether formulas were on and which wall the
        // element had at the moment of the call, since both could have changed by the time a test
        // looks.
        ModelServices().RunScript = [this](TElement& element, const std::string& script) {
            scripts.push_back(script);
            recalcAtScript.push_back(RecalcEnabled);
            scriptWalls.push_back(element.ZidIndex);
        };
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
        routines.SetProjectCommands(&commands);
        // Creates the window that project() and added() dereference.
        commands.NewProjectWindow();
        ActiveWall = 10003;
        // Nothing left over from an earlier test: its recalculation may still post work.
        RecalcList.WaitFor();
        // The drain must follow the wait: jobs posted while waiting would otherwise stay queued
        // and be counted by Posted().
        MainDispatcher().ProcessMessages();
    }
    // The global hooks hold pointers to this fixture and its reader. They are cleared here because
    // the destructor body runs before the members are destroyed.
    ~LinkTest() override
    {
        SetElementReader(nullptr);
        ModelServices().RunScript = {};
        SetMessageHandler({});
        LinkSettings = {};
        ActiveWall = kFirstWallCode;
    }
    // Needs a live window, so it must not be called once commands.window has been reset.
    testing::FakeProjectWindow& project() { return *commands.window; }
    const std::vector<TElement*>& added() { return project().holder.Elements(); }

    LoopbackServer server;
    FakeReader reader;
    FakeCommands commands;
    static int Posted() { return MainDispatcher().PendingCount(); }

    TMainRoutines routines;
    std::vector<std::string> messages, scripts;
    std::vector<bool> recalcAtScript;
    std::vector<int> scriptWalls;
};

TEST_F(LinkTest, WrongDataNumberIsRefusedWithItsMessage)
{
    for (std::uint32_t dwData : {31u, 33u}) {
        const std::string frame = testing::LinkFrame(server.Url());
        EXPECT_EQ(routines.WMCopyData(dwData, frame.size(), frame), 0);
    }
    // One message per refused number, and beyond that no trace: no job is queued and no link is
    // kept.
    EXPECT_EQ(messages, std::vector<std::string>(2, "Invalid data structure passed in WM_COPYDATA"));
    EXPECT_EQ(Posted(), 0);
    EXPECT_TRUE(routines.PendingLink().empty());
}

TEST_F(LinkTest, OddOversizedOrShortFramesAreRefusedLikeAWrongDataNumber)
{
    LinkSettings.MaxFrameBytes = 32;
    const std::string frame = testing::LinkFrame("KASTRO:" + server.Url());
    ASSERT_GT(frame.size(), 32u);
    EXPECT_EQ(routines.WMCopyData(kLinkDataNumber, frame.size(), frame), 0);
    // Five bytes cannot be whole two-byte UTF-16 units.
    EXPECT_EQ(routines.WMCopyData(kLinkDataNumber, 5, std::string(5, 'a')), 0);
    // The stated size is 8 but just 6 bytes are there, so believing it would read past the end.
    EXPECT_EQ(routines.WMCopyData(kLinkDataNumber, 8, std::string(6, 'a')), 0);
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_EQ(Posted(), 0);
}

TEST_F(LinkTest, HandOverAnswersBeforeDownloadingThenInsertsOnTheChosenWall)
{
    const std::string frame = testing::LinkFrame("Kastro:" + server.Url());
    EXPECT_EQ(routines.WMCopyData(kLinkDataNumber, frame.size(), frame), 1);
    EXPECT_EQ(Posted(), 1);
    // WM_COPYDATA keeps its sender waiting for the answer, so the download has to be left to the
    // posted job.
    EXPECT_TRUE(server.Posts().empty());
    EXPECT_EQ(routines.PendingLink(), "Kastro:" + server.Url());

    MainDispatcher().ProcessMessages();
    EXPECT_EQ(server.Posts(), std::vector<std::string>{"dummy= "});
    ASSERT_EQ(added().size(), 1u);
    EXPECT_EQ(added()[0]->ZidIndex, 10003);
    EXPECT_EQ(added()[0]->TipElementa, PC);
    // The copy's "OnLoad=" runs once, on the project's element, with formulas on again.
    EXPECT_EQ(scripts, std::vector<std::string>{"kuhinja.kps"});
    EXPECT_EQ(scriptWalls, std::vector<int>{10003});
    // Inserting switches formulas off for a while; the value noted inside the script call shows
    // they were back on before the script ran.
    EXPECT_EQ(recalcAtScript, std::vector<bool>{true});
    EXPECT_TRUE(RecalcEnabled);
    EXPECT_EQ(project().redraws, 1);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LinkTest, OnLoadScriptOutsideTheScriptsFolderRunsNothing)
{
    // Climbing out with either kind of slash, an absolute path and a drive path are all covered.
    // The element itself is still inserted, hence four elements and no script.
    for (const char* script : {"..\\..\\x.kps", "../x.kps", "/tmp/x.kps", "C:\\x.kps"}) {
        server.body = std::string("TYPE=2\nOnLoad=") + script;
        routines.ProcessLink(server.Url());
    }
    EXPECT_EQ(added().size(), 4u);
    EXPECT_TRUE(scripts.empty());
}

TEST_F(LinkTest, LaterHandOverReplacesThePendingLink)
{
    for (const std::string& link : {std::string("KASTRO:http://127.0.0.1:1/first"), "KASTRO:" + server.Url()}) {
        const std::string frame = testing::LinkFrame(link);
        routines.WMCopyData(kLinkDataNumber, frame.size(), frame);
    }
    // Both posted jobs run, and each takes the link that is pending by then. The second link is
    // therefore downloaded and inserted twice, while the first, on port 1, is dropped.
    EXPECT_EQ(MainDispatcher().ProcessMessages(), 2);
    EXPECT_EQ(server.Posts().size(), 2u);
    EXPECT_EQ(added().size(), 2u);
}

TEST_F(LinkTest, ReplaceablePartReplacesInTheSelectionOrEveryTopElementInsteadOfAdding)
{
    testing::RecordingReplacement replacement;
    TElementHolder& holder = project().holder;
    std::vector<TElement*> tops;
    for (int i = 0; i < 3; ++i) {
        tops.push_back(new TElement());
        holder.DodajElement(tops.back());
    }
    server.body = "TYPE=" + std::to_string(Enogica);
    routines.ProcessLink(server.Url());  // nothing selected: every top element
    // The middle element stays unselected, so the second request can be told from one that takes
    // every top element.
    holder.Selekcija()->AddToList(tops[0], nullptr);
    holder.Selekcija()->AddToList(tops[2], nullptr);
    routines.ProcessLink(server.Url());

    ASSERT_EQ(replacement.requests.size(), 2u);
    EXPECT_EQ(replacement.requests[0].targets, std::vector<TKastroObject*>(tops.begin(), tops.end()));
    EXPECT_EQ(replacement.requests[1].targets, (std::vector<TKastroObject*>{tops[0], tops[2]}));
    for (const auto& request : replacement.requests) {
        EXPECT_EQ(request.type, Enogica);
        EXPECT_EQ(request.partType, Enogica);
        EXPECT_TRUE(request.recalc);
    }
    // Still the three elements from the setup: the downloaded part serves as the replacement and
    // is not added itself.
    EXPECT_EQ(added().size(), 3u);
    EXPECT_TRUE(scripts.empty());
    // Two redraws for each of the two links.
    EXPECT_EQ(project().redraws, 4);  // the replacement's own redraw and the insert's
}

TEST_F(LinkTest, InsertingNothingRedrawsAndLeavesFormulasOn)
{
    // A null element is a valid argument and means there is nothing to insert; the steps around
    // the insertion still run.
    routines.InsertLoaded(nullptr);
    EXPECT_TRUE(RecalcEnabled);
    EXPECT_TRUE(added().empty());
    EXPECT_EQ(project().redraws, 1);
}

TEST_F(LinkTest, NoProjectNoDownload)
{
    // The project is looked for before the download, so without a window the server sees no
    // request.
    commands.window.reset();
    routines.ProcessLink(server.Url());
    EXPECT_TRUE(server.Posts().empty());
}

TEST_F(LinkTest, IncompleteOrUnsafeAnswersInsertNothing)
{
    auto& http = server.Server();
    http.Post("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset >= 900)
                return false; // the connection drops after 900 of 1000 bytes
            const std::string part(900, 'x');
            sink.write(part.data(), part.size());
            return true;
        });
    });
    // The text is complete, but a chunked answer carries no Content-Length to check it against.
    http.Post("/chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
            if (offset == 0) {
                const std::string body = "TYPE=2";
                sink.write(body.data(), body.size());
            } else {
                sink.done();
            }
            return true;
        });
    });
    // The body would load; the status alone has to rule it out.
    http.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("TYPE=2", "text/plain");
    });
    http.Post("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    // The file exists and holds loadable text, so a refusal of the file links cannot be put down
    // to a missing file. The temporary stream closes at the end of its statement, before any link
    // is tried.
    const std::string localFile = (std::filesystem::temp_directory_path() / "kastro_link_element.e3d").string();
    std::ofstream(localFile) << "TYPE=2";
    http.Post("/tofile", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("file://" + localFile); });
    http.Post("/big", [](const httplib::Request&, httplib::Response& res) {
        // 6 + 200 = 206 bytes, over the limit of 100 set below.
        res.set_content("TYPE=2" + std::string(200, ' '), "text/plain");
    });
    LinkSettings.MaxBodyBytes = 100;

    for (const std::string& link : {server.Url("/cut"), server.Url("/chunked"), server.Url("/missing"),
                                   server.Url("/empty"), "file://" + localFile, "KASTRO:file://" + localFile,
                                   server.Url("/tofile"), server.Url("/big"), std::string()}) {
        routines.ProcessLink(link);
        // Elements would pile up over the loop, so the first link named in a failure is the one
        // that got through.
        EXPECT_TRUE(added().empty()) << link;
    }
    EXPECT_TRUE(scripts.empty());
    // A failed download stays silent, unlike a refused frame.
    EXPECT_TRUE(messages.empty());
    std::filesystem::remove(localFile);
}

TEST(OpenKastroLink, RedirectToAnotherHttpAddressIsFollowed)
{
    LoopbackServer server;
    server.Server().Post("/moved", [&](const httplib::Request&, httplib::Response& res) {
        // Status 307 makes the client repeat the POST at the new address; after other redirects it
        // may switch to GET, which is not what this handler's target is for.
        res.set_redirect(server.Url(), 307);
    });
    EXPECT_EQ(OpenKastroLink("kAsTrO:" + server.Url("/moved")), server.body);
}

} // namespace
} // namespace kastro

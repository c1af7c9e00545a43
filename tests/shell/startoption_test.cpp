/*
 * Drives the way from command-line words to an opened file, with fakes in place of windows and
 * readers. ParseCommandLine fills the global CommandLine, and ObradiStart(StartCommandLineFile)
 * then acts on it, so parsing has to come first. The fakes record the window, the calls and the
 * load results, and the message handler collects what the user would be told. The fixture clears
 * the handler and CommandLine after each test, because both outlive it.
 */
#include "fakeproject.h"

#include "foundation/messagetexts.h"
#include "foundation/useralerts.h"
#include "model/elementreader.h"
#include "shell/commandline.h"
#include "shell/mainroutines.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using testing::FakeCommands;

// In the table fileNamed is the number of parameters when the joined text ends in a project or
// element extension, and 0 otherwise.
struct CommandLineCase {
    std::vector<std::string> parameters;
    std::string text;
    int fileNamed;
};

TEST(ParseCommandLine, JoinsParametersStripsThePrefixAndCountsOnlyProjectAndElementFiles)
{
    // Two words joined by a space and ending in .S3D give 2, because both belong to the one name.
    // The case of the extension and of the prefix does not matter. "/tmp/old.s3d/readme" gives 0,
    // because the extension has to stand at the very end.
    const CommandLineCase cases[] = {
        {{"/tmp/My", "Projects/kitchen.S3D"}, "/tmp/My Projects/kitchen.S3D", 2},
        {{"kastro:/tmp/a.e3d"}, "/tmp/a.e3d", 1},
        {{"KASTRO:http://h/e"}, "http://h/e", 0},
        {{"/tmp/k.s3d"}, "/tmp/k.s3d", 1},
        {{"/tmp/notes.txt"}, "/tmp/notes.txt", 0},
        {{"/tmp/old.s3d/readme"}, "/tmp/old.s3d/readme", 0},
        {{"/tmp/x", "KASTRO:y.S3D"}, "/tmp/x KASTRO:y.S3D", 2}, // the prefix counts only at the start
        {{}, "", 0},
    };
    for (const auto& c : cases) {
        // Each case refills the same global, so the last one, without parameters, also shows that
        // nothing stays from the case before it.
        ParseCommandLine(c.parameters);
        EXPECT_EQ(CommandLine.Text, c.text);
        EXPECT_EQ(CommandLine.FileNamedCount, c.fileNamed) << c.text;
    }
}

class StartOptionTest : public ::testing::Test {
protected:
    StartOptionTest()
    {
        routines.SetProjectCommands(&commands);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~StartOptionTest() override
    {
        // The handler holds this fixture's pointer, so it has to go before messages is destroyed.
        SetMessageHandler({});
        CommandLine = {};
    }

    // Declared before routines, which is given its address, and so destroyed after it.
    FakeCommands commands;
    TMainRoutines routines;
    std::vector<std::string> messages;
};

TEST_F(StartOptionTest, ProjectFileOpensInANewWindowAndKeepsItsName)
{
    ParseCommandLine({"/tmp/My", "Projects/kitchen.S3D"});
    routines.ObradiStart(StartCommandLineFile);
    ASSERT_TRUE(commands.window);
    EXPECT_EQ(commands.window->loaded, std::vector<std::string>{"/tmp/My Projects/kitchen.S3D"});
    EXPECT_EQ(commands.window->fileName, "/tmp/My Projects/kitchen.S3D");
    EXPECT_EQ(commands.window->caption, "/tmp/My Projects/kitchen.S3D");
    EXPECT_EQ(commands.window->updates, 1);
    EXPECT_EQ(commands.window->redraws, 1);
    // "window" is recorded before "room". The last step of the link test relies on this order to
    // show where a refused close stops.
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"window", "room"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(commands.window->holder.Saved) << "a project just read is as its file has it";
    EXPECT_EQ(commands.window->holder.ProjectName, "kitchen.S3D") << "the papers name the project after its file";
}

TEST_F(StartOptionTest, ElementFileOpensAsTheProjectsElementWithoutAFileName)
{
    testing::FakeReader reader;
    SetElementReader(&reader);
    ParseCommandLine({"kastro:/tmp/corner.e3d"});
    routines.ObradiStart(StartCommandLineFile);
    ASSERT_TRUE(commands.window);
    // Read by the element reader, not refused as a project of an unknown extension.
    EXPECT_TRUE(commands.window->loaded.empty());
    EXPECT_EQ(reader.files, std::vector<std::string>{"/tmp/corner.e3d|0"});
    EXPECT_EQ(commands.window->holder.Elements().size(), 1u);
    EXPECT_EQ(commands.window->fileName, "");
    EXPECT_EQ(commands.window->caption, "/tmp/corner.e3d");
    EXPECT_EQ(commands.window->updates, 1);
    EXPECT_TRUE(messages.empty());

    // An element file with nothing to read says so; the window stays, empty.
    ParseCommandLine({"/tmp/broken.E3D"});
    routines.ObradiStart(StartCommandLineFile);
    ASSERT_TRUE(commands.window);
    EXPECT_TRUE(commands.window->holder.Elements().empty());
    // The text is M_NOCP, a new line, then the file and the reason. The good file read before it
    // added nothing, so this is the whole list.
    EXPECT_EQ(messages, std::vector<std::string>{M_NOCP + "\n/tmp/broken.E3D: no element in the file"});
    EXPECT_EQ(commands.window->fileName, "");
    // The reader is a local, so the global pointer to it is cleared before it goes out of scope.
    SetElementReader(nullptr);
}

TEST_F(StartOptionTest, UnreadableProjectShowsWhyAndKeepsNoFileName)
{
    ParseCommandLine({"/tmp/broken.S3D"});
    // Makes the load in the fake window fail with this text, which then has to reach the user
    // unchanged after M_NOCP.
    commands.nextFailure = "Neispravna datoteka !!!";
    routines.ObradiStart(StartCommandLineFile);
    ASSERT_TRUE(commands.window);
    EXPECT_EQ(messages, std::vector<std::string>{M_NOCP + "\nNeispravna datoteka !!!"});
    // Saving must ask for a name rather than overwrite the file that failed to read.
    EXPECT_EQ(commands.window->fileName, "");
    EXPECT_EQ(commands.window->caption, "/tmp/broken.S3D");
    EXPECT_TRUE(commands.window->holder.Saved) << "closing asks nothing: nobody changed the project, the file is intact";
    EXPECT_EQ(commands.window->updates, 1);
    EXPECT_EQ(commands.window->redraws, 1);
}

TEST_F(StartOptionTest, NothingOpensForALinkOrWhenTheOpenProjectStays)
{
    ParseCommandLine({"KASTRO:http://h/e"});
    routines.ObradiStart(StartCommandLineFile);
    // A link has a FileNamedCount of 0, so not even a window is asked for.
    EXPECT_TRUE(commands.calls.empty());

    ParseCommandLine({"/tmp/k.S3D"});
    commands.canClose = false;
    routines.ObradiStart(StartCommandLineFile);
    // The window is still asked for, but the refused close ends the start there and "room" does
    // not follow.
    EXPECT_EQ(commands.calls, std::vector<std::string>{"window"});
}

TEST_F(StartOptionTest, QuestionAnswersReachTheirCommands)
{
    routines.ObradiStart(StartNewProject);
    routines.ObradiStart(StartLoadProject);
    routines.ObradiStart(7); // unknown: nothing
    EXPECT_EQ(commands.calls, (std::vector<std::string>{"new", "load"}));
    // The new, load and unknown options leave the commands enabled; StartNothing, run next, turns
    // them off.
    EXPECT_TRUE(commands.commandsEnabled);
    routines.ObradiStart(StartNothing);
    EXPECT_FALSE(commands.commandsEnabled);
}

} // namespace
} // namespace kastro

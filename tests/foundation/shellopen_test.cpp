/*
 * Checks how files are handed to the system: an executable is started directly, and a document
 * becomes one argument of xdg-open. File names full of shell characters show that no shell takes
 * the name apart. The last test covers how data paths are turned into real ones.
 */
#include "foundation/shellopen.h"

#include "foundation/folders.h"
#include "foundation/tempdir.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace kastro {
namespace {

using test::TempDir;
using test::WriteBytes;

TEST(ShellOpen, ProgramsStartDirectlyAndDocumentsGoToTheOpenerAsOneArgument)
{
    TempDir dir;
    const std::string program = dir.File("run; touch hacked.sh");
    const std::string document = dir.File("a $(reboot).pdf");
    WriteBytes(program, "#!/bin/sh\n");
    WriteBytes(document, "");
    // Only the script gets execute permission; the document stays a plain file.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    EXPECT_THAT(ShellOpenCommand(program), testing::ElementsAre(program));
    EXPECT_THAT(ShellOpenCommand(document), testing::ElementsAre("xdg-open", document));
}

TEST(ShellOpen, ANameWithShellCharactersStartsOnlyThatProgram)
{
    TempDir dir;
    const std::string marker = dir.File("ran");
    const std::string program = dir.File("go;touch injected");
    WriteBytes(program, "#!/bin/sh\ntouch '" + marker + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    ASSERT_TRUE(ShellOpen(program));
    // ShellOpen does not wait for the program to finish, so the marker is polled for up to 200 ×
    // 10 ms, about 2 seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(marker); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));
    // A shell would split the name at ";" and run "touch injected" in the working directory, so
    // that place is checked as well as the script's folder.
    EXPECT_FALSE(std::filesystem::exists("injected"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("injected")));
}

TEST(ShellOpen, ResolvesDataPathsAgainstTheProgramFolder)
{
    TempDir dir;
    WriteBytes(dir.File("Tools/Run.sh"), "");
    SetProgramFolders(dir.Folder());
    // Backslashes become slashes and letter case is matched to what is on disk; absolute paths and
    // web addresses pass through unchanged.
    EXPECT_EQ(ResolveProgramPath("tools\\run.sh"), dir.File("Tools/Run.sh"));
    EXPECT_EQ(ResolveProgramPath("/opt/x"), "/opt/x");
    EXPECT_EQ(ResolveProgramPath("http://a.b/c"), "http://a.b/c");
    EXPECT_FALSE(OpenHelpFile("missing.pdf"));
    // The program folder outlives this test and must not keep pointing into the deleted directory.
    SetProgramFolders("");
}

} // namespace
} // namespace kastro

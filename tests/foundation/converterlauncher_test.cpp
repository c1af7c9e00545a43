// The launcher of outside converters: parameter words and the one-pass "%s", the
// checks before a start, reports of failed starts and bad ends, and the wait.

#include "foundation/converterlauncher.h"
#include "foundation/dispatcher.h"
#include "foundation/tempdir.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kastro {
namespace {

using LauncherWords = std::vector<std::string>;

// A folder with a dot in its name and a converter script that writes each of its
// arguments on a line of its own into args.txt.
struct LauncherFolder {
    LauncherFolder() { std::filesystem::create_directories(Folder()); }
    std::filesystem::path Folder() const { return std::filesystem::path(dir.Folder()) / "out.v2"; }
    std::string Script(const std::string& name, const std::string& body) const
    {
        const std::filesystem::path path = Folder() / name;
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it is made executable and run.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path.string();
    }
    std::string ArgsWriter() const
    {
        // The quoted $@ keeps an argument with spaces whole, and printf repeats its format for
        // each argument.
        return Script("conv.sh", "printf '%s\\n' \"$@\" > '" + (Folder() / "args.txt").string() + "'");
    }
    // Arguments are read back one per line, so this works only for those without a line break. If
    // the converter never ran, the result is empty.
    LauncherWords WrittenArgs() const
    {
        std::ifstream in(Folder() / "args.txt");
        LauncherWords lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    test::TempDir dir;
};

TEST(ConverterLauncher, ParametersAreWordsAndPercentSIsPutInOnce)
{
    // The name itself holds quotes, a space and a %s, so it shows that the inserted text is
    // neither split into words nor searched for placeholders again.
    const std::string file = "C:\\out.v2\\a \"b\" %s.xxl";
    // A doubled percent gives a single one and keeps %%s from being a placeholder. An empty pair
    // of quotes is still an argument, while a run of spaces separates words only once.
    const struct {
        const char* parameters;
        LauncherWords expected;
    } cases[] = {
        {"\"%s\" -s", {file, "-s"}},
        {"-in=%s  -mode \"x y\"", {"-in=" + file, "-mode", "x y"}},
        {"100%% \"\" %%s", {"100%", "", "%s"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParameterArguments(c.parameters, file), c.expected) << c.parameters;
}

TEST(ConverterLauncher, ListsGiveOneArgumentPerValueInABareWord)
{
    // The first %s takes the first list and the second %s the second. A word made up only of
    // placeholders spreads into one argument per value, so %s%s gives four. With other text around
    // it, as in -f=%s, the values are joined by spaces within one argument.
    const std::vector<LauncherWords> lists{{"a b.xcs", "c.xcs"}, {"a b.pgmx", "c.pgmx"}};
    EXPECT_EQ(ParameterArguments("-i %s -o \"%s\"", lists),
              (LauncherWords{"-i", "a b.xcs", "c.xcs", "-o", "a b.pgmx", "c.pgmx"}));
    EXPECT_EQ(ParameterArguments("%s%s", lists), (LauncherWords{"a b.xcs", "c.xcs", "a b.pgmx", "c.pgmx"}));
    EXPECT_EQ(ParameterArguments("-f=%s %s %s", lists), (LauncherWords{"-f=a b.xcs c.xcs", "a b.pgmx", "c.pgmx"}));
}

TEST(ConverterLauncher, AFileNameWithShellCharactersReachesTheConverterAsOneArgument)
{
    LauncherFolder folder;
    const std::string file = (folder.Folder() / "a \"b\" $(touch x);c %s.xxl").string();
    std::vector<std::string> reports;
    // A leftover x would make the later checks meaningless, so its absence is required first. A
    // shell would create it by running the touch inside the file name.
    ASSERT_FALSE(std::filesystem::exists("x"));
    // The launch waits for the program, so args.txt is complete when it is read.
    ASSERT_TRUE(LaunchProgram({folder.ArgsWriter(), ParameterArguments("\"%s\" -s", file), true,
                               [&](const std::string& text) { reports.push_back(text); }}));
    EXPECT_EQ(folder.WrittenArgs(), (LauncherWords{file, "-s"}));
    // The file is looked for in the working directory and in the script's folder, as a stray touch
    // could have run in either.
    EXPECT_FALSE(std::filesystem::exists("x"));
    EXPECT_FALSE(std::filesystem::exists(folder.Folder() / "x"));
    EXPECT_TRUE(reports.empty()) << ::testing::PrintToString(reports);
}

TEST(ConverterLauncher, ProgramsThatAreNotAbsoluteExecutableFilesDoNotStart)
{
    LauncherFolder folder;
    // This puts a working conv.sh in the folder, and args.txt must still be missing at the end,
    // which shows that no refused start ran it.
    folder.ArgsWriter(); // what a relative name might find
    const std::string plain = (folder.Folder() / "plain.sh").string();
    // Written without execute permission, so this file exists and is refused for that alone. The
    // folder in the last case is refused with the same reason.
    std::ofstream(plain) << "#!/bin/sh\n";
    const struct {
        std::string program, reason;
    } cases[] = {
        {"conv.sh", "not an absolute path"},
        {(folder.Folder() / "missing.sh").string(), "does not exist"},
        {plain, "not an executable file"},
        {folder.Folder().string(), "not an executable file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> reports;
        EXPECT_FALSE(LaunchProgram({c.program, {}, true, [&](const std::string& text) { reports.push_back(text); }}));
        ASSERT_EQ(reports.size(), 1u) << c.program;
        EXPECT_THAT(reports[0], ::testing::HasSubstr(c.reason));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Folder() / "args.txt"));
}

TEST(ConverterLauncher, ABadEndIsReportedWhetherWaitedForOrNot)
{
    LauncherFolder folder;
    const std::string failing = folder.Script("fail.sh", "exit 1");
    std::vector<std::string> reports;
    const auto keep = [&](const std::string& text) { reports.push_back(text); };
    // The result is true although the script fails, because it tells only that the program
    // started. The bad end comes through the report, which is already there when a waited launch
    // returns.
    ASSERT_TRUE(LaunchProgram({failing, {}, true, keep}));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("exit code 1"));

    // not waited for: the launcher's thread reaps it and the main thread is told
    reports.clear();
    ASSERT_TRUE(LaunchProgram({failing, {}, false, keep}));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The report is delivered through the main dispatcher, so messages have to be processed here
    // for it to arrive. The ten-second limit lets the test fail on the count below if none comes.
    MainDispatcher().ProcessMessagesUntil([&] { return !reports.empty() || std::chrono::steady_clock::now() > until; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("exit code 1"));
}

TEST(ConverterLauncher, AWaitedProgramHasEndedWhenTheLaunchReturns)
{
    LauncherFolder folder;
    const std::filesystem::path marker = folder.Folder() / "done";
    // The pause comes before the marker is made, so a launch that returned without waiting would
    // find no file.
    const std::string slow = folder.Script("slow.sh", "sleep 0.3; touch '" + marker.string() + "'");
    ASSERT_TRUE(LaunchProgram({slow, {}, true, {}}));
    EXPECT_TRUE(std::filesystem::exists(marker));
}

} // namespace
} // namespace kastro

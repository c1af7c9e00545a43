// The command-line runner: output, positioned messages and exit codes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

struct RunResult {
    // Stays -1 unless the runner ended normally, so a crash can't pass for one of its exit codes.
    int exitCode = -1;
    std::string out, err;
};

std::string Slurp(const std::filesystem::path& p)
{
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

RunResult RunScriptrun(const std::string& program, const std::string& flags = {})
{
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("scriptrun_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "main.kps") << program;
    // The paths are in single quotes for the shell; flags are not, so they can hold several words
    // such as "--budget 100000".
    const std::string cmd = std::string(SCRIPTRUN) + " " + flags + " '" + (dir / "main.kps").string() + "' >'"
        + (dir / "out").string() + "' 2>'" + (dir / "err").string() + "'";
    const int status = std::system(cmd.c_str());
    RunResult r;
    // system returns a wait status, from which the exit code has to be extracted.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir / "out");
    r.err = Slurp(dir / "err");
    // Both output files must be read before the directory is removed.
    std::filesystem::remove_all(dir);
    return r;
}

// The exit codes are 0 for success, 1 for a compile error, 2 for a run-time error and 3 for an
// unknown flag.
TEST(Scriptrun, PrintsAndReportsWithExitCodes)
{
    RunResult r = RunScriptrun("begin Writeln('hi'); Writeln(IntToStr(6 * 7)); end.");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "hi\n42\n");

    r = RunScriptrun("begin\n  Writeln(x);\nend.");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("main.kps(2:11): Unknown identifier 'x'"), std::string::npos) << r.err;

    r = RunScriptrun("var i: Integer;\nbegin\n  Writeln('before');\n  i := 0;\n  i := 1 div i;\nend.");
    EXPECT_EQ(r.exitCode, 2);
    // Output written before the error still reaches standard output; the message goes to standard
    // error.
    EXPECT_EQ(r.out, "before\n");
    EXPECT_NE(r.err.find("Division by zero at 0."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("main.kps(5:10)"), std::string::npos) << r.err;

    r = RunScriptrun("begin while True do ; end.", "--budget 100000");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("Step budget exhausted"), std::string::npos) << r.err;

    r = RunScriptrun("", "--no-such-flag");
    EXPECT_EQ(r.exitCode, 3);
}

} // namespace

// The script host: what its memo and message boxes show, where include files come
// from, the recorded error position, and stepping through a script.
#include "scripthostfixture.h"

namespace kastro {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testing::TLinesMemo;

class ScriptHost : public testing::ScriptHostFixture {};

// The variable is never used, which earns a hint at row 1, column 5, where its name starts after
// "var ".
const char* const kWithHint = "var nekoristena: Integer;\nbegin\nend.\n";
// F never sets its result, which gives the warning, and the undeclared name in row 5, column 3
// gives the error. One source thus yields both kinds of message.
const char* const kWarningAndError = "function F: Integer;\nbegin\nend;\nbegin\n  nepoznato := 1;\nend.\n";

TEST_F(ScriptHost, AMemoListsEveryStepAndEveryCompilerMessage)
{
    TLinesMemo memo;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    int events = 0;
    host.OnEvent = [&](TSriptEngineCustom&) { ++events; };
    StringList hinted = Lines(kWithHint);
    EXPECT_TRUE(host.RunScript(&hinted, TRunType::CompileAndRun, "savjet.kps"));
    // The hint does not stop the run: the script still compiles and executes.
    EXPECT_THAT(memo.lines, ElementsAre("Compiling", StartsWith("Compiler: [Hint] savjet.kps(1:5)"), "Compiled succesfully",
                                        "Succesfully executed"));
    StringList failing = Lines(kWarningAndError);
    EXPECT_FALSE(host.RunScript(&failing, TRunType::CompileAndRun, "greska.kps"));
    // None of the first run's lines are left, so RunScript clears the memo before it starts. After
    // the error there is no execution step.
    EXPECT_THAT(memo.lines, ElementsAre("Compiling", StartsWith("Compiler: [Warning]"), StartsWith("Compiler: [Error]"),
                                        "Compiling failed"));
    // One event for the two runs together, the successful one and the failed one.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(host.erry, 5);
    EXPECT_EQ(host.Errx, 3);
    EXPECT_EQ(host.ErrFile, "greska.kps");
    EXPECT_TRUE(messages.empty()) << "a memo takes every message";
    // No lines: nothing at all, not even a cleared memo.
    EXPECT_FALSE(host.RunScript(nullptr, TRunType::CompileAndRun, "x.kps"));
    EXPECT_EQ(memo.lines.size(), 4u);
}

TEST_F(ScriptHost, WithoutMemoOneBoxListsTheErrorsOnly)
{
    TSriptEngineCustom host;
    StringList hinted = Lines(kWithHint);
    // The script is only compiled here, and a hint still counts as success.
    EXPECT_TRUE(host.RunScript(&hinted, TRunType::Compile, "savjet.kps"));
    EXPECT_TRUE(messages.empty()) << "hints alone show nothing";
    StringList failing = Lines(kWarningAndError);
    EXPECT_FALSE(host.RunScript(&failing, TRunType::CompileAndRun, "greska.kps"));
    ASSERT_EQ(messages.size(), 1u);
    // The box starts with a heading line and then names file, row and column. The warning the same
    // source produces is left out, unlike in the memo.
    EXPECT_THAT(messages[0], StartsWith("Compile error \r\n[Error] greska.kps(5:3)"));
    EXPECT_THAT(messages[0], EndsWith("\r\n"));
    EXPECT_THAT(messages[0], Not(HasSubstr("Warning")));
}

TEST_F(ScriptHost, ARunTimeErrorInAnIncludeRecordsItsFileAndRowAndTheHostRunsOn)
{
    // The division by zero sits in row 2 of the include, while the directive that pulls it in is
    // in row 3 of the main script. The recorded row therefore shows which of the two files was
    // meant.
    folder.Write("Skripte/dijeli.inc", "b := 0;\na := 1 div b;\n");
    const std::string main = folder / "Skripte/glavna.kps";
    TSriptEngineCustom host;
    int events = 0;
    host.OnEvent = [&](TSriptEngineCustom&) { ++events; };
    StringList failing = Lines("var a, b: Integer;\nbegin\n  {$I dijeli.inc}\nend.\n");
    EXPECT_FALSE(host.RunScript(&failing, TRunType::CompileAndRun, main));
    EXPECT_EQ(events, 1);
    EXPECT_EQ(host.ErrFile, folder / "Skripte/dijeli.inc");
    EXPECT_EQ(host.erry, 2);
    ASSERT_EQ(messages.size(), 1u);
    // Two lines: the error with procedure and byte-code position, then the file with
    // line and column, as compiler messages name them.
    EXPECT_THAT(messages[0], ::testing::MatchesRegex("Division by zero at [0-9]+\\.[0-9]+\r\n.*dijeli\\.inc\\(2:[0-9]+\\)"));
    StringList fine = Lines("var a: Integer;\nbegin\n  a := 2;\nend.\n");
    // The same host is used again after the error. The count of messages staying at 1 shows that
    // the good run adds no box of its own.
    EXPECT_TRUE(host.RunScript(&fine, TRunType::CompileAndRun, main));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ScriptHost, WritelnGoesToTheMemoOfTheLatestHost)
{
    TLinesMemo memo;
    StringList writing = Lines("begin\n  Writeln('Dobar dan');\nend.\n");
    TSriptEngineCustom first;
    first.SetMemo(&memo);
    first.RunScript(&writing, TRunType::CompileAndRun, "pisi.kps");
    EXPECT_THAT(memo.lines, ElementsAre("Compiling", "Compiled succesfully", "Dobar dan", "Succesfully executed"));
    memo.lines.clear();
    // Creating a host is enough to drop the Writeln target set through first; it does not have to
    // run anything.
    TSriptEngineCustom second; // a new host forgets the output memo
    second.RunScript(&writing, TRunType::CompileAndRun, "pisi.kps");
    // The first host still reports its own steps to its memo, because only the shared Writeln
    // target was dropped. Compiling without running ends the list at the second line.
    first.RunScript(&writing, TRunType::Compile, "pisi.kps");
    EXPECT_THAT(memo.lines, ElementsAre("Compiling", "Compiled succesfully")) << "Writeln wrote nowhere";
}

TEST_F(ScriptHost, RunShiftShowsTheKeysTheOfferButtonKept)
{
    TLinesMemo memo;
    StringList checking = Lines("begin\n  if ssShift in RunShift^ then Writeln('shift');\n"
                                "  if ssAlt in RunShift^ then Writeln('alt');\n"
                                "  if ssCtrl in RunShift^ then Writeln('ctrl');\nend.\n");
    // The keys are bit flags here and a set behind a pointer in the script, hence RunShift^. Alt
    // is left out so that the script's test for it must fail.
    ScriptHostServices().RunShift = ssShift | ssCtrl;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    EXPECT_TRUE(host.RunScript(&checking, TRunType::CompileAndRun, "ponuda.kps"));
    EXPECT_THAT(memo.lines, ElementsAre("Compiling", "Compiled succesfully", "shift", "ctrl", "Succesfully executed"));
    ScriptHostServices().RunShift = 0;
}

TEST_F(ScriptHost, IncludesAreFoundBesideTheirScriptThenInTheStore)
{
    const std::string program = folder.path().string() + "/";
    folder.Write("u_programu.inc", "disk");
    folder.Write("Skripte/oboje.inc", "disk");
    std::filesystem::create_directories(folder.path() / "Skripte/Kuhinje č");
    folder.Write("Skripte/Kuhinje č/pomoć.inc", "čist UTF-8");
    // The store has to exist before Cache is called, since Cache uses it without checking. Entries
    // are filed under the full path, which is what the lookup has to build from the including
    // script's folder.
    MakeStore();
    Cache(program + "Skripte/samo_u_spremistu.inc", "spremište");
    Cache(program + "Skripte/oboje.inc", "spremište");
    const struct {
        std::string including, name;
        bool found;
        std::string text;
    } cases[] = {
        {"glavna.kps", "u_programu.inc", true, "disk"},                       // no folder: the program folder
        {program + "Skripte/glavna.kps", "u_programu.inc", false, ""},        // a folder keeps its own
        {program + "Skripte/glavna.kps", "samo_u_spremistu.inc", true, "spremište"},
        {program + "Skripte/glavna.kps", "oboje.inc", true, "spremište"},     // the store wins over the disk
        {program + "Skripte/Kuhinje č/glavna.kps", "pomoć.inc", true, "čist UTF-8"},
        {program + "Skripte/glavna.kps", "nigdje.inc", false, ""},
    };
    for (const auto& c : cases) {
        // Both strings are fresh for each case, so an include that is not found must also leave
        // its text empty.
        std::string resolved, text;
        EXPECT_EQ(ResolveScriptInclude(c.including, c.name, resolved, text), c.found) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(ScriptHost, AScriptsFolderWithCroatianLettersRunsItsIncludes)
{
    std::filesystem::create_directories(folder.path() / "Skripte/Čelo");
    folder.Write("Skripte/Čelo/ispis.inc", "Writeln('iz č');\n");
    TLinesMemo memo;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    // The include is named without a folder, so its path has to be built from the script's own
    // folder, whose name holds a letter outside ASCII.
    StringList main = Lines("begin\n  {$I ispis.inc}\nend.\n");
    EXPECT_TRUE(host.RunScript(&main, TRunType::CompileAndRun, folder / "Skripte/Čelo/glavna.kps"));
    EXPECT_THAT(memo.lines, ::testing::Contains("iz č"));
}

TEST_F(ScriptHost, TheDebuggerPausesOnEveryRowAndResumesWhenAskedToRunAgain)
{
    StringList script = Lines("var i: Integer;\n"
                              "begin\n"
                              "  i := 1;\n"
                              "  i := i + 2;\n"
                              "  i := i * 2;\n"
                              "  Writeln(IntToStr(i));\n"
                              "end.\n");
    TLinesMemo memo;
    TSriptEngineCustom host;
    host.SetMemo(&memo);
    // StepInto takes no script, so the lines and file name are put into the host beforehand. The
    // script is declared before the host and so outlives the pointer to it.
    host.FLines = &script;
    host.FFilename = "korak.kps";
    std::vector<int> rows;
    std::vector<std::string> values;
    bool afterExecute = false;
    // Called at each pause, before the row it reports has run. The value noted for a row is
    // therefore what the rows above it left behind.
    host.OnDebug = [&](TSriptEngineCustom& h) {
        rows.push_back(h.erry);
        values.push_back(h.GetScriptVarValue("i"));
    };
    host.OnAfterExecute = [&](TSriptEngineCustom&) { afterExecute = true; };
    // The message pump while paused: the user steps twice, then runs on.
    int pumped = 0;
    // The paused host calls this again and again, and each call has to ask for something that
    // resumes it, or the outer StepInto would not return. The first two calls step; the third runs
    // on to the end.
    ScriptHostServices().ProcessMessage = [&] {
        if (++pumped <= 2)
            host.StepInto();
        else
            host.RunScriptDebug(TRunType::CompileAndRun);
    };
    // Starts the script and comes back only when it has finished, since the pauses are served
    // inside this call.
    host.StepInto();
    EXPECT_EQ(rows, (std::vector<int>{3, 4, 5}));
    // i is 0 before row 3, 1 before row 4 and 3 before row 5. Row 5 doubles it to the 6 that
    // Writeln shows, with no pause at row 6 because the third answer was to run on.
    EXPECT_EQ(values, (std::vector<std::string>{"0", "1", "3"}));
    EXPECT_TRUE(afterExecute);
    EXPECT_FALSE(host.DebugRunning());
    // The closing line of a debugged run is worded differently from the "Succesfully executed" of
    // RunScript.
    EXPECT_THAT(memo.lines, ElementsAre("Compiling", "Compiled succesfully", "6", "Succesfully Execute"));
    EXPECT_EQ(host.GetScriptVarValue("i"), "Unknown Identifier") << "nothing is paused";
}

} // namespace
} // namespace kastro

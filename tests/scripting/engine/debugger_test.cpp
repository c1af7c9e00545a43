// Stepping through a script with the debugger.
#include "script_fixture.h"

#include <gtest/gtest.h>

namespace kastro::script::testing {
namespace {

// The numbers at the line ends are the rows the tests expect, so adding or removing a script line
// means changing those expectations too.
const char* const kProgram =
    "var total: Integer;\n"             // 1
    "function Square(n: Integer): Integer;\n"
    "var sq: Integer;\n"
    "begin\n"
    "  sq := n * n;\n"                 // 5
    "  Result := sq;\n"                // 6
    "end;\n"
    "begin\n"
    "  total := 1;\n"                  // 9
    "  total := total + Square(3);\n"  // 10
    "  total := total + 1;\n"          // 11
    "  Writeln(IntToStr(total));\n"    // 12
    "end.\n";

struct Session {
    std::string output;
    // The registry is built from output, and members are initialised in declaration order, so
    // output has to stay above it.
    std::unique_ptr<Registry> registry = MakeRegistry(output);
    std::unique_ptr<Machine> machine;
    std::vector<int> rows;
    std::vector<std::string> values;
    bool afterExecute = false;

    // `commands` decides, for each pause, what to do next ("into", "over", "resume").
    void Run(std::vector<std::string> commands, const std::string& watch)
    {
        // A failed ASSERT here returns from Run alone and the calling test goes on, so callers
        // check the recorded vectors before indexing them.
        const CompileResult r = Compile(*registry, kProgram, {});
        ASSERT_TRUE(r.Ok());
        machine = std::make_unique<Machine>(*registry, r.program);
        ASSERT_TRUE(machine->Load());
        EXPECT_EQ(machine->State(), DebugState::Loaded);
        // The hooks capture this counter and the command list by reference. Both end with this
        // call, so the machine is run here and not later.
        std::size_t next = 0;
        Machine::DebugHooks hooks;
        // A pause comes before its row is executed, so the recorded value is the one left by the
        // rows before it.
        hooks.onPaused = [&](Machine& m) {
            rows.push_back(m.PausedAt().row);
            values.push_back(m.VariableText(watch));
            EXPECT_EQ(m.State(), DebugState::Paused);
        };
        // Takes one command per pause. Once the list is used up it resumes, so a short list cannot
        // leave the script waiting.
        hooks.onIdle = [&](Machine& m) {
            const std::string c = next < commands.size() ? commands[next++] : "resume";
            if (c == "into") m.StepInto();
            else if (c == "over") m.StepOver();
            else m.Resume();
        };
        hooks.onAfterExecute = [&](Machine&) { afterExecute = true; };
        machine->SetDebugHooks(hooks);
        // Starting in StepInto mode causes the first pause, at row 9, before any command has been
        // taken.
        machine->EnableDebugging(StepMode::StepInto);
        ASSERT_TRUE(machine->Run()) << machine->Error().Format();
        EXPECT_EQ(machine->State(), DebugState::Loaded);
    }
};

TEST(Debugger, StepIntoEntersTheCalledRoutineAndShowsItsLocals)
{
    Session s;
    s.Run({"into", "into", "into", "into", "into", "resume"}, "sq");
    // Guards the indexing below; the pauses after the fourth are not compared in detail.
    ASSERT_GE(s.rows.size(), 5u);
    // Stepping into row 10 leads to rows 5 and 6 in Square before control returns to the main
    // block.
    EXPECT_EQ(std::vector<int>(s.rows.begin(), s.rows.begin() + 4), (std::vector<int>{9, 10, 5, 6}));
    EXPECT_EQ(s.values[0], "Unknown Identifier"); // no routine of that name is running yet
    EXPECT_EQ(s.values[3], "9");                  // inside Square after sq := n * n
    EXPECT_EQ(s.output, "11\n");
    EXPECT_TRUE(s.afterExecute);
}

TEST(Debugger, StepOverRunsTheCallWithoutStoppingInside)
{
    Session s;
    s.Run({"over", "over", "over", "resume"}, "total");
    EXPECT_EQ(s.rows, (std::vector<int>{9, 10, 11, 12}));
    // Each value is total before its row runs: 0 before row 9, 1 before row 10, 10 once 1 +
    // Square(3) is stored, and 11 before the print.
    EXPECT_EQ(s.values, (std::vector<std::string>{"0", "1", "10", "11"}));
    EXPECT_EQ(s.output, "11\n");
}

TEST(Debugger, ResumeRunsToTheEnd)
{
    Session s;
    s.Run({"resume"}, "total");
    // The one pause is the initial one; Resume then runs to the end without stopping at later
    // rows.
    EXPECT_EQ(s.rows, (std::vector<int>{9}));
    EXPECT_EQ(s.output, "11\n");
    EXPECT_TRUE(s.afterExecute);
}

} // namespace
} // namespace kastro::script::testing

// Run-time errors, limits and include files.
#include "script_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace kastro::script::testing {
namespace {

// The main block is empty and Run is not called; the host calls Divide directly after Load. A
// failed call must leave the machine able to take the next one.
TEST(RuntimeErrors, DivisionByZeroIsPositionedAndTheMachineStaysUsable)
{
    std::string output;
    auto registry = MakeRegistry(output);
    CompileOptions options;
    options.fileName = "calc.kps";
    const CompileResult compiled = Compile(*registry,
        "function Divide(a, b: Integer): Integer;\n"
        "begin\n"
        "  Result := a div b;\n"
        "end;\n"
        "begin\n"
        "end.", options);
    ASSERT_TRUE(compiled.Ok());
    Machine machine(*registry, compiled.program);
    ASSERT_TRUE(machine.Load());
    std::vector<Value> args{Value::Int(7), Value::Int(0)};
    Value result;
    EXPECT_FALSE(machine.Call("Divide", args, &result));
    const RuntimeError& e = machine.Error();
    EXPECT_EQ(e.text, "Division by zero");
    EXPECT_EQ(e.className, "EDivByZero");
    EXPECT_EQ(e.row, 3);
    // In "  Result := a div b;" the operator starts in column 15, so the error points at div and
    // not at the start of the statement.
    EXPECT_EQ(e.col, 15);
    EXPECT_EQ(e.file, "calc.kps");
    // The main block is number 0, so the first declared routine is 1.
    EXPECT_EQ(e.proc, 1);
    // The format is the text, then "at", routine number, dot and position, then a CR LF and
    // file(row:column). The position is taken from the error itself, so the test does not depend
    // on the generated code.
    EXPECT_EQ(e.Format(), "Division by zero at 1." + std::to_string(e.position) + "\r\ncalc.kps(3:15)");
    // the same machine answers the next call
    args = {Value::Int(7), Value::Int(2)};
    // Called as "divide" though declared as Divide. 7 div 2 drops the remainder and gives 3.
    ASSERT_TRUE(machine.Call("divide", args, &result));
    EXPECT_EQ(result.i, 3);
}

// Each program has to compile and then stop at run time with the given text and exception class.
// All are written on one line, which is why the row is always 1.
TEST(RuntimeErrors, UncaughtScriptExceptionsAndRangeErrorsStopTheRun)
{
    struct Case { const char* program; const char* text; const char* cls; };
    // The range cases sit just past the end: strings count from 1, so s[3] is outside 'ab', while
    // dynamic arrays count from 0, so a[Length(a)] is one too far. In the overflow case 1e60 fits
    // a Double but not a Single, whose largest value is about 3.4e38, so the error comes from the
    // assignment.
    const Case cases[] = {
        {"begin raise Exception.Create('custom'); end.", "custom", "Exception"},
        {"var a: array[1..3] of Integer; i: Integer; begin i := 4; a[i] := 1; end.", "Range check error", "ERangeError"},
        {"var s: string; begin s := 'ab'; s[3] := 'c'; end.", "Range check error", "ERangeError"},
        {"var a: array of Integer; begin SetLength(a, 2); a[Length(a)] := a[0]; end.", "Range check error", "ERangeError"},
        {"var s: Single; d: Double; begin d := 1e30; s := d * d; end.", "Floating point overflow", "EOverflow"},
        {"var l: TStringList; begin l := nil; l.Add('x'); end.", "Access violation: object is nil", "EAccessViolation"},
        {"var l: TStringList; begin l := TStringList.Create; l.Free; l.Add('x'); end.", "Access violation: object was freed", "EAccessViolation"},
        {"var l: TStringList; begin l := TStringList.Create; Writeln(l[0]); end.", "List index (0) out of bounds", "EStringListError"},
        {"var l: TList; begin l := TList(TStringList.Create); l.Add(nil); end.", "Invalid type cast", "EInvalidCast"},
        {"var d: array of Integer; begin SetLength(d, -1); end.", "Out of memory", "EOutOfMemory"},
        {"var s: string; begin s := 'ab'; while True do s := s + s; end.", "Out of memory", "EOutOfMemory"},
    };
    for (const Case& c : cases) {
        const Outcome run = RunScript(c.program);
        ASSERT_TRUE(run.compiled) << c.program << ": " << run.FirstError();
        EXPECT_FALSE(run.ran) << c.program;
        EXPECT_EQ(run.error.text, c.text) << c.program;
        EXPECT_EQ(run.error.className, c.cls) << c.program;
        EXPECT_EQ(run.error.row, 1) << c.program;
    }
}

// P has no end condition, so only the machine's own limit stops it. It must be reported as an
// ordinary script error without using up the native stack of the test.
TEST(Limits, EndlessRecursionEndsWithStackOverflow)
{
    const Outcome run = RunScript("procedure P(n: Integer); begin P(n + 1); end;\nbegin P(0); end.");
    ASSERT_TRUE(run.compiled);
    EXPECT_FALSE(run.ran);
    EXPECT_EQ(run.error.text, "Stack overflow");
    EXPECT_EQ(run.error.row, 1);
}

// A parser that recurses for each bracket would overflow the native stack at 100000 levels, so
// nesting has to be limited during compilation.
TEST(Limits, DeeplyNestedBracketsAreACompileErrorNotACrash)
{
    const std::string deep = "var x: Integer; begin x := " + std::string(100000, '(') + "1" + std::string(100000, ')') + "; end.";
    const Outcome run = RunScript(deep);
    EXPECT_FALSE(run.compiled);
    EXPECT_EQ(run.FirstError(), "Nesting too deep");
    std::string blocks = "begin ";
    // Blocks nest through a different grammar rule than brackets and need the limit as well. They
    // are never closed, so only the refusal is checked and not its text.
    for (int k = 0; k < 100000; ++k)
        blocks += "begin ";
    EXPECT_FALSE(RunScript(blocks).compiled);
}

// The limit applies to the total and not to one dimension: 10000 arrays of 10000 elements make the
// same 100000000 elements as the first program. An array indexed by Int64 has 2^64 elements, a
// count that itself overflows 64 bits.
TEST(Limits, ArraysTooLargeForMemoryAreACompileError)
{
    for (const char* program : {"var a: array[0..99999999] of Integer; begin end.",
                                "type A = array[0..9999] of Integer; var b: array[1..10000] of A; begin end.",
                                "var a: array[Int64] of Byte; begin end."}) {
        const Outcome run = RunScript(program);
        EXPECT_FALSE(run.compiled) << program;
        EXPECT_EQ(run.FirstError(), "Array too large") << program;
    }
}

TEST(Limits, StepBudgetEndsAnEndlessLoop)
{
    std::string output;
    auto registry = MakeRegistry(output);
    const CompileResult compiled = Compile(*registry, "var i: Integer;\nbegin\n  while True do Inc(i);\nend.", {});
    ASSERT_TRUE(compiled.Ok());
    Machine machine(*registry, compiled.program);
    // Set before Run, which then returns false once the steps are used up. The reported row is
    // that of the loop.
    machine.SetStepBudget(1000000);
    EXPECT_FALSE(machine.Run());
    EXPECT_EQ(machine.Error().text, "Step budget exhausted");
    EXPECT_EQ(machine.Error().row, 3);
}

// The script's empty except swallows every exception it can see. Stop therefore must not arrive as
// an exception that the script can catch, or the loop would never end.
TEST(Limits, StopFromAnotherThreadEndsAnEndlessLoopThatCatchesEverything)
{
    std::string output;
    auto registry = MakeRegistry(output);
    const CompileResult compiled = Compile(*registry,
        "begin\n  while True do\n    try\n      raise Exception.Create('x');\n    except\n    end;\nend.", {});
    ASSERT_TRUE(compiled.Ok());
    Machine machine(*registry, compiled.program);
    // Run blocks this thread, so Stop has to come from another one. The short wait gives the loop
    // time to start.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        machine.Stop();
    });
    EXPECT_FALSE(machine.Run());
    // A std::thread that is still joinable when destroyed ends the process, so it is joined before
    // the test leaves.
    stopper.join();
    EXPECT_EQ(machine.Error().text, "Script stopped");
}

// Serves include files from a map instead of the disk. A test fills files first and then passes
// Options() to the compiler.
class Includes : public ::testing::Test {
protected:
    std::map<std::string, std::string> files;
    CompileOptions Options()
    {
        CompileOptions o;
        o.fileName = "main.kps";
        // The callback reads files through this, so the options must not outlive the fixture. The
        // unnamed first argument is not used.
        o.needFile = [this](const std::string&, const std::string& name, std::string& resolved, std::string& text) {
            const auto it = files.find(name);
            if (it == files.end())
                return false;
            // The resolved name is the one that messages later report as their module.
            resolved = name;
            text = it->second;
            return true;
        };
        return o;
    }
};

TEST_F(Includes, AreCompiledInPlace)
{
    files["lib.inc"] = "function Twice(n: Integer): Integer; begin Result := 2 * n; end;";
    // The routine from the include stands before begin, as if typed there, so the main block can
    // call it: 2 * 21 gives 42.
    const Outcome run = RunScript("{$I lib.inc}\nbegin Writeln(IntToStr(Twice(21))); end.", Options());
    ASSERT_TRUE(run.compiled) << run.FirstError();
    EXPECT_EQ(run.output, "42\n");
}

TEST_F(Includes, ErrorsNameTheIncludeFileRowAndColumn)
{
    files["lib.inc"] = "procedure P;\nbegin\n  Undefined;\nend;";
    const Outcome run = RunScript("{$INCLUDE lib.inc}\nbegin end.", Options());
    ASSERT_FALSE(run.compiled);
    const CompilerMessage& m = run.messages.back();
    EXPECT_EQ(m.text, "Unknown identifier 'Undefined'");
    EXPECT_EQ(m.module, "lib.inc");
    // Row and column are counted within lib.inc, not from the start of the combined text.
    EXPECT_EQ(m.row, 3);
    EXPECT_EQ(m.col, 3);
}

// An include chain that returns to a file still being read must stop with an error instead of
// going on forever.
TEST_F(Includes, CyclesAndMissingFilesArePositionedErrors)
{
    // main.kps includes a.inc, which includes b.inc, which asks for a.inc again. The error is
    // placed at that last directive, row 2 and column 3 of b.inc.
    files["a.inc"] = "{$I b.inc}";
    files["b.inc"] = "\n  {$I a.inc}";
    Outcome run = RunScript("begin end.\n{$I a.inc}", Options());
    ASSERT_FALSE(run.compiled);
    EXPECT_EQ(run.messages.back().text, "Recursive include of file 'a.inc'");
    EXPECT_EQ(run.messages.back().module, "b.inc");
    EXPECT_EQ(run.messages.back().row, 2);
    EXPECT_EQ(run.messages.back().col, 3);

    // The file name is given in quotes, and the message shows that they are removed before the
    // lookup. The leading line break puts the directive on row 2.
    run = RunScript("\n{$I 'missing.inc'}\nbegin end.", Options());
    ASSERT_FALSE(run.compiled);
    EXPECT_EQ(run.messages.back().text, "Unable to find file 'missing.inc'");
    EXPECT_EQ(run.messages.back().module, "main.kps");
    EXPECT_EQ(run.messages.back().row, 2);
}

} // namespace
} // namespace kastro::script::testing

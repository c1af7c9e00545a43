// The joint-macro debugger without a joint: values per editor line, marks and messages
// for lines that cannot be computed, lines that get nothing, and the parser switches.
#include "joints/macrodebugger.h"
#include "joints/makro.h"

#include "foundation/expressionparser.h"
#include "foundation/textcase.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

struct Debugger : ::testing::Test {
    // The text is parsed into the macro and evaluated, as the editor does on a change.
    void Run(std::vector<std::string> lines)
    {
        text = std::move(lines);
        makro.LoadMakro(text);
        debugger.Run();
    }

    std::vector<std::string> text;
    TMakro makro{nullptr};
    TMacroDebugger debugger{[this] { return text; }};
    std::vector<std::string> messages;
    std::vector<int> changes;

    Debugger()
    {
        debugger.SetMakro(&makro);
        debugger.SetActive(true);
        debugger.SetOnExceptionEvent(
            [this](const std::string& m, int line, int) { messages.push_back(std::to_string(line) + ":" + m); });
        debugger.SetOnBreakpointChange([this](int line) { changes.push_back(line); });
    }
};

TEST_F(Debugger, EveryValueLineShowsItsValueAndBadLinesAreMarked)
{
    Run({"[VARIJABLE]", "D=32", "GY=D*2", "GN=grupa1", "PS1=K1", "//=comment", "GX=FOO", "NAME=x", "", "[FORMULE]",
         "E="});
    EXPECT_EQ(debugger.GetLIneValue(2), "32");
    EXPECT_EQ(debugger.GetLIneValue(3), "64");
    for (int line : {1, 4, 5, 6, 7, 8, 11})
        EXPECT_EQ(debugger.GetLIneValue(line), "") << line;
    EXPECT_TRUE(debugger.IsBreakpointLine(7));
    EXPECT_FALSE(debugger.IsBreakpointLine(4));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().rfind("7:", 0), 0u) << messages.front();
    EXPECT_NE(UpperUtf8(messages.front()).find("FOO"), std::string::npos) << messages.front();
    EXPECT_EQ(debugger.Obj1Name(), "NoName");
    EXPECT_EQ(debugger.Obj2Name(), "NoName");
    EXPECT_EQ(debugger.ConnectionCount(), 0);
    EXPECT_TRUE(debugger.GetLineInfos(7) & dlBreakpointLine);
    EXPECT_TRUE(debugger.GetLineInfos(7) & dlExecutableLine); // GX is an X word
    EXPECT_FALSE(debugger.GetLineInfos(2) & dlExecutableLine);
}

TEST_F(Debugger, IdenticalLinesMatchSuccessiveEditorLines)
{
    Run({"[VARIJABLE]", "GB=2", "GB=2", "[FORMULE]", "GB=2"});
    for (int line : {2, 3, 5})
        EXPECT_EQ(debugger.GetLIneValue(line), "2") << line;
}

// Blanks around "=" are dropped by the parse; each line still gets its own value, and
// a spaced line does not pull the rest of its section onto a later section's lines.
TEST_F(Debugger, LinesWithBlanksAroundTheEqualsSignKeepTheirValues)
{
    Run({"[VARIJABLE]", "FI = 8", "DUB=FI*2", "[GRUPA1]", "  J = 1", "GB=2", "[GRUPA2]", "J=1", "GB=3"});
    const std::vector<std::pair<int, std::string>> expected{{2, "8"}, {3, "16"}, {5, "1"}, {6, "2"}, {8, "1"}, {9, "3"}};
    for (const auto& [line, value] : expected)
        EXPECT_EQ(debugger.GetLIneValue(line), value) << line;
}

TEST_F(Debugger, LinesTheTextNoLongerHoldsAreSkipped)
{
    Run({"[VARIJABLE]", "A=1", "B=2"});
    text[1] = "A=5"; // edited after the parse
    debugger.Run();
    EXPECT_EQ(debugger.GetLIneValue(2), "");
    EXPECT_EQ(debugger.GetLIneValue(3), "2");
}

TEST_F(Debugger, ParserSwitchesGoBackToTheirFormerValues)
{
    for (bool before : {false, true}) {
        UnknownNameIsError = before;
        CollectParseErrors = before;
        Run({"[VARIJABLE]", "GX=FOO"});
        EXPECT_EQ(UnknownNameIsError, before);
        EXPECT_EQ(CollectParseErrors, before);
    }
    UnknownNameIsError = CollectParseErrors = false;
}

TEST_F(Debugger, InactiveDebuggerDoesNothingAndMarksToggle)
{
    debugger.SetActive(false);
    Run({"[VARIJABLE]", "GX=FOO"});
    EXPECT_FALSE(debugger.HasBreakpoints());
    EXPECT_TRUE(messages.empty());

    debugger.ToggleBreakpoint(0);
    debugger.ToggleBreakpoint(5);
    debugger.ToggleBreakpoint(3);
    EXPECT_TRUE(debugger.IsBreakpointLine(3));
    debugger.ToggleBreakpoint(3);
    EXPECT_FALSE(debugger.IsBreakpointLine(3));
    debugger.ClearAllBreakpoints();
    debugger.ClearAllBreakpoints();
    EXPECT_EQ(changes, (std::vector<int>{5, 3, 3, -1}));
}

TEST_F(Debugger, SegmentsAreTheHeaderLines)
{
    text = {"[VARIJABLE]", "A=1", " [GRUPA1] ", "[x"};
    debugger.SetSegmentList();
    EXPECT_EQ(debugger.Segments(), (std::vector<int>{0, 2}));
}

} // namespace
} // namespace kastro

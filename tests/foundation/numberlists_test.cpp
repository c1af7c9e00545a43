/*
 * Checks how typed number lists are read, how stepped dimensions become text, how program names
 * are built and how replacement lists are filtered. The checks run tables of inputs or short
 * chains of calls, where a counter or list carries over from one call to the next. The naming
 * mode, the current project and the settings are program-wide, so the tests that set them restore
 * or clear them before they end.
 */
#include "foundation/defaultdata.h"
#include "foundation/numberlists.h"
#include "foundation/programnames.h"
#include "foundation/projectinfo.h"
#include "foundation/replacementlists.h"
#include "foundation/settings.h"
#include "foundation/stringlist.h"

#include <gtest/gtest.h>

using namespace kastro;
using Numbers = std::vector<int>;

TEST(ParseNumberList, BlankBeforeADigitSeparatesItems)
{
    // A comma or letter inside an item is dropped and its digits join, so "10,20" reads as 1020
    // but "10, 20" as two numbers. An item without digits, or too large for int, is left out and
    // makes the result false, yet reading goes on after it.
    const struct {
        const char* text;
        Numbers numbers;
        bool ok;
    } cases[] = {
        {"  100 200 300", {100, 200, 300}, true},
        {"100a 2b00", {100, 200}, true},
        {"a 5", {5}, false},
        {"10,20", {1020}, true},
        {"10, 20", {10, 20}, true},
        {"1 99999999999 2", {1, 2}, false},
        {"", {}, true},
    };
    for (const auto& c : cases) {
        Numbers numbers;
        EXPECT_EQ(ParseNumberList(c.text, numbers), c.ok) << c.text;
        EXPECT_EQ(numbers, c.numbers) << c.text;
    }
}

TEST(CommaLists, MembershipAndIntegerArrays)
{
    for (int n : {-1, 0, 5})
        EXPECT_TRUE(IsInCommaList(n, "  ")) << n;
    // A list of just 0 lets 123 through, as the blank lists above do.
    EXPECT_TRUE(IsInCommaList(123, "0"));
    EXPECT_TRUE(IsInCommaList(-1, "-1"));
    EXPECT_FALSE(IsInCommaList(1, "-1"));
    EXPECT_TRUE(IsInCommaList(12, "3,12 7"));
    EXPECT_FALSE(IsInCommaList(1, "12"));

    Numbers values{9};
    // An empty text leaves the old values alone; any other text here replaces them, and the
    // unreadable "x" keeps its place as 0.
    StrToIntArray("", values);
    EXPECT_EQ(values, Numbers{9});
    StrToIntArray("4,x,-2", values);
    EXPECT_EQ(values, (Numbers{4, 0, -2}));
}

TEST(DimensionSteps, SteppedAndTypedValues)
{
    // With the switch on, values run from the first number by the step while they do not pass the
    // second: 300, 550, 800, as 1050 is beyond 900. A carriage return follows every fourth value,
    // after the comma if more come. With the switch off the typed text counts.
    const struct {
        TDimensionSteps steps;
        const char* text;
    } cases[] = {
        {{300, 900, 250, true, ""}, "300,550,800"},
        {{300, 900, 200, true, ""}, "300,500,700,900\r"},
        {{100, 500, 100, true, ""}, "100,200,300,400,\r500"},
        {{300, 900, 1, true, "1 2"}, ""},     // step too small, switch on: none
        {{0, 900, 200, false, "720 960"}, "720,960"},
        {{0, 0, 0, false, "x 5"}, ""},       // a failed typed list gives none
        {{900, 300, 100, true, ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetDimensionStepsText(c.steps), c.text) << c.text;

    StringList lines;
    lines.Add("old");
    FillDimensionSteps({300, 900, 250, true, ""}, &lines);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"300", "550", "800"}));
    FillDimensionSteps({300, 900, 250, true, ""}, nullptr);
}

namespace {
class WorkOrderProject : public IProjectInfo {
public:
    double WallAngle(int) const override { return 0; }
    std::string WallPrefix(int) const override { return ""; }
    std::string WorkOrderNumber() const override { return "RN42-"; }
    std::vector<TElement*> TopElements() const override { return {}; }
};

// Sets the global naming mode for one scope; the destructor restores it even when a failed ASSERT
// leaves the test early.
struct NamingMode {
    explicit NamingMode(int mode) : saved(ProgramDefaults.DefProjekt.GeneriranjeCnCPrograma)
    {
        ProgramDefaults.DefProjekt.GeneriranjeCnCPrograma = mode;
    }
    ~NamingMode() { ProgramDefaults.DefProjekt.GeneriranjeCnCPrograma = saved; }
    int saved;
};
} // namespace

TEST(GenerateName, CounterModesPadWithZeros)
{
    int counter = 7;
    {
        NamingMode mode(1);
        // The counter is raised before it is used: 7 becomes 8, padded to four places.
        EXPECT_EQ(GenerateName({}, counter, 4), "0008");
        EXPECT_EQ(counter, 8);
        EXPECT_EQ(GenerateName({}, counter, 0), "9");
    }
    NamingMode mode(2);
    counter = 0;
    // The width of 8 includes the prefix: RNBR leaves four digits, RN42- only three.
    EXPECT_EQ(GenerateName({}, counter, 8), "RNBR0001");
    WorkOrderProject project;
    SetCurrentProjectInfo(&project);
    EXPECT_EQ(GenerateName({}, counter, 8), "RN42-002");
    // The project is a local object, so the global pointer to it must be cleared before the scope
    // ends.
    SetCurrentProjectInfo(nullptr);
}

TEST(GenerateName, RandomAndTimeModes)
{
    int counter = 3;
    {
        NamingMode mode(0);
        const std::string name = GenerateName({"Šifra", "Ormar", true}, counter, 0);
        // Sizes are in bytes: "OŠ" takes three, as Š needs two in UTF-8, and ten digits follow.
        ASSERT_EQ(name.size(), std::string("OŠ").size() + 10) << name;
        EXPECT_EQ(name.substr(0, 3), "OŠ");
        EXPECT_EQ(name.find_first_not_of("012345678", 3), std::string::npos) << name;
        EXPECT_EQ(GenerateName({"x", "", false}, counter, 0).substr(0, 2), "AA");
    }
    {
        NamingMode mode(3);
        const std::string name = GenerateName({}, counter, 20);
        EXPECT_EQ(name.size(), 20u);
        EXPECT_EQ(name.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_EQ(counter, 3);
    }
    NamingMode mode(9);
    EXPECT_EQ(GenerateName({}, counter, 5), "");
}

TEST(ReplacementLists, FiltersEntriesAndListedIds)
{
    EXPECT_EQ(ReplacementFilter(kSinkKind, "5"), "");
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", "/nonexistent/");
    WConfig->DozvoljenaZamjenaAparata = "10,11";
    WConfig->LimitCaparat = false;
    WConfig->LimitSink = true;
    EXPECT_EQ(ReplacementFilter(kApplianceKind, "5"), "10,11");
    EXPECT_EQ(ReplacementFilter(kSinkKind, "5"), "5");
    // An empty id under a limit gives "-1" and not an empty filter, which is the answer without
    // settings.
    EXPECT_EQ(ReplacementFilter(kSinkKind, ""), "-1");
    WConfig->LimitCaparat = true;
    EXPECT_EQ(ReplacementFilter(kApplianceKind, "7 8"), "7 8");
    WConfig.reset();

    EXPECT_EQ(ReplacementEntryText("Sudoper", "S-1"), "Sudoper, S-1");
    EXPECT_EQ(ReplacementEntryText("Sudoper", ""), "Sudoper");

    std::string ids = "3,5,3,9";
    // Each id removes one occurrence: the first 3 goes, the second stays, and the absent 4 is
    // ignored.
    RemoveListedIds(ids, {3, 9, 4});
    EXPECT_EQ(ids, "5,3");
}

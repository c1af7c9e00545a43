/*
 * Checks how a TOptimizationSetup is compared, written to a StringList as a tagged block of
 * NAME=value lines, and read back from such lines. Create supplies the defaults the tests start
 * from, and reading overwrites just the fields whose lines parse. Equals leaves Active out, so the
 * tests check that flag on its own.
 */
#include "catalogues/optimizationsetup.h"
#include "foundation/stringlist.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kastro {
namespace {

StringList OptSetLines(const std::vector<std::string>& lines)
{
    StringList list;
    list.SetLines(lines);
    return list;
}

TEST(OptimizationSetupTest, EqualsIgnoresActiveAndNull)
{
    TOptimizationSetup a = TOptimizationSetup::Create(), b = a;
    b.Active = !a.Active;
    EXPECT_TRUE(a.Equals(&b));
    EXPECT_FALSE(a.Equals(nullptr));
    b.ObrubH = 1;
    EXPECT_FALSE(a.Equals(&b));
}

TEST(OptimizationSetupTest, TheDefaultSetWritesItsBlockAndReadsBackEqual)
{
    StringList lines;
    TOptimizationSetup::Create().WriteToStringList(lines);
    EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"<OPTSET>", "TRYCNT=5", "SMODE=0", "ISKOR=95", "HSCNT=3",
                                                        "VSCNT=3", "TIME=5", "OBRX=0", "OBRZ=0", "OBRW=0", "OBRH=0",
                                                        "ACT=0", "<OPTSET/>"}));

    TOptimizationSetup changed{1, 1, 50, 1, 2, 9, 4, 3, 2, 1, true};
    StringList written;
    changed.WriteToStringList(written);
    // Index 11 is the line after the opening tag and ten numeric fields; true is written as -1,
    // false as 0.
    EXPECT_EQ(written[11], "ACT=-1");
    TOptimizationSetup read = TOptimizationSetup::Create();
    read.ReadFromStringList(written);
    EXPECT_TRUE(read.Equals(&changed));
    EXPECT_TRUE(read.Active);
    // This read goes over the changed values, so it shows that a full block resets them all,
    // Active included through ACT=0.
    read.ReadFromStringList(lines);
    const TOptimizationSetup defaults = TOptimizationSetup::Create();
    EXPECT_TRUE(read.Equals(&defaults));
    EXPECT_FALSE(read.Active);
}

TEST(OptimizationSetupTest, ReadingChangesOnlyTheFieldsOfWellFormedLines)
{
    const TOptimizationSetup defaults = TOptimizationSetup::Create();
    struct Case {
        std::vector<std::string> lines;
        int iskoristivost;
        bool active;
    };
    const Case cases[] = {
        {{"ISKOR=80"}, 80, false},
        {{"ACT=True"}, 95, true},
        {{"ACT=-1", "ACT=False"}, 95, false},
        // Names are exact; lines without "=" and values that are no whole number are passed over.
        {{"iskor=80", "ISKOR 80", "ISKOR=8.5", "ISKOR=", "ISKOR=9999999999", "ACT=yes"}, 95, false},
        {{"<OPTSET>", "ISKOR=70", "UNKNOWN=3", "<OPTSET/>"}, 70, false},
    };
    for (const Case& c : cases) {
        // Starting from the defaults makes a skipped line visible: after ISKOR=8.5 the value is
        // still 95.
        TOptimizationSetup s = TOptimizationSetup::Create();
        s.ReadFromStringList(OptSetLines(c.lines));
        EXPECT_EQ(s.Iskoristivost, c.iskoristivost) << c.lines.front();
        EXPECT_EQ(s.Active, c.active) << c.lines.front();
        TOptimizationSetup expected = defaults;
        // Active is not copied into expected because Equals ignores it; the check above has
        // already compared it.
        expected.Iskoristivost = c.iskoristivost;
        EXPECT_TRUE(s.Equals(&expected)) << c.lines.front();
    }
}

} // namespace
} // namespace kastro

#include "costing/layoutcheck.h"
#include "cutting/cutinstance.h"

#include "costing/colist.h"
#include "costing/optimizationlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

constexpr int64_t kCuttingSetBudget = 20000;

// The "# bound N" line of an instance file.
int CuttingSetBound(const std::string& file)
{
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("# bound ", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

struct CuttingSetRun {
    std::unique_ptr<TColist> co;
    int64_t cells;
};

CuttingSetRun LayOutCuttingSetFile(const cutting::CutInstance& input, TpovList& group,
                                   const TOptiProgress& progress = nullptr)
{
    const TOptimizationSetup setup = cutting::CutInstanceSetup(input);
    SetCurrentSetup(&setup);
    auto co = std::make_unique<TColist>(&group);
    co->OnProgressList = progress;
    co->SetGap(input.gap);
    co->Limit().UseWorkBudget(kCuttingSetBudget);
    co->CreateList();
    co->DoCo();
    SetCurrentSetup(nullptr);
    const int64_t cells = co->Limit().CellsLaidOut();
    return {std::move(co), cells};
}

// The smallest instances of every class and two kitchens, with and without turning: every
// layout passes the checker and needs at least the set's lower bound.
TEST(CuttingSetTest, SmallInstancesOfEveryClassGiveSoundLayouts)
{
    const std::filesystem::path folder = KASTRO_CUTTING_SET;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find("_020_") == std::string::npos && name.rfind("K_000", 0) != 0 && name.rfind("K_001", 0) != 0)
            continue;
        SCOPED_TRACE(name);
        ++files;
        const cutting::CutInstance input = cutting::ReadCutInstance(entry.path().string());
        const cutting::CutInstanceMaterial material(input);
        TUtrosak takeOff;
        TpovList& group = cutting::AddCutInstance(takeOff, material, input);
        const auto run = LayOutCuttingSetFile(input, group);
        for (const std::string& fault : test::CheckLayout(*run.co, input.gap))
            ADD_FAILURE() << fault;
        EXPECT_EQ(run.co->UnplacedCount(), 0);
        EXPECT_GE(run.co->Count(), CuttingSetBound(entry.path().string()));
    }
    EXPECT_EQ(files, 22);
}

// A group laid out on as few sheets as its bound allows by the first, quick layout ends
// there; one that is not goes on searching.
TEST(CuttingSetTest, AGroupAtItsLowerBoundEndsAfterTheQuickLayout)
{
    const cutting::CutInstance atBound{2800, 2070, 4, 10, 10, 10, 10, true, {{600, 500, 40}}};
    const cutting::CutInstance above = cutting::ReadCutInstance(std::string(KASTRO_CUTTING_SET) + "/III_100_f.txt");
    for (const cutting::CutInstance* input : {&atBound, &above}) {
        const bool searches = input == &above;
        SCOPED_TRACE(searches ? "III_100_f" : "forty equal parts on three sheets");
        const cutting::CutInstanceMaterial material(*input);
        TUtrosak takeOff;
        TpovList& group = cutting::AddCutInstance(takeOff, material, *input);
        const auto run = LayOutCuttingSetFile(*input, group);
        EXPECT_TRUE(test::CheckLayout(*run.co, input->gap).empty());
        // The quick layout lays out each cell once, and the last sheet once from each start.
        if (searches)
            EXPECT_GT(run.cells, 5000);
        else
            EXPECT_LT(run.cells, 1000);
    }
}

// Several layouts are made in turn; the parts left never climb back between them.
TEST(CuttingSetTest, ProgressOnlyCountsDownWhileTheSearchGoesOn)
{
    const cutting::CutInstance input = cutting::ReadCutInstance(std::string(KASTRO_CUTTING_SET) + "/III_100_f.txt");
    const cutting::CutInstanceMaterial material(input);
    TUtrosak takeOff;
    TpovList& group = cutting::AddCutInstance(takeOff, material, input);
    std::vector<int64_t> left;
    const auto run = LayOutCuttingSetFile(input, group, [&](int64_t n) { left.push_back(n); });
    ASSERT_FALSE(left.empty());
    EXPECT_TRUE(std::is_sorted(left.rbegin(), left.rend()));
    EXPECT_EQ(left.back(), 0);
    EXPECT_GT(run.cells, 5000) << "searched beyond the first layout";
}

// A part that fits the sheet but not within its trims is left over; the others are laid
// out exactly as without it.
TEST(CuttingSetTest, APartNoSheetTakesLeavesTheSearchOfTheOthersAlone)
{
    const cutting::CutInstance plain = cutting::ReadCutInstance(std::string(KASTRO_CUTTING_SET) + "/K_006_f.txt");
    cutting::CutInstance withLarge = plain;
    withLarge.parts.insert(withLarge.parts.begin(), {2790, 100, 1});
    const cutting::CutInstanceMaterial material(plain);
    TUtrosak takeOff;
    const auto a = LayOutCuttingSetFile(plain, cutting::AddCutInstance(takeOff, material, plain));
    const auto b = LayOutCuttingSetFile(withLarge, cutting::AddCutInstance(takeOff, material, withLarge));
    EXPECT_EQ(b.co->UnplacedCount(), 1);
    EXPECT_EQ(b.co->Count(), a.co->Count());
    EXPECT_EQ(b.cells, a.cells);
    EXPECT_TRUE(test::CheckLayout(*b.co, withLarge.gap).empty());
}

} // namespace
} // namespace kastro

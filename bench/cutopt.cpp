// cutopt: lays out one material from a text file and prints every placed part.
//
//   cutopt [--budget CELLS] [--check] FILE
//
// FILE: see bench/cutting/cutinstance.h.
// Output: "sheet x y w h rotated" per placed part (sheet from 0, x and y the part's
// lowest corner on the whole sheet, w and h as listed, rotated 1 when turned), parts
// no sheet took as "# unplaced w h qty", then "# sheets=N ms=T" with the optimisation
// time alone. --budget lays out in the deterministic mode with that many cells per sheet.
// --check runs the layout checker of the tests over the result and adds a line
// "# fault TEXT" per fault and "# faults=N".

#include "costing/layoutcheck.h"
#include "cutting/cutinstance.h"

#include "costing/cocut.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "foundation/numtext.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace kastro;

[[noreturn]] void Fail(const std::string& message)
{
    std::cerr << "cutopt: " << message << "\n";
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    long long budget = 0;
    bool check = false;
    std::string fileName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--budget" && i + 1 < argc) {
            if (!TextToInt(argv[++i], budget) || budget <= 0)
                Fail("--budget needs a positive number of cells");
        } else if (arg == "--check") {
            check = true;
        } else if (fileName.empty() && arg.rfind("--", 0) != 0) {
            fileName = arg;
        } else {
            Fail("usage: cutopt [--budget CELLS] [--check] FILE");
        }
    }
    if (fileName.empty())
        Fail("usage: cutopt [--budget CELLS] [--check] FILE");
    cutting::CutInstance input;
    try {
        input = cutting::ReadCutInstance(fileName);
    } catch (const std::exception& e) {
        Fail(e.what());
    }

    const TOptimizationSetup setup = cutting::CutInstanceSetup(input);
    const cutting::CutInstanceMaterial material(input);
    TUtrosak takeOff;
    TpovList& group = cutting::AddCutInstance(takeOff, material, input);

    SetCurrentSetup(&setup);
    TColist co(&group);
    co.SetGap(input.gap);
    if (budget > 0)
        co.Limit().UseWorkBudget(budget);
    const auto start = std::chrono::steady_clock::now();
    co.CreateList();
    co.DoCo();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);

    for (int s = 0; s < co.Count(); ++s) {
        std::vector<const Tcd*> parts;
        co.Sheet(s)->First->GetItemList(parts);
        for (const Tcd* p : parts) {
            const float w = p->fRot ? p->h : p->w, h = p->fRot ? p->w : p->h;
            std::printf("%d %s %s %s %s %d\n", s, FloatToText(p->x).c_str(), FloatToText(p->y).c_str(),
                        FloatToText(w).c_str(), FloatToText(h).c_str(), p->fRot ? 1 : 0);
        }
    }
    for (const auto& u : co.GetUnplaced())
        std::printf("# unplaced %s %s %d\n", FloatToText(u.piece->x).c_str(), FloatToText(u.piece->y).c_str(), u.count);
    if (check) {
        const auto faults = test::CheckLayout(co, input.gap);
        for (const std::string& f : faults)
            std::printf("# fault %s\n", f.c_str());
        std::printf("# faults=%zu\n", faults.size());
    }
    std::printf("# sheets=%d ms=%lld\n", co.Count(), static_cast<long long>(ms.count()));
    return 0;
}

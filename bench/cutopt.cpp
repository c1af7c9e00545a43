// cutopt: lays out one material from a text file and prints every placed part.
//
//   cutopt [--budget CELLS] FILE
//
// FILE: '#' starts a comment; the first line is
//   W H gap trim_left trim_right trim_bottom trim_top rotate
// (rotate 1 when parts may turn), then one line "w h qty" per part size.
// Output: "sheet x y w h rotated" per placed part (sheet from 0, x and y the part's
// lowest corner on the whole sheet, w and h as listed, rotated 1 when turned), parts
// no sheet took as "# unplaced w h qty", then "# sheets=N ms=T" with the optimisation
// time alone. --budget lays out in the deterministic mode with that many cells per sheet.

#include "costing/cocut.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "costing/optimizationsets.h"
#include "costing/takeoff.h"
#include "costing/takeoffsources.h"
#include "foundation/numtext.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace kastro;

class CommandLineMaterial : public ITakeOffMaterial {
public:
    CommandLineMaterial(bool grain, const TOptimizationSetup& setup) : grain_(grain), setup_(setup) {}
    std::string Naziv() const override { return "cutopt"; }
    bool God() const override { return grain_; }
    const TOptimizationSetup& OptimizationSetup() const override { return setup_; }

private:
    bool grain_;
    TOptimizationSetup setup_;
};

struct Input {
    float W = 0, H = 0, gap = 0;
    int trimLeft = 0, trimRight = 0, trimBottom = 0, trimTop = 0;
    bool rotate = false;
    struct Part {
        float w, h;
        int qty;
    };
    std::vector<Part> parts;
};

[[noreturn]] void Fail(const std::string& message)
{
    std::cerr << "cutopt: " << message << "\n";
    std::exit(2);
}

std::vector<double> Numbers(const std::string& line, int lineNo, size_t count)
{
    std::istringstream words(line);
    std::vector<double> values;
    for (std::string word; words >> word;) {
        double v = 0;
        if (!TextToFloat(word, v))
            Fail("line " + std::to_string(lineNo) + ": \"" + word + "\" is not a number");
        values.push_back(v);
    }
    if (values.size() != count)
        Fail("line " + std::to_string(lineNo) + ": expected " + std::to_string(count) + " numbers");
    return values;
}

Input Read(const std::string& fileName)
{
    std::ifstream in(fileName);
    if (!in)
        Fail("cannot read " + fileName);
    Input input;
    bool header = false;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (!header) {
            const auto v = Numbers(line, lineNo, 8);
            input.W = float(v[0]);
            input.H = float(v[1]);
            input.gap = float(v[2]);
            input.trimLeft = int(v[3]);
            input.trimRight = int(v[4]);
            input.trimBottom = int(v[5]);
            input.trimTop = int(v[6]);
            input.rotate = v[7] != 0;
            if (!(input.gap >= 0))
                Fail("line " + std::to_string(lineNo) + ": the gap must not be negative");
            header = true;
            continue;
        }
        const auto v = Numbers(line, lineNo, 3);
        if (v[2] < 0 || v[2] != int(v[2]))
            Fail("line " + std::to_string(lineNo) + ": the quantity must be a whole number of 0 or more");
        input.parts.push_back({float(v[0]), float(v[1]), int(v[2])});
    }
    if (!header)
        Fail(fileName + " holds no sheet line");
    return input;
}

} // namespace

int main(int argc, char** argv)
{
    long long budget = 0;
    std::string fileName;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--budget" && i + 1 < argc) {
            if (!TextToInt(argv[++i], budget) || budget <= 0)
                Fail("--budget needs a positive number of cells");
        } else if (fileName.empty() && arg.rfind("--", 0) != 0) {
            fileName = arg;
        } else {
            Fail("usage: cutopt [--budget CELLS] FILE");
        }
    }
    if (fileName.empty())
        Fail("usage: cutopt [--budget CELLS] FILE");
    const Input input = Read(fileName);

    TOptimizationSetup setup = ProgramWideDefaultSetup();
    setup.Obrubx = input.trimLeft;
    setup.ObrubW = input.trimRight;
    setup.Obruby = input.trimBottom;  // the sheet's y origin
    setup.ObrubH = input.trimTop;
    const CommandLineMaterial material(!input.rotate, setup);
    TUtrosak takeOff;
    TpovList& group = takeOff.PvLAdd(&material, 18, input.W, input.H);
    for (const auto& p : input.parts)
        group.PovAdd(p.w, p.h, p.qty);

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
    std::printf("# sheets=%d ms=%lld\n", co.Count(), static_cast<long long>(ms.count()));
    return 0;
}

#pragma once
// One instance of the cutting benchmark set, as cutopt reads it:
//   '#' starts a comment; the first line is
//   W H gap trim_left trim_right trim_bottom trim_top rotate
//   (rotate 1 when parts may turn), then one line "w h qty" per part size.
// Shared by cutopt and the tests that lay out part of the set.

#include "costing/optimizationsets.h"
#include "costing/takeoff.h"
#include "catalogues/mattex.h"
#include "foundation/numtext.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kastro::cutting {

struct CutInstance {
    float W = 0, H = 0, gap = 0;
    int trimLeft = 0, trimRight = 0, trimBottom = 0, trimTop = 0;
    bool rotate = false;
    struct Part {
        float w, h;
        int qty;
    };
    std::vector<Part> parts;
};

namespace detail {

inline std::vector<double> LineNumbers(const std::string& line, int lineNo, size_t count)
{
    std::istringstream words(line);
    std::vector<double> values;
    for (std::string word; words >> word;) {
        double v = 0;
        if (!TextToFloat(word, v))
            throw std::runtime_error("line " + std::to_string(lineNo) + ": \"" + word + "\" is not a number");
        values.push_back(v);
    }
    if (values.size() != count)
        throw std::runtime_error("line " + std::to_string(lineNo) + ": expected " + std::to_string(count) + " numbers");
    return values;
}

} // namespace detail

// Throws std::runtime_error naming the line at fault.
inline CutInstance ReadCutInstance(const std::string& fileName)
{
    std::ifstream in(fileName);
    if (!in)
        throw std::runtime_error("cannot read " + fileName);
    CutInstance input;
    bool header = false;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (!header) {
            const auto v = detail::LineNumbers(line, lineNo, 8);
            input.W = float(v[0]);
            input.H = float(v[1]);
            input.gap = float(v[2]);
            input.trimLeft = int(v[3]);
            input.trimRight = int(v[4]);
            input.trimBottom = int(v[5]);
            input.trimTop = int(v[6]);
            input.rotate = v[7] != 0;
            if (!(input.gap >= 0))
                throw std::runtime_error("line " + std::to_string(lineNo) + ": the gap must not be negative");
            header = true;
            continue;
        }
        const auto v = detail::LineNumbers(line, lineNo, 3);
        if (v[2] < 0 || v[2] != int(v[2]))
            throw std::runtime_error("line " + std::to_string(lineNo) +
                                     ": the quantity must be a whole number of 0 or more");
        input.parts.push_back({float(v[0]), float(v[1]), int(v[2])});
    }
    if (!header)
        throw std::runtime_error(fileName + " holds no sheet line");
    return input;
}

// The material of an instance: grained unless its parts may turn.
class CutInstanceMaterial : public TMatTex {
public:
    explicit CutInstanceMaterial(const CutInstance& instance) : TMatTex("")
    {
        Materijal().Naziv = "cutopt";
        Materijal().God = !instance.rotate;
    }
};

// The program-wide set with the instance's trims.
inline TOptimizationSetup CutInstanceSetup(const CutInstance& instance)
{
    TOptimizationSetup setup = ProgramWideDefaultSetup();
    setup.Obrubx = instance.trimLeft;
    setup.ObrubW = instance.trimRight;
    setup.Obruby = instance.trimBottom;  // the sheet's y origin
    setup.ObrubH = instance.trimTop;
    return setup;
}

// The instance's parts as one group of the take-off.
inline TpovList& AddCutInstance(TUtrosak& takeOff, const TMatTex& material, const CutInstance& instance)
{
    TpovList& group = takeOff.NewGroup(&material, 18, instance.W, instance.H);
    for (const auto& p : instance.parts)
        group.PovAdd(p.w, p.h, p.qty);
    return group;
}

} // namespace kastro::cutting

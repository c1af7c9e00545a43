#pragma once
// Materials and boards as the catalogue and the model hand them to the take-off, and a
// group built from a table of piece sizes.

#include "catalogues/mattex.h"
#include "costing/optimizationsets.h"
#include "costing/takeoff.h"
#include "model/daska.h"

#include <string>
#include <vector>

namespace kastro::test {

// A catalogue material of that name and grain; `own` is its own optimisation set.
class TestMaterial : public TMatTex {
public:
    explicit TestMaterial(const std::string& name = "Iverica bijela", bool grain = false)
        : TMatTex(""), own(*Materijal().GetOptimizationSetup())
    {
        Materijal().Naziv = name;
        Materijal().God = grain;
    }
    TOptimizationSetup& own;
};

// A board that may (or may not) turn on the sheet whatever the material's grain.
class TestBoard : public Tdaska {
public:
    explicit TestBoard(bool ignoresGrain = false) { FZanemariGod = ignoresGrain; }
};

struct PieceSize {
    float w, h;
    int count;
};

inline TpovList& AddGroup(TUtrosak& takeOff, const TestMaterial& material, float sheetW, float sheetH,
                          const std::vector<PieceSize>& pieces, Tdaska* board = nullptr)
{
    TpovList& group = takeOff.NewGroup(&material, 18, sheetW, sheetH);
    for (const PieceSize& p : pieces)
        group.PovAdd(p.w, p.h, p.count, board);
    return group;
}

// A set with the given margins and strip sizes, every other field at its default.
inline TOptimizationSetup SetupWith(int margin, int strips, int sortType = 0)
{
    TOptimizationSetup s = TOptimizationSetup::Create();
    s.Obrubx = s.Obruby = s.ObrubW = s.ObrubH = margin;
    s.HStripCount = s.VStripCount = strips;
    s.sortType = sortType;
    s.Active = true;
    return s;
}

} // namespace kastro::test

#pragma once
// Materials and boards as the catalogue and the model hand them to the take-off, and a
// group built from a table of piece sizes.

#include "costing/optimizationsets.h"
#include "costing/takeoff.h"
#include "costing/takeoffsources.h"

#include <string>
#include <vector>

namespace kastro::test {

class TestMaterial : public ITakeOffMaterial {
public:
    explicit TestMaterial(std::string name = "Iverica bijela", bool grain = false) : name_(std::move(name)), grain_(grain) {}
    std::string Naziv() const override { return name_; }
    bool God() const override { return grain_; }
    const TOptimizationSetup& OptimizationSetup() const override { return own; }
    TOptimizationSetup own = TOptimizationSetup::Create();

private:
    std::string name_;
    bool grain_;
};

class TestBoard : public ITakeOffBoard {
public:
    explicit TestBoard(bool ignoresGrain = false) : ignores_(ignoresGrain) {}
    bool FZanemariGod() const override { return ignores_; }

private:
    bool ignores_;
};

struct PieceSize {
    float w, h;
    int count;
};

inline TpovList& AddGroup(TUtrosak& takeOff, const TestMaterial& material, float sheetW, float sheetH,
                          const std::vector<PieceSize>& pieces, const ITakeOffBoard* board = nullptr)
{
    TpovList& group = takeOff.PvLAdd(&material, 18, sheetW, sheetH);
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

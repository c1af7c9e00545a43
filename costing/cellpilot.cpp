#include "costing/cellpilot.h"

#include "costing/cutpart.h"
#include "costing/partslist.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

namespace kastro {

namespace {

// The parts of the list by size, in list order of their first part.
struct PilotSize {
    float w, h;
    bool canRot;
    int first;     // list index of its first part
    double worth;  // area to the power
};

class PilotSimulation {
public:
    PilotSimulation(const std::vector<PilotSize>& sizes, float gap) : sizes_(sizes), gap_(gap)
    {
        for (const PilotSize& s : sizes) {
            minW_ = std::min(minW_, s.canRot ? std::min(s.w, s.h) : s.w);
            minH_ = std::min(minH_, s.canRot ? std::min(s.w, s.h) : s.h);
        }
    }

    // Worth placed in a cell by first fit in list order, splitting as the layout does.
    double Fill(float w, float h, bool topLevel, std::vector<int>& counts) const
    {
        if (w < minW_ || h < minH_)
            return 0;
        for (size_t i = 0; i < sizes_.size(); ++i) {
            if (counts[i] == 0)
                continue;
            const PilotSize& s = sizes_[i];
            if (s.w <= w && s.h <= h)
                return Place(i, s.w, s.h, w, h, topLevel, counts);
            if (s.canRot && s.h <= w && s.w <= h)
                return Place(i, s.h, s.w, w, h, topLevel, counts);
        }
        return 0;
    }

    // The part of size i placed pw x ph at the corner, the rest of the cell filled.
    double Place(size_t i, float pw, float ph, float w, float h, bool topLevel, std::vector<int>& counts) const
    {
        --counts[i];
        double area = sizes_[i].worth;
        const bool below = h > ph + gap_, beside = w > pw + gap_;
        if (topLevel) {
            if (below)
                area += Fill(pw, h - ph - gap_, false, counts);
            if (beside)
                area += Fill(w - pw - gap_, h, true, counts);
        } else {
            if (beside)
                area += Fill(w - pw - gap_, ph, false, counts);
            if (below)
                area += Fill(w, h - ph - gap_, false, counts);
        }
        return area;
    }

private:
    const std::vector<PilotSize>& sizes_;
    float gap_;
    // No size fits a cell narrower or lower than these.
    float minW_ = std::numeric_limits<float>::infinity();
    float minH_ = std::numeric_limits<float>::infinity();
};

} // namespace

int PilotFit(TListaDasaka& list, float w, float h, bool topLevel, float gap, double power, int candidates)
{
    std::vector<PilotSize> sizes;
    std::vector<int> counts;
    std::unordered_map<uint64_t, size_t> sizeOf;
    for (int i = 0; i < list.Count(); ++i) {
        const Tcd& p = list[i];
        const bool canRot = p.CanRot && !p.IsStrip();
        // Sizes are positive, so the sign bit of h is free for the turning.
        const uint64_t key = uint64_t(std::bit_cast<uint32_t>(p.w)) << 32 |
                             (std::bit_cast<uint32_t>(p.h) | (canRot ? 0x80000000u : 0u));
        const auto [at, added] = sizeOf.try_emplace(key, sizes.size());
        if (added) {
            const double area = double(p.w) * p.h;
            sizes.push_back({p.w, p.h, canRot, i, power == 1 ? area : std::pow(area, power)});
            counts.push_back(1);
        } else {
            ++counts[at->second];
        }
    }
    const PilotSimulation simulation(sizes, gap);
    int bestIndex = -1;
    bool bestTurned = false;
    double bestArea = -1;
    int tried = 0;
    std::vector<int> left;
    for (size_t k = 0; k < sizes.size() && tried < candidates; ++k) {
        const PilotSize& s = sizes[k];
        for (const bool turned : {false, true}) {
            const float pw = turned ? s.h : s.w, ph = turned ? s.w : s.h;
            if ((turned && (!s.canRot || s.w == s.h)) || pw > w || ph > h)
                continue;
            ++tried;
            left.assign(counts.begin(), counts.end());
            const double area = simulation.Place(k, pw, ph, w, h, topLevel, left);
            if (area > bestArea) {
                bestArea = area;
                bestIndex = s.first;
                bestTurned = turned;
            }
        }
    }
    if (bestIndex >= 0 && bestTurned)
        list[bestIndex].Turn();
    return bestIndex;
}

} // namespace kastro

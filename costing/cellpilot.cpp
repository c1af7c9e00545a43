#include "costing/cellpilot.h"

#include "costing/cutpart.h"
#include "costing/partslist.h"

#include <cmath>
#include <vector>

namespace kastro {

namespace {

// The parts of the list by size, in list order of their first part.
struct PilotSize {
    float w, h;
    bool canRot;
    int first;  // list index of its first part
};

class PilotSimulation {
public:
    PilotSimulation(const std::vector<PilotSize>& sizes, float gap, double power) : sizes_(sizes), gap_(gap), power_(power) {}

    // Worth placed in a cell by first fit in list order, splitting as the layout does.
    double Fill(float w, float h, bool topLevel, std::vector<int>& counts) const
    {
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
        double area = power_ == 1 ? double(pw) * ph : std::pow(double(pw) * ph, power_);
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
    double power_;
};

} // namespace

int PilotFit(TListaDasaka& list, float w, float h, bool topLevel, float gap, double power, int candidates)
{
    std::vector<PilotSize> sizes;
    std::vector<int> counts;
    for (int i = 0; i < list.Count(); ++i) {
        const Tcd& p = list[i];
        bool known = false;
        for (size_t k = 0; k < sizes.size() && !known; ++k)
            if (sizes[k].w == p.w && sizes[k].h == p.h && sizes[k].canRot == (p.CanRot && !p.IsStrip())) {
                ++counts[k];
                known = true;
            }
        if (!known) {
            sizes.push_back({p.w, p.h, p.CanRot && !p.IsStrip(), i});
            counts.push_back(1);
        }
    }
    const PilotSimulation simulation(sizes, gap, power);
    int bestIndex = -1;
    bool bestTurned = false;
    double bestArea = -1;
    int tried = 0;
    for (size_t k = 0; k < sizes.size() && tried < candidates; ++k) {
        const PilotSize& s = sizes[k];
        for (const bool turned : {false, true}) {
            const float pw = turned ? s.h : s.w, ph = turned ? s.w : s.h;
            if ((turned && (!s.canRot || s.w == s.h)) || pw > w || ph > h)
                continue;
            ++tried;
            std::vector<int> left = counts;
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

/*
 * Judges a finished cutting layout without relying on the optimiser's own bookkeeping of what
 * fits. CheckLayout walks the sheets, collects the parts of each as rectangles and tests them
 * singly, in pairs and as a whole sheet, then compares the copies placed and reported unplaced
 * with the number ordered. It gathers faults as text instead of stopping at the first, so one run
 * shows them all. SheetLowerBound gives a figure to compare the number of sheets against.
 */
#include "layoutcheck.h"

#include "costing/cocut.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "costing/takeoff.h"

#include <cmath>
#include <functional>
#include <map>

namespace kastro::test {

namespace {

// Slack in mm for positions, which are sums of floats. It applies to sheet edges, gaps and cuts,
// but not to part sizes, which must match exactly.
constexpr float kEps = 0.01f;

struct Rect {
    float x0, y0, x1, y1;
};

// True when the rectangles can be separated by one edge-to-edge cut after another.
bool Guillotine(const std::vector<Rect>& rects)
{
    if (rects.size() <= 1)
        return true;
    for (int axis = 0; axis < 2; ++axis) {
        for (const Rect& r : rects) {
            // Only the far edges of the rectangles need trying: any cut that separates them can be
            // moved back to the furthest edge of the parts before it without crossing anything.
            const float cut = axis == 0 ? r.x1 : r.y1;
            std::vector<Rect> before, after;
            bool crosses = false;
            for (const Rect& q : rects) {
                const float lo = axis == 0 ? q.x0 : q.y0, hi = axis == 0 ? q.x1 : q.y1;
                if (hi <= cut + kEps)
                    before.push_back(q);
                else if (lo >= cut - kEps)
                    after.push_back(q);
                else {
                    crosses = true;
                    break;
                }
            }
            // The first cut that works is enough, with no need to try others: if the whole set can
            // be separated, so can each subset of it. Requiring parts on both sides makes each
            // call smaller, so the recursion ends. Four parts arranged like a pinwheel admit no
            // such cut and give false.
            if (!crosses && !before.empty() && !after.empty())
                return Guillotine(before) && Guillotine(after);
        }
    }
    return false;
}

} // namespace

std::vector<std::string> CheckLayout(const TColist& group, float gap)
{
    std::vector<std::string> faults;
    const TOptimizationSetup& s = group.Setup();
    const TpovList& radni = *group.Radni;
    // Copies per piece, first those found on the sheets and later the unplaced ones. Keyed by
    // address, so two pieces of equal size stay apart.
    std::map<const Tpovrsina*, int> placed;
    for (int i = 0; i < group.Count(); ++i) {
        const TCoCut& sheet = *group.Sheet(i);
        std::vector<const Tcd*> parts;
        sheet.First->GetItemList(parts);
        const std::string where = "sheet " + std::to_string(i) + ": ";
        std::vector<Rect> rects;
        for (const Tcd* p : parts) {
            const std::string part = where + "part " + std::to_string(p->rb);
            if (p->IsStrip())
                faults.push_back(part + " is a strip left whole");
            // The near margins are Obrubx and Obruby, the far ones ObrubW and ObrubH. With a sheet
            // 2800 wide and margins of 10, a part must lie between 10 and 2790.
            if (p->x < s.Obrubx - kEps || p->y < s.Obruby - kEps || p->x + p->w > radni.sirina - s.ObrubW + kEps ||
                p->y + p->h > radni.duzina - s.ObrubH + kEps)
                faults.push_back(part + " lies outside the trimmed sheet");
            if (p->fRot && !p->CanRot)
                faults.push_back(part + " is turned though it may not be");
            const Tpovrsina& piece = *p->Povrsina;
            // A turned part has its sides swapped, so they are swapped back before comparing: one
            // lying as 600 x 1500 belongs to a piece of 1500 x 600.
            const float w = p->fRot ? p->h : p->w, h = p->fRot ? p->w : p->h;
            if (w != piece.x || h != piece.y)
                faults.push_back(part + " has another size than its piece");
            ++placed[&piece];
            rects.push_back({p->x, p->y, p->x + p->w, p->y + p->h});
        }
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const Rect &p = rects[a], &q = rects[b];
                // Being a full gap apart in one direction is enough. With a gap of 14, a part
                // ending at 410 allows its neighbour to start at 424, whatever their heights.
                const bool apart = p.x1 + gap <= q.x0 + kEps || q.x1 + gap <= p.x0 + kEps ||
                                   p.y1 + gap <= q.y0 + kEps || q.y1 + gap <= p.y0 + kEps;
                if (!apart)
                    faults.push_back(where + "two parts are closer than the gap");
            }
        if (!Guillotine(rects))
            faults.push_back(where + "not cuttable edge to edge");
    }
    for (const auto& u : group.GetUnplaced())
        placed[u.piece] += u.count;
    for (int i = 0; i < radni.Count(); ++i) {
        const Tpovrsina* piece = radni.Povrsina(i);
        // Catches lost copies as well as copies placed twice. A piece that appears nowhere is
        // created in the map with 0, and so fails unless none were ordered.
        if (placed[piece] != piece->Kom)
            faults.push_back("piece " + std::to_string(piece->index) + ": " + std::to_string(placed[piece]) +
                             " copies placed or reported of " + std::to_string(piece->Kom));
    }
    return faults;
}

int SheetLowerBound(const TColist& group)
{
    const TOptimizationSetup& s = group.Setup();
    const TpovList& radni = *group.Radni;
    // Only parts that were placed add to the area, since unplaced ones take up no sheet. Gaps
    // between parts are left out, which keeps the result a true lower bound.
    double area = 0;
    for (int i = 0; i < group.Count(); ++i) {
        std::vector<const Tcd*> parts;
        group.Sheet(i)->First->GetItemList(parts);
        for (const Tcd* p : parts)
            area += double(p->w) * p->h;
    }
    const double trimmed = double(radni.sirina - s.Obrubx - s.ObrubW) * (radni.duzina - s.Obruby - s.ObrubH);
    // The small deduction keeps rounding noise from adding a sheet: parts that fill exactly two
    // sheets may come out as 2.0000000000001 and must still give 2.
    return int(std::ceil(area / trimmed - 1e-9));
}

} // namespace kastro::test

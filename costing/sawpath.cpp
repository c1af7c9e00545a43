/*
 * Stores a saw path as two parallel lists, where step i leads from point i to point i + 1, so
 * there is one point more than steps. The lift count and the broken polylines both rest on the
 * same marking of steps that cut nothing new.
 */
#include "costing/sawpath.h"

#include "costing/colines.h"

#include <unordered_set>

namespace kastro {

Tputanja::Tputanja(TCpoint* start)
{
    pointlist.push_back(start);
}

void Tputanja::Step(TLineSegment* segment, TCpoint* to)
{
    segmenti.push_back(segment);
    pointlist.push_back(to);
    if (segment)
        duljina_ += segment->Length();
}

std::vector<bool> Tputanja::Repeats() const
{
    std::vector<bool> repeats(segmenti.size());
    std::unordered_set<const TLineSegment*> seen;
    // Only the first travel of a segment counts as cutting: A, B, A, null gives false, false,
    // true, true, which is one run.
    for (size_t i = 0; i < segmenti.size(); ++i)
        repeats[i] = !segmenti[i] || !seen.insert(segmenti[i]).second;
    return repeats;
}

int Tputanja::GetLiftCnt() const
{
    int runs = 0;
    bool inRun = false;
    for (bool r : Repeats()) {
        if (r && !inRun)
            ++runs;
        inRun = r;
    }
    return runs;
}

TCurveOutline Tputanja::GetPath(bool BreakPath, bool swapXY) const
{
    TCurveOutline outline;
    const std::vector<bool> repeats = Repeats();
    const auto vector = [swapXY](const TCpoint* p) { return swapXY ? Vec3f{p->y, p->x, 0} : Vec3f{p->x, p->y, 0}; };
    TAffineVectorList* part = nullptr;
    for (size_t i = 0; i < segmenti.size(); ++i) {
        if (!segmenti[i] || (BreakPath && repeats[i])) {
            part = nullptr;
            continue;
        }
        // A polyline opens with the point the step leaves from, so cutting resumes where the gap
        // ended.
        if (!part) {
            part = &outline.NewOutLinePart();
            part->push_back(vector(pointlist[i]));
        }
        part->push_back(vector(pointlist[i + 1]));
    }
    return outline;
}

} // namespace kastro

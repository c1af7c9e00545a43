#pragma once
// A path of the saw over a sheet's cut lines, in travel order. A step without a segment
// is a move to the next point without cutting.

#include "drafting/paths/curveoutline.h"

#include <vector>

namespace kastro {

struct TCpoint;
struct TLineSegment;

class Tputanja {
public:
    explicit Tputanja(TCpoint* start);

    // Travels a segment to its other end, or (segment null) moves to a point without cutting.
    void Step(TLineSegment* segment, TCpoint* to);

    int StepCount() const { return static_cast<int>(segmenti.size()); }
    // The segment of step i (null for a move) and the point after i steps (0 is the start).
    TLineSegment* GetSegment(int i) const { return segmenti[i]; }
    TCpoint* GetPoint(int i) const { return pointlist[i]; }
    TCpoint* Point() const { return pointlist.back(); }
    float Duljina() const { return duljina_; }

    // Runs of consecutive steps that cut nothing new (segments travelled before, moves).
    int GetLiftCnt() const;
    // The path as polylines (x, y, 0), x and y exchanged on request. A move starts a new
    // polyline; with BreakPath so does every stretch that cuts nothing new, which is left out.
    TCurveOutline GetPath(bool BreakPath, bool swapXY) const;

private:
    // For each step: it cuts nothing new.
    std::vector<bool> Repeats() const;

    std::vector<TLineSegment*> segmenti;
    std::vector<TCpoint*> pointlist;
    float duljina_ = 0;
};

} // namespace kastro

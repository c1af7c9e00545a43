/*
 * Turns loosely added lines into a network of distinct segments and, for build types 1 and 2,
 * searches a short saw path over it. Lines that meet share one point object, so the later steps
 * compare points by address instead of by coordinates. All lines have to be added before
 * BuildLines, which splits, removes duplicates, orders and then looks for the path. The numbering
 * made by the ordering is what the path search uses to mark segments as cut.
 */
#include "costing/colines.h"

#include "costing/sawpath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>
#include <random>
#include <set>
#include <unordered_map>

namespace kastro {

namespace {

// A tenth of the step that the points are rounded to, so it absorbs float noise without joining
// neighbouring coordinates.
constexpr float kSameLine = 0.0001f;
constexpr int kSawPathAttempts = 11;
constexpr int kFixedStartsBelow = 21;

// A coordinate in thousandths of a millimetre: equal points have equal keys.
int64_t Key(float v)
{
    return std::llround(double(v) * 1000.0);
}

// Goes through the key, so all values with one key become the same float: 12.34567 gives key 12346
// and then 12.346.
float Rounded(float v)
{
    return float(double(Key(v)) / 1000.0);
}

} // namespace

float TLineSegment::Length() const
{
    return std::hypot(Lp->x - Fp->x, Lp->y - Fp->y);
}

TCoLines::TCoLines(int32_t buildType, ISawPathReceiver* receiver, uint32_t seed)
    : BuildType_(buildType), fmsgwnd(receiver), seed_(seed)
{
}

TCoLines::~TCoLines() = default;

// A null entry in the map means a new place. Pointlist owns the points through unique_ptr, so the
// addresses handed out stay valid while the vector grows.
TCpoint* TCoLines::SharedPoint(float x, float y)
{
    TCpoint*& point = pointByPlace_[{Key(x), Key(y)}];
    if (!point) {
        Pointlist.push_back(std::make_unique<TCpoint>(TCpoint{Rounded(x), Rounded(y), false}));
        point = Pointlist.back().get();
    }
    return point;
}

void TCoLines::AddLine(float x1, float y1, float x2, float y2)
{
    auto s = std::make_unique<TLineSegment>();
    s->Fp = SharedPoint(x1, y1);
    s->Lp = SharedPoint(x2, y2);
    // Ends that round to the same point would make a line without length, which is dropped.
    if (s->Fp != s->Lp)
        segments_.push_back(std::move(s));
}

void TCoLines::AddRect(float left, float top, float right, float bottom)
{
    AddLine(left, top, right, top);
    AddLine(right, top, right, bottom);
    AddLine(right, bottom, left, bottom);
    AddLine(left, bottom, left, top);
}

// Splitting comes before the duplicate search because overlapping lines become equal only when cut
// at common points: 0-100 and 0-60 turn into 0-60, 60-100 and 0-60, and one 0-60 goes. The place
// map is emptied first, since RemoveDuplicates may delete points it refers to.
void TCoLines::BuildLines()
{
    pointByPlace_.clear();
    Split();
    RemoveDuplicates();
    Order();
    if (BuildType_ == 1 || BuildType_ == 2)
        BuildSawPath();
}

// Every end point strictly inside a collinear horizontal or vertical segment splits it.
// Splitting makes no new points, so one pass over all points finds every split.
void TCoLines::Split()
{
    // Grouped by coordinate, so a segment is tested only against the points on its own line.
    std::unordered_map<int64_t, std::vector<TCpoint*>> byY, byX;
    for (const auto& p : Pointlist) {
        byY[Key(p->y)].push_back(p.get());
        byX[Key(p->x)].push_back(p.get());
    }
    std::vector<std::unique_ptr<TLineSegment>> result;
    result.reserve(segments_.size());
    for (auto& s : segments_) {
        const bool horizontal = std::fabs(s->Fp->y - s->Lp->y) <= kSameLine;
        const bool vertical = std::fabs(s->Fp->x - s->Lp->x) <= kSameLine;
        // Slanted lines are passed on whole.
        if (!horizontal && !vertical) {
            result.push_back(std::move(s));
            continue;
        }
        const auto along = [horizontal](const TCpoint* p) { return horizontal ? p->x : p->y; };
        const float a = along(s->Fp), b = along(s->Lp);
        const float lo = std::min(a, b), hi = std::max(a, b);
        std::vector<TCpoint*> inside;
        for (TCpoint* p : (horizontal ? byY[Key(s->Fp->y)] : byX[Key(s->Fp->x)])) {
            const float v = along(p);
            // The segment's own ends lie in the same group and are excluded here; they would
            // produce pieces without length.
            if (v > lo + kSameLine && v < hi - kSameLine)
                inside.push_back(p);
        }
        if (inside.empty()) {
            result.push_back(std::move(s));
            continue;
        }
        // Walk from Fp towards Lp through the inner points.
        std::sort(inside.begin(), inside.end(),
                  [&](TCpoint* p, TCpoint* q) { return a < b ? along(p) < along(q) : along(p) > along(q); });
        TCpoint* from = s->Fp;
        inside.push_back(s->Lp);
        // The pieces keep the direction of the original: from 100 to 0 with inner points at 60 and
        // 30 come 100-60, 60-30 and 30-0.
        for (TCpoint* to : inside) {
            auto piece = std::make_unique<TLineSegment>();
            piece->Fp = from;
            piece->Lp = to;
            result.push_back(std::move(piece));
            from = to;
        }
    }
    segments_ = std::move(result);
}

void TCoLines::RemoveDuplicates()
{
    std::set<std::pair<const TCpoint*, const TCpoint*>> seen;
    for (auto& s : segments_) {
        const TCpoint* a = s->Fp;
        const TCpoint* b = s->Lp;
        // The two addresses are put in a fixed order, so A-B and B-A count as the same line. The
        // first one seen is kept.
        s->Double = !seen.insert(a < b ? std::pair(a, b) : std::pair(b, a)).second;
    }
    std::erase_if(segments_, [](const std::unique_ptr<TLineSegment>& s) { return s->Double; });
    std::set<const TCpoint*> used;
    for (const auto& s : segments_) {
        used.insert(s->Fp);
        used.insert(s->Lp);
    }
    // Points that no segment uses any more must go, or the path search could start from them.
    std::erase_if(Pointlist, [&](const std::unique_ptr<TCpoint>& p) { return !used.count(p.get()); });
}

// Nose to tail: after the first line, the line whose nearer end lies closest to the end
// of the last one, turned to start there.
void TCoLines::Order()
{
    if (segments_.empty())
        return;
    std::vector<std::unique_ptr<TLineSegment>> ordered;
    ordered.reserve(segments_.size());
    ordered.push_back(std::move(segments_.front()));
    std::vector<std::unique_ptr<TLineSegment>> rest(std::make_move_iterator(segments_.begin() + 1),
                                                    std::make_move_iterator(segments_.end()));
    const auto dist = [](const TCpoint* p, const TCpoint* q) { return std::hypot(p->x - q->x, p->y - q->y); };
    // Each round scans all remaining lines, so the effort grows with the square of their number.
    // On equal distance the earlier line wins.
    while (!rest.empty()) {
        const TCpoint* end = ordered.back()->Lp;
        size_t best = 0;
        float bestDist = std::numeric_limits<float>::max();
        for (size_t i = 0; i < rest.size(); ++i) {
            const float d = std::min(dist(end, rest[i]->Fp), dist(end, rest[i]->Lp));
            if (d < bestDist) {
                bestDist = d;
                best = i;
            }
        }
        auto next = std::move(rest[best]);
        rest.erase(rest.begin() + long(best));
        // If the last line ends at (0,0), a line from (50,0) to (5,0) is chosen by its distance of
        // 5 and swapped to run from (5,0).
        if (dist(end, next->Lp) < dist(end, next->Fp))
            std::swap(next->Fp, next->Lp);
        ordered.push_back(std::move(next));
    }
    segments_ = std::move(ordered);
    // Rb must equal the position in segments_, because BuildSawPath uses it as an index; any later
    // reordering needs new numbers.
    for (size_t i = 0; i < segments_.size(); ++i)
        segments_[i]->Rb = int32_t(i);
}

// From several start points a full path is walked: head for the first uncut segment in order, mark
// everything passed on the way, and repeat until all are cut. The shortest path is kept.
void TCoLines::BuildSawPath()
{
    const int n = PointCount();
    if (n == 0 || segments_.empty())
        return;
    std::unordered_map<const TCpoint*, int> index;
    for (int i = 0; i < n; ++i)
        index[Pointlist[i].get()] = i;
    // The connections between directly joined points.
    std::vector<std::vector<std::pair<int, TLineSegment*>>> Matrica(n);
    // Entered at both ends, as a segment may be travelled in either direction.
    for (const auto& s : segments_) {
        Matrica[index[s->Fp]].push_back({index[s->Lp], s.get()});
        Matrica[index[s->Lp]].push_back({index[s->Fp], s.get()});
    }

    // The shortest route over the connections, as (segment, point reached) steps; empty
    // when the target cannot be reached.
    const auto route = [&](int from, int to) {
        std::vector<float> dist(n, std::numeric_limits<float>::infinity());
        std::vector<std::pair<int, TLineSegment*>> via(n, {-1, nullptr});
        using Item = std::pair<float, int>;
        // With std::greater the shortest distance is on top, so the route is final once the target
        // is popped.
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
        dist[from] = 0;
        queue.push({0, from});
        while (!queue.empty()) {
            const auto [d, p] = queue.top();
            queue.pop();
            if (p == to)
                break;
            // A point may be queued several times; entries overtaken by a shorter distance are
            // skipped.
            if (d > dist[p])
                continue;
            for (const auto& [q, s] : Matrica[p]) {
                const float nd = d + s->Length();
                if (nd < dist[q]) {
                    dist[q] = nd;
                    via[q] = {p, s};
                    queue.push({nd, q});
                }
            }
        }
        std::vector<std::pair<TLineSegment*, int>> steps;
        if (std::isinf(dist[to]))
            return steps;
        // Follows the predecessors back from the target, hence the reversal afterwards.
        for (int p = to; p != from; p = via[p].first)
            steps.push_back({via[p].second, p});
        std::reverse(steps.begin(), steps.end());
        return steps;
    };

    std::mt19937 random(seed_);
    const int attempts = std::min(kSawPathAttempts, n);
    const int total = Count();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // With 4 points there are 4 attempts, from 0 to 3; with 15 points 11 attempts, from 0 to
        // 10. With 40 points 11 starts are drawn from 0 to 38, and a start may come up twice. The
        // fixed seed makes the draw repeatable.
        const int start = n < kFixedStartsBelow
                              ? attempt
                              : std::uniform_int_distribution<int>(0, n - 2)(random);
        auto path = std::make_unique<Tputanja>(Pointlist[start].get());
        std::vector<bool> cut(segments_.size(), false);
        int done = 0;
        size_t firstUncut = 0;
        int current = start;
        while (done < total) {
            // Cannot run past the end: done < total means that an uncut segment exists, and within
            // an attempt none becomes uncut again.
            while (cut[firstUncut])
                ++firstUncut;
            const TLineSegment& s = *segments_[firstUncut];
            // At one end of the segment the target is the other end, so the route can cut it. From
            // elsewhere the target is Fp, and if the segment is still uncut on arrival, the next
            // round heads for Lp.
            const int target = index[Pointlist[current].get() == s.Fp ? s.Lp : s.Fp];
            const auto steps = route(current, target);
            if (steps.empty()) {
                // No connection leads there, so the step carries no segment and nothing is marked
                // as cut.
                path->Step(nullptr, Pointlist[target].get());
            } else {
                for (const auto& [seg, p] : steps) {
                    path->Step(seg, Pointlist[p].get());
                    const size_t k = size_t(seg->Rb);
                    // A segment may be passed again on the way to another; the path records each
                    // pass, but done counts it once.
                    if (!cut[k]) {
                        cut[k] = true;
                        ++done;
                    }
                }
            }
            current = target;
            if (fmsgwnd) {
                fmsgwnd->Post(kSawPathProgressMessage, done, total);
                fmsgwnd->ProcessMessages();
            }
        }
        if (!putanja_ || path->Duljina() < putanja_->Duljina())
            putanja_ = std::move(path);
    }
    if (fmsgwnd) {
        // At least one attempt has run, as there is at least one point, so a path exists here.
        fmsgwnd->Post(kSawPathLengthMessage, std::lround(putanja_->Duljina()), 0);
        fmsgwnd->ProcessMessages();
    }
}

// Type 0 has no path and adds up each segment once. The other types report the length of the path,
// or 0 while none has been built.
float TCoLines::GetCuTLength() const
{
    if (BuildType_ == 0) {
        float sum = 0;
        for (const auto& s : segments_)
            sum += s->Length();
        return sum;
    }
    return putanja_ ? putanja_->Duljina() : 0.0f;
}

} // namespace kastro

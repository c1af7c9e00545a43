/*
 * Turns a closed pocket outline into milling paths. The outline is closed and oriented, then
 * shrunk ring by ring with Clipper on an integer grid until nothing is left. The rings are joined
 * so that inner ones come before those around them, and a new path starts where a joining move
 * would cut into the outline. The paths are flat; the pass loop sets their height for each depth
 * and hands them to a callback.
 */
#include "cnc/pocketpaths.h"

#include "cnc/nclog.h"
#include "construction/edgegeometry/clippergrid.h"
#include "foundation/planeoutlines.h"
#include "foundation/pointhelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace kastro {
namespace {

// Grid units per coordinate unit, so the thinning distance of 20 below is 0.0002.
constexpr float kPocketScale = 100000;
// Points closer than this to the last kept one (in grid units) are dropped.
constexpr ClipperLib::cInt kThinning = 20;

TAffineVectorList FromGrid(const ClipperLib::Path& path)
{
    TAffineVectorList ring;
    const ClipperLib::IntPoint* kept = nullptr;
    for (std::size_t k = 0; k < path.size(); ++k) {
        const ClipperLib::IntPoint& p = path[k];
        const bool firstOrLast = k == 0 || k + 1 == path.size();
        // Distance is measured from the last kept point, not the previous one, so a run of tiny
        // steps cannot vanish as a whole: of X 0, 15 and 30, the 15 is dropped and the 30 kept.
        // The first point sets kept before it is read here.
        if (!firstOrLast && std::llabs(p.X - kept->X) <= kThinning && std::llabs(p.Y - kept->Y) <= kThinning)
            continue;
        kept = &p;
        ring.push_back({float(double(p.X) / kPocketScale), float(double(p.Y) / kPocketScale), 0});
    }
    return ring;
}

// The rings inside the outline, each followed by the rings inside it (depth first).
void CollectRings(const TAffineVectorList& outline, float firstDelta, float delta, bool onlyFirst,
                  std::vector<TAffineVectorList>& rings)
{
    // An explicit stack keeps a deep pocket from exhausting the call stack; the
    // outline itself is offset but is no ring.
    std::vector<std::pair<TAffineVectorList, bool>> pending{{outline, true}};
    while (!pending.empty()) {
        auto [polygon, isOutline] = std::move(pending.back());
        pending.pop_back();
        if (!isOutline)
            rings.push_back(polygon);
        // For a contour-only pocket the rings made directly from the outline are kept, but nothing
        // is offset from them.
        if (!isOutline && onlyFirst)
            continue;
        const std::optional<ClipperLib::Path> grid = ToGrid(polygon, kPocketScale);
        if (!grid)
            continue;
        ClipperLib::Paths solution;
        try {
            ClipperLib::ClipperOffset offset(2);
            offset.AddPath(*grid, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
            // A negative delta shrinks. The first offset is the tool radius, so the cutter's edge
            // just reaches the outline; later ones are the step-over. A square of 50 with a tool
            // of 10 and a step-over of 0.4 gives rings 40, 32, 24 wide and so on.
            offset.Execute(solution, double(isOutline ? firstDelta : delta) * kPocketScale);
        } catch (const ClipperLib::clipperException&) {
            continue;
        }
        // Pushed in reverse, because the stack then hands the pieces back in Clipper's order.
        for (auto it = solution.rbegin(); it != solution.rend(); ++it)
            if (it->size() > 1)
                pending.emplace_back(FromGrid(*it), false);
    }
}

// Twice the signed area of the triangle a, b, p: positive when p lies left of the direction from a
// to b, zero when it is on the line.
double Side(Vec3f a, Vec3f b, Vec3f p)
{
    return (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
}

// The two segments cross at a point inside both (touching and collinear do not count).
bool ProperlyCross(Vec3f a, Vec3f b, Vec3f c, Vec3f d)
{
    const double d1 = Side(a, b, c), d2 = Side(a, b, d), d3 = Side(c, d, a), d4 = Side(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

} // namespace

TAffineVectorList MakeRoundedRectangle(int aSegments, float aSizeX, float aSizeY, float aRadius)
{
    // Centres of the corner arcs, which are the corners themselves at radius 0. For 100 by 60 with
    // radius 10 they lie at 40 and 20 from the middle; the first arc runs from (40, 30) to (50,
    // 20), and the outline continues clockwise.
    const float hx = aSizeX / 2 - aRadius, hy = aSizeY / 2 - aRadius;
    if (aRadius == 0)
        return {{hx, hy, 0}, {hx, -hy, 0}, {-hx, -hy, 0}, {-hx, hy, 0}};
    const Vec3f centres[4] = {{hx, hy, 0}, {hx, -hy, 0}, {-hx, -hy, 0}, {-hx, hy, 0}};
    const int segments = std::max(aSegments, 1);
    TAffineVectorList outline;
    outline.reserve(std::size_t(4 * (segments + 1)));
    for (int arc = 0; arc < 4; ++arc)
        for (int k = 0; k <= segments; ++k) {
            const float theta = DegToRad(90.0f * float(arc) + float(k) * 90.0f / float(segments));
            outline.push_back(centres[arc] + Vec3f{aRadius * std::sin(theta), aRadius * std::cos(theta), 0});
        }
    return outline;
}

void ForEachShapePocketPass(TNcPocket& pocket, const std::function<void(TncCurve& pass, std::size_t pathCount)>& write)
{
    // A copy, because making the paths closes the outline and may reverse it in place. The pocket
    // must have a shape and a tool.
    TAffineVectorList outline = *pocket.Shape;
    // Capped at one tool diameter, since wider steps would leave uncut strips between rings.
    const float stepOver = float(std::min(pocket.Overlap, 100.0) / 100);
    TVectorLists paths = MakeShapePocketPaths(outline, true, pocket.CutThrough, stepOver, float(pocket.T->DIAMeter()));
    // Written back to the pocket, and it must precede the division below.
    if (pocket.Korak == 0)
        pocket.Korak = 1;
    const double step = pocket.Depth / pocket.Korak;
    for (int k = 1; k <= pocket.Korak; ++k) {
        // Depth 10 in four passes gives 2.5, 5, 7.5 and 10; the minimum keeps rounding from going
        // past the full depth. All paths are written at one depth before the next begins.
        SetVectorListsZ(paths, float(std::min(k * step, pocket.Depth)));
        for (const TAffineVectorList& path : paths) {
            // Lives only for this call, so the callback must not keep a reference to it.
            TncCurve pass;
            pass.vList = path;
            pass.T = pocket.T;
            pass.strana = pocket.strana;
            write(pass, paths.size());
        }
    }
    FreeVectorLists(paths);
}

void EnterAtPocketCentre(TAffineVectorList& path)
{
    if (path.empty())
        return;
    StartAtLongestEdge(&path, false);
    Vec3f lo = path.front(), hi = path.front();
    for (const Vec3f& p : path) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
    }
    // The middle of the bounding box at the height of the path's first point; the path then both
    // begins and ends there.
    const Vec3f centre{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, path.front().z};
    path.insert(path.begin(), centre);
    path.push_back(centre);
}

bool MoveCrossesOutline(const TAffineVectorList& outline, Vec3f p, Vec3f q, float D)
{
    // A move of no length has no direction to normalise.
    if (outline.size() < 2 || Length(q - p) == 0)
        return false;
    const Vec3f u = Normalized(q - p);
    // Half a tool width sideways, so the two bands are the edges of the strip the tool sweeps
    // rather than its centre line.
    const Vec3f n = Vec3f{u.y, -u.x, 0} * (D / 2);
    const Vec3f bands[2][2] = {{p + n, q + n}, {p - n, q - n}};
    for (std::size_t k = 0; k < outline.size(); ++k) {
        // The first edge joins the last point to the first. When the outline is already closed
        // that edge has no length and cannot count as a crossing.
        const Vec3f a = outline[k == 0 ? outline.size() - 1 : k - 1], b = outline[k];
        for (const auto& band : bands)
            if (ProperlyCross(band[0], band[1], a, b))
                return true;
    }
    return false;
}

TVectorLists MakeShapePocketPaths(TAffineVectorList& aOutline, bool aReverse, bool aCutThrough, float aStepOver,
                                  float aToolDiameter)
{
    // Written as negations so that NaN is rejected as well.
    if (!(aStepOver > 0) || !(aToolDiameter > 0)) {
        // The rings would never shrink.
        NcLog("Pocket not milled: step-over " + FormatText("%.3f", {FormatArg::Of(double(aStepOver))}) +
              " and tool diameter " + FormatText("%.3f", {FormatArg::Of(double(aToolDiameter))}) +
              " must be above 0");
        return {};
    }
    if (aOutline.empty())
        return {};
    const Vec3f first = aOutline.front(), last = aOutline.back();
    if (first.x != last.x || first.y != last.y || first.z != last.z)
        aOutline.push_back(first);
    // Twice the signed area, positive for a counterclockwise outline: the unit square run that way
    // gives 2.
    double sum = 0;
    for (std::size_t k = 0; k + 1 < aOutline.size(); ++k)
        sum += double(aOutline[k].x) * aOutline[k + 1].y - double(aOutline[k + 1].x) * aOutline[k].y;
    if (sum <= 0)
        std::reverse(aOutline.begin(), aOutline.end());

    std::vector<TAffineVectorList> rings;
    CollectRings(aOutline, -aToolDiameter * 0.5f, -aToolDiameter * aStepOver, aCutThrough, rings);
    // Depth-first order lists a ring before those inside it; reversed, a ring A holding B and C
    // comes out as C, B, A, so milling works outwards.
    std::reverse(rings.begin(), rings.end());
    TVectorLists paths;
    if (rings.empty())
        return paths;
    if (aReverse)
        for (TAffineVectorList& ring : rings)
            std::reverse(ring.begin(), ring.end());
    rings.front().push_back(rings.front().front());
    paths.push_back(rings.front());
    for (std::size_t r = 1; r < rings.size(); ++r) {
        TAffineVectorList& ring = rings[r];
        const Vec3f p = paths.back().back(), s = ring.front(), e = ring.back();
        Vec3f join;
        // The ring is entered at the nearer of its two end points, and that point is repeated at
        // the other end to close it.
        if (PointDistance(p, s) >= PointDistance(p, e)) {
            ring.insert(ring.begin(), e);
            join = e;
        } else {
            ring.push_back(s);
            join = s;
        }
        // The empty path receives the ring at once, so the next round finds a last point to start
        // from.
        if (MoveCrossesOutline(aOutline, p, join, aToolDiameter))
            paths.emplace_back();
        paths.back().insert(paths.back().end(), ring.begin(), ring.end());
    }
    // After the outermost ring the tool goes back to where the ring before it ended.
    if (rings.size() >= 2)
        paths.back().push_back(rings[rings.size() - 2].back());
    return paths;
}

void SetVectorListsZ(TVectorLists& aLists, float aZ)
{
    for (TAffineVectorList& list : aLists)
        for (Vec3f& p : list)
            p.z = aZ;
}

void FreeVectorLists(TVectorLists& aLists)
{
    aLists.clear();
}

} // namespace kastro

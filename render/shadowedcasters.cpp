// Volumes that cannot add a shadow: a volume whose caster's outline lies in the
// shadow of a solid box adds only points that box darkens already. The shadow of a
// closed box B from a point light holds every point p whose ray from the light
// meets B and for which a plane with B wholly on the light's side lies between B and
// p; both sets are convex, so a box is inside when its eight corners are.

#include "render/primitives.h"
#include "render/shadowvolumes.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kastro {

namespace {

// A drawn closed box and its shadow's bounds.
struct TShadowBox {
    size_t place = 0;
    Mat4f toLocal;
    Vec3f lo, hi; // its own frame, a little shrunk
    Vec3f lightLocal;
    Vec3f away; // unit, from the light towards the box
    float farthest = 0; // of its corners along `away`
    Vec3f worldLo, worldHi;
};

// Whether the ray from `from` through `to` meets the box [lo, hi].
bool RayMeetsBox(Vec3f from, Vec3f to, Vec3f lo, Vec3f hi)
{
    float t0 = 0, t1 = 3e38f;
    for (int c = 0; c < 3; ++c) {
        const float d = to[c] - from[c];
        if (std::abs(d) < 1e-12f) {
            if (from[c] < lo[c] || from[c] > hi[c])
                return false;
            continue;
        }
        float a = (lo[c] - from[c]) / d, b = (hi[c] - from[c]) / d;
        if (a > b)
            std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool Corners(Vec3f lo, Vec3f hi, Vec3f (&out)[8])
{
    for (int k = 0; k < 8; ++k)
        out[k] = {k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z};
    return lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z;
}

bool MakeShadowBox(const TShadowVolume& volume, size_t place, Vec3f lightAt, TShadowBox& box)
{
    auto* cube = dynamic_cast<TGlCube*>(volume.Caster);
    if (!cube || !volume.Silhouette)
        return false;
    Vec3f lo = cube->getMinPos(), hi = cube->getMaxPos();
    const Vec3f size = hi - lo;
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
        return false;
    // Shrunk, so that rounding never counts a corner on its edge as inside.
    const Vec3f margin = size * 0.01f + Vec3f{1e-4f, 1e-4f, 1e-4f};
    box.lo = lo + margin;
    box.hi = hi - margin;
    if (!(box.lo.x < box.hi.x && box.lo.y < box.hi.y && box.lo.z < box.hi.z))
        return false;
    box.place = place;
    box.toLocal = AffineInverted(volume.World);
    box.lightLocal = TransformPoint(lightAt, box.toLocal);
    // The light inside the box shadows everything and nothing.
    if (box.lightLocal.x >= lo.x && box.lightLocal.x <= hi.x && box.lightLocal.y >= lo.y
        && box.lightLocal.y <= hi.y && box.lightLocal.z >= lo.z && box.lightLocal.z <= hi.z)
        return false;
    Vec3f corners[8];
    Corners(lo, hi, corners);
    box.worldLo = {3e38f, 3e38f, 3e38f};
    box.worldHi = {-3e38f, -3e38f, -3e38f};
    Vec3f centre{};
    for (Vec3f& c : corners) {
        c = TransformPoint(c, volume.World);
        centre = centre + c * 0.125f;
        for (int i = 0; i < 3; ++i) {
            box.worldLo[i] = std::min(box.worldLo[i], c[i]);
            box.worldHi[i] = std::max(box.worldHi[i], c[i]);
        }
    }
    const Vec3f toCentre = centre - lightAt;
    const float length = Length(toCentre);
    if (length < 1e-6f)
        return false;
    box.away = toCentre * (1.0f / length);
    box.farthest = -3e38f;
    for (const Vec3f& c : corners)
        box.farthest = std::max(box.farthest, Dot(box.away, c - lightAt));
    return box.farthest > 0;
}

bool InShadowOf(const TShadowBox& box, const Vec3f (&corners)[8], Vec3f lightAt)
{
    const float beyond = box.farthest + 1e-3f;
    for (const Vec3f& c : corners)
        if (Dot(box.away, c - lightAt) <= beyond)
            return false;
    for (const Vec3f& c : corners)
        if (!RayMeetsBox(box.lightLocal, TransformPoint(c, box.toLocal), box.lo, box.hi))
            return false;
    return true;
}

// Boxes are looked for only near the outline they might hide (a box farther off is
// never taken, which only leaves a volume drawn): a cell grid of this size (metres)
// over their world bounds.
constexpr float kShadowCell = 1.0f;

std::int64_t CellKey(int x, int y, int z)
{
    return (std::int64_t(x) & 0x1fffff) | (std::int64_t(y) & 0x1fffff) << 21 | (std::int64_t(z) & 0x1fffff) << 42;
}

int Cell(float v) { return int(std::floor(v / kShadowCell)); }

} // namespace

void MarkShadowedVolumes(std::vector<TShadowVolume>& volumes, const std::vector<size_t>& drawn, Vec3f lightAt)
{
    for (TShadowVolume& v : volumes)
        v.Shadowed = false;
    std::vector<TShadowBox> boxes;
    std::unordered_map<std::int64_t, std::vector<size_t>> grid;
    for (size_t k : drawn) {
        TShadowBox box;
        if (!MakeShadowBox(volumes[k], k, lightAt, box))
            continue;
        const size_t index = boxes.size();
        for (int x = Cell(box.worldLo.x); x <= Cell(box.worldHi.x); ++x)
            for (int y = Cell(box.worldLo.y); y <= Cell(box.worldHi.y); ++y)
                for (int z = Cell(box.worldLo.z); z <= Cell(box.worldHi.z); ++z)
                    grid[CellKey(x, y, z)].push_back(index);
        boxes.push_back(box);
    }
    if (boxes.empty())
        return;
    // Every hidden volume keeps the box that hides it drawn: a box that hides one is
    // never hidden itself, and a hidden box hides none.
    std::vector<char> hides(boxes.size(), 0);
    std::unordered_map<size_t, size_t> boxAt;
    for (size_t b = 0; b < boxes.size(); ++b)
        boxAt[boxes[b].place] = b;
    for (size_t k : drawn) {
        TShadowVolume& volume = volumes[k];
        const auto own = boxAt.find(k);
        if (own != boxAt.end() && hides[own->second])
            continue;
        Vec3f corners[8];
        if (!volume.Silhouette || !Corners(volume.BoxMin, volume.BoxMax, corners))
            continue;
        for (int x = Cell(volume.BoxMin.x) - 1; x <= Cell(volume.BoxMax.x) + 1 && !volume.Shadowed; ++x)
            for (int y = Cell(volume.BoxMin.y) - 1; y <= Cell(volume.BoxMax.y) + 1 && !volume.Shadowed; ++y)
                for (int z = Cell(volume.BoxMin.z) - 1; z <= Cell(volume.BoxMax.z) + 1 && !volume.Shadowed; ++z) {
                    const auto cell = grid.find(CellKey(x, y, z));
                    if (cell == grid.end())
                        continue;
                    for (size_t b : cell->second) {
                        const TShadowBox& box = boxes[b];
                        if (box.place == k || volumes[box.place].Shadowed || !InShadowOf(box, corners, lightAt))
                            continue;
                        volume.Shadowed = true;
                        hides[b] = 1;
                        break;
                    }
                }
    }
}

} // namespace kastro

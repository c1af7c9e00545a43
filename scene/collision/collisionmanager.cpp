#include "scene/collision/collisionmanager.h"

#include "render/boxobjects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kastro {

namespace {

constexpr float kInsideMargin = 0.001f;   // a corner or crossing must lie this far inside
constexpr float kSameCorner = 0.0001f;    // corners nearer than this coincide
constexpr float kZOverlap = 0.0001f;      // the sweep's least overlap in z
constexpr float kXYOverlap = 0.00001f;    // the box test's least overlap in x and y

using Corners = std::array<Vec3f, 8>;

// Corners 0 to 3 on the min-z face, corner k + 4 opposite corner k.
Corners CornersOf(const Aabb& box)
{
    const Vec3f a = box.min, b = box.max;
    return {Vec3f{a.x, a.y, a.z}, Vec3f{b.x, a.y, a.z}, Vec3f{b.x, b.y, a.z}, Vec3f{a.x, b.y, a.z},
            Vec3f{a.x, a.y, b.z}, Vec3f{b.x, a.y, b.z}, Vec3f{b.x, b.y, b.z}, Vec3f{a.x, b.y, b.z}};
}

bool StrictlyInside(float v, float lo, float hi) { return lo + kInsideMargin < v && v < hi - kInsideMargin; }

bool CornerInside(const Vec3f& p, const Aabb& box)
{
    for (int k = 0; k < 3; ++k)
        if (!StrictlyInside(p[k], box.min[k], box.max[k]))
            return false;
    return true;
}

bool EdgeCrossesBox(const Vec3f& p1, const Vec3f& p2, const Aabb& box)
{
    const Vec3f d = p2 - p1;
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0)
            continue;
        for (float plane : {box.min[a], box.max[a]}) {
            const float t = (plane - p1[a]) / d[a];
            if (t <= kInsideMargin || t >= 1 - kInsideMargin)
                continue;
            const Vec3f p = p1 + d * t;
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            if (StrictlyInside(p[b], box.min[b], box.max[b]) && StrictlyInside(p[c], box.min[c], box.max[c]))
                return true;
        }
    }
    return false;
}

// Whether the corners form a box along the axes: each lies on a corner of their bounds.
bool AlignedWithAxes(const Corners& corners, const Aabb& bounds)
{
    for (const Vec3f& p : corners)
        for (int k = 0; k < 3; ++k)
            if (std::abs(p[k] - bounds.min[k]) >= kSameCorner && std::abs(p[k] - bounds.max[k]) >= kSameCorner)
                return false;
    return true;
}

bool OverlapOnEveryAxis(const Aabb& a, const Aabb& b)
{
    for (int k = 0; k < 3; ++k)
        if (std::min(a.max[k], b.max[k]) - std::max(a.min[k], b.min[k]) <= kInsideMargin)
            return false;
    return true;
}

// A's box against B's: A's corners taken into B's frame.
bool OneSided(TbaseObject& a, TbaseObject& b)
{
    const Aabb boxA = a.AxisAlignedBoundingBox(false), boxB = b.AxisAlignedBoundingBox(false);
    const Mat4f toB = a.AbsoluteMatrix() * b.InvAbsoluteMatrix();
    Corners pa = CornersOf(boxA);
    Aabb inB;
    for (Vec3f& p : pa) {
        p = TransformPoint(p, toB);
        inB.Include(p);
    }
    // Boxes turned by right angles to each other overlap exactly when their extents do.
    // The corner and edge tests below miss such boxes with flush faces on one axis,
    // e.g. two equal cabinets pushed into each other or a shelf as deep as the side.
    if (AlignedWithAxes(pa, inB))
        return OverlapOnEveryAxis(inB, boxB);
    for (const Vec3f& p : pa)
        if (CornerInside(p, boxB))
            return true;
    // Boxes that coincide or share a whole face in the same orientation have no
    // corner strictly inside: their same-numbered corners meet.
    const Corners pb = CornersOf(boxB);
    int same = 0;
    for (int k = 0; k < 8; ++k)
        if (std::abs(pa[k].x - pb[k].x) < kSameCorner && std::abs(pa[k].y - pb[k].y) < kSameCorner &&
            std::abs(pa[k].z - pb[k].z) < kSameCorner)
            ++same;
    if (same >= 4)
        return true;
    static constexpr std::array<std::array<int, 2>, 12> edges{{{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                                                {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}}};
    for (const auto& e : edges)
        if (EdgeCrossesBox(pa[std::size_t(e[0])], pa[std::size_t(e[1])], boxB))
            return true;
    return false;
}

Aabb WorldBox(TbaseObject& object, const Aabb& local)
{
    Aabb world;
    const Mat4f& m = object.AbsoluteMatrixAsAddress();
    for (const Vec3f& p : CornersOf(local))
        world.Include(TransformPoint(p, m));
    return world;
}

} // namespace

bool CubeCollide(TbaseObject& a, TbaseObject& b) { return OneSided(a, b) || OneSided(b, a); }

void TCollisionManager::NewClient(TbaseObject* obj, int agroupIndex)
{
    if (!obj)
        return;
    for (const auto& client : FClients)
        if (client->fOwnerBaseSceneObject == obj)
            return;
    FClients.push_back(std::make_unique<TGLBCollision>(obj, agroupIndex));
}

void TCollisionManager::CheckCollisions()
{
    if (!FOnCollision)
        return;
    std::vector<TCollisionNode> nodes;
    nodes.reserve(FClients.size());
    for (const auto& client : FClients) {
        if (client->FGroupIndex < 0)
            continue;
        TbaseObject& object = *client->fOwnerBaseSceneObject;
        const Aabb local = object.AxisAlignedBoundingBox(false);
        if (local.empty || !(local.min.z < local.max.z))
            continue;
        nodes.push_back({client.get(), WorldBox(object, local)});
    }
    if (nodes.size() < 2)
        return;
    std::sort(nodes.begin(), nodes.end(),
              [](const TCollisionNode& a, const TCollisionNode& b) { return a.AABB.min.z < b.AABB.min.z; });
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Aabb& bi = nodes[i].AABB;
        const int gi = nodes[i].Collision->FGroupIndex;
        for (std::size_t j = i + 1; j < nodes.size(); ++j) {
            const Aabb& bj = nodes[j].AABB;
            if (bj.min.z - bi.max.z > -kZOverlap)
                break;
            const int gj = nodes[j].Collision->FGroupIndex;
            if (gi != 0 && gj != 0 && gi == gj)
                continue;
            if (!(bj.min.x <= bi.max.x - kXYOverlap && bj.min.y <= bi.max.y - kXYOverlap &&
                  bj.max.x >= bi.min.x + kXYOverlap && bj.max.y >= bi.min.y + kXYOverlap))
                continue;
            TbaseObject& a = *nodes[i].Collision->fOwnerBaseSceneObject;
            TbaseObject& b = *nodes[j].Collision->fOwnerBaseSceneObject;
            if (CubeCollide(a, b))
                FOnCollision(*this, a, b);
        }
    }
}

} // namespace kastro

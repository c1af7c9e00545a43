// The project-wide collision test of a kitchen of 30 cabinets (six boards each, a
// group per cabinet, every tenth cabinet lifted and brought forward 10 mm and
// pushed 2 mm into its neighbour): the manager's sweep over height with its box test, against the
// box-against-box test of every board pair of different cabinets.
#include "scene/collision/collisionmanager.h"

#include "render/boxobjects.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace kastro {
namespace {

class KitchenBoard : public TbaseObject {
public:
    KitchenBoard(Vec3f size, Vec3f at) : size_(size)
    {
        Position().SetVektor(at);
        TransformationChanged();
    }
    void SetAngleVector(const Vec3f&) override {}
    Vec3f GetXYZSizeVector() override { return size_; }
    Vec3f Minimum() override { return {}; }
    Vec3f Maximum() override { return size_; }

private:
    Vec3f size_;
};

struct CollisionKitchen {
    std::vector<std::unique_ptr<KitchenBoard>> boards;
    std::vector<int> groups;
};

// 15 cabinets along the back wall and 15 along the side wall, their x and z swapped.
CollisionKitchen MakeCollisionKitchen()
{
    CollisionKitchen k;
    for (int i = 0; i < 30; ++i) {
        const bool side = i >= 15;
        const bool pushed = i % 10 == 5;
        const float along = float(side ? i - 15 : i) * 0.6f - (pushed ? 0.002f : 0);
        const float lift = pushed ? 0.01f : 0;
        const auto place = [&](Vec3f local) {
            return side ? Vec3f{local.z + lift, local.y + lift, 0.6f + along + local.x}
                        : Vec3f{along + local.x, local.y + lift, local.z + lift};
        };
        const struct {
            Vec3f size, at;
        } parts[] = {
            {{0.018f, 0.72f, 0.56f}, {0, 0, 0}},          {{0.018f, 0.72f, 0.56f}, {0.582f, 0, 0}},
            {{0.564f, 0.018f, 0.56f}, {0.018f, 0, 0}},    {{0.564f, 0.018f, 0.56f}, {0.018f, 0.702f, 0}},
            {{0.564f, 0.72f, 0.003f}, {0.018f, 0, 0}},    {{0.564f, 0.018f, 0.54f}, {0.018f, 0.35f, 0}},
        };
        for (const auto& p : parts) {
            const Vec3f size = side ? Vec3f{p.size.z, p.size.y, p.size.x} : p.size;
            k.boards.push_back(std::make_unique<KitchenBoard>(size, place(p.at)));
            k.groups.push_back(i + 1);
        }
    }
    return k;
}

void BM_ManagerProjectWideTest(benchmark::State& state)
{
    CollisionKitchen k = MakeCollisionKitchen();
    int pairs = 0;
    for (auto _ : state) {
        TCollisionManager manager;
        for (std::size_t i = 0; i < k.boards.size(); ++i)
            manager.NewClient(k.boards[i].get(), k.groups[i]);
        pairs = 0;
        manager.FOnCollision = [&](TCollisionManager&, TbaseObject&, TbaseObject&) { ++pairs; };
        manager.CheckCollisions();
    }
    state.counters["pairs"] = pairs;
}
BENCHMARK(BM_ManagerProjectWideTest)->Unit(benchmark::kMicrosecond);

void BM_EveryBoardPairCubeTest(benchmark::State& state)
{
    CollisionKitchen k = MakeCollisionKitchen();
    int pairs = 0;
    for (auto _ : state) {
        pairs = 0;
        for (std::size_t i = 0; i < k.boards.size(); ++i)
            for (std::size_t j = i + 1; j < k.boards.size(); ++j)
                if (k.groups[i] != k.groups[j] && CubeCollide(*k.boards[i], *k.boards[j]))
                    ++pairs;
    }
    state.counters["pairs"] = pairs;
}
BENCHMARK(BM_EveryBoardPairCubeTest)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kastro

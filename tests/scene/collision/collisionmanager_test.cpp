// The collision manager on plain boxes placed in metres: the sweep, the groups, the
// box-against-box test's corner, coinciding-corner and edge rules, and boxes along
// each other's axes by their extents.
#include "scene/collision/collisionmanager.h"

#include "render/boxobjects.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kastro {
namespace {

// A box of the given size (metres) with its min corner at its origin.
class CollisionTestBox : public TbaseObject {
public:
    CollisionTestBox(Vec3f size, Vec3f at, float turnDegrees = 0) : size_(size)
    {
        Position().SetVektor(at);
        if (turnDegrees != 0)
            Turn(turnDegrees);
        TransformationChanged();
    }
    void SetAngleVector(const Vec3f&) override {}
    Vec3f GetXYZSizeVector() override { return size_; }
    Vec3f Minimum() override { return {}; }
    Vec3f Maximum() override { return size_; }

private:
    Vec3f size_;
};

struct PlacedBox {
    Vec3f size, at;
    int group = 0;
    float turn = 0;
};

// The colliding pairs, as index pairs (smaller first).
std::set<std::pair<int, int>> CollidingPairs(const std::vector<PlacedBox>& placed)
{
    std::vector<std::unique_ptr<CollisionTestBox>> boxes;
    TCollisionManager manager;
    for (const PlacedBox& p : placed) {
        boxes.push_back(std::make_unique<CollisionTestBox>(p.size, p.at, p.turn));
        manager.NewClient(boxes.back().get(), p.group);
    }
    std::set<std::pair<int, int>> pairs;
    manager.FOnCollision = [&](TCollisionManager&, TbaseObject& a, TbaseObject& b) {
        int ia = -1, ib = -1;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[std::size_t(i)].get() == &a)
                ia = i;
            if (boxes[std::size_t(i)].get() == &b)
                ib = i;
        }
        EXPECT_TRUE(pairs.insert({std::min(ia, ib), std::max(ia, ib)}).second) << "one event per pair";
    };
    manager.CheckCollisions();
    return pairs;
}

TEST(CollisionManager, EdgeCasesOfTheBoxTest)
{
    const Vec3f metre{1, 1, 1}, cube{0.1f, 0.1f, 0.1f}, board{0.6f, 0.018f, 0.5f},
               cabinet{0.6f, 0.72f, 0.56f};
    const std::set<std::pair<int, int>> none, first{{0, 1}};
    struct Case {
        const char* name;
        std::vector<PlacedBox> boxes;
        std::set<std::pair<int, int>> expected;
    } cases[] = {
        {"boards touching face to face", {{board, {0, 0, 0}}, {board, {0, 0.018f, 0}}}, none},
        {"identical boxes in one place", {{board, {0, 0, 0}}, {board, {0, 0, 0}}}, first},
        {"cube 2 mm into a face", {{metre, {0, 0, 0}}, {cube, {0.45f, 0.45f, 0.998f}}}, first},
        {"cube 0.05 mm into a face", {{metre, {0, 0, 0}}, {cube, {0.45f, 0.45f, 0.99995f}}}, none},
        // Boxes along each other's axes overlap exactly when their extents do by more
        // than 1 mm on every axis, also with faces flush on the other axes.
        {"equal boxes 2 mm into each other along one axis", {{board, {0, 0, 0}}, {board, {0.002f, 0, 0}}}, first},
        {"equal boxes 0.05 mm into each other", {{cabinet, {0, 0, 0}}, {cabinet, {0.59995f, 0, 0}}}, none},
        {"equal cabinets pushed 100 mm into each other", {{cabinet, {0, 0, 0}}, {cabinet, {0.5f, 0, 0}}}, first},
        {"equal cabinets side by side", {{cabinet, {0, 0, 0}}, {cabinet, {0.6f, 0, 0}}}, none},
        {"equal cabinet turned half round, 2 mm in",
         {{cabinet, {0, 0, 0}}, {cabinet, {1.198f, 0, 0.56f}, 0, 180}},
         first},
        {"shelf as deep as the side, 2 mm into it",
         {{{0.018f, 0.72f, 0.56f}, {0, 0, 0}}, {{0.566f, 0.018f, 0.56f}, {0.016f, 0.3f, 0}}},
         first},
        {"same non-zero group", {{board, {0, 0, 0}, 3}, {board, {0.1f, 0.005f, 0.1f}, 3}}, none},
        {"groups 0 and 3", {{board, {0, 0, 0}, 0}, {board, {0.1f, 0.005f, 0.1f}, 3}}, first},
        {"negative group left out", {{board, {0, 0, 0}, -1}, {board, {0.1f, 0.005f, 0.1f}, 0}}, none},
        {"zero height in z", {{{0.6f, 0.5f, 0}, {0, 0, 0.2f}}, {board, {0, 0, 0}}}, none},
        {"long board across a thin one", {{{2, 0.018f, 0.3f}, {-1, 0.1f, 0.1f}}, {{0.018f, 0.5f, 0.5f}, {0, 0, 0}}},
         first},
        {"apart in z", {{board, {0, 0, 0}}, {board, {0, 0, 0.6f}}}, none},
        {"turned board through a side",
         {{{0.018f, 0.72f, 0.56f}, {0, 0, 0}}, {{0.6f, 0.018f, 0.3f}, {-0.2f, 0.3f, 0.1f}, 0, 30}},
         first},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollidingPairs(c.boxes), c.expected) << c.name;
}

TEST(CollisionManager, ShelfSetBackAndPushedIntoASideReportsBothBoards)
{
    // A side 18 mm thick, and a shelf 20 mm back from the front, 2 mm into the side.
    const std::vector<PlacedBox> cabinet = {
        {{0.018f, 0.72f, 0.56f}, {0, 0, 0}, 1},
        {{0.018f, 0.72f, 0.56f}, {0.582f, 0, 0}, 2},
        {{0.566f, 0.018f, 0.54f}, {0.016f, 0.3f, 0}, 3},
    };
    EXPECT_EQ(CollidingPairs(cabinet), (std::set<std::pair<int, int>>{{0, 2}}));
}

TEST(CollisionManager, ClientsAreRegisteredOnceAndNothingRunsWithoutAnEvent)
{
    CollisionTestBox a({1, 1, 1}, {0, 0, 0}), b({1, 1, 1}, {0.5f, 0.5f, 0.5f});
    TCollisionManager manager;
    manager.NewClient(&a, 0);
    manager.NewClient(&a, 2);
    manager.NewClient(&b, 0);
    EXPECT_EQ(manager.ClientCount(), 2);
    manager.CheckCollisions(); // no event: nothing happens, nothing breaks
    int events = 0;
    manager.FOnCollision = [&](TCollisionManager&, TbaseObject&, TbaseObject&) { ++events; };
    manager.CheckCollisions();
    EXPECT_EQ(events, 1);
    manager.DeRegisterAllClients();
    EXPECT_EQ(manager.ClientCount(), 0);
    manager.CheckCollisions();
    EXPECT_EQ(events, 1);
}

} // namespace
} // namespace kastro

// The box test between registered boards: overlapping boxes of groups that may meet
// are reported once, touching ones and boxes of one group are not.
#include "drafting/walls/collisionmanager.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace kastro {
namespace {

TEST(BoxCollisionManager, ReportsOverlapsBetweenGroupsThatMeet)
{
    // Boxes along X, all overlapping in Y and Z; a box's lowest Y is its index.
    const struct {
        int group;
        float minX, maxX;
    } boxes[] = {
        {1, 0, 100},    // 0
        {1, 50, 150},   // 1: same group as 0
        {2, 90, 200},   // 2: meets 0 and 1
        {2, 200, 300},  // 3: touches 2 only, same group
        {3, 299.995f, 400}, // 4: within touching of 3
        {0, 350, 360},  // 5: group 0 meets everything, 4 here
        {0, 355, 365},  // 6: group 0 meets group 0
        {-1, 0, 1000},  // 7: a negative group never
    };
    const std::unique_ptr<ICollisionManager> manager = NewCollisionManager();
    std::set<std::pair<int, int>> pairs;
    manager->OnCollision = [&pairs](const TCollisionClient& a, const TCollisionClient& b) {
        const int i = int(a.Min.y), j = int(b.Min.y);
        pairs.insert({std::min(i, j), std::max(i, j)});
    };
    for (int i = 0; i < int(std::size(boxes)); ++i)
        manager->NewClient({nullptr, nullptr, boxes[i].group, {boxes[i].minX, float(i), 0},
                            {boxes[i].maxX, float(i) + 100, 10}});
    manager->CheckCollisions();
    const std::set<std::pair<int, int>> expected{{0, 2}, {1, 2}, {4, 5}, {4, 6}, {5, 6}};
    EXPECT_EQ(pairs, expected);
}

} // namespace
} // namespace kastro

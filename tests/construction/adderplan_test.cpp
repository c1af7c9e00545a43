#include "adders_test_support.h"

#include "construction/adderplan.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

using adderstest::AdderProject;

TEST_F(AdderProject, RoomGapsFollowTheWallTheElementBacksOnto)
{
    // A 600 x 560 carcass 100 from its back wall and 100 from the wall on its left,
    // turned to each of the four walls of the 4000 x 3000 room.
    const struct {
        double angle, x, z;
        TRoomGaps gaps;
    } cases[] = {
        {0, 100, 660, {100, 100, 3300}},
        {90, 660, 2900, {100, 100, 2300}},
        {180, 3900, 2340, {100, 100, 3300}},
        {270, 3340, 100, {100, 100, 2300}},
    };
    for (const auto& c : cases) {
        TElement* e = Add(PC, c.x, c.z, 600, 560, 720, 0, c.angle);
        const TRoomGaps gaps = RoomGaps(*e);
        EXPECT_NEAR(gaps.Left, c.gaps.Left, 0.01) << c.angle;
        EXPECT_NEAR(gaps.Back, c.gaps.Back, 0.01) << c.angle;
        EXPECT_NEAR(gaps.Right, c.gaps.Right, 0.01) << c.angle;
    }
}

TEST_F(AdderProject, WholeGapsRoundHalvesToEvenAndNeverGoNegative)
{
    TElement* e = Add(PC, 2.5, 550, 600, 560);  // 10 into the back wall
    const TRoomGaps gaps = WholeRoomGaps(*e);
    EXPECT_EQ(gaps.Left, 2);
    EXPECT_EQ(gaps.Back, 0);
    AdderServices().ActiveRoom = nullptr;
    const TRoomGaps none = RoomGaps(*e);
    EXPECT_EQ(none.Left + none.Back + none.Right, 0);
}

TEST_F(AdderProject, FootprintInAReferenceFrameIsItsBoundingRectangle)
{
    TElement* reference = Add(PC, 1000, 1000, 600, 560, 720, 0, 90);
    TElement* turned = Add(PC, 1000, 400, 600, 560, 720, 0, 90);  // next along the reference's X
    const TPlanRect r = FootprintIn(TPlanFrame(*reference), *turned);
    EXPECT_NEAR(r.Left, 1600, 0.001);
    EXPECT_NEAR(r.Right, 2200, 0.001);
    EXPECT_NEAR(r.Front, 1000, 0.001);
    EXPECT_NEAR(r.Back, 440, 0.001);
}

} // namespace
} // namespace kastro

/*
 * Places cabinets with TStavljanjeElementa and checks where they end up. A segment gives the
 * start, end and facing direction, ElementList holds the objects in the way, and Place writes the
 * position, angle and, for a wall panel, the width into the element it is given. Segment points
 * are in metres and element positions in millimetres, so a start of {1, 0, 0} means x = 1000.
 */
#include "model/placing.h"

#include "holder_test_support.h"

#include <gmock/gmock.h>

#include <memory>

namespace kastro {
namespace {

using test::Cabinet;

TEST(Placing, WithoutADirectionNothingHappens)
{
    std::unique_ptr<TElement> e(Cabinet("E", PC, 5, 6, 7));
    TStavljanjeElementa placer;
    // A null segment gives false, and the element keeps its x of 5.
    EXPECT_FALSE(placer.Place(e.get(), nullptr, aPlus, false));
    EXPECT_EQ(e->XPos(), 5);
}

TEST(Placing, InAnEmptyProjectTheObjectLandsAtTheStartPlusItsOffset)
{
    // The cabinet is 600 wide and 560 deep. From the start at 1000, aminus shifts it by its width
    // to 400. Snap 1 moves it forward by its depth, and a gap of 0.002 mm is kept on either side
    // of the line.
    struct Case {
        Vec3f face, along;
        int snap;
        TplaceSide side;
        Vec3f expected;  // millimetres
        float angle;
    } cases[] = {
        // Facing +Z along +X: the right axis is -X, so aPlus gets no side offset.
        {{0, 0, 1}, {1, 0, 0}, -1, aPlus, {1000, 0, -0.002f}, 0},
        {{0, 0, 1}, {1, 0, 0}, -1, aminus, {400, 0, -0.002f}, 0},
        {{0, 0, 1}, {1, 0, 0}, 1, aPlus, {1000, 0, 560.002f}, 0},
        {{1, 0, 0}, {0, 0, -1}, -1, aPlus, {999.998f, 0, 0}, 90},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TElement> e(Cabinet("E", PC));
        test::Segment segment{{1, 0, 0}, {1, 0, 0}, c.face};
        // The end lies two metres from the start along the direction of the case.
        segment.end = segment.start + c.along * 2;
        segment.snap = c.snap;
        TStavljanjeElementa placer;
        EXPECT_TRUE(placer.Place(e.get(), &segment, c.side, false));
        EXPECT_NEAR(e->XPos(), c.expected.x, 0.0005) << c.snap << " " << int(c.side);
        EXPECT_NEAR(e->ZPos(), c.expected.z, 0.0005) << c.snap << " " << int(c.side);
        EXPECT_NEAR(e->Kut(), c.angle, 0.001);
    }
}

TEST(Placing, AWallPanelIsStretchedToTheEndOfTheSegment)
{
    std::unique_ptr<TElement> panel(Cabinet("Z", TEZid, 0, 0, 0, 300, 600, 10));
    std::unique_ptr<TElement> obstacle(Cabinet("O", PC, 1000, 0, 0));
    test::Segment segment{{1, 0, 0}, {3, 0, 0}, {0, 0, 1}};
    TStavljanjeElementa placer;
    placer.ElementList = {obstacle.get()};
    EXPECT_TRUE(placer.Place(panel.get(), &segment, aPlus, true));
    EXPECT_NEAR(panel->XPos(), 1600, 0.01) << "pushed past the cabinet at the start";
    // The cabinet covers 1000 to 1600, so the panel, 300 wide at first, must grow to 1400 to reach
    // 3000.
    EXPECT_NEAR(panel->XPos() + panel->Sirina(), 3000, 0.01);
}

TEST(Placing, TheObjectIsPushedPastTheFarthestCornerOfWhatItHits)
{
    // The start at x = 1000 lies inside the obstacle in both cases. The result is the obstacle's
    // far side: 500 + 100000 = 100500, even though the segment ends at 3000, and 500 + 600 = 1100.
    struct Case {
        const char* name;
        double width, height, depth;  // of the cabinet in the way, at x = 500
        double expected;
    } cases[] = {
        {"taller and deeper, the placed cabinet's corners inside it", 100000, 800, 600, 100500},
        {"an equal cabinet, every other face flush", 600, 720, 560, 1100},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TElement> e(Cabinet("E", PC));
        std::unique_ptr<TElement> inTheWay(Cabinet("W", PC, 500, 0, 0, c.width, c.height, c.depth));
        test::Segment segment{{1, 0, 0}, {3, 0, 0}, {0, 0, 1}};
        TStavljanjeElementa placer;
        placer.ElementList = {inTheWay.get()};
        EXPECT_TRUE(placer.Place(e.get(), &segment, aPlus, false)) << c.name;
        EXPECT_NEAR(e->XPos(), c.expected, 0.01) << c.name;
    }
}

} // namespace
} // namespace kastro

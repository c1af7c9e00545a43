/*
 * Checks which part PilotFit puts at the corner of a cell and whether it lies turned. PilotList
 * builds a part list from plain sizes; PilotFit returns an index into it, or -1, and the tests
 * identify the part there by its rb. A turned part is changed in the list itself, so each call
 * gets a fresh one.
 */
#include "costing/cellpilot.h"
#include "costing/cutpart.h"
#include "costing/partslist.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

struct PilotPart {
    float w, h;
    bool canRot;
};

TListaDasaka PilotList(std::initializer_list<PilotPart> parts)
{
    TListaDasaka list;
    // Counted from 1 in list order, which leaves 0 free for "none fits".
    int rb = 0;
    for (const PilotPart& p : parts) {
        auto part = std::make_unique<Tcd>();
        part->rb = ++rb;
        part->w = p.w;
        part->h = p.h;
        part->CanRot = p.canRot;
        list.Add(std::move(part));
    }
    return list;
}

// The part the look-ahead puts at the corner, and how it lies there.
TEST(CellPilotTest, ChoosesThePartWhoseCellFillsBest)
{
    struct Case {
        const char* name;
        std::initializer_list<PilotPart> parts;
        float w, h;
        bool topLevel;
        float gap;
        int chosenRb;  // 0: none fits
        bool turned;
    } const cases[] = {
        {"first fit would leave a 40 wide column empty", {{60, 100, false}, {50, 100, false}, {50, 100, false}},
         100, 100, true, 0, 2, false},
        {"a part that fits only turned is turned", {{100, 50, true}}, 50, 100, true, 0, 1, true},
        {"a part that may not turn is not", {{100, 50, false}, {40, 40, false}}, 50, 100, true, 0, 2, false},
        {"rows below: two low parts beat one tall one", {{100, 60, false}, {100, 45, false}, {100, 45, false}},
         100, 100, false, 0, 2, false},
        {"the gap leaves no room beside the wider part", {{51, 100, false}, {49, 100, false}, {49, 100, false}},
         100, 100, true, 2, 2, false},
        {"nothing fits", {{120, 10, false}}, 100, 100, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TListaDasaka list = PilotList(c.parts);
        // With a gap of 2, 49 + 2 + 49 fills the width of 100 exactly, while 51 + 2 + 49 would
        // need 102.
        const int i = PilotFit(list, c.w, c.h, c.topLevel, c.gap, 1.0, 60);
        if (c.chosenRb == 0) {
            EXPECT_EQ(i, -1);
            continue;
        }
        ASSERT_GE(i, 0);
        EXPECT_EQ(list[i].rb, c.chosenRb);
        EXPECT_EQ(list[i].fRot, c.turned);
        // Read after the call: the 100 x 50 part passes in a 50 x 100 cell only with w and h
        // exchanged.
        EXPECT_LE(list[i].w, c.w);
        EXPECT_LE(list[i].h, c.h);
    }
}

// Two parts of half the area tie with one large part on area; a power above 1 takes the
// large one.
TEST(CellPilotTest, APowerAboveOnePrefersOneLargePartToTheSameAreaInSmallOnes)
{
    for (const double power : {1.0, 1.3}) {
        TListaDasaka list = PilotList({{30, 100, false}, {30, 100, false}, {60, 100, false}});
        // At power 1 both choices come to 6000 and the earlier part wins; 6000 to the power 1.3 is
        // about 1.23 times two such powers of 3000.
        EXPECT_EQ(list[PilotFit(list, 60, 100, true, 0, power, 60)].rb, power == 1 ? 1 : 3) << power;
    }
}

} // namespace
} // namespace kastro

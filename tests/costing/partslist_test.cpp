/*
 * Checks the parts list that feeds the layout: joining equal-sized parts into strips, breaking
 * them up again, sorting, and turning parts to lie or stand. A strip is itself an entry that holds
 * its parts as children, so the number of entries and the number of parts differ once strips
 * exist. The tests follow single parts by rb, their number in the original order.
 */
#include "costing/cutpart.h"
#include "costing/partslist.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Numbers the parts from 1 in the order given, so a test can tell equal-sized parts apart after a
// sort.
TListaDasaka Parts(std::initializer_list<std::pair<float, float>> sizes)
{
    TListaDasaka list;
    int rb = 0;
    for (auto [w, h] : sizes) {
        auto p = std::make_unique<Tcd>();
        p->w = w;
        p->h = h;
        p->rb = ++rb;
        list.Add(std::move(p));
    }
    return list;
}

// One strip-building run and its outcome. The cell height H comes before the width W, and
// stripParts of 0 means that no strip may form, in which case stripW and stripH are not looked at.
struct StripCase {
    const char* name;
    bool vertical;
    std::initializer_list<std::pair<float, float>> parts;
    float H, W;
    int maxParts;
    int entries;        // entries after building
    float stripW, stripH;
    int stripParts;
};

TEST(PartsListTest, StripsStackPartsOfOneSizeWithinTheCell)
{
    // Strip sizes include a cut gap of 14 between neighbours: three parts of 200 give 3 * 200 + 2
    // * 14 = 628, and three of 300 give 928. In the second case 628 does not fit into 500, so the
    // strip stops at 2 * 200 + 14 = 414 and the other two parts stay single, which makes three
    // entries.
    const StripCase cases[] = {
        {"three of four stack, the fourth stays single", true, {{300, 200}, {300, 200}, {300, 200}, {300, 200}},
         1000, 2000, 3, 2, 300, 628, 3},
        {"the cell height stops the strip at two", true, {{300, 200}, {300, 200}, {300, 200}, {300, 200}},
         500, 2000, 3, 3, 300, 414, 2},
        {"side by side within the width", false, {{300, 200}, {300, 200}, {300, 200}, {300, 200}}, 1000, 1000, 3, 2,
         928, 200, 3},
        {"other widths never join a vertical strip", true, {{300, 200}, {301, 200}, {302, 200}}, 1000, 2000, 3, 3, 0, 0,
         0},
        {"two parts never start a strip", true, {{300, 200}, {300, 200}}, 1000, 2000, 3, 2, 0, 0, 0},
        {"a base wider than the cell is skipped", true, {{300, 200}, {300, 200}, {300, 200}}, 1000, 250, 3, 3, 0, 0, 0},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.name);
        TListaDasaka list = Parts(c.parts);
        if (c.vertical)
            list.MakeVerticalStrip(c.H, c.W, c.maxParts, kCutGap);
        else
            list.MakeHorizontalStrip(c.H, c.W, c.maxParts, kCutGap);
        ASSERT_EQ(list.Count(), c.entries);
        // PartCount looks inside strips, so it must stay the same however many parts were joined.
        EXPECT_EQ(list.PartCount(), int(c.parts.size()));
        // A new strip goes to the end of the list, so the last entry shows whether one was built.
        const Tcd& last = list[list.Count() - 1];
        if (c.stripParts == 0) {
            EXPECT_FALSE(last.IsStrip());
            continue;
        }
        ASSERT_TRUE(last.IsStrip());
        EXPECT_EQ(c.vertical, last.vst);
        EXPECT_FLOAT_EQ(last.w, c.stripW);
        EXPECT_FLOAT_EQ(last.h, c.stripH);
        EXPECT_EQ(int(last.children.size()), c.stripParts);
    }
}

TEST(PartsListTest, BreakingStripsReturnsEveryPartAtTheEnd)
{
    TListaDasaka list = Parts({{100, 200}, {100, 200}, {100, 200}, {100, 200}, {100, 200}, {100, 200}, {500, 500}});
    // The first two parts start no strip: two vertical strips of two (100 x 414), nested side by side.
    list.MakeVerticalStrip(1000, 1000, 2, kCutGap);
    list.MakeHorizontalStrip(1000, 1000, 3, kCutGap);
    ASSERT_TRUE(list[list.Count() - 1].hst);

    // Works on a copy, because the original must keep both levels of nesting for BreakVst below.
    // Breaking the horizontal strip has to release the two vertical ones unbroken.
    TListaDasaka onlyHorizontal = std::move(*list.Copy());
    onlyHorizontal.breakHHstOnly();
    int vertical = 0;
    for (int i = 0; i < onlyHorizontal.Count(); ++i)
        vertical += onlyHorizontal[i].vst;
    EXPECT_EQ(vertical, 2);

    // This call undoes both levels: the seven parts are separate entries again.
    list.BreakVst();
    EXPECT_EQ(list.Count(), 7);
    for (int i = 0; i < list.Count(); ++i)
        EXPECT_FALSE(list[i].IsStrip());
}

TEST(PartsListTest, SortPutsLargerKeysFirstAndKeepsTheOrderOfEqualOnes)
{
    TListaDasaka list = Parts({{100, 600}, {300, 200}, {600, 100}, {200, 400}});
    list.Sort(0);
    EXPECT_EQ(list[0].rb, 4);  // 80000
    EXPECT_EQ(list[1].rb, 1);  // three of 60000 in list order
    EXPECT_EQ(list[2].rb, 2);
    EXPECT_EQ(list[3].rb, 3);
    // Order 1 goes by width, 600, 300, 200, 100, so there are no ties here.
    list.Sort(1);
    EXPECT_EQ(list[0].rb, 3);
    EXPECT_EQ(list[1].rb, 2);
    EXPECT_EQ(list[2].rb, 4);
    EXPECT_EQ(list[3].rb, 1);
}

TEST(PartsListTest, FurtherOrdersAndTurningAllPartsOneWay)
{
    // The order arrays hold rb numbers. The figures noted for the perimeter are w + h, which sorts
    // the same way as the full perimeter.
    struct Case {
        int sortType;
        int order[4];
    } const cases[] = {
        {2, {1, 4, 2, 3}},  // height: 600, 400, 200, 100
        {3, {1, 3, 4, 2}},  // longer side: 600, 600, 400, 300 (equal ones in list order)
        {4, {1, 3, 4, 2}},  // perimeter: 700, 700, 600, 500
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortType);
        TListaDasaka list = Parts({{100, 600}, {300, 200}, {600, 100}, {200, 400}});
        list.Sort(c.sortType);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list[i].rb, c.order[i]) << "position " << i;
    }

    TListaDasaka list = Parts({{100, 600}, {300, 200}, {600, 100}});
    list[2].CanRot = false;
    EXPECT_TRUE(list.AnyTurnable());
    // True lays parts down with the longer side as w, so 100 x 600 becomes 600 x 100 and is marked
    // as turned.
    list.TurnAll(true);
    EXPECT_FLOAT_EQ(list[0].w, 600);
    EXPECT_TRUE(list[0].fRot);
    EXPECT_FALSE(list[1].fRot) << "already lying";
    // Standing them up turns the first part back, which clears its mark, and turns the second for
    // the first time. fRot therefore tells whether a part differs from its original position, not
    // how often it was turned.
    list.TurnAll(false);
    EXPECT_FLOAT_EQ(list[0].w, 100);
    EXPECT_FALSE(list[0].fRot);
    EXPECT_TRUE(list[1].fRot);
    EXPECT_FLOAT_EQ(list[2].w, 600) << "may not turn";
    list[0].CanRot = list[1].CanRot = false;
    EXPECT_FALSE(list.AnyTurnable());
}

} // namespace
} // namespace kastro

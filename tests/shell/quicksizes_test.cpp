/*
 * Checks how the quick element choice and the wall row together select a carcass type and its
 * defaults record, and how sizes are shown from that record and stored back into it. QuickKind
 * makes the selection, and ShowQuickSizes and StoreQuickSizes report false where there is no
 * record to use.
 */
#include "foundation/defaultdata.h"
#include "shell/quicksizes.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(QuickKind, ChoiceAndWallRowPickTypeAndRecord)
{
    Tdefaultdata d;
    struct Case {
        TQuickChoice choice;
        int wall;
        int type;
        TdefElm* record;
    };
    // Records are compared by address, so each must be the very member of d, not a copy. A
    // ready-made element has type 0 and no record.
    const Case cases[] = {
        {TQuickChoice::Zidni, 10003, 4, &d.ViseciKO}, {TQuickChoice::Zidni, 10000, 2, &d.PodniKO},
        {TQuickChoice::Zidni, 10008, 2, &d.PodniKO},  {TQuickChoice::Kutni, 10007, 5, &d.ViseciKU},
        {TQuickChoice::Kutni, 10006, 3, &d.PodniKU},  {TQuickChoice::Gotovi, 10001, 0, nullptr},
    };
    for (const Case& c : cases) {
        const TQuickKind kind = QuickKind(c.choice, c.wall, d);
        EXPECT_EQ(kind.CarcassType, c.type) << c.wall;
        EXPECT_EQ(kind.Record, c.record) << c.wall;
    }
}

TEST(QuickSizes, WallCarcassSizesShowAndConfirmedWidthIsStored)
{
    Tdefaultdata d;
    SetFactoryDefaults(d);
    TQuickSizes sizes;
    ASSERT_TRUE(ShowQuickSizes(TQuickChoice::Zidni, 10003, d, sizes));
    EXPECT_EQ(sizes.Visina, 820);
    EXPECT_EQ(sizes.Sirina, 600);
    EXPECT_EQ(sizes.Dubina, 300);

    sizes.Sirina = 500;
    ASSERT_TRUE(StoreQuickSizes(TQuickChoice::Zidni, 10003, sizes, d));
    EXPECT_EQ(d.ViseciKO.sir, 500);
    // The other carcass record keeps its own width.
    EXPECT_EQ(d.PodniKO.sir, 800);
}

TEST(QuickSizes, OutsideTheWallRowsOrForReadyMadeNothingIsShownOrStored)
{
    Tdefaultdata d;
    SetFactoryDefaults(d);
    const Tdefaultdata before = d;
    // Recognisable values, so a refused call that still wrote into sizes would be noticed.
    TQuickSizes sizes{1, 2, 3};
    EXPECT_FALSE(ShowQuickSizes(TQuickChoice::Zidni, 10009, d, sizes));
    EXPECT_FALSE(ShowQuickSizes(TQuickChoice::Gotovi, 10000, d, sizes));
    EXPECT_EQ(sizes.Sirina, 2);
    EXPECT_FALSE(StoreQuickSizes(TQuickChoice::Kutni, 9999, sizes, d));
    EXPECT_TRUE(d == before);
}

TEST(QuickChoiceAfterClick, FreePlacingAndAnEmptyReadyListFallBackToZidni)
{
    // The last argument tells whether the ready list is empty; it decides the two Gotovi cases,
    // while for Kutni the wall row does.
    EXPECT_EQ(QuickChoiceAfterClick(TQuickChoice::Kutni, 10008, false), TQuickChoice::Zidni);
    EXPECT_EQ(QuickChoiceAfterClick(TQuickChoice::Gotovi, 10000, true), TQuickChoice::Zidni);
    EXPECT_EQ(QuickChoiceAfterClick(TQuickChoice::Gotovi, 10000, false), TQuickChoice::Gotovi);
    EXPECT_EQ(QuickChoiceAfterClick(TQuickChoice::Kutni, 10001, false), TQuickChoice::Kutni);
}

} // namespace
} // namespace kastro

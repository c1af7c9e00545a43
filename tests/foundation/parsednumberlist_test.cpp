/*
 * Checks the search for the closest number in a typed list, the limiter that holds one such list
 * for each of three axes, and the reading of distances with units. Faulty texts are part of each
 * subject: what was read before the fault stays usable, while a flag tells that the text was not
 * fully read.
 */
#include "foundation/parsednumberlist.h"

#include <gtest/gtest.h>

using namespace kastro;

TEST(ParsedNumberList, SearchesTheTypedNumbers)
{
    TParsedNumberList list;
    list.SetDataString("600, 720,900");
    struct Case { TCNSerchType type; double reference; double expected; };
    // Ceil takes the nearest number not below the reference and floor the nearest not above; where
    // there is none, the end of the list is given, so ceil of 1000 is 900. 810 lies 90 from both
    // 720 and 900, and the lower one wins.
    const Case cases[] = {
        {cnDontCare, 750, 720}, {cnCeil, 750, 900}, {cnFloor, 750, 720}, {cnCeil, 1000, 900},
        {cnFloor, 500, 600},    {cnCeil, 720, 720}, {cnFloor, 720, 720}, {cnDontCare, 810, 720},
    };
    for (const auto& c : cases) {
        list.SetSearchType(c.type);
        EXPECT_EQ(list.FindClosest(c.reference), c.expected) << c.type << " " << c.reference;
    }
    EXPECT_TRUE(list.isActive());
    EXPECT_EQ(list.GetMinimim(), 600);
    EXPECT_EQ(list.GetMaximum(), 900);

    // The larger number is added first to show that a tie goes to the smaller one, not to the
    // earlier one.
    TClosestNumber tie;
    tie.Add(800);
    tie.Add(700);
    EXPECT_EQ(tie.FindClosest(750), 700);
    EXPECT_EQ(TClosestNumber().FindClosest(42), 42);
}

TEST(ParsedNumberList, BadItemKeepsGoodNumbersButDeactivates)
{
    TParsedNumberList list;
    list.SetDataString("600 abc 900");
    EXPECT_FALSE(list.isActive());
    EXPECT_EQ(list.FindClosest(800), 900);
    list.SetDataString("");
    EXPECT_TRUE(list.Empty());
    EXPECT_FALSE(list.isActive());
    EXPECT_EQ(list.FindClosest(123), 123);
}

TEST(ParsedNumberList, LimiterRoundTripsThroughTheStream)
{
    TXyzLimiter limiter;
    EXPECT_TRUE(limiter.Empty());
    limiter.getLimiter(0).SetDataString("720, 900");
    limiter.getLimiter(0).SetSearchType(cnCeil);
    limiter.getLimiter(2).SetDataString("560");
    limiter.getLimiter(2).SetShowMessageOnRound(false);
    EXPECT_FALSE(limiter.Empty());

    TXyzLimiter loaded;
    loaded.LoadFromString(limiter.SaveToString());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(loaded.getLimiter(axis).DataString(), limiter.getLimiter(axis).DataString());
        EXPECT_EQ(loaded.getLimiter(axis).SearchType(), limiter.getLimiter(axis).SearchType());
        EXPECT_EQ(loaded.getLimiter(axis).ShowMessageOnRound(), limiter.getLimiter(axis).ShowMessageOnRound());
    }
    // 720 is nearer to 800, so 900 proves that the ceil search came through the stream too.
    EXPECT_EQ(loaded.getLimiter(0).FindClosest(800), 900);

    TXyzLimiter copy;
    copy.Kopiraj(limiter);
    EXPECT_EQ(copy.getLimiter(2).DataString(), "560");
}

TEST(ComplexNumberExtractor, UnitsOfShelfDistances)
{
    TComplexNumberExtractor units;
    // 20CM counts as 200 mm. The last item makes the parse fail, but the four before it are kept.
    units.SetDataString("300 20CM 50% +16 12.5MM");
    EXPECT_FALSE(units.ParseOK());
    ASSERT_EQ(units.Count(), 4);
    const std::pair<TComplexParseType, long double> expected[] = {{fmm, 300}, {fmm, 200}, {fpercent, 50}, {kastro::fadd, 16}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(units.getItemType(i), expected[i].first) << i;
        EXPECT_EQ(units.getItemValue(i), expected[i].second) << i;
    }
    // An index past the end reads the last item, here +16; with no items the value is 0.
    EXPECT_EQ(units.getItemValue(9), 16);
    EXPECT_EQ(units.getItemType(-1), fmm);

    units.SetDataString("MM");
    EXPECT_FALSE(units.ParseOK());
    EXPECT_EQ(units.Count(), 0);
    EXPECT_EQ(units.getItemValue(0), 0);
}

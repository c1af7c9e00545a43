/*
 * Checks conversions between numbers and text, partly under a locale that writes decimals with a
 * comma, where FormatNumber and TextToFloat must still use a point. Those tests are skipped if the
 * locale is not installed. The last test changes the shared ProgramDefaults and has to put the old
 * value back.
 */
#include "commalocale.h"
#include "foundation/defaultdata.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace kastro;

TEST(TextNumbers, FormatNumberKeepsThreeDecimalsWithAPoint)
{
    test::CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "hr_HR.UTF-8 locale not installed";
    // The fourth row rounds to zero and must not keep its minus sign.
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.5, "2.5"}, {3, "3"}, {1.23456, "1.235"}, {-0.0001, "0"}, {-12.5, "-12.5"}, {1000000, "1000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(FormatNumber(std::nan("")), "");
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::infinity()), "");
}

TEST(TextNumbers, AnySeparatorReadsCommaAndPointAndLeavesTheFormatAlone)
{
    test::CommaLocale locale;
    if (!locale.Active())
        GTEST_SKIP() << "hr_HR.UTF-8 locale not installed";
    EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(StrToFloatAnySeparator("1.5"), 1.5);
    EXPECT_THROW(StrToFloatAnySeparator("abc"), std::invalid_argument);
    // Either separator is accepted, but not both in one text: there is no thousands grouping.
    EXPECT_THROW(StrToFloatAnySeparator("1.000,5"), std::invalid_argument);
    // A plain conversion afterwards, also after a failed call, still uses the point.
    double value = 0;
    EXPECT_TRUE(TextToFloat("2.25", value));
    EXPECT_DOUBLE_EQ(value, 2.25);
    EXPECT_EQ(FormatNumber(2.25), "2.25");
}

TEST(TextNumbers, WholeNumbersAndRounding)
{
    EXPECT_EQ(StrToIntOrZero("42"), 42);
    EXPECT_EQ(StrToIntOrZero(""), 0);
    EXPECT_EQ(StrToIntOrZero("4.2"), 0);
    // Too large for a 32-bit int, so the result is 0, not a wrapped number.
    EXPECT_EQ(StrToIntOrZero("99999999999"), 0);
    EXPECT_TRUE(IsNumberText("0123"));
    EXPECT_FALSE(IsNumberText(""));
    EXPECT_FALSE(IsNumberText("-1"));
    // The number of decimals comes first. Halves go away from zero, so -2.5 becomes -3.
    EXPECT_DOUBLE_EQ(RoundToDecimals(2, 1.005001), 1.01);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0, -2.5), -3);

    const int saved = ProgramDefaults.DefProjekt.BrojDecimala;
    // With one decimal, 2.26 is read as 2.3 below.
    ProgramDefaults.DefProjekt.BrojDecimala = 1;
    EXPECT_DOUBLE_EQ(StrToFloatRounded("2.26"), 2.3);
    EXPECT_DOUBLE_EQ(StrToFloatRounded("x"), 0);
    EXPECT_DOUBLE_EQ(StrToFloatRounded(""), 0);
    ProgramDefaults.DefProjekt.BrojDecimala = saved;
}

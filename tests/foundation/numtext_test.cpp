#include "foundation/numtext.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kastro;

TEST(NumText, GeneralFormat)
{
    struct Case { double value; int precision; const char* text; };
    const Case cases[] = {
        {0, 15, "0"},           {1, 15, "1"},          {1.5, 15, "1.5"},      {-2.25, 15, "-2.25"},
        {0.1, 15, "0.1"},       {1e20, 15, "1E20"},    {1e-7, 15, "1E-7"},    {0.00001, 15, "0.00001"},
        {123456, 5, "1.2346E5"}, {12345, 5, "12345"},  {2.0 / 3, 5, "0.66667"}, {1.0 / 3, 15, "0.333333333333333"},
        {std::numeric_limits<double>::quiet_NaN(), 15, "NAN"},
        {std::numeric_limits<double>::infinity(), 15, "INF"},
        {-std::numeric_limits<double>::infinity(), 15, "-INF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToText(c.value, c.precision), c.text) << c.value;
}

TEST(NumText, ParsingAcceptsOnlyNumbers)
{
    double v = 0;
    EXPECT_TRUE(TextToFloat(" 2.5 ", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(TextToFloat("-1e3", v));
    EXPECT_EQ(v, -1000);
    for (const char* bad : {"", "2,5", "2e", "abc", "1.5x", "--1", "nan", "NAN", "-inf", "infinity", "+-1", "1e400"})
        EXPECT_FALSE(TextToFloat(bad, v)) << bad;
    EXPECT_EQ(TextToFloatDef("x", 7), 7);
    long long i = 0;
    EXPECT_TRUE(TextToInt(" -42", i));
    EXPECT_EQ(i, -42);
    EXPECT_FALSE(TextToInt("4.2", i));
}

TEST(NumText, IgnoresCommaDecimalLocale)
{
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "hr_HR.UTF-8"))
        GTEST_SKIP() << "hr_HR.UTF-8 locale not installed";
    double v = 0;
    EXPECT_TRUE(TextToFloat("1.25", v));
    EXPECT_EQ(v, 1.25);
    EXPECT_EQ(FloatToText(1.25), "1.25");
    EXPECT_EQ(FloatToFixed(1.25, 1), "1.2");
    std::setlocale(LC_ALL, saved.c_str());
}

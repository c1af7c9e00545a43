/*
 * Checks the conversions between numbers and text: general and fixed formatting, and the reading
 * of floating and whole numbers. Reading is tried both with a sized text and with a 0-terminated
 * one, since each has its own overload and the two must agree. Fixed tables cover the edges, and a
 * large set of made-up decimals is compared with the standard library's conversion. The last test
 * repeats a few conversions under a locale with a decimal comma.
 */
#include "foundation/numtext.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

using namespace kastro;

TEST(NumText, GeneralFormat)
{
    struct Case { double value; int precision; const char* text; };
    // The exponent form starts when the whole part needs more digits than the precision: 123456 at
    // 5 gives 1.2346E5, while 12345 still fits. On the small side 0.00001 stays plain and 1e-7
    // does not. Exponents carry neither a plus nor leading zeros.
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
    // The words for NaN and infinity are refused although std::from_chars would take them, and so
    // is 1e400, which is beyond the range of a double.
    for (const char* bad : {"", "2,5", "2e", "abc", "1.5x", "--1", "nan", "NAN", "-inf", "infinity", "+-1", "1e400"}) {
        EXPECT_FALSE(TextToFloat(std::string_view(bad), v)) << bad;
        EXPECT_FALSE(TextToFloat(bad, v)) << bad;
    }
    EXPECT_EQ(TextToFloatDef("x", 7), 7);
    long long i = 0;
    EXPECT_TRUE(TextToInt(" -42", i));
    EXPECT_EQ(i, -42);
    EXPECT_FALSE(TextToInt("4.2", i));
}

// Short decimal texts take a quicker way than the general conversion: both must give
// the same bits, at the edges of that way too (2^53, 22 decimals, signs, lone points).
TEST(NumText, ShortDecimalsReadAsTheGeneralConversion)
{
    std::vector<std::string> texts = {"0",     "-0",    ".5",    "5.",    "-.5",   "007.250", "9007199254740991",
                                      "9007199254740993", "900719925474099.3", "0.1", "0.3",  "-123.456",
                                      "0.0000000000000000000001", "0.00000000000000000000001", "1.7976931348623157",
                                      "12345678901234567890", "4.35", "1234.5678"};
    // The fixed seed makes every run test the same texts, so a failure can be repeated.
    std::mt19937_64 random(29);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        // Up to 9 whole digits and 23 decimals fall on both sides of the limits of the quick way.
        const int whole = int(random() % 10), decimals = int(random() % 24);
        for (int d = 0; d < whole; ++d)
            text += char('0' + random() % 10);
        text += '.';
        for (int d = 0; d < decimals; ++d)
            text += char('0' + random() % 10);
        // Without a digit the text would be "." or "-.", which must fail and is tested below.
        if (whole + decimals > 0)
            texts.push_back(text);
    }
    for (const std::string& text : texts) {
        double expected = 0, read = 0;
        std::from_chars(text.data(), text.data() + text.size(), expected);
        ASSERT_TRUE(TextToFloat(text, read)) << text;
        // The sign is compared separately because -0 and 0 are equal to ==.
        EXPECT_EQ(std::signbit(read), std::signbit(expected)) << text;
        EXPECT_EQ(read, expected) << text;
        // A 0-terminated text is read to its 0 alike.
        double unmeasured = 0;
        ASSERT_TRUE(TextToFloat(text.c_str(), unmeasured)) << text;
        EXPECT_EQ(std::signbit(unmeasured), std::signbit(expected)) << text;
        EXPECT_EQ(unmeasured, expected) << text;
    }
    double v = 7;
    for (const char* bad : {".", "-", "-.", "1..2", "1.2.3", "1-2", "-1-"})
        EXPECT_FALSE(TextToFloat(bad, v)) << bad;
    // A failed read leaves the caller's value as it was.
    EXPECT_EQ(v, 7);
}

TEST(NumText, WholeNumbersToTheEdgesOfTheRange)
{
    struct Case { const char* text; bool ok; long long value; };
    const Case cases[] = {
        {"0", true, 0},  {"+17", true, 17}, {"-0", true, 0}, {"000000000000000000042", true, 42},
        {"999999999999999999", true, 999999999999999999LL},
        {"9223372036854775807", true, std::numeric_limits<long long>::max()},
        {"-9223372036854775808", true, std::numeric_limits<long long>::min()},
        {"9223372036854775808", false, 0}, {"-", false, 0}, {"+", false, 0}, {"--1", false, 0}, {"1 2", false, 0},
        {"12a", false, 0}, {"\t5 ", true, 5},
    };
    // Both forms: a sized text, and a 0-terminated one that is read without measuring.
    for (const Case& c : cases) {
        // Starting from -1, which no accepted case yields, shows that a failed read writes
        // nothing.
        long long sized = -1, terminated = -1;
        EXPECT_EQ(TextToInt(std::string_view(c.text), sized), c.ok) << c.text;
        EXPECT_EQ(TextToInt(c.text, terminated), c.ok) << c.text;
        EXPECT_EQ(sized, c.ok ? c.value : -1) << c.text;
        EXPECT_EQ(terminated, sized) << c.text;
    }
}

TEST(NumText, IgnoresCommaDecimalLocale)
{
    // The returned text belongs to the C library and a later setlocale may overwrite it, so it is
    // copied before the switch.
    const char* old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_ALL, "hr_HR.UTF-8"))
        GTEST_SKIP() << "hr_HR.UTF-8 locale not installed";
    double v = 0;
    EXPECT_TRUE(TextToFloat("1.25", v));
    EXPECT_EQ(v, 1.25);
    EXPECT_EQ(FloatToText(1.25), "1.25");
    // 1.25 is exact in binary, so this is a true half, and it goes to the even digit 2.
    EXPECT_EQ(FloatToFixed(1.25, 1), "1.2");
    // The locale holds for the whole process; left in place it would reach the tests that run
    // later.
    std::setlocale(LC_ALL, saved.c_str());
}

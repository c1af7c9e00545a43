// Field values of the curve-system text: the direct reading of plain numbers must
// agree with the general number reader on every text.
#include "foundation/numtext.h"
#include "model/curvetextfields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kastro {
namespace {

TEST(CurveTextFields, RealsReadAsTheGeneralReaderReadsThem)
{
    const char* texts[] = {"0",     "0.564", "-0.54",  "360",    "-0",      "0.1",    "123456789012345", "1234567890.12345",
                           "9.87654321098765", "1234567890123456", "0.0000000000000001", "1e3", " 2", ".5", "5.",
                           "1.2.3", "-",   "",      "1,5",    "x",      "0.30000000000000004", "7"};
    for (const char* text : texts)
        for (const bool commaToo : {false, true}) {
            std::string general = text;
            if (commaToo)
                std::replace(general.begin(), general.end(), ',', '.');
            double expected = 0;
            const bool readable = TextToFloat(general, expected);
            double value = 42;
            ASSERT_EQ(ReadRealField(text, value, commaToo), readable) << text;
            if (readable)
                EXPECT_EQ(value, expected == 0 ? 0 : expected) << text;  // bit for bit
            else
                EXPECT_EQ(value, 42) << text;
        }
    double value = 1;
    EXPECT_TRUE(ReadRealField("-0", value));
    EXPECT_FALSE(std::signbit(value));
}

TEST(CurveTextFields, WholeNumbersAndTheirLimits)
{
    const struct {
        const char* text;
        bool readable;
        int value;
    } cases[] = {{"0", true, 0},     {"007", true, 7},         {"123456789", true, 123456789},
                 {"-12", true, -12}, {"+3", true, 3},          {"2147483647", true, INT_MAX},
                 {"2147483648", false, 0}, {"1.5", false, 0},  {"", false, 0}, {" 4 ", true, 4},
                 {"-", false, 0},   {"12a", false, 0},        {"-0", true, 0},
                 {"-2147483648", true, INT_MIN}, {"9", true, 9}, {"a", false, 0}};
    for (const auto& c : cases) {
        int value = -99;
        EXPECT_EQ(ReadIntField(c.text, value), c.readable) << c.text;
        EXPECT_EQ(value, c.readable ? c.value : -99) << c.text;
    }
}

} // namespace
} // namespace kastro

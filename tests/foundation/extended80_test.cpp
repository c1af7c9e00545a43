/*
 * Checks the conversion between double and the 80-bit extended format, held as ten bytes with the
 * low byte first: eight for the mantissa, whose leading one is stored, and two for the sign and an
 * exponent biased by 16383. Known byte patterns fix the layout, and the remaining tests decode
 * values that a double cannot hold exactly or at all.
 */
#include "foundation/extended80.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace kastro;

TEST(Extended80, KnownEncodings)
{
    const Extended80 one = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(EncodeExtended(1.0), one);
    const Extended80 minusTwo = {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0};
    EXPECT_EQ(EncodeExtended(-2.0), minusTwo);
    EXPECT_EQ(EncodeExtended(0.0), Extended80{});
}

TEST(Extended80, RoundTripsDoubles)
{
    // The wide format holds each double exactly, subnormals included, so the comparison needs no
    // tolerance.
    for (double v : {1.0, -0.5, 820.5, 1e-300, 4.9e-324, 1.7976931348623157e308, 3.141592653589793, 1e20})
        EXPECT_EQ(DecodeExtended(EncodeExtended(v)), v) << v;
    EXPECT_TRUE(std::isinf(DecodeExtended(EncodeExtended(std::numeric_limits<double>::infinity()))));
    // NaN is unequal even to itself, so it needs its own check.
    EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::numeric_limits<double>::quiet_NaN()))));
}

TEST(Extended80, DecodesValuesBeyondDoubleRange)
{
    // 2^10000 overflows a double to infinity; 2^-10000 underflows to zero.
    Extended80 big = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
    // 26383 is 0x670F, stored as 0x0F and then 0x67; the top bit of the last byte stays clear for
    // a positive sign.
    const int e = 16383 + 10000;
    big[8] = e & 0xFF;
    big[9] = e >> 8;
    EXPECT_TRUE(std::isinf(DecodeExtended(big)));
    Extended80 tiny = big;
    tiny[8] = (16383 - 10000) & 0xFF;
    tiny[9] = (16383 - 10000) >> 8;
    EXPECT_EQ(DecodeExtended(tiny), 0.0);
}

// The 64-bit mantissa is rounded once, to nearest with ties to even, also where the
// result is a subnormal double and fewer than 53 bits are left.
TEST(Extended80, DecodesWithOneRounding)
{
    struct Case {
        Extended80 bytes;
        double expected;
        const char* what;
    };
    // A normal double drops the low 11 bits of the mantissa, so 0x400 there is exactly half a step
    // and goes down to the even 1.0. 0xC00 is one and a half steps and goes up to two. Exponent
    // 0x3BCC means 2^-1075, half the smallest subnormal.
    const Case cases[] = {
        {{0x06, 0xEE, 0x34, 0x06, 0x66, 0x61, 0x15, 0xB9, 0x00, 0x3C}, 1.6086894386023211e-308, "below 2^-1010"},
        {{0x00, 0x04, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0, "tie, to the even neighbour below"},
        {{0x00, 0x0C, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0000000000000004, "tie, to the even neighbour above"},
        {{0, 0, 0, 0, 0, 0, 0, 0x80, 0xCC, 0x3B}, 0.0, "half the smallest subnormal"},
        {{0x01, 0, 0, 0, 0, 0, 0, 0x80, 0xCC, 0x3B}, 5e-324, "just above half the smallest subnormal"},
        {{0, 0, 0, 0, 0, 0, 0, 0xC0, 0xCC, 0x3B}, 5e-324, "three quarters of the smallest subnormal"},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x3C}, 2.2250738585072014e-308,
         "largest subnormal rounds up to the smallest normal"},
        {{0x89, 0x67, 0x45, 0x23, 0x01, 0xEF, 0xCD, 0xAB, 0xF9, 0xBB}, -1.16661847501616e-310, "negative subnormal"},
        {{0x01, 0, 0, 0, 0, 0, 0, 0x80, 0, 0}, 0.0, "subnormal of the wide format"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeExtended(c.bytes.data()), c.expected) << c.what;
}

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
    for (double v : {1.0, -0.5, 820.5, 1e-300, 4.9e-324, 1.7976931348623157e308, 3.141592653589793, 1e20})
        EXPECT_EQ(DecodeExtended(EncodeExtended(v)), v) << v;
    EXPECT_TRUE(std::isinf(DecodeExtended(EncodeExtended(std::numeric_limits<double>::infinity()))));
    EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::numeric_limits<double>::quiet_NaN()))));
}

TEST(Extended80, DecodesValuesBeyondDoubleRange)
{
    // 2^10000 overflows a double to infinity; 2^-10000 underflows to zero.
    Extended80 big = {0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0};
    const int e = 16383 + 10000;
    big[8] = e & 0xFF;
    big[9] = e >> 8;
    EXPECT_TRUE(std::isinf(DecodeExtended(big)));
    Extended80 tiny = big;
    tiny[8] = (16383 - 10000) & 0xFF;
    tiny[9] = (16383 - 10000) >> 8;
    EXPECT_EQ(DecodeExtended(tiny), 0.0);
}

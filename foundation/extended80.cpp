#include "foundation/extended80.h"

#include <bit>
#include <cmath>
#include <limits>

namespace kastro {

static_assert(std::numeric_limits<long double>::digits >= 64 && std::numeric_limits<long double>::min_exponent <= -16381,
              "decoding 80-bit floats needs a long double that holds them exactly");

Extended80 EncodeExtended(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exp11 = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t frac52 = bits & ((std::uint64_t(1) << 52) - 1);

    std::uint64_t mantissa = 0;
    int exp15 = 0;
    if (exp11 == 0x7FF) { // infinity or NaN
        exp15 = 0x7FFF;
        mantissa = (std::uint64_t(1) << 63) | (frac52 << 11);
    } else if (exp11 == 0) {
        if (frac52 != 0) { // subnormal double: normalise into the wider exponent
            const int shift = std::countl_zero(frac52) - 11; // bring the top bit to bit 52
            mantissa = (frac52 << shift) << 11;
            exp15 = 1 - 1023 - shift + 16383;
        }
    } else {
        exp15 = exp11 - 1023 + 16383;
        mantissa = (std::uint64_t(1) << 63) | (frac52 << 11);
    }

    Extended80 out{};
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
    const std::uint16_t se = static_cast<std::uint16_t>(exp15 | (negative ? 0x8000 : 0));
    out[8] = static_cast<std::uint8_t>(se & 0xFF);
    out[9] = static_cast<std::uint8_t>(se >> 8);
    return out;
}

double DecodeExtended(const std::uint8_t* b)
{
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t(b[i]) << (8 * i);
    const std::uint16_t se = static_cast<std::uint16_t>(b[8] | (b[9] << 8));
    const bool negative = se & 0x8000;
    const int exp15 = se & 0x7FFF;

    double result;
    if (exp15 == 0x7FFF) {
        const bool isInfinity = (mantissa << 1) == 0;
        result = isInfinity ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    } else if (mantissa == 0) {
        result = 0.0;
    } else {
        // value = mantissa * 2^(exp - 16383 - 63). The long double holds that exactly,
        // so the conversion to double is the only rounding, also into subnormals and
        // overflow to infinity. (Rounding two halves of the mantissa apart is one
        // unit off below about 2^-1010.)
        const int exponent = (exp15 == 0 ? 1 : exp15) - 16383 - 63;
        result = static_cast<double>(std::ldexp(static_cast<long double>(mantissa), exponent));
    }
    return negative ? -result : result;
}

} // namespace kastro

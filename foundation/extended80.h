#pragma once
// 80-bit IEEE 754 extended-precision floats as the stored files hold them: 64-bit
// significand with an explicit integer bit, 15-bit exponent biased by 16383, sign
// bit; little-endian. Encoded and decoded bit by bit, never through long double.

#include <array>
#include <cstdint>

namespace kastro {

using Extended80 = std::array<std::uint8_t, 10>;

Extended80 EncodeExtended(double value);
double DecodeExtended(const std::uint8_t* bytes);
inline double DecodeExtended(const Extended80& bytes) { return DecodeExtended(bytes.data()); }

} // namespace kastro

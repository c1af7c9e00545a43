#pragma once
// Reading short texts a machine word at a time: the curve-system reader finds its
// delimiters and tells its keys apart with a few word operations per field.

#include <bit>
#include <cstdint>
#include <cstring>

namespace kastro::textwords {

static_assert(std::endian::native == std::endian::little, "texts are read as words in memory order");

template <class Word>
Word Load(const char* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// The bytes of w equal to c, each marked by its top bit. Only the lowest mark is
// exact (a match may mark the byte above it too), and that is all a search reads.
constexpr std::uint64_t Matches(std::uint64_t w, char c)
{
    constexpr std::uint64_t ones = 0x0101010101010101u, tops = 0x8080808080808080u;
    const std::uint64_t x = w ^ (ones * static_cast<unsigned char>(c));
    return (x - ones) & ~x & tops;
}

// The first c from p on, or end.
inline const char* Find(const char* p, const char* end, char c)
{
    for (; end - p >= 8; p += 8)
        if (const std::uint64_t m = Matches(Load<std::uint64_t>(p), c))
            return p + std::countr_zero(m) / 8;
    while (p != end && *p != c)
        ++p;
    return p;
}

} // namespace kastro::textwords

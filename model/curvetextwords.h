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

// The first character from p on that is a or b, or end.
inline const char* FindEither(const char* p, const char* end, char a, char b)
{
    for (; end - p >= 8; p += 8) {
        const std::uint64_t w = Load<std::uint64_t>(p);
        if (const std::uint64_t m = Matches(w, a) | Matches(w, b))
            return p + std::countr_zero(m) / 8;
    }
    while (p != end && *p != a && *p != b)
        ++p;
    return p;
}

} // namespace kastro::textwords

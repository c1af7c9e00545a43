#pragma once
// A set of single-float vectors compared exactly (0 and -0 are the same).

#include "foundation/vectormath.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace kastro {

class TVectorSet {
public:
    // False when an equal vector is already in the set.
    bool Insert(Vec3f v) { return fKeys.insert(KeyOf(v)).second; }
    void Clear() { fKeys.clear(); }

private:
    using Key = std::array<std::uint32_t, 3>;
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            std::uint64_t h = k[0];
            h = h * 0x9E3779B97F4A7C15ull ^ k[1];
            h = h * 0x9E3779B97F4A7C15ull ^ k[2];
            return std::size_t(h ^ (h >> 29));
        }
    };
    static Key KeyOf(Vec3f v)
    {
        Key k;
        for (int i = 0; i < 3; ++i) {
            const float f = v[i] + 0.0f;  // -0 becomes +0
            std::memcpy(&k[size_t(i)], &f, sizeof f);
        }
        return k;
    }
    std::unordered_set<Key, KeyHash> fKeys;
};

} // namespace kastro

#pragma once
// A set of single-float vectors compared exactly (0 and -0 are the same). Small sets,
// the usual case, are searched in a flat list held in place; larger ones move into a hash set.

#include "foundation/vectormath.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <unordered_set>

namespace kastro {

class TVectorSet {
public:
    // False when an equal vector is already in the set.
    bool Insert(Vec3f v)
    {
        const Key key = KeyOf(v);
        if (!fHashed.empty())
            return fHashed.insert(key).second;
        for (std::size_t i = 0; i < fFlatCount; ++i) {
            const Key& k = fFlat[i];
            if (k[0] == key[0] && k[1] == key[1] && k[2] == key[2])
                return false;
        }
        if (fFlatCount < kFlatLimit) {
            fFlat[fFlatCount++] = key;
            return true;
        }
        fHashed.insert(fFlat.begin(), fFlat.end());
        fFlatCount = 0;
        return fHashed.insert(key).second;
    }
    void Clear()
    {
        fFlatCount = 0;
        if (!fHashed.empty())
            fHashed.clear();
    }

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
    // Past this many vectors a search of the flat list costs more than hashing.
    static constexpr std::size_t kFlatLimit = 32;
    // Held in place: most curves never need more.
    std::array<Key, kFlatLimit> fFlat;
    std::size_t fFlatCount = 0;
    std::unordered_set<Key, KeyHash> fHashed;
};

} // namespace kastro

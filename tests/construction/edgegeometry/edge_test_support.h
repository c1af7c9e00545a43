#pragma once
// Point-list comparisons shared by the edge-geometry tests.

#include "foundation/vectormath.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <sstream>
#include <string>

namespace kastro::test {

// The board thickness the edge profiles are built for.
inline constexpr float D = 0.018f;

inline std::string Describe(const TAffineVectorList& pts)
{
    std::ostringstream s;
    for (const Vec3f& p : pts)
        s << "(" << p.x << ", " << p.y << ", " << p.z << ") ";
    return s.str();
}

inline bool Near(Vec3f a, Vec3f b, float tol)
{
    return std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol;
}

// Same points in the same order.
inline ::testing::AssertionResult SamePoints(const TAffineVectorList& actual, const TAffineVectorList& expected,
                                             float tol = 1e-6f)
{
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i)
        same = Near(actual[i], expected[i], tol);
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << Describe(actual) << "\nwant " << Describe(expected);
}

// The same closed ring, starting anywhere and running the same way.
inline ::testing::AssertionResult SameRing(const TAffineVectorList& actual, const TAffineVectorList& expected,
                                           float tol = 1e-6f)
{
    const std::size_t n = expected.size();
    if (actual.size() == n) {
        for (std::size_t start = 0; start < n; ++start) {
            bool same = true;
            for (std::size_t i = 0; same && i < n; ++i)
                same = Near(actual[(start + i) % n], expected[i], tol);
            if (same)
                return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "ring " << Describe(actual) << "\nwant " << Describe(expected);
}

} // namespace kastro::test

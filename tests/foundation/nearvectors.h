#pragma once
// Component-wise comparison of points, for the geometry tests.

#include "foundation/vectormath.h"

#include <gtest/gtest.h>

namespace kastro::test {

inline void ExpectNear(const Vec3f& a, const Vec3f& b, float eps = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace kastro::test

/*
 * Sums the cross products of neighbouring points, which is twice the signed XY area, positive for
 * a counterclockwise outline.
 */
#include "cnc/writers/shoelace.h"

namespace kastro {

double ShoelaceSum(const std::vector<Vec3f>& points)
{
    const auto term = [](const Vec3f& a, const Vec3f& b) { return double(a.x) * b.y - double(b.x) * a.y; };
    double sum = 0;
    for (std::size_t k = 0; k + 1 < points.size(); ++k)
        sum += term(points[k], points[k + 1]);
    // Closes an open outline; the square (0,0), (2,0), (2,2), (0,2) gives 8.
    if (points.size() > 2 && (points.back().x != points.front().x || points.back().y != points.front().y ||
                              points.back().z != points.front().z))
        sum += term(points.back(), points.front());
    return sum;
}

} // namespace kastro

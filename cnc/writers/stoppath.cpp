/*
 * Walks back from the first point of a closed path, dropping whole points until s is used up, then
 * puts the new end inside the last segment reached.
 */
#include "cnc/writers/stoppath.h"

namespace kastro {

void StopPathBefore(TAffineVectorList& path, float s)
{
    float total = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        total += Length(path[i] - path[i - 1]);
    if (total <= s)
        return;
    float run = 0;
    Vec3f current = path.front();
    while (run < s && !path.empty()) {
        run += Length(path.back() - current);
        if (run < s) {
            current = path.back();
            path.pop_back();
        }
    }
    if (run > s && !path.empty()) {
        const Vec3f last = path.back();
        const float d = Length(current - last);
        // With a 10 mm segment and s = 4, run - s is 6: the end lies 6 from last.
        path.push_back(d > 0 ? last + (current - last) * ((run - s) / d) : last);
    }
}

} // namespace kastro

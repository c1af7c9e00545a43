#pragma once
// Small readers of a path for the tests: its entry kinds as letters and its points.

#include "drafting/paths/pathdata.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace kastro::testing {

// M, L, C and Z for MoveTo, LineTo, CurveTo and Close, one letter per entry.
inline std::string Kinds(const TCPathData& path)
{
    std::string out;
    for (int i = 0; i < path.GetCount(); ++i)
        out += "MLCZ"[int(path.GetPoint(i).Kind)];
    return out;
}

inline std::vector<TPointF> Points(const TCPathData& path)
{
    std::vector<TPointF> out;
    for (int i = 0; i < path.GetCount(); ++i)
        out.push_back(path.GetPoint(i).Point);
    return out;
}

// The vectors as (x, y, z) text, for exact comparison with readable failures.
inline std::string Text(const TAffineVectorList& list)
{
    std::ostringstream out;
    for (const Vec3f& v : list)
        out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

} // namespace kastro::testing

namespace kastro {

inline void PrintTo(TPointF p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const TRectF& r, std::ostream* os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

} // namespace kastro

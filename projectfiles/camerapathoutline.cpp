#include "projectfiles/camerapathoutline.h"

#include "foundation/numtext.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "scene/animatedpath.h"

#include <algorithm>
#include <array>
#include <string>

namespace kastro {

namespace {

// Output points of one path at most; a path of many points gets fewer per point.
constexpr int MaxOutputPoints = 200000;

void CopyControlPoint(const std::array<float, 3>& from, TControlpoint& to)
{
    to.FCoord = {from[0], from[1], from[2]};
}

// The point's settings go through the curve point's own field reader, which keeps
// each within its range.
void FillCurvePoint(const TCameraPathPoint& p, int maxSegments, TTocka& t)
{
    t.z = p.Position[0];
    t.x = p.Position[1];
    t.depth = p.Position[2];
    t.s = p.s;
    t.CalcLength = p.CalcLength;
    t.ReadTextField("PTSTYLE", std::to_string(p.AStyle));
    t.ReadTextField("PTANMODE", std::to_string(p.TangentMode));
    t.ReadTextField("PTSEGCOUNT", std::to_string(std::clamp(p.Segments, 0, maxSegments)));
    t.ReadTextField("PTARST", std::to_string(p.ArcStyle));
    t.ReadTextField("PTARRA", FloatToText(p.ArcRadius));
    t.ReadTextField("PTARSM", p.ArcCentar ? "1" : "0");
    CopyControlPoint(p.PrevControlpoint, t.PrevControlpoint());
    CopyControlPoint(p.NextControlpoint, t.NextControlpoint());
}

} // namespace

void BuildPathOutList(Tpath& path)
{
    path.OutList.clear();
    if (path.Points.empty())
        return;
    const int maxSegments = std::max(1, MaxOutputPoints / int(path.Points.size()));
    TrubneTocke curve;
    curve.SetMode(RTCurve);
    for (const TCameraPathPoint& p : path.Points)
        FillCurvePoint(p, maxSegments, curve.AppendLoadedPoint());
    curve.BildOutList();
    for (const Vec3f& v : curve.VectorList())
        path.OutList.push_back({v.x, v.y, v.z});
}

} // namespace kastro

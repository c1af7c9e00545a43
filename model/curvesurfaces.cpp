/*
 * Turns a set of curves into a mesh of faces and lines, in one of three ways chosen by the side
 * type: curves joined side by side, an outline spun about an axis, or a profile swept along a
 * path. FillMeshSurface first strips points that are not finite, then hands the curves to one
 * builder. The builders append points to the mesh and refer to them by index, so the order of
 * appending matters. Joined and spun surfaces are turned into the board's frame at the end, while
 * a sweep turns its path before placing the profile.
 */
#include "model/curvesurfaces.h"

#include "drafting/paths/affinevectorlist.h"
#include "model/basecurve.h"
#include "model/curveaction.h"
#include "model/tockesystem.h"
#include "render/curvemeshing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kastro {

namespace {

// Bits of pathAction that may be combined: in a spin, 2 and 8 together give the slanted axis (1,
// 0, 1).
constexpr std::uint8_t kXRot = 2, kYRot = 4, kZRot = 8;

bool IsFinite(Vec3f v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One NaN or infinite coordinate would spread through extents, angles and caps, so such points are
// dropped before any building.
TAffineVectorList FinitePoints(const TAffineVectorList& list)
{
    TAffineVectorList out;
    out.reserve(list.size());
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), IsFinite);
    return out;
}

TSurfaceCurve FiniteCurve(const TSurfaceCurve& curve)
{
    return {FinitePoints(curve.points), FinitePoints(curve.mainPoints), curve.open};
}

// Only neighbours are compared, so a closing point equal to the first one survives and the outline
// stays closed.
TAffineVectorList WithoutDoubles(const TAffineVectorList& list)
{
    TAffineVectorList out;
    for (const Vec3f& p : list)
        if (out.empty() || !(Length(out.back() - p) == 0))
            out.push_back(p);
    return out;
}

// Turns about an axis through `centre`; a zero axis turns nothing.
Vec3f Turned(Vec3f p, Vec3f centre, Vec3f axis, double degrees)
{
    if (Length(axis) == 0 || degrees == 0)
        return p;
    // The offset from the centre is turned with w at 0, as a direction, and the centre is added
    // back afterwards.
    const Vec4f r = RotatedAboutAxis({p.x - centre.x, p.y - centre.y, p.z - centre.z, 0}, axis,
                                     DegToRad(float(degrees)));
    return r.xyz() + centre;
}

TAffineVectorList TurnedList(const TAffineVectorList& list, Vec3f centre, Vec3f axis, double degrees)
{
    TAffineVectorList out;
    out.reserve(list.size());
    for (const Vec3f& p : list)
        out.push_back(Turned(p, centre, axis, degrees));
    return out;
}

// Appends the points to the list and returns their range.
TcurveInfo AppendRange(TAffineVectorList& target, const TAffineVectorList& points)
{
    TcurveInfo info;
    // A range holds indices and not pointers, so it stays right when later curves make the list
    // reallocate.
    info.astart = info.acurrent = int(target.size());
    info.aCount = int(points.size());
    target.insert(target.end(), points.begin(), points.end());
    return info;
}

void AddLineEdge(TRenderableLines& lines, const TAffineVectorList& points, bool connect)
{
    if (connect)
        lines.AddEdgeAndConnectToLast(points, true);
    else
        lines.AddEdge(points, true);
}

// The flag differs between the two caps, since they close opposite ends of the body.
void CapEnds(const TAffineVectorList& first, const TAffineVectorList& last, TRenderableMesh& mesh)
{
    BuildCap(false, &first, mesh);
    BuildCap(true, &last, mesh);
}

// The last step, once all points are appended. It turns the whole point lists in place, so indices
// stay right, but a second call would turn the points again.
void FinishMesh(const TSurfaceSettings& s, TKastroMesh& mesh)
{
    ToBoardFrame(s.smjer, mesh.Mesh().Points());
    ToBoardFrame(s.smjer, mesh.Lines().Points());
    mesh.Mesh().SmoothGroupList().SetAllDubleside(true);
    mesh.Mesh().Changed = true;
    mesh.Lines().Changed = true;
}

// Curves side by side: stitched, or for an open band bridged and capped.
void BuildJoinedCurves(const std::vector<TSurfaceCurve>& curves, const TSurfaceSettings& s, TKastroMesh& mesh)
{
    TMaterialProxyMesh& faces = mesh.Mesh();
    TRenderableLines& lines = mesh.Lines();
    const bool joinLines = s.showPovrsinske && s.showAllSurfaceLines;
    TcurveDataArray ranges;
    for (const TSurfaceCurve& c : curves) {
        ranges.push_back(AppendRange(faces.Points(), c.points));
        // The first curve has nothing before it to connect to, so joining starts with the second.
        AddLineEdge(lines, c.points, joinLines && ranges.size() > 1);
    }
    // This is the side type, not the open flag of a curve: that flag only decides, for stitched
    // curves, whether each outline closes on itself.
    const bool open = s.sideType == TSOpen;
    if (open) {
        BridgeCurves(faces, nullptr, ranges, false);
        if (s.closeOpen)
            CapEnds(curves.front().points, curves.back().points, faces);
    } else {
        StitchCurves(faces, nullptr, ranges, false, !curves.front().open);
    }
    // Without all surface lines, only the main points of neighbouring curves are linked, so the
    // lines mark the corners and not every output point.
    if (s.showPovrsinske && !s.showAllSurfaceLines) {
        TcurveDataArray mainRanges;
        for (const TSurfaceCurve& c : curves)
            mainRanges.push_back(AppendRange(lines.Points(), c.mainPoints));
        LinkCurvePoints(lines, nullptr, mainRanges);
    }
    FinishMesh(s, mesh);
}

// The outline turned about the spin axis: SpeenSeg + 1 rings bridged in turn.
void BuildSpin(const TSurfaceCurve& outline, const TSurfaceSettings& s, TKastroMesh& mesh)
{
    TAffineVectorList profile = WithoutDoubles(outline.points);
    if (profile.empty())
        return;
    const Vec3f axis{(s.pathAction & kXRot) ? 1.0f : 0.0f, (s.pathAction & kYRot) ? 1.0f : 0.0f,
                     (s.pathAction & kZRot) ? 1.0f : 0.0f};
    // The base point is taken once from the unturned profile, so every ring turns about the same
    // centre.
    const Vec3f base = SurfaceBasePoint(profile, s.basePoint);
    // At least one segment keeps the division below from dividing by zero.
    const int segments = std::max(1, s.speenSeg);
    // From 0 to 360 degrees with 12 segments the step is 30, and the loops below make 13 rings,
    // the last one falling back on the first.
    const double step = double(s.speenEnd - s.speenStart) / segments;
    const double first = s.speenStart > 0 ? s.speenStart : 0;
    auto ringAt = [&](const TAffineVectorList& points, int k) {
        return TurnedList(points, base, axis, -(first + k * step));
    };

    // This changes the profile used for the faces. The line profile below is taken afresh from the
    // outline and is not affected.
    SplitSharpCorners(profile);
    TMaterialProxyMesh& faces = mesh.Mesh();
    TcurveDataArray ranges;
    TAffineVectorList firstRing, lastRing;
    for (int k = 0; k <= segments; ++k) {
        const TAffineVectorList ring = ringAt(profile, k);
        ranges.push_back(AppendRange(faces.Points(), ring));
        if (k == 0)
            firstRing = ring;
        lastRing = ring;
    }
    if (s.closeOpen)
        CapEnds(firstRing, lastRing, faces);
    BridgeCurves(faces, nullptr, ranges, false);

    // The lines follow the full outline when surface lines are shown, and otherwise only its main
    // points.
    const TAffineVectorList lineProfile = s.showPovrsinske ? WithoutDoubles(outline.points) : outline.mainPoints;
    TcurveDataArray lineRanges;
    for (int k = 0; k <= segments; ++k)
        lineRanges.push_back(AppendRange(mesh.Lines().Points(), ringAt(lineProfile, k)));
    LinkCurvePointsAndOutline(mesh.Lines(), nullptr, lineRanges, s.showPovrsinske && s.showAllSurfaceLines);
    FinishMesh(s, mesh);
}

// The path's points without a point equal to the next one (the last is compared
// with the first).
TAffineVectorList PathPoints(const TAffineVectorList& points)
{
    TAffineVectorList out;
    for (size_t i = 0; i < points.size(); ++i) {
        // Of a run of equal points the last one stays, and a closing point equal to the first
        // goes: A, A, B, A becomes A, B.
        const Vec3f& next = points[(i + 1) % points.size()];
        if (points.size() == 1 || !(Length(points[i] - next) == 0))
            out.push_back(points[i]);
    }
    if (out.empty() && !points.empty())
        out.push_back(points.front());  // every point the same: one row
    return out;
}

// The turn that places the profile at path point i.
double PlacementAngle(const TAffineVectorList& path, size_t i, bool open)
{
    const size_t n = path.size();
    // The angle helpers round differences to hundredths. Scaling metres to millimetres first keeps
    // short path pieces from rounding to zero.
    const Vec3f p = path[i] * 1000.0f;
    const Vec3f prev = (open && i == 0) ? p : path[(i + n - 1) % n] * 1000.0f;
    const Vec3f next = (open && i + 1 == n) ? p : path[(i + 1) % n] * 1000.0f;
    const double a1 = PlaneAngle(prev, p, 1), a2 = PlaneAngle(p, next, 1);
    const bool atEnd = open && (i == 0 || i + 1 == n);
    // An open end has a single direction and takes it; a point between two pieces takes the mean
    // of both. Directions of 0 and 90 give 45, and as TurnSide answers -1 for that turn, the
    // result is 225.
    double angle = (open && i == 0) ? a2 : (open && i + 1 == n) ? a1 : a1 - (a1 - a2) / 2;
    if (!atEnd && TurnSide(prev, p, next, 1) < 0)
        angle += 180;
    return angle;
}

// A profile (curve 1) swept along a path (curve 0), one row of points per path point.
void BuildPath(const TSurfaceCurve& pathCurve, const TSurfaceCurve& profileCurve, const TSurfaceSettings& s,
               TKastroMesh& mesh)
{
    const TAffineVectorList path = PathPoints(pathCurve.points);
    if (path.empty() || profileCurve.points.empty())
        return;
    // The placed rows use the path in the board's frame, while the placement angles are still
    // measured on the unturned path.
    TAffineVectorList coords = path;
    ToBoardFrame(s.smjer, coords);
    // Subtracted from each row below, so that the lowest path point comes to y = 0.
    float lowestY = std::numeric_limits<float>::max();
    for (const Vec3f& c : coords)
        lowestY = std::min(lowestY, c.y);

    const Vec3f base = SurfaceBasePoint(profileCurve.points, s.basePoint);
    TAffineVectorList profile;
    // The chosen base point becomes the profile's origin, which is the spot that lands on the
    // path.
    for (const Vec3f& p : profileCurve.points)
        profile.push_back(p - base);
    const bool zTurn = s.pathAction & kZRot;
    // Dividing by one less than the number of rows lets the last row reach speenEnd: 0 to 90 over
    // 4 points gives 0, 30, 60 and 90. A single row has no step.
    const double zStep = path.size() > 1 ? double(s.speenEnd - s.speenStart) / double(path.size() - 1) : 0;
    // The placement turn is reversed for Horiz and left out for Gore.
    const int placeSign = (s.smjer == Horiz) ? -1 : (s.smjer == Gore) ? 0 : 1;

    TMaterialProxyMesh& faces = mesh.Mesh();
    const bool joinLines = s.showPovrsinske && s.showAllSurfaceLines;
    for (size_t i = 0; i < path.size(); ++i) {
        const double placement = placeSign * PlacementAngle(path, i, pathCurve.open);
        TAffineVectorList row;
        row.reserve(profile.size());
        for (const Vec3f& q : profile) {
            // The order matters: the profile twists about its own z axis first, then turns about y
            // to suit the path, and only then moves to the path point.
            Vec3f t = zTurn ? Turned(q, {}, {0, 0, 1}, s.speenStart + i * zStep) : q;
            t = Turned(t, {}, {0, 1, 0}, placement) + coords[i];
            t.y -= lowestY;
            row.push_back(t);
        }
        faces.Points().insert(faces.Points().end(), row.begin(), row.end());
        AddLineEdge(mesh.Lines(), row, joinLines && i > 0);
    }
    TsmoothGroup& quads = *faces.SmoothGroupList().NewSmoothGroup();
    quads.FaceType = GL_QUADS;
    // Rows are stored one after another, so row a starts at a * seg. With 3 points per row, a = 0
    // and j = 1 give the quad 1, 4, 5, 2. The indices count from the mesh's first point, so the
    // point list has to be empty when the sweep starts.
    const int seg = int(profile.size());
    for (int a = 0; a + 1 < int(path.size()); ++a)
        for (int j = 0; j + 1 < seg; ++j)
            quads.Indice().insert(quads.Indice().end(),
                                  {a * seg + j, (a + 1) * seg + j, (a + 1) * seg + j + 1, a * seg + j + 1});
    quads.DoubleSided = true;
    // FinishMesh is not called here: the rows are already in the board's frame and would be turned
    // twice.
    faces.Changed = true;
    mesh.Lines().Changed = true;
}

double RoundHundredths(double v) { return std::nearbyint(v * 100.0) / 100.0; }

// The (u, v) components of a difference in a plane, rounded to hundredths.
void PlaneComponents(Vec3f d, int plane, double& u, double& v)
{
    switch (plane) {
    case 0: u = d.z; v = d.y; break;
    case 1: u = d.z; v = d.x; break;
    default: u = d.y; v = d.x; break;
    }
    // Rounding makes the exact tests against zero in the callers work: a difference of 0.004
    // counts as none.
    u = RoundHundredths(u);
    v = RoundHundredths(v);
}

} // namespace

// Direction from a to b in degrees, from 0 up to but not including 360. Differences along an axis
// are settled first, which also keeps the division from meeting a zero u; otherwise the signs of u
// and v place the acute angle. For u = 1 and v = -1 that angle is 45 and the answer 315. Equal
// points give 0.
double PlaneAngle(Vec3f a, Vec3f b, int plane)
{
    double u, v;
    PlaneComponents(b - a, plane, u, v);
    if (u == 0)
        return v > 0 ? 90 : v < 0 ? 270 : 0;
    if (v == 0)
        return u < 0 ? 180 : 0;
    const double t = std::atan(std::fabs(v / u)) * 180.0 / M_PI;
    double angle = t;
    if (u > 0 && v < 0)
        angle = 360 - t;
    else if (u < 0 && v < 0)
        angle = 180 + t;
    else if (u < 0 && v > 0)
        angle = 180 - t;
    return angle >= 360 ? 0 : angle;
}

// The sign of the cross product tells on which side of a-b the point c lies: -1 for a turn from u
// towards v, 1 for the opposite one, 0 on a straight line.
int TurnSide(Vec3f a, Vec3f b, Vec3f c, int plane)
{
    double u1, v1, u2, v2;
    PlaneComponents(b - a, plane, u1, v1);
    PlaneComponents(c - a, plane, u2, v2);
    const double cross = u1 * v2 - v1 * u2;
    return cross > 0 ? -1 : cross < 0 ? 1 : 0;
}

Vec3f SurfaceBasePoint(const TAffineVectorList& list, std::uint8_t basePoint)
{
    // An empty list has to leave here, or the infinite starting extents below would be returned.
    // Base point 1 is the origin itself.
    if (list.empty() || basePoint == 1)
        return {};
    const float inf = std::numeric_limits<float>::infinity();
    Vec3f min{inf, inf, inf}, max{-inf, -inf, -inf};
    GrowExtents(list, min, max);
    // 0 picks the lowest corner of the box around the points, 2 its middle, and other values its
    // highest corner.
    switch (basePoint) {
    case 0: return min;
    case 2: return (min + max) * 0.5f;
    default: return max;
    }
}

void FillMeshSurface(const std::vector<TSurfaceCurve>& input, const TSurfaceSettings& settings, TKastroMesh& mesh)
{
    std::vector<TSurfaceCurve> curves;
    // Points are dropped but curves are not, so positions keep their meaning: for a sweep, curve 0
    // is the path and curve 1 the profile.
    for (const TSurfaceCurve& c : input)
        curves.push_back(FiniteCurve(c));
    if (curves.empty())
        return;
    switch (settings.sideType) {
    case TSPath:
        // A sweep with fewer than two curves leaves the mesh untouched.
        if (curves.size() >= 2)
            BuildPath(curves[0], curves[1], settings, mesh);
        break;
    case TsSpeen: BuildSpin(curves[0], settings, mesh); break;
    default: BuildJoinedCurves(curves, settings, mesh); break;
    }
}

} // namespace kastro

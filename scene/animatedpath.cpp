/*
 * Expands the control points of a camera path into the points the camera flies through, and passes
 * flights, recordings and single frames on to a TPathFlight made on first use. After a change to
 * Points, BuildOutList derives OutList through a board curve and FramesChanged reports the new
 * last index. MakeCircle and AddPoint call both themselves; DeleteSelectedPoint changes Points
 * alone.
 */
#include "scene/animatedpath.h"

#include "foundation/folders.h"
#include "foundation/numtext.h"
#include "model/rubnetocke.h"
#include "model/tocka.h"
#include "scene/camera.h"
#include "scene/pathflight.h"
#include "scene/scenetools.h"

#include <algorithm>

namespace kastro {

namespace {

constexpr float HandleLength = 0.56f;
// Flown points of one path at most; a path of many points gets fewer per point.
constexpr int MaxOutputPoints = 200000;

void CopyControlPoint(const std::array<float, 3>& from, TControlpoint& to)
{
    to.FCoord = {from[0], from[1], from[2]};
}

// The point's settings go through the curve point's own field reader, which keeps
// each within its range.
void FillCurvePoint(const TCameraPathPoint& p, int maxSegments, TTocka& t)
{
    // The curve orders its coordinates differently: Position {1, 2, 3} becomes z = 1, x = 2 and
    // depth = 3. The handles below are copied in path order.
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

void Tpath::MakeCircle(const std::array<float, 3>& c)
{
    // Position offset, then the axis and signs of the handles before and after it.
    struct Corner {
        float dx, dz;
        int axis;
        float prev, next;
    };
    constexpr Corner corners[] = {
        {0, -1, 0, HandleLength, -HandleLength},
        {-1, 0, 2, -HandleLength, HandleLength},
        {0, 1, 0, -HandleLength, HandleLength},
        {1, 0, 2, HandleLength, -HandleLength},
    };
    // Round (1, 1, 1) the first point is (1, 1, 0) with handles at x = 1.56 and 0.44, the second
    // (0, 1, 1) with handles at z = 0.44 and 1.56. Points are appended, so existing ones stay in
    // front.
    for (const Corner& k : corners) {
        TCameraPathPoint p;
        p.Position = {c[0] + k.dx, c[1], c[2] + k.dz};
        p.PrevControlpoint = p.Position;
        p.NextControlpoint = p.Position;
        p.PrevControlpoint[k.axis] += k.prev;
        p.NextControlpoint[k.axis] += k.next;
        p.Segments = Asegmenata;
        Points.push_back(p);
    }
    BuildOutList();
    FramesChanged();
}

// The handles start on the point itself. The returned reference is lost once Points reallocates,
// and changes made through it reach OutList only with the next BuildOutList.
TCameraPathPoint& Tpath::AddPoint(const std::array<float, 3>& at)
{
    TCameraPathPoint& p = Points.emplace_back();
    p.Position = p.PrevControlpoint = p.NextControlpoint = at;
    p.Segments = Asegmenata;
    BuildOutList();
    FramesChanged();
    return p;
}

void Tpath::BuildOutList()
{
    OutList.clear();
    if (Points.empty())
        return;
    // Shares the limit among the points: 4 points may have 50000 segments each, while 1000 points
    // are cut to 200. The share stays at least 1 even beyond 200000 points.
    const int maxSegments = std::max(1, MaxOutputPoints / int(Points.size()));
    TrubneTocke curve;
    for (const TCameraPathPoint& p : Points)
        FillCurvePoint(p, maxSegments, curve.AppendLoadedPoint());
    // With its points in, the curve keeps them and builds its output list; an empty
    // one would first look for a board's outline, which a path has not.
    curve.SetMode(RTCurve);
    for (const Vec3f& v : curve.VectorList())
        OutList.push_back({v.x, v.y, v.z});
}

bool Tpath::DeleteSelectedPoint()
{
    // Also catches an index left over after Clear, which empties Points but keeps SelectedPoint.
    if (SelectedPoint < 0 || SelectedPoint >= int(Points.size()))
        return false;
    Points.erase(Points.begin() + SelectedPoint);
    SelectedPoint = -1;
    return true;
}

void Tpath::FramesChanged() const
{
    if (FRmCntChange)
        FRmCntChange(int(OutList.size()) - 1);
}

TAnimatedPath::TAnimatedPath() : AviName(ProgramFolder + "test.avi") {}

// Defined here, where TPathFlight is complete, because the unique_ptr needs that to delete it. The
// copy constructor leaves the new flight empty.
TAnimatedPath::TOwnFlight::TOwnFlight() = default;
TAnimatedPath::TOwnFlight::TOwnFlight(const TOwnFlight&) {}
TAnimatedPath::TOwnFlight::~TOwnFlight() = default;

TPathFlight& TAnimatedPath::Flight()
{
    if (!fFlight.flight)
        fFlight.flight = std::make_unique<TPathFlight>();
    return *fFlight.flight;
}

void TAnimatedPath::Start(CameraUnit::Tcamera* ACamera, std::function<void()> Arenderer, bool SaveMovie,
                          void* AHandle)
{
    if (!ACamera || !Arenderer) {
        Stop();
        return;
    }
    std::unique_ptr<IVideoRecorder> recorder;
    // Without a registered recorder the flight still starts, with a null recorder.
    if (SaveMovie && SceneToolWindows().NewVideoRecorder)
        recorder = SceneToolWindows().NewVideoRecorder();
    Flight().Start(*this, *ACamera, std::move(Arenderer), std::move(recorder), AHandle);
}

void TAnimatedPath::ShowFrame(int Aframe, CameraUnit::Tcamera* ACamera, std::function<void()> Arenderer)
{
    if (!ACamera || !Arenderer) {
        Stop();
        return;
    }
    Flight().ShowFrame(*this, Aframe, *ACamera, std::move(Arenderer));
}

void TAnimatedPath::Stop()
{
    if (fFlight.flight)
        fFlight.flight->Stop();
}

// OutList comes along, so no rebuild is needed, and FmaxSpeed is set directly, so SpeedMark does
// not change. Current speed, video settings, selection, callbacks and flight stay this path's own.
void TAnimatedPath::Assign(const TAnimatedPath& source)
{
    Points = source.Points;
    OutList = source.OutList;
    Asegmenata = source.Asegmenata;
    Visible = source.Visible;
    FCameraFlag = source.FCameraFlag;
    Fspeedup = source.Fspeedup;
    FInterval = source.FInterval;
    FmaxSpeed = source.FmaxSpeed;
}

void TAnimatedPath::SetMaxSpeed(double value)
{
    // Compared before the new value is stored: going from 10 to 15 marks SMUP, while an equal
    // value leaves the mark alone.
    if (value > FmaxSpeed)
        SpeedMark = SMUP;
    else if (value < FmaxSpeed)
        SpeedMark = SMdown;
    FmaxSpeed = value;
}

void TAnimatedPath::AddFlag(int flag)
{
    if (flag >= 0 && flag < 8)
        FCameraFlag |= static_cast<std::uint8_t>(1u << flag);
}

void TAnimatedPath::SetFlag(TcameraFlag flag, bool on)
{
    // A flag is a bit number: CFNormal, 2, stands for the bit of value 4.
    if (on)
        AddFlag(flag);
    else
        FCameraFlag &= static_cast<std::uint8_t>(~(1u << flag));
}

void RegisterCameraPath()
{
    ProjectServices().NewCameraPath = [] {
        auto path = std::make_unique<TAnimatedPath>();
        path->MakeCircle({1, 1, 1});
        return path;
    };
}

} // namespace kastro

#include "construction/edgegeometry/radiusoperations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kastro {

namespace {

constexpr float kExtraOverRadius = 0.002f;  // 2 mm beyond the rounding

// A point of the arc of radius r at angle a, starting at (r, 0) for a = pi. The
// depth of the cut (x) goes to four decimals, halves to even, so that profiles
// read the same however the sine came out; y is kept as computed.
Vec3f ArcPoint(double r, double a)
{
    const double x = std::nearbyint(std::fabs(r + r * std::sin(a)) * 10000.0) / 10000.0;
    return {static_cast<float>(x), static_cast<float>(r + r * std::cos(a)), 0};
}

// The angle of step k of n over an arc of the given sweep (a quarter or a half turn).
double StepAngle(int k, int n, double sweep)
{
    return n == 1 ? 0.0 : std::numbers::pi + k * sweep / (n - 1);
}

// The points from the last back to the first, each at depth D - y: the same rounding
// mirrored onto the other face.
void AppendMirrored(TAffineVectorList& pts, const TAffineVectorList& from, float D)
{
    for (auto it = from.rbegin(); it != from.rend(); ++it)
        pts.push_back({it->x, D - it->y, it->z});
}

} // namespace

TEdgeRadius::TEdgeRadius(TFileWorker* aOwner) : TEdgeRadius(aOwner, eoRadius, "Teor") {}

TEdgeRadius::TEdgeRadius(TFileWorker* aOwner, TEdgeOperationType kind, const char* objectName)
    : TPredefinedEdgeOperation(aOwner, kind, objectName)
{
    fExtraOffset = fRadius + kExtraOverRadius;
}

void TEdgeRadius::SetRadius(float value)
{
    fRadius = value;
    fExtraOffset = value + kExtraOverRadius;
}

TAffineVectorList TEdgeRadius::BuildProfile(float D)
{
    TAffineVectorList pts;
    if (fExtraOffset > fRadius)
        pts.push_back({fExtraOffset, 0, 0});
    if (fRadius <= 0) {
        pts.push_back({0, 0, 0});
    } else {
        for (int k = 0; k < fStepCount; ++k) {
            const Vec3f p = ArcPoint(fRadius, StepAngle(k, fStepCount, std::numbers::pi / 2));
            if (std::fabs(p.y) <= D / 2)
                pts.push_back(p);
        }
    }
    const TAffineVectorList firstFace = pts;
    AppendMirrored(pts, firstFace, D);
    return pts;
}

void TEdgeRadius::Kopiraj(const TEdgeOperation& source)
{
    TPredefinedEdgeOperation::Kopiraj(source);
    if (const auto* s = dynamic_cast<const TEdgeRadius*>(&source))
        fRadius = s->fRadius;
}

void TEdgeRadius::WriteMyProperties(TcWriter& writer)
{
    TPredefinedEdgeOperation::WriteMyProperties(writer);
    writer.WritePropertyName("rad");
    writer.WriteSingle(fRadius);
}

void TEdgeRadius::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "rad")
        SetRadius(reader.ReadSingle());
    else
        TPredefinedEdgeOperation::ReadMyProperty(name, reader);
}

TEdgeHalfRadius::TEdgeHalfRadius(TFileWorker* aOwner) : TEdgeRadius(aOwner, eoHalfRadius, "Teohr") {}

TAffineVectorList TEdgeHalfRadius::BuildProfile(float D)
{
    TAffineVectorList pts;
    if (fExtraOffset > fRadius)
        pts.push_back({fExtraOffset, 0, 0});
    const float r = std::min(fRadius, D);
    for (int k = 0; k < fStepCount; ++k)
        pts.push_back(ArcPoint(r, StepAngle(k, fStepCount, std::numbers::pi / 2)));
    if (pts.empty() || pts.back().y < D)
        pts.push_back({0, D, 0});
    if (fPozitivan)
        return pts;
    TAffineVectorList otherFace;
    AppendMirrored(otherFace, pts, D);
    return otherFace;
}

TEdgeFullRadius::TEdgeFullRadius(TFileWorker* aOwner)
    : TPredefinedEdgeOperation(aOwner, eoFullRadius, "Teofr")
{
}

TAffineVectorList TEdgeFullRadius::BuildProfile(float D)
{
    fStepCount = 10;
    const float r = D / 2;
    fExtraOffset = r + kExtraOverRadius;
    TAffineVectorList pts;
    pts.push_back({fExtraOffset, 0, 0});
    for (int k = 0; k < fStepCount; ++k)
        pts.push_back(ArcPoint(r, StepAngle(k, fStepCount, std::numbers::pi)));
    pts.push_back({fExtraOffset, D, 0});
    return pts;
}

TEdgeGerung::TEdgeGerung(TFileWorker* aOwner) : TEdgeOperation(aOwner, eoGerung, "Teog") {}

TAffineVectorList TEdgeGerung::BuildProfile(float D)
{
    if (fPozitivan)
        return {{0, 0, 0}, {D, D, 0}};
    return {{D, 0, 0}, {0, D, 0}};
}

} // namespace kastro

/*
 * Gives sketch shapes their draggable points and saves, loads and clones them. A point does not
 * decide its own move: it passes the request to a handler installed by the owning shape and moves
 * itself only when none is set. AddVirtualPoint builds a provisional point, fills it in and then
 * hands it to the owner's InsertPoint, while a radius change or the end of a provisional arc is
 * reported to the owning circle. Loading picks the class by its stored name and then reads
 * property by property.
 */
#include "drafting/sketch/shapepoints.h"

#include "drafting/sketch/sketchshapes.h"

#include "foundation/log.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

float NormalisedAngle(float a)
{
    // Whole turns go first, so a single correction of 360 is enough: 540 becomes 180 and stays,
    // -190 becomes 170. -180 itself turns into 180, so a direction has one value.
    a -= 360.0f * std::trunc(a / 360.0f);
    if (a > 180)
        a -= 360;
    else if (a <= -180)
        a += 360;
    return a;
}

} // namespace

float AngleDifference(float a, float b)
{
    const float d = NormalisedAngle(a) - NormalisedAngle(b);
    // For 10 and 350 the normalised values are 10 and -10, giving 20; the other way round gives
    // -20, which becomes 340.
    return d < 0 ? d + 360 : d;
}

void SkipUnknownRecord(TcReader& reader, const std::string& className, TFileWorker& scratch)
{
    LogWarning("Skipped a stored sketch object of unknown class " + className);
    scratch.ReadMyObjectProperties(reader);
}

// ---------------------------------------------------------------- TShapePathPoint

TShapePathPoint::TShapePathPoint(TFileWorker* aowner)
    : TGLSelectionObjectPoint(aowner), fRenderingSegment(new TDirectedSegment(this))
{
    fRevision = 1;
    RenderONMouseOverOnly = false;
    RenderChildren = false;
    AddChild(fRenderingSegment);
    if (auto* shape = dynamic_cast<TSimpleShape*>(aowner))
        fRenderingSegment->Color = shape->Color();
}

void TShapePathPoint::MoveTo(const Vec3f& aNewPos)
{
    if (OnMoveTo)
        OnMoveTo(this, aNewPos);
    else
        SetAbsoluteAffinePosition(aNewPos);
}

void TShapePathPoint::MoveDelta(const Vec3f& aNewPos)
{
    if (OnMoveDelta) {
        OnMoveDelta(this, aNewPos);
        return;
    }
    // Without a handler the point keeps its height: the y part of the delta is dropped, so it
    // moves within the XZ plane.
    const Vec3f p = Position().Vektor();
    Position().SetVektor({p.x + aNewPos.x, p.y, p.z + aNewPos.z});
}

TShapePathPoint* TShapePathPoint::AddVirtualPoint(const Vec3f& Value)
{
    auto* shape = dynamic_cast<TSimpleShape*>(Owner());
    if (!shape)
        return nullptr;
    const Vec3f local = shape->AbsoluteToLocal(Value);
    for (TShapePathPoint* p : shape->Points())
        if (Length(p->Position().Vektor() - local) < 0.001f)
            return nullptr;
    auto* point = new TShapePathPoint(shape);
    point->SetPathPointKind(fShapePathPointKind);
    point->SetisVirtual(true);
    point->Position().SetVektor(local);
    shape->InsertPoint(this, point);
    return point;
}

void TShapePathPoint::Delete()
{
    if (auto* path = dynamic_cast<TShapePath*>(Owner()))
        path->DeletePoint(this);
}

void TShapePathPoint::Kopiraj(const TFileWorker& asource)
{
    TGLSelectionObjectPoint::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TShapePathPoint*>(&asource)) {
        fShapePathPointKind = source->fShapePathPointKind;
        // The setter keeps RenderONMouseOverOnly in step with the flag; the kind above is copied
        // directly and raises no Change().
        SetisVirtual(source->fisVirtual);
    }
}

void TShapePathPoint::SetPathPointKind(TShapePathPointKind value)
{
    if (fShapePathPointKind == value)
        return;
    fShapePathPointKind = value;
    Change();
}

void TShapePathPoint::SetisVirtual(bool value)
{
    fisVirtual = value;
    RenderONMouseOverOnly = value;
}

void TShapePathPoint::WriteMyProperties(TcWriter& writer)
{
    TGLSelectionObjectPoint::WriteMyProperties(writer);
    writer.WritePropertyName("pkind");
    writer.WriteInteger(std::int32_t(fShapePathPointKind));
    const Vec3f p = Position().Vektor();
    if (p.x != 0 || p.y != 0 || p.z != 0) {
        writer.WritePropertyName("pos");
        WriteRawVector(writer, p);
    }
}

void TShapePathPoint::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "pkind") {
        const std::int32_t kind = reader.ReadInteger();
        // Kinds run from 0 to 4; a stored 7 or -1 is read as cCurveTo instead of being cast to a
        // value outside the enum.
        fShapePathPointKind = kind >= cMoveTo && kind <= cClose ? TShapePathPointKind(kind) : cCurveTo;
    } else if (name == "pos")
        Position().SetVektor(ReadRawVector(reader));
    else
        TGLSelectionObjectPoint::ReadMyProperty(name, reader);
}

// -------------------------------------------------------------- TShapeRadiusPoint

TShapeRadiusPoint::TShapeRadiusPoint(TFileWorker* aowner) : TShapePathPoint(aowner)
{
    fShapePathPointKind = cArcTo;
}

TShapeRadiusPoint::~TShapeRadiusPoint()
{
    // Needs Owner() to be still set. TSimpleShape::Clear and DetachPoint null it first, so an arc
    // they release does not call ArcFreed.
    if (fisVirtual)
        if (auto* circle = dynamic_cast<TShapeCircle*>(Owner()))
            circle->ArcFreed(this);
}

TShapePathPoint* TShapeRadiusPoint::AddVirtualPoint(const Vec3f& Value)
{
    auto* shape = dynamic_cast<TSimpleShape*>(Owner());
    if (!shape)
        return nullptr;
    const Vec3f d = Normalized(AbsoluteToLocal(Value));
    // acos yields 0 to 180, so the sign of z picks the half: a direction of (0, 0, -1) gives 90
    // and then 270. The clamp keeps a rounding error just past 1 from producing NaN.
    float start = RadToDeg(std::acos(std::clamp(d.x, -1.0f, 1.0f)));
    if (d.z < 0)
        start = 360 - start;
    auto* point = new TShapeRadiusPoint(shape);
    point->SetPathPointKind(fShapePathPointKind);
    point->fRadius = fRadius;
    point->StartAngle = start;
    point->SetisVirtual(true);
    shape->InsertPoint(this, point);
    return point;
}

void TShapeRadiusPoint::Kopiraj(const TFileWorker& asource)
{
    TShapePathPoint::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TShapeRadiusPoint*>(&asource)) {
        fRadius = source->fRadius;
        StartAngle = source->StartAngle;
        SweepAngle = source->SweepAngle;
    }
}

void TShapeRadiusPoint::SetRadius(float value)
{
    if (fRadius == value)
        return;
    // Stored before the circle is told, so a call back with the same value ends at the test above.
    fRadius = value;
    if (auto* circle = dynamic_cast<TShapeCircle*>(Owner()))
        circle->SetRadius(value);
    Change();
}

void TShapeRadiusPoint::WriteMyProperties(TcWriter& writer)
{
    TShapePathPoint::WriteMyProperties(writer);
    writer.WritePropertyName("rad");
    writer.WriteFloat(fRadius);
    writer.WritePropertyName("stan");
    writer.WriteFloat(StartAngle);
    writer.WritePropertyName("swpan");
    auto* circle = dynamic_cast<TShapeCircle*>(Owner());
    writer.WriteFloat(circle ? circle->StoredSweep(this) : SweepAngle);
}

void TShapeRadiusPoint::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Loading sets the field directly, so the circle's radius is not touched here.
    if (name == "rad")
        fRadius = float(reader.ReadFloat());
    else if (name == "stan")
        StartAngle = float(reader.ReadFloat());
    else if (name == "swpan")
        SweepAngle = float(reader.ReadFloat());
    else
        TShapePathPoint::ReadMyProperty(name, reader);
}

// Cloning in TSimpleShape::Kopiraj also comes through here with ClassName(), so a new point class
// needs a branch with exactly that name.
TShapePathPoint* NewShapePoint(const std::string& className, TFileWorker* aowner)
{
    if (className == "TShapePathPoint")
        return new TShapePathPoint(aowner);
    if (className == "TShapeRadiusPoint")
        return new TShapeRadiusPoint(aowner);
    return nullptr;
}

} // namespace kastro

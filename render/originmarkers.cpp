/*
 * Places marker objects at numbered reference points and takes their axes from tables indexed by
 * orientation and side. Setters store their value and then apply the placement again, through
 * UpdateOrientation for the plane marker and ApplySide for the side object, which also turns and
 * shifts the model it owns. The coordinates of a reference point come from a callback; without one
 * the origin stays where it is. Copying and reading fill the fields directly and leave the
 * applying to the end.
 */
#include "render/originmarkers.h"

#include "foundation/propertystream.h"

namespace kastro {

namespace {

void SetAxes(TPositonObject& object, const Vec3f& direction, const Vec3f& up)
{
    object.Direction().SetDirectVector({direction.x, direction.y, direction.z, 0});
    object.Up().SetDirectVector({up.x, up.y, up.z, 0});
    object.TransformationChanged();
}

bool ValidOrientation(int orientation, int side)
{
    // The tables cover orientations 0 to 2 and sides 0 to 5; callers check here before a lookup.
    return orientation >= 0 && orientation <= 2 && side >= 0 && side <= 5;
}

} // namespace

TOriginRenderingObject::TOriginRenderingObject(TFileWorker* aowner) : TrenderProc(aowner) {}

void TOriginRenderingObject::UpdateOrigin(const TGetPointPosition& OriginProc)
{
    // A callback passed in wins over the stored one.
    const TGetPointPosition& callback = OriginProc ? OriginProc : OnOriginChange;
    if (!callback)
        return;
    // The callback's numbers are scaled down by a thousand: 1500 becomes 1.5.
    SetOriginCoord(callback(foriginPoint) * 0.001f);
}

void TOriginRenderingObject::Kopiraj(const TFileWorker& source)
{
    TrenderProc::Kopiraj(source);
    if (const auto* o = dynamic_cast<const TOriginRenderingObject*>(&source))
        foriginPoint = o->foriginPoint;
}

void TOriginRenderingObject::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("orgp");
    writer.WriteInteger(std::int32_t(foriginPoint));
}

void TOriginRenderingObject::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "orgp")
        foriginPoint = reader.ReadInteger();
    else
        reader.SkipValue();
}

void TPlaneOriginRenderingObject::SetOrjentacija(int value)
{
    if (value == fOrjentacija)
        return;
    fOrjentacija = value;
    UpdateOrientation();
}

void TPlaneOriginRenderingObject::SetSidePlane(int value)
{
    if (value == fSidePlane)
        return;
    fSidePlane = value;
    // The reference point is set before UpdateOrientation, whose callback asks for the position of
    // that point. A side out of range is stored but leaves the point as it was.
    if (value >= 0 && value <= 5)
        SetOriginPoint(SideRefPoint(value));
    UpdateOrientation();
}

void TPlaneOriginRenderingObject::UpdateOrientation()
{
    // Until the owner gives both numbers there is no orientation to take.
    if (!ValidOrientation(fOrjentacija, fSidePlane))
        return;
    const TPlaneOrientation& o = PlaneOrientation(fOrjentacija, fSidePlane);
    SetAxes(*this, o.direction, o.up);
    if (OnOriginChange)
        UpdateOrigin(OnOriginChange);
}

int TPlaneOriginRenderingObject::getZDrilDirAsInt() const
{
    // An unknown side gives 1. An unknown orientation is read as 0, so a side alone is enough for
    // an answer.
    if (fSidePlane < 0 || fSidePlane > 5)
        return 1;
    const int orientation = fOrjentacija >= 0 && fOrjentacija <= 2 ? fOrjentacija : 0;
    return PlaneOrientation(orientation, fSidePlane).zSign;
}

void TPlaneOriginRenderingObject::Kopiraj(const TFileWorker& source)
{
    if (const auto* o = dynamic_cast<const TPlaneOriginRenderingObject*>(&source)) {
        fOrjentacija = o->fOrjentacija;
        fSidePlane = o->fSidePlane;
    }
    TOriginRenderingObject::Kopiraj(source);
}

TSideRenderingObject::TSideRenderingObject(TFileWorker* aowner)
    : TOriginRenderingObject(aowner), fChildOffset(std::make_unique<TXYZObject>())
{
    // The offset object belongs to this one, so the captured pointer stays valid as long as the
    // callback can run. SetSide below finds no model yet, so its ApplySide returns at once.
    fChildOffset->SetOnChange([this](TFileWorker*) { ApplySide(); });
    SetSide(0);
    SetMyObjectName("SRO");
    SetRevision(0);
}

void TSideRenderingObject::SetSide(int value)
{
    // With planes in use the value is a side, and the table gives its reference point. Without
    // them it is the reference point itself, and fSide keeps its last value.
    if (fUsePlanes) {
        fSide = value;
        if (value >= 0 && value <= 5)
            SetOriginPoint(SideRefPoint(value));
    } else {
        SetOriginPoint(value);
    }
    UpdateOrigin(OnOriginChange);
    ApplySide();
}

void TSideRenderingObject::SetUsePlanes(bool value)
{
    if (value == fUsePlanes)
        return;
    fUsePlanes = value;
    // The stored side is set again because the reference point may have been chosen freely while
    // planes were off.
    if (value)
        SetSide(fSide);
}

void TSideRenderingObject::SetDrillDir(TdrillDir value)
{
    fdrillDir = value;
    ApplySide();
}

void TSideRenderingObject::SetDrillDirAsInt(int value)
{
    // Other numbers are ignored, which keeps the cast within the directions 0 to 5.
    if (value >= 0 && value <= 5)
        SetDrillDir(TdrillDir(value));
}

float TSideRenderingObject::Wrapped(float angle)
{
    // Takes off one turn at most: 350 + 20 gives 10, and -350 - 20 gives -10. That keeps the angle
    // within a turn as long as a single step is no larger than 360.
    if (angle >= 360)
        return angle - 360;
    if (angle <= -360)
        return angle + 360;
    return angle;
}

void TSideRenderingObject::TurnBy(float value)
{
    fTurnAngle = Wrapped(fTurnAngle + value);
    ApplySide();
}

void TSideRenderingObject::PitchBy(float value)
{
    fPitchAngle = Wrapped(fPitchAngle + value);
    ApplySide();
}

void TSideRenderingObject::RollBy(float value)
{
    fRollAngle = Wrapped(fRollAngle + value);
    ApplySide();
}

void TSideRenderingObject::SetOrientation(int value)
{
    fOrientation = value;
    ApplySide();
}

void TSideRenderingObject::SetAuto(bool value)
{
    fAuto = value;
    ApplySide();
}

void TSideRenderingObject::SetModel(TrenderingObject* value)
{
    // Without this test, setting the current model again would delete it and then add the dead
    // pointer. The object owns its model, so a replaced one is deleted; null leaves it without
    // any.
    if (value == fModel)
        return;
    delete fModel;  // leaves the child list by itself
    fModel = value;
    if (value)
        AddChild(value);
    ApplySide();
}

void TSideRenderingObject::ApplySide()
{
    // Values set before there is a model are only stored; SetModel calls this again and they take
    // effect then.
    if (!fModel)
        return;
    const bool tableSide = ValidOrientation(fOrientation, fSide);
    float roll = fRollAngle;
    // The extra roll goes into a local copy. Added to fRollAngle it would grow with each call, and
    // this method runs after every setter.
    if (AutoRotate180 && fUsePlanes && tableSide)
        roll += SideOrientation(fOrientation, fSide).rollAdded;
    fModel->SetRollAngle(roll);
    fModel->SetTurnAngle(fTurnAngle);
    fModel->SetPitchAngle(fPitchAngle);
    Vec3f offset = fChildOffset->Vektor();
    if (fAuto && tableSide) {
        const TSideOrientation& s = SideOrientation(fOrientation, fSide);
        // An xSign of -1 turns the offset (3, 1, 0) into (-3, 1, 0). Only the copy is mirrored, so
        // fChildOffset keeps the value it was given.
        offset.x *= float(s.xSign);
        fModel->Position().SetVektor(offset);
        SetAxes(*this, s.direction, s.up);
    } else {
        fModel->Position().SetVektor(offset);
        // Reached without fAuto, and also with it when orientation or side is out of the table's
        // range: the drill direction then gives the axes. In both branches the axes are set on
        // this object, not on the model.
        const TDrillOrientation& d = DrillOrientation(fdrillDir);
        SetAxes(*this, d.direction, d.up);
    }
}

void TSideRenderingObject::Kopiraj(const TFileWorker& source)
{
    TOriginRenderingObject::Kopiraj(source);
    const auto* s = dynamic_cast<const TSideRenderingObject*>(&source);
    if (!s)
        return;
    // Assigned directly, not through the setters, so the side is applied at the end with all
    // values in place.
    fSide = s->fSide;
    fdrillDir = s->fdrillDir;
    fTurnAngle = s->fTurnAngle;
    fPitchAngle = s->fPitchAngle;
    fRollAngle = s->fRollAngle;
    fOrientation = s->fOrientation;
    fChildOffset->SetDirectVector(s->fChildOffset->AsVector());
    fAuto = s->fAuto;
    ApplySide();
}

void TSideRenderingObject::WriteMyProperties(TcWriter& writer)
{
    TOriginRenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("pia");
    writer.WriteSingle(fPitchAngle);
    writer.WritePropertyName("uss");
    writer.WriteBoolean(fUsePlanes);
    writer.WritePropertyName("sro");
    // The values in this list carry no names, so their order and types must match the "sro" branch
    // of ReadMyProperty exactly.
    writer.WriteListBegin();
    writer.WriteBoolean(fAuto);
    writer.WriteInteger(std::int32_t(fSide));
    writer.WriteInteger(std::int32_t(fdrillDir));
    writer.WriteSingle(fTurnAngle);
    writer.WriteSingle(fRollAngle);
    writer.WriteInteger(std::int32_t(fOrientation));
    fChildOffset->WriteMyObject(writer);
    Direction().WriteMyObject(writer);
    Up().WriteMyObject(writer);
    writer.WriteListEnd();
}

void TSideRenderingObject::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // This angle and the "uss" flag are only stored here. WriteMyProperties puts both before
    // "sro", whose branch ends by applying them.
    if (name == "pia") {
        fPitchAngle = reader.ReadSingle();
    } else if (name == "uss") {
        fUsePlanes = reader.ReadBoolean();
    } else if (name == "sro") {
        reader.ReadListBegin();
        fAuto = reader.ReadBoolean();
        fSide = reader.ReadInteger();
        const int drill = reader.ReadInteger();
        // A number out of range is consumed all the same and leaves the current direction.
        if (drill >= 0 && drill <= 5)
            fdrillDir = TdrillDir(drill);
        fTurnAngle = reader.ReadSingle();
        fRollAngle = reader.ReadSingle();
        fOrientation = reader.ReadInteger();
        fChildOffset->ReadMyObject(reader);
        Direction().ReadMyObject(reader);
        Up().ReadMyObject(reader);
        reader.ReadListEnd();
        TransformationChanged();
        // With a model present this replaces the axes just read by those from the tables; without
        // one the axes read from the stream stay.
        ApplySide();
    } else {
        // The base class takes "orgp" and skips whatever it does not know.
        TOriginRenderingObject::ReadMyProperty(name, reader);
    }
}

} // namespace kastro

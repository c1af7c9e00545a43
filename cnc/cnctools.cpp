/*
 * Implements the stored tool records: change-notifying setters, copying, comparing and reading or
 * writing the property stream. A drill or saw handles its own fields and leaves the shared ones to
 * TAbstractCncTool, which passes unknown property names further down to its own base. Setters
 * raise a change when a value differs, while Kopiraj locks changes so that a whole copy ends in
 * one notification. A new stored field has to be added to Kopiraj, Equals, WriteMyProperties and
 * ReadMyProperty together, or copies, comparisons and files will disagree.
 */
#include "cnc/cnctools.h"

#include "foundation/propertystream.h"

namespace kastro {

// The three orientation tables are indexed by TToolOrientation, so their entries must stay in the
// order of that enumeration.
const std::array<const char*, kToolOrientationCount> ToolOrientationNames{"Z-", "Z+", "X-", "X+", "Y-", "Y+", "Any"};
const std::array<Vec3f, kToolOrientationCount> ToolOrientationVectors{
    Vec3f{0, 0, -1}, Vec3f{0, 0, 1}, Vec3f{-1, 0, 0}, Vec3f{1, 0, 0}, Vec3f{0, -1, 0}, Vec3f{0, 1, 0}, Vec3f{0, 0, 0}};
const std::array<ToolVH, kToolOrientationCount> ToolOrientationVH{
    vhVertical, vhVertical, vhHorizontal, vhHorizontal, vhHorizontal, vhHorizontal, vhVertical};

// Indexed by TToolType, so the order must stay drill, mill, saw. Each entry makes a class whose
// constructor sets that same type.
const std::array<TCncToolClass, 3> ToolClassByType{
    [](TFileWorker* owner) -> std::unique_ptr<TAbstractCncTool> { return std::make_unique<TCncToolDrill>(owner); },
    [](TFileWorker* owner) -> std::unique_ptr<TAbstractCncTool> { return std::make_unique<TCncToolMill>(owner); },
    [](TFileWorker* owner) -> std::unique_ptr<TAbstractCncTool> { return std::make_unique<TCncToolSaw>(owner); },
};

namespace {

// Compares exactly, without a tolerance, so even the smallest difference in a component counts as
// a change.
bool SameVector(Vec3f a, Vec3f b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

} // namespace

TAbstractCncTool::TAbstractCncTool(TFileWorker* aOwner) : TOwnedOnChangePersistent(aOwner)
{
    SetMyObjectName("TACT");
}

void TAbstractCncTool::SetDescription(const std::string& value) { SetChanged(fDescription, value); }
void TAbstractCncTool::SetToolNumber(int value) { SetChanged(fToolNumber, value); }
void TAbstractCncTool::SetDIAMeter(double value) { SetChanged(fDIAMeter, value); }
void TAbstractCncTool::SetRotationSpeed(int value) { SetChanged(fRotationSpeed, value); }
void TAbstractCncTool::SetWorkSpeed(double value) { SetChanged(fWorkSpeed, value); }
void TAbstractCncTool::SetDesSpeed(double value) { SetChanged(fDesSpeed, value); }
void TAbstractCncTool::SetUpSpeed(double value) { SetChanged(fUpSpeed, value); }
void TAbstractCncTool::SetToolRotationDir(TToolRotationDir value) { SetChanged(fToolRotationDir, value); }
void TAbstractCncTool::SetToolOrientation(TToolOrientation value) { SetChanged(fToolOrientation, value); }
void TAbstractCncTool::SetToolType(TToolType value) { SetChanged(fToolType, value); }
void TAbstractCncTool::SetSinglePassMaxDepth(float value) { SetChanged(fsinglePassMaxDepth, value); }
void TAbstractCncTool::SetToolLength(double value) { SetChanged(fToolLength, value); }
void TAbstractCncTool::SetUsableToolLength(double value) { SetChanged(fUsabelToolLength, value); }

void TAbstractCncTool::SetToolExtraParam(const StringList& value)
{
    // Compares the lines first, so assigning an equal list raises no change.
    if (fToolExtraParam.Lines() == value.Lines())
        return;
    fToolExtraParam.SetLines(value.Lines());
    Change();
}

void TAbstractCncTool::SetPrivateOffset(Vec3f value)
{
    if (SameVector(fPrivateOffset, value))
        return;
    fPrivateOffset = value;
    Change();
}

Vec3f TAbstractCncTool::ToolOffset() const
{
    // A holder's answer replaces the whole calculation, so the private offset is not added to it
    // here.
    if (fMount)
        return fMount->ToolTipOffset(fToolLength);
    // For toZminus, length 100 and a private offset of (0, 0, 5), the result is (0, 0, -95).
    return ToolOrientationVectors[fToolOrientation] * float(fToolLength) + fPrivateOffset;
}

void TAbstractCncTool::Kopiraj(const TFileWorker& Atool)
{
    // A source that is not a CNC tool leaves this tool's values untouched.
    const auto* source = dynamic_cast<const TAbstractCncTool*>(&Atool);
    if (!source)
        return;
    // Remembers whether a caller already holds the lock. The drill and saw versions call this one
    // with the lock held, and then neither the unlock nor the change may happen here, because
    // their own fields are still to be copied.
    const bool wasLocked = ChangeLocked();
    ChangeLock();
    SetDescription(source->fDescription);
    SetName(source->Name());
    SetToolNumber(source->fToolNumber);
    SetDIAMeter(source->fDIAMeter);
    SetRotationSpeed(source->fRotationSpeed);
    SetWorkSpeed(source->fWorkSpeed);
    SetDesSpeed(source->fDesSpeed);
    SetUpSpeed(source->fUpSpeed);
    SetToolRotationDir(source->fToolRotationDir);
    SetToolType(source->fToolType);
    SetToolOrientation(source->fToolOrientation);
    SetSinglePassMaxDepth(source->fsinglePassMaxDepth);
    SetToolLength(source->fToolLength);
    SetUsableToolLength(source->fUsabelToolLength);
    SetPrivateOffset(source->fPrivateOffset);
    SetToolExtraParam(source->fToolExtraParam);
    // Whoever took the lock releases it and raises the change, and does so even when the copied
    // values equal the old ones.
    if (!wasLocked) {
        ChangeUnLock();
        Change();
    }
}

bool TAbstractCncTool::Equals(const TFileWorker* obj) const
{
    const auto* o = dynamic_cast<const TAbstractCncTool*>(obj);
    // The class name is compared as well, so a drill and a mill with the same values are not
    // equal. The holder takes no part in the comparison.
    return o && std::string_view(ClassName()) == o->ClassName() && fDescription == o->fDescription &&
           Name() == o->Name() && fToolNumber == o->fToolNumber && fDIAMeter == o->fDIAMeter &&
           fRotationSpeed == o->fRotationSpeed && fWorkSpeed == o->fWorkSpeed && fDesSpeed == o->fDesSpeed &&
           fUpSpeed == o->fUpSpeed && fToolRotationDir == o->fToolRotationDir &&
           fToolOrientation == o->fToolOrientation && fToolType == o->fToolType &&
           fsinglePassMaxDepth == o->fsinglePassMaxDepth && fToolExtraParam.Lines() == o->fToolExtraParam.Lines() &&
           fToolLength == o->fToolLength && fUsabelToolLength == o->fUsabelToolLength &&
           SameVector(fPrivateOffset, o->fPrivateOffset);
}

void TAbstractCncTool::WriteMyProperties(TcWriter& writer)
{
    // The short keys written below are the stored format and must match the names tested in
    // ReadMyProperty.
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    const auto text = [&](const char* key, const std::string& value) {
        writer.WritePropertyName(key);
        writer.WriteString(value);
    };
    const auto integer = [&](const char* key, std::int32_t value) {
        writer.WritePropertyName(key);
        writer.WriteInteger(value);
    };
    const auto real = [&](const char* key, double value) {
        writer.WritePropertyName(key);
        writer.WriteFloat(value);
    };
    text("de", fDescription);
    text("na", Name());
    integer("to", fToolNumber);
    real("dia", fDIAMeter);
    integer("sr", fRotationSpeed);
    real("fw", fWorkSpeed);
    real("fd", fDesSpeed);
    real("fu", fUpSpeed);
    // Enumerations are stored by their ordinal, so reordering their values would change the
    // meaning of stored tools.
    integer("rd", fToolRotationDir);
    integer("tt", fToolType);
    integer("tor", fToolOrientation);
    real("spmd", fsinglePassMaxDepth);
    // Left out when there are no lines; a newly made tool then keeps its empty list on reading.
    if (!fToolExtraParam.Empty())
        text("expa", fToolExtraParam.Text());
    real("tlen", fToolLength);
    real("tulen", fUsabelToolLength);
    // A zero offset is left out. Otherwise the three floats are written as one raw block, which
    // the reader takes back with the same size and order.
    if (Length(fPrivateOffset) > 0) {
        writer.WritePropertyName("proff");
        const float xyz[3] = {fPrivateOffset.x, fPrivateOffset.y, fPrivateOffset.z};
        writer.Write(xyz, sizeof xyz);
    }
}

void TAbstractCncTool::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Enumerations outside their range keep the default rather than an invalid value.
    const auto ordinal = [&](auto& field, int count) {
        // The number is read before it is checked, so the reader moves past it even when it is
        // rejected. With a count of 2, the values 0 and 1 are accepted and 2 leaves the field
        // alone.
        const std::int32_t v = reader.ReadInteger();
        if (v >= 0 && v < count)
            field = static_cast<std::remove_reference_t<decltype(field)>>(v);
    };
    // Values other than the name go straight into the fields rather than through the setters, so
    // loading does not raise a change for each of them.
    if (name == "de")
        fDescription = reader.ReadString();
    else if (name == "na")
        SetName(reader.ReadString());
    else if (name == "to")
        fToolNumber = reader.ReadInteger();
    else if (name == "dia")
        fDIAMeter = reader.ReadFloat();
    else if (name == "sr")
        fRotationSpeed = reader.ReadInteger();
    else if (name == "fw")
        fWorkSpeed = reader.ReadFloat();
    else if (name == "fd")
        fDesSpeed = reader.ReadFloat();
    else if (name == "fu")
        fUpSpeed = reader.ReadFloat();
    else if (name == "rd")
        ordinal(fToolRotationDir, 2);
    else if (name == "tt")
        ordinal(fToolType, 3);
    else if (name == "tor")
        ordinal(fToolOrientation, kToolOrientationCount);
    else if (name == "spmd")
        fsinglePassMaxDepth = float(reader.ReadFloat());
    else if (name == "expa")
        fToolExtraParam.SetText(reader.ReadString());
    else if (name == "tlen")
        fToolLength = reader.ReadFloat();
    else if (name == "tulen")
        fUsabelToolLength = reader.ReadFloat();
    else if (name == "proff") {
        float xyz[3];
        reader.Read(xyz, sizeof xyz);
        fPrivateOffset = {xyz[0], xyz[1], xyz[2]};
    } else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

// SetToolType is called here because the field's default belongs to the base class; the type must
// agree with this class's place in ToolClassByType.
TCncToolDrill::TCncToolDrill(TFileWorker* aOwner) : TAbstractCncTool(aOwner)
{
    SetMyObjectName("TACTD");
    SetToolType(ttDrill);
    SetName("D");
}

void TCncToolDrill::Kopiraj(const TFileWorker& Atool)
{
    // Taking the lock before the base copy keeps that copy quiet, so listeners are told once,
    // after the drill's own fields are in place.
    const bool wasLocked = ChangeLocked();
    ChangeLock();
    TAbstractCncTool::Kopiraj(Atool);
    // A source of another tool class supplies just the shared values; the drill type and extra
    // depth stay as they were.
    if (const auto* source = dynamic_cast<const TCncToolDrill*>(&Atool)) {
        SetDrillType(source->fdrillType);
        SetExtraDepth(source->fextraDepth);
    }
    if (!wasLocked) {
        ChangeUnLock();
        Change();
    }
}

bool TCncToolDrill::Equals(const TFileWorker* obj) const
{
    const auto* o = dynamic_cast<const TCncToolDrill*>(obj);
    return o && TAbstractCncTool::Equals(obj) && fdrillType == o->fdrillType && fextraDepth == o->fextraDepth;
}

void TCncToolDrill::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("drt");
    writer.WriteInteger(std::int32_t(fdrillType));
    // An extra depth of 0 is left out, since a newly made drill already has 0.
    if (fextraDepth > 0) {
        writer.WritePropertyName("exdp");
        writer.WriteFloat(fextraDepth);
    }
    TAbstractCncTool::WriteMyProperties(writer);
}

void TCncToolDrill::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Handles the drill's own keys and hands the rest to the base. Matching is by name, so it does
    // not matter that these keys are written before the shared ones.
    if (name == "drt")
        fdrillType = reader.ReadInteger();
    else if (name == "exdp")
        fextraDepth = reader.ReadFloat();
    else
        TAbstractCncTool::ReadMyProperty(name, reader);
}

// A mill adds no stored fields, so the base versions of copying, comparing and streaming serve it
// unchanged.
TCncToolMill::TCncToolMill(TFileWorker* aOwner) : TAbstractCncTool(aOwner)
{
    SetMyObjectName("TACTM");
    SetToolType(ttMill);
    SetName("M");
}

TCncToolSaw::TCncToolSaw(TFileWorker* aOwner) : TAbstractCncTool(aOwner)
{
    SetMyObjectName("TACTS");
    SetToolType(ttSaw);
    SetName("S");
}

void TCncToolSaw::Kopiraj(const TFileWorker& Atool)
{
    // Same locking pattern as the drill: the base copy runs under this lock, and one change
    // follows when no caller held it.
    const bool wasLocked = ChangeLocked();
    ChangeLock();
    TAbstractCncTool::Kopiraj(Atool);
    // Axis and thickness come across from another saw; with a different kind of tool as the source
    // the blade keeps its own.
    if (const auto* source = dynamic_cast<const TCncToolSaw*>(&Atool)) {
        SetAxis(source->fAxis);
        SetThickness(source->fThickness);
    }
    if (!wasLocked) {
        ChangeUnLock();
        Change();
    }
}

bool TCncToolSaw::Equals(const TFileWorker* obj) const
{
    const auto* o = dynamic_cast<const TCncToolSaw*>(obj);
    // The base comparison covers the class name and shared values, leaving the two blade fields to
    // be checked here.
    return o && TAbstractCncTool::Equals(obj) && fAxis == o->fAxis && fThickness == o->fThickness;
}

void TCncToolSaw::WriteMyProperties(TcWriter& writer)
{
    // Both blade values are written even at their defaults, unlike the drill's extra depth.
    writer.WritePropertyName("axe");
    writer.WriteInteger(std::int32_t(fAxis));
    writer.WritePropertyName("thi");
    writer.WriteFloat(fThickness);
    TAbstractCncTool::WriteMyProperties(writer);
}

void TCncToolSaw::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "axe")
        fAxis = reader.ReadInteger();
    else if (name == "thi")
        fThickness = reader.ReadFloat();
    else
        TAbstractCncTool::ReadMyProperty(name, reader);
}

} // namespace kastro

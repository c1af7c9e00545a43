/*
 * Keeps single drills in a tree of three levels: a collection holds origin objects, each origin
 * object has one drill list, and the list holds the drills as its children. Collecting, mirroring
 * and switching on or off are passed down this tree. The direction and the three angles belong to
 * the list and turn the list object itself, so their setters change its orientation at once.
 * Copying and reading free the old children first and rebuild them through the same factory
 * methods that other callers use.
 */
#include "joints/drilllists.h"

#include "render/renderer.h"

namespace kastro {
namespace {

// Reads one owned record per entry of a stored list. A damaged record keeps what was
// read (the record reader stops at its first bad property).
template <class Make>
void ReadRecords(TcReader& reader, Make make)
{
    // Each record joins its parent before it is read, so one that breaks off part way already has
    // an owner.
    reader.ReadListBegin();
    while (!reader.EndOfList())
        make()->ReadMyObject(reader);
    reader.ReadListEnd();
}

void FreePositionChildren(TPositonObject& object)
{
    // The pointer is fetched before RemoveChild, after which the index no longer reaches the
    // child, and the child leaves the list before it is deleted, so the list holds no dangling
    // pointer.
    while (object.Children().Count() > 0) {
        TFileWorker* child = object.Children().getChild(object.Children().Count() - 1);
        object.RemoveChild(object.Children().Count() - 1);
        delete child;
    }
}

} // namespace

// TDrilListObject ---------------------------------------------------------------

TDrilListObject::TDrilListObject(TFileWorker* aowner) : TrenderProc(aowner)
{
    SetMyObjectName("drlo");
    SetName("List");
}

void TDrilListObject::FreeDrills()
{
    FreePositionChildren(*this);
}

TSingleDrill* TDrilListObject::NewSingleDrill()
{
    auto* drill = new TSingleDrill(this);
    AddSingleDrill(drill);
    return drill;
}

// Returns the drill's index among the children, the number that getDril takes. Picking is switched
// off here so that drills made by NewSingleDrill and drills handed in behave alike.
int TDrilListObject::AddSingleDrill(TSingleDrill* aDrill)
{
    aDrill->SetPickable(false);
    aDrill->PickableFaces = false;
    return int(AddChild(aDrill));
}

// Gives null for an index out of range and also for a child that is no single drill, which is why
// the loops over the drills test every result.
TSingleDrill* TDrilListObject::getDril(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return dynamic_cast<TSingleDrill*>(Children().getChild(size_t(index)));
}

// Sets the axes for the new direction and then applies the stored angles again on top of them. The
// order roll, pitch, turn matters, since rotations about different axes do not commute. Where
// DrillDirSign gives -1, a stored roll of 30 turns the list by -30.
void TDrilListObject::SetDrillDir(TdrillDir Value)
{
    fdrillDir = Value;
    SetDrillAxes(*this, Value);
    const float sign = float(DrillDirSign(Value));
    if (fRollAngle != 0)
        Roll(sign * fRollAngle);
    if (fPitchAngle != 0)
        Pitch(sign * fPitchAngle);
    if (fTurnAngle != 0)
        Turn(sign * fTurnAngle);
}

// Turns the list by the difference from the angle already applied, so going from 30 to 45 rotates
// by 15 times the direction's sign. A result of 360 or more is reduced by 360 once after the
// rotation: 370 is kept as 10, which is the same orientation.
void TDrilListObject::Rotate(float& stored, float value, void (TPositonObject::*rotate)(float))
{
    if (value == stored)
        return;
    const float delta = value - stored;
    stored = value;
    (this->*rotate)(float(DrillDirSign(fdrillDir)) * delta);
    if (stored >= 360)
        stored -= 360;
}

void TDrilListObject::SetRollAngle(float value)
{
    Rotate(fRollAngle, value, &TPositonObject::Roll);
}

void TDrilListObject::SetPitchAngle(float value)
{
    Rotate(fPitchAngle, value, &TPositonObject::Pitch);
}

void TDrilListObject::SetTurnAngle(float value)
{
    Rotate(fTurnAngle, value, &TPositonObject::Turn);
}

// Switching off discards what the drills have made right away, because CollectSingleDrill then
// leaves them out and a drilling run would no longer reach them. Switching on makes no holes here;
// that is left to the next run.
void TDrilListObject::SetDrillActive(bool Value)
{
    fDrillActive = Value;
    if (!Value)
        for (int i = 0; i < GetCount(); ++i)
            if (TSingleDrill* drill = getDril(i))
                drill->KillMakeObj();
}

void TDrilListObject::CollectSingleDrill(std::vector<TSingleDrill*>* aList)
{
    // Drills are appended and the vector is not cleared, so several lists can fill the same one;
    // an inactive list adds nothing.
    if (!aList || !fDrillActive)
        return;
    for (int i = 0; i < GetCount(); ++i)
        if (TSingleDrill* drill = getDril(i))
            aList->push_back(drill);
}

// Mirrors the drills one by one; the list's own direction and angles stay as they are.
void TDrilListObject::DoMirror(TAxis axis)
{
    for (int i = 0; i < GetCount(); ++i)
        if (TSingleDrill* drill = getDril(i))
            drill->DoMirror(axis);
}

void TDrilListObject::DoTipProlaza(int aTipProlaza)
{
    // Holes that exist already are not changed here: the drilling run copies DrilType into the
    // layout of the drill's hole group.
    for (int i = 0; i < GetCount(); ++i)
        if (TSingleDrill* drill = getDril(i))
            drill->DrilType = aTipProlaza;
}

void TDrilListObject::Kopiraj(const TFileWorker& Source)
{
    FreeDrills();
    TrenderProc::Kopiraj(Source);
    // The cast drops const because getDril is not a const method. A source of another class ends
    // the copy here, with the old drills already freed.
    auto* source = const_cast<TDrilListObject*>(dynamic_cast<const TDrilListObject*>(&Source));
    if (!source)
        return;
    // The fields are set directly, since the setters would each turn this list.
    fdrillDir = source->fdrillDir;
    fRollAngle = source->fRollAngle;
    fPitchAngle = source->fPitchAngle;
    fTurnAngle = source->fTurnAngle;
    fDrillActive = source->fDrillActive;
    for (int i = 0; i < source->GetCount(); ++i)
        if (const TSingleDrill* drill = source->getDril(i))
            NewSingleDrill()->Kopiraj(*drill);
}

void TDrilListObject::WriteMyProperties(TcWriter& writer)
{
    TrenderProc::WriteMyProperties(writer);
    writer.WritePropertyName("nam");
    writer.WriteString(Name());
    // The direction goes first and the angles follow as roll, pitch, turn, so that reading them
    // back one by one repeats the rotations in the order SetDrillDir uses.
    writer.WritePropertyName("ddir");
    writer.WriteInteger(std::int32_t(fdrillDir));
    writer.WritePropertyName("rang");
    writer.WriteSingle(fRollAngle);
    writer.WritePropertyName("pang");
    writer.WriteSingle(fPitchAngle);
    writer.WritePropertyName("tang");
    writer.WriteSingle(fTurnAngle);
    writer.WritePropertyName("pos");
    Position().WriteMyObject(writer);
    writer.WritePropertyName("act");
    writer.WriteBoolean(fDrillActive);
    writer.WritePropertyName("rlist");
    writer.WriteListBegin();
    for (int i = 0; i < GetCount(); ++i)
        if (TSingleDrill* drill = getDril(i))
            drill->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TDrilListObject::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "nam") {
        SetName(reader.ReadString());
    } else if (name == "ddir") {
        const int dir = reader.ReadInteger();
        // The range is checked before the cast to the enumeration; any other number leaves the
        // direction unchanged.
        if (dir >= 0 && dir <= 5)
            SetDrillDir(TdrillDir(dir));
    } else if (name == "rang") {
        SetRollAngle(reader.ReadSingle());
    } else if (name == "pang") {
        SetPitchAngle(reader.ReadSingle());
    } else if (name == "tang") {
        SetTurnAngle(reader.ReadSingle());
    } else if (name == "pos") {
        Position().ReadMyObject(reader);
    } else if (name == "act") {
        fDrillActive = reader.ReadBoolean();
    } else if (name == "rlist") {
        // Freed first so that reading into a filled list replaces its drills instead of adding to
        // them.
        FreeDrills();
        ReadRecords(reader, [this] { return NewSingleDrill(); });
    } else {
        TrenderProc::ReadMyProperty(name, reader);
    }
}

// TOriginDrilListObject ---------------------------------------------------------

TOriginDrilListObject::TOriginDrilListObject(TFileWorker* aowner)
    : TOriginRenderingObject(aowner), fDrilListObject(new TDrilListObject(this))
{
    SetMyObjectName("ODLO");
    SetPickable(false);
    // The list already has this object as its owner; here it also becomes a child. Copying and
    // reading fill this same list and do not make another.
    AddChild(fDrilListObject);
}

void TOriginDrilListObject::Kopiraj(const TFileWorker& Source)
{
    TOriginRenderingObject::Kopiraj(Source);
    if (const auto* source = dynamic_cast<const TOriginDrilListObject*>(&Source))
        fDrilListObject->Kopiraj(*source->fDrilListObject);
}

void TOriginDrilListObject::WriteMyProperties(TcWriter& writer)
{
    TOriginRenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("drlo");
    fDrilListObject->WriteMyObject(writer);
}

void TOriginDrilListObject::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "drlo")
        fDrilListObject->ReadMyObject(reader);
    else
        TOriginRenderingObject::ReadMyProperty(name, reader);
}

// TDrillListCollection ----------------------------------------------------------

TDrillListCollection::TDrillListCollection(TFileWorker* aowner) : TOriginRenderingObject(aowner)
{
    SetMyObjectName("DRLC");
    SetRevision(0);
    SetPickable(false);
}

void TDrillListCollection::FreeChildren()
{
    FreePositionChildren(*this);
}

TOriginDrilListObject* TDrillListCollection::NewDrillObject()
{
    auto* object = new TOriginDrilListObject(this);
    AddChild(object);
    return object;
}

TOriginDrilListObject* TDrillListCollection::getDrillObject(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return dynamic_cast<TOriginDrilListObject*>(Children().getChild(size_t(index)));
}

void TDrillListCollection::CollectSingleDrill(std::vector<TSingleDrill*>* aList)
{
    for (int i = 0; i < GetCount(); ++i)
        if (TOriginDrilListObject* object = getDrillObject(i))
            object->CollectSingleDrill(aList);
}

void TDrillListCollection::DoMirror(TAxis axis)
{
    for (int i = 0; i < GetCount(); ++i)
        if (TOriginDrilListObject* object = getDrillObject(i))
            object->DrilListObject().DoMirror(axis);
}

// The first object answers for the whole collection, as SetDrillActive gives all of them the same
// value. An empty collection counts as active.
bool TDrillListCollection::GetDrillActive()
{
    TOriginDrilListObject* first = getDrillObject(0);
    return !first || first->DrillActive();
}

void TDrillListCollection::SetDrillActive(bool Value)
{
    for (int i = 0; i < GetCount(); ++i)
        if (TOriginDrilListObject* object = getDrillObject(i))
            object->SetDrillActive(Value);
}

void TDrillListCollection::SetPickableChildren(bool Value)
{
    for (int i = 0; i < GetCount(); ++i)
        if (TOriginDrilListObject* object = getDrillObject(i))
            object->DrilListObject().SetPickable(Value);
}

void TDrillListCollection::UpdateOrigin(const TGetPointPosition& OriginProc)
{
    // Without a callback the objects keep their present origin.
    if (!OriginProc)
        return;
    for (int i = 0; i < GetCount(); ++i)
        if (TOriginDrilListObject* object = getDrillObject(i))
            object->UpdateOrigin(OriginProc);
}

void TDrillListCollection::Render(TbaseRender* rci)
{
    // Set before the base class draws, so that it applies to that drawing; a picking pass keeps
    // its own state.
    if (rci && !rci->GLStates.isPicking)
        rci->GLStates.UseMaterial = true;
    TOriginRenderingObject::Render(rci);
}

void TDrillListCollection::Kopiraj(const TFileWorker& aSource)
{
    FreeChildren();
    // Goes straight to TBasicRenderingObject, so anything TOriginRenderingObject may add to
    // copying is not applied.
    TBasicRenderingObject::Kopiraj(aSource);
    // Reading the source's children needs its non-const child list.
    if (auto* source = const_cast<TDrillListCollection*>(dynamic_cast<const TDrillListCollection*>(&aSource)))
        for (int i = 0; i < source->GetCount(); ++i)
            if (const TOriginDrilListObject* object = source->getDrillObject(i))
                NewDrillObject()->Kopiraj(*object);
}

// Writes the list of drill objects and none of the base class's properties; in step with that,
// ReadMyProperty hands other names directly to TFileWorker.
void TDrillListCollection::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("list");
    writer.WriteListBegin();
    for (int i = 0; i < GetCount(); ++i)
        if (TOriginDrilListObject* object = getDrillObject(i))
            object->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TDrillListCollection::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "list") {
        FreeChildren();
        ReadRecords(reader, [this] { return NewDrillObject(); });
    } else {
        TFileWorker::ReadMyProperty(name, reader);
    }
}

} // namespace kastro

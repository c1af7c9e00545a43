/*
 * Binds dimensions to drawing objects, measures between them and writes typed values back.
 * SetObject fills the parts one after another and registers the dimension as observer; DoMove then
 * places the line by the pointer, and later notifications reach UpdateFromObjects, through which
 * the derived kinds that override it follow their objects. Linear measures are taken along the
 * dimension's local x axis, so Direction decides what is measured and must be set before a value
 * is read. When a bound object is freed, its part goes, and the loss of a part deletes the
 * dimension.
 */
#include "drafting/sketch/dimensions.h"

#include "drafting/paths/pathdata.h"
#include "drafting/sketch/shapepoints.h"
#include "foundation/numtext.h"
#include "foundation/textnumbers.h"

#include <algorithm>
#include <cmath>

namespace kastro {

namespace {

// Each shape is two line segments given as four vertices. The order must match TkotaEndType,
// because RecalcEnd uses the type as index.
constexpr std::array<TkotaEndData, 3> kEndShapes{{
    {{{0, 0, 0.1f}, {0, 0, 0}, {0, 0, 0}, {0, 0, -0.1f}}},
    {{{-0.1f, 0, 0.1f}, {0, 0, 0}, {0, 0, 0}, {0.1f, 0, -0.1f}}},
    {{{0, 0, 0}, {0.25f, 0, 0.1f}, {0, 0, 0}, {0.25f, 0, -0.1f}}},
}};

float LengthOf(const Vec3f& v)
{
    return Length(v);
}

} // namespace

TdefaultKotaRec& DefaultKotaRec()
{
    static TdefaultKotaRec rec;
    return rec;
}

// 12.50 becomes "12.5" and 3.00 becomes "3". A small negative value that is left as "-0" is shown
// as "0".
std::string KotaValueText(double value)
{
    std::string text = FloatToFixed(RoundToDecimals(2, value), 2);
    // Zeros are stripped only behind a decimal point; without this test a text such as "100" would
    // shrink to "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

// ---------------------------------------------------------------- TkotaPart

TkotaPart::TkotaPart(TBaseKota* aOwner) : TOwnedOnChangePersistent(aOwner) {}

// Without this the object would keep a notification entry for a freed part.
TkotaPart::~TkotaPart()
{
    if (PObject)
        PObject->RemoveNotification(this);
}

// A null object leaves the part free at apos. Binding the same object again serves to replace
// fposition, so its notification is not removed first.
void TkotaPart::Bind(TPositonObject* aobj, const Vec3f& apos)
{
    if (PObject && PObject != aobj)
        PObject->RemoveNotification(this);
    PObject = aobj;
    fposition = apos;
    if (aobj)
        aobj->AddNotification(this);
}

Vec3f TkotaPart::GetValue() const
{
    return PObject ? PObject->AbsoluteAffinePosition() : fposition;
}

// An unbound part, or an object that is no IKotirani, ignores the value without an error, and
// fposition stays as it was. The owner is passed along so that the object knows which dimension
// moves it.
void TkotaPart::setValue(const Vec3f& value)
{
    if (auto* movable = dynamic_cast<IKotirani*>(PObject))
        movable->MoveFromKota(Owner(), value);
}

void TkotaPart::FreeNotify(TCFreeNotification* object)
{
    if (object != PObject || !PObject) {
        TOwnedOnChangePersistent::FreeNotify(object);
        return;
    }
    // The object is half gone: nobody may call it any more. The part goes, and with
    // it its dimension.
    if (auto* kota = dynamic_cast<TBaseKota*>(Owner()))
        kota->PartObjectGone(PObject);
    // Must be null before the delete, or the destructor would call RemoveNotification on the dying
    // object. PartObjectGone has already cleared it when the owner is a dimension; this covers any
    // other owner.
    PObject = nullptr;
    delete this;
}

void TkotaPart::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    if (PObject) {
        writer.WritePropertyName("lnk");
        writer.WriteInteger(PObject->UniqueLinkName());
    }
    // A point at the origin is left out, since fposition starts there and reads back the same.
    if (LengthOf(fposition) > 0) {
        writer.WritePropertyName("pos");
        WriteRawVector(writer, fposition);
    }
}

// The linked object must be findable at the moment "lnk" is read; otherwise the part stays
// unbound. "pos" is written after "lnk", so Bind still gets the old fposition here and the stored
// one replaces it afterwards.
void TkotaPart::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "lnk") {
        auto* object = dynamic_cast<TBasicRenderingObject*>(FindLinkedObjectWithName(reader.ReadInteger()));
        if (object)
            Bind(object, fposition);
    } else if (name == "pos")
        fposition = ReadRawVector(reader);
    else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TBaseKota

TBaseKota::TBaseKota(TFileWorker* aOwner) : TrenderingObject(aOwner), fCText(new TCText(this))
{
    // The style is copied, so a later change of the default leaves existing dimensions as they
    // are.
    const TdefaultKotaRec& style = DefaultKotaRec();
    fkotaEndType = style.kotaEndType;
    Boja = style.Boja;
    DebljinaLinije = style.debljinaLinije;
    fEndScale = style.EndScale;
    Showing = style.ShowPomocne ? swValue | swHelpLines : swValue;
    SetPickable(false);
    AddChild(fCText);
    // Needs the end type and scale set above.
    RecalcEnd();
}

TBaseKota::~TBaseKota()
{
    fDestroying = true;
}

// Only the local x difference counts. Ends at local (0, 0, 0) and (3, 0, 4) measure 3, not 5.
double TBaseKota::GetValueAsFloat()
{
    Vec3f F, S;
    GetFirstPoint(F);
    GetSecondPoint(S);
    return std::fabs(S.x - F.x);
}

// The first end dropped onto the dimension line, in absolute coordinates.
void TBaseKota::GetLineStart(Vec3f& p)
{
    Vec3f F;
    GetFirstPoint(F);
    p = LocalToAbsolute(Vec3f{F.x, 0, 0});
}

void TBaseKota::GetLineEnd(Vec3f& p)
{
    Vec3f F, S;
    GetFirstPoint(F);
    GetSecondPoint(S);
    p = LocalToAbsolute(Vec3f{S.x, 0, 0});
}

std::string TBaseKota::ValueAsString()
{
    return KotaValueText(GetValueAsFloat());
}

void TBaseKota::SetValueAsString(const std::string& value)
{
    double x = 0;
    try {
        x = StrToFloatAnySeparator(value);
    } catch (const std::exception&) {
        x = 0;
    }
    // The 0 from an unreadable text is applied like a typed 0, so a linear dimension asks its
    // second object to move level with the first.
    SetValueAsFloat(x);
}

// The value "12.5" with the extra text "mm" gives "12.5 mm"; the extra text alone gets no leading
// space.
std::string TBaseKota::DisplayText()
{
    std::string text;
    if (Showing & swValue)
        text = ValueAsString();
    if (Showing & swText)
        text += (text.empty() ? "" : " ") + DodatniText;
    return text;
}

void TBaseKota::SetKotaEndType(TkotaEndType value)
{
    if (fkotaEndType == value)
        return;
    fkotaEndType = value;
    RecalcEnd();
}

void TBaseKota::SetEndScale(std::int32_t value)
{
    if (fEndScale == value)
        return;
    fEndScale = value;
    RecalcEnd();
}

// The end scale is a percentage: at 50 the arrow's 0.25 becomes 0.125. Must run again after each
// change of type or scale, as Render reads only the finished array.
void TBaseKota::RecalcEnd()
{
    const TkotaEndData& shape = kEndShapes[std::min<std::size_t>(fkotaEndType, 2)];
    for (std::size_t i = 0; i < 4; ++i)
        fKotaEndArr[i] = shape[i] * (float(fEndScale) / 100);
}

// An object that is not IObservable can still be bound and measured, but the dimension gets no
// change notices from it.
void TBaseKota::Observe(TPositonObject* object)
{
    if (auto* observable = dynamic_cast<IObservable*>(object))
        observable->RegisterObserver(this);
}

// The handler runs last, so it meets a dimension that is already pickable.
void TBaseKota::Completed()
{
    SetPickable(true);
    if (OnKotaSet)
        OnKotaSet(this);
}

void TBaseKota::ReleaseParts()
{
    // Set before the first delete: a freed part reports back through FreeNotify, which would
    // otherwise delete this dimension a second time.
    fDestroying = true;
    // Parts returns a list of its own, so slots cleared during the loop do not disturb it.
    for (TkotaPart* part : Parts()) {
        if (auto* observable = dynamic_cast<IObservable*>(part->PObject))
            observable->UnRegisterObserver(this);
        delete part;
    }
}

// Radius and mark dimensions have both parts on one object. If only the notified part let go, the
// other would still point to the dying object when the dimension frees it a moment later.
void TBaseKota::PartObjectGone(TPositonObject* object)
{
    for (TkotaPart* part : Parts())
        if (part->PObject == object) {
            object->RemoveNotification(part);
            part->ObjectGone();
        }
}

void TBaseKota::FreeNotify(TCFreeNotification* object)
{
    TrenderingObject::FreeNotify(object);
}

void TBaseKota::WriteMyProperties(TcWriter& writer)
{
    TrenderingObject::WriteMyProperties(writer);
    writer.WritePropertyName("endt");
    writer.WriteInteger(std::int32_t(fkotaEndType));
    writer.WritePropertyName("dir");
    // Direction and colour go out as raw bytes, so the layout of Vec4f is part of the stored
    // format.
    writer.Write(&Direction().AsVector(), sizeof(Vec4f));
    if (LengthOf(Position().Vektor()) > 0) {
        writer.WritePropertyName("pos");
        WriteRawVector(writer, Position().Vektor());
    }
    if (Showing) {
        writer.WritePropertyName("show");
        writer.WriteInteger(std::int32_t(Showing));
    }
    writer.WritePropertyName("colo");
    writer.Write(&Boja, sizeof Boja);
    writer.WritePropertyName("thi");
    writer.WriteInteger(DebljinaLinije);
    if (!DodatniText.empty()) {
        writer.WritePropertyName("txt");
        writer.WriteString(DodatniText);
    }
    writer.WritePropertyName("kvt");
    writer.WriteInteger(std::int32_t(KotaValueType));
    writer.WritePropertyName("esnc");
    writer.WriteInteger(fEndScale);
    writer.WritePropertyName("fntxt");
    fCText->WriteMyObject(writer);
}

void TBaseKota::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Stored enums are clamped and flags masked, which keeps later uses in range: 7 for "endt"
    // becomes keArrow, and 9 for "show" leaves just swValue.
    if (name == "endt")
        fkotaEndType = TkotaEndType(std::clamp(reader.ReadInteger(), 0, 2));
    else if (name == "dir") {
        Vec4f v;
        reader.Read(&v, sizeof v);
        Direction().SetAsVector(v);
    } else if (name == "pos")
        Position().SetVektor(ReadRawVector(reader));
    else if (name == "show")
        Showing = TShowingset(reader.ReadInteger() & 7);
    else if (name == "colo")
        reader.Read(&Boja, sizeof Boja);
    else if (name == "thi")
        DebljinaLinije = reader.ReadInteger();
    else if (name == "txt")
        DodatniText = reader.ReadString();
    else if (name == "kvt")
        KotaValueType = TKotaValueType(std::clamp(reader.ReadInteger(), 0, 2));
    else if (name == "esnc")
        fEndScale = reader.ReadInteger();
    else if (name == "fntxt")
        fCText->ReadMyObject(reader);
    else
        TrenderingObject::ReadMyProperty(name, reader);
}

void TBaseKota::ReadMyObjectProperties(TcReader& reader)
{
    TrenderingObject::ReadMyObjectProperties(reader);
    // Reading fills type and scale without their setters, so the end symbol is built once here,
    // whatever order the two came in.
    RecalcEnd();
}

// ---------------------------------------------------------------- TOjectKota

TOjectKota::TOjectKota(TFileWorker* aOwner)
    : TBaseKota(aOwner), fFirst(new TkotaPart(this)), fSecond(new TkotaPart(this))
{
}

// Lost parts are skipped, so callers need no null checks.
std::vector<TkotaPart*> TOjectKota::Parts() const
{
    std::vector<TkotaPart*> parts;
    for (TkotaPart* p : {fFirst, fSecond})
        if (p)
            parts.push_back(p);
    return parts;
}

bool TOjectKota::GetisDefined() const
{
    return fFirst && fSecond && fFirst->Bound() && fSecond->Bound();
}

// Position and Direction are relative to the parent, while the parts deliver absolute points.
// Without a parent the two frames are the same.
Vec3f TOjectKota::InParentFrame(const Vec3f& absolute)
{
    return Parent() ? Parent()->AbsoluteToLocal(absolute) : absolute;
}

// The first call binds the first end and stands the dimension at that object's foot, with y = 0.
// The second call refuses the same object, since that distance would be 0. The caller must rule
// out a null object.
bool TOjectKota::BindNext(TPositonObject* aobj, const Vec3f& apos)
{
    if (!fFirst || !fSecond)
        return false;
    if (!fFirst->Bound()) {
        fFirst->Bind(aobj, apos);
        Vec3f at = InParentFrame(aobj->AbsoluteAffinePosition());
        at.y = 0;
        Position().SetVektor(at);
        Observe(aobj);
        return true;
    }
    if (!fSecond->Bound() && aobj != fFirst->PObject) {
        fSecond->Bind(aobj, apos);
        Observe(aobj);
        Completed();
        return true;
    }
    return false;
}

void TOjectKota::SetObject(TPositonObject* aobj, const Vec3f& apos)
{
    if (aobj)
        BindNext(aobj, apos);
}

// Does nothing once the first part is bound. Both parts then report the same object through
// GetValue, which leaves fSecond->fposition free to hold the point the user drags.
void TOjectKota::BindBothToOne(TPositonObject* aobj, const Vec3f& apos)
{
    if (!aobj || !fFirst || !fSecond || fFirst->Bound())
        return;
    fFirst->Bind(aobj, apos);
    Vec3f at = InParentFrame(aobj->AbsoluteAffinePosition());
    at.y = 0;
    Position().SetVektor(at);
    Observe(aobj);
    fSecond->Bind(aobj, apos);
    Completed();
}

// A lost part reads as the local origin, here and for the second point.
void TOjectKota::GetFirstPoint(Vec3f& p)
{
    p = fFirst ? AbsoluteToLocal(fFirst->GetValue()) : Vec3f{};
}

void TOjectKota::GetSecondPoint(Vec3f& p)
{
    p = fSecond ? AbsoluteToLocal(fSecond->GetValue()) : Vec3f{};
}

namespace {

// A value equal to either limit is outside, so two level ends have nothing between them.
bool StrictlyBetween(float v, float a, float b)
{
    return (v > a && v < b) || (v > b && v < a);
}

} // namespace

void TOjectKota::DoMove(const Vec3f& P)
{
    if (!fFirst || !fSecond)
        return;
    const Vec3f a = InParentFrame(P);
    const Vec3f b = InParentFrame(fFirst->GetValue());
    if (fSecond->Bound()) {
        // With both ends bound, the pointer's place picks the measured axis. For ends (0, 0, 0)
        // and (4, 0, 3), a pointer at (2, 0, 5) lies between them in x, so the line is offset
        // along z and measures 4; at (6, 0, 1) it is offset along x and measures 3. At (6, 0, 5)
        // the direction stays, and where both ranges match, x wins.
        const Vec3f c = InParentFrame(fSecond->GetValue());
        if (StrictlyBetween(a.x, b.x, c.x))
            Direction().SetAsVector({0, 0, 1, 0});
        else if (StrictlyBetween(a.z, b.z, c.z))
            Direction().SetAsVector({1, 0, 0, 0});
    } else {
        // Until the second end is bound, the pointer stands in for it and the longer span is
        // measured: from (0, 0, 0) to (1, 0, 3) that is the 3 along z. Equal spans also choose z.
        const bool acrossZ = std::fabs(b.z - a.z) >= std::fabs(b.x - a.x);
        Direction().SetAsVector(acrossZ ? Vec4f{1, 0, 0, 0} : Vec4f{0, 0, 1, 0});
        fSecond->fposition = P;
    }
    // Read after the direction is settled. Only the part of the pointer's offset along dir moves
    // the line: from position (0, 0, 0) with dir (0, 0, 1), a pointer at (2, 0, 5) gives (0, 0,
    // 5).
    const Vec3f dir = Direction().Vektor();
    const Vec3f pos = Position().Vektor();
    Vec3f at = pos + dir * Dot(a - pos, dir);
    at.y = 0;
    Position().SetVektor(at);
}

// The first end stays and the second moves along local x, on the side where it already is. With
// ends at x = 1 and 4, a value of 5 asks for 6; with ends at 4 and 1 it asks for -1.
void TOjectKota::SetValueAsFloat(double value)
{
    if (!fSecond)
        return;
    Vec3f F, S;
    GetFirstPoint(F);
    GetSecondPoint(S);
    // Both points level: the value is laid off towards +X.
    const float sign = S.x - F.x < 0 ? -1.0f : 1.0f;
    fSecond->setValue(LocalToAbsolute(Vec3f{F.x + float(value) * sign, S.y, S.z}));
}

// A typed value moves fSecond, so the swap decides which object gives way.
void TOjectKota::ChangeDirrection()
{
    std::swap(fFirst, fSecond);
}

TOjectKota::~TOjectKota()
{
    ReleaseParts();
}

bool TOjectKota::ForgetPart(TCFreeNotification* object)
{
    for (TkotaPart** slot : {&fFirst, &fSecond})
        if (object && *slot == object) {
            *slot = nullptr;
            return true;
        }
    return false;
}

void TOjectKota::FreeNotify(TCFreeNotification* object)
{
    // ForgetPart empties the slot first, so the destructor started below does not free the same
    // part again. After that delete the dimension must not be touched.
    if (!ForgetPart(object)) {
        TBaseKota::FreeNotify(object);
        return;
    }
    // A dimension without one of its ends goes.
    if (!fDestroying)
        delete this;
}

void TOjectKota::WriteMyProperties(TcWriter& writer)
{
    TBaseKota::WriteMyProperties(writer);
    // The keys follow the present slots, so a swap by ChangeDirrection survives storing.
    for (auto [key, part] : {std::pair{"f1", fFirst}, std::pair{"f2", fSecond}}) {
        if (!part)
            continue;
        writer.WritePropertyName(key);
        part->WriteMyObject(writer);
    }
}

void TOjectKota::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if ((name == "f1" && fFirst) || (name == "f2" && fSecond)) {
        TkotaPart* part = name == "f1" ? fFirst : fSecond;
        part->ReadMyObject(reader);
        // Bound again because the link was resolved before "pos" was read. The second part keeps
        // its stored point, which radius and mark dimensions use as their free end; the first
        // needs none.
        if (part->PObject) {
            part->Bind(part->PObject, name == "f1" ? Vec3f{} : part->fposition);
            Observe(part->PObject);
        }
        // A loaded dimension becomes pickable without Completed, so OnKotaSet does not fire on
        // loading.
        if (name == "f2")
            SetPickable(true);
    } else
        TBaseKota::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TMeasureKota

void TMeasureKota::UpdateDirection()
{
    // The direction is at right angles to the line between the ends, so the whole distance falls
    // on local x: ends along +x give +z, and (0, 0, 0) to (3, 0, 4) measures 5. Coinciding ends
    // have no direction and leave the old one in place. Both parts must exist.
    const Vec3f u = Normalized(InParentFrame(fSecond->GetValue()) - InParentFrame(fFirst->GetValue()));
    if (Length(u) == 0 || std::isnan(u.x))
        return;
    const Vec3f d = Cross(u, Vec3f{0, 1, 0});
    Direction().SetAsVector({d.x, d.y, d.z, 0});
}

void TMeasureKota::DoMove(const Vec3f& P)
{
    if (!fFirst || !fSecond)
        return;
    UpdateDirection();
    if (!fSecond->Bound())
        fSecond->fposition = P;
    const Vec3f a = InParentFrame(P);
    const Vec3f dir = Direction().Vektor();
    const Vec3f pos = Position().Vektor();
    Vec3f at = pos + dir * Dot(a - pos, dir);
    at.y = 0;
    Position().SetVektor(at);
    // Distance carries a sign: negative means the line lies against Direction. UpdateFromObjects
    // relies on it to put the line back on the same side.
    Distance = Length(AbsoluteAffinePosition() - fFirst->GetValue());
    Vec3f first = InParentFrame(fFirst->GetValue());
    first.y = 0;
    if (Dot(Normalized(at - first), dir) < 0)
        Distance = -Distance;
}

void TMeasureKota::UpdateFromObjects()
{
    if (!fFirst || !fSecond || !fFirst->PObject)
        return;
    UpdateDirection();
    // LocalToAbsolute scales the offset by the object's own scale, so it is divided out first,
    // with the x row standing for that scale. At Distance 0.2 and scale 2 the local offset is 0.1,
    // which comes out as 0.2 again.
    const Vec4f row = fFirst->PObject->AbsoluteMatrixAsAddress()[0];
    const float k = Length(row.xyz());
    // An object scaled to nothing gives no frame to keep the distance in.
    if (k == 0)
        return;
    Vec3f at = InParentFrame(fFirst->PObject->LocalToAbsolute(Direction().Vektor() * (Distance / k)));
    at.y = 0;
    Position().SetVektor(at);
}

void TMeasureKota::WriteMyProperties(TcWriter& writer)
{
    TOjectKota::WriteMyProperties(writer);
    writer.WritePropertyName("dst");
    writer.WriteFloat(Distance);
}

void TMeasureKota::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "dst")
        Distance = float(reader.ReadFloat());
    else
        TOjectKota::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TRadiusKota

void TRadiusKota::SetObject(TPositonObject* aobj, const Vec3f& apos)
{
    // The first part gives the centre, and the stored point of the second gives the side the
    // radius line points to.
    BindBothToOne(aobj, apos);
}

// Asks the object itself; one that has no radius to offer gives 0.
double TRadiusKota::GetValueAsFloat()
{
    auto* radius = fFirst ? dynamic_cast<IKotiraniRadius*>(fFirst->PObject) : nullptr;
    return radius ? radius->GetRadius() : 0;
}

void TRadiusKota::SetValueAsFloat(double value)
{
    if (auto* radius = fFirst ? dynamic_cast<IKotiraniRadius*>(fFirst->PObject) : nullptr)
        radius->SetRadius(float(value));
}

void TRadiusKota::UpdateDirection()
{
    // Uses the stored point of the second part, because its GetValue is the same centre as the
    // first and would give a zero vector.
    const Vec3f u = Normalized(InParentFrame(fSecond->fposition) - InParentFrame(fFirst->GetValue()));
    if (Length(u) == 0 || std::isnan(u.x))
        return;
    const Vec3f d = Cross(u, Vec3f{0, 1, 0});
    Direction().SetAsVector({d.x, d.y, d.z, 0});
}

void TRadiusKota::DoMove(const Vec3f& P)
{
    if (!fSecond)
        return;
    // Stored before the update, which takes the direction from it.
    fSecond->fposition = P;
    UpdateFromObjects();
}

void TRadiusKota::UpdateFromObjects()
{
    if (!fFirst || !fSecond)
        return;
    UpdateDirection();
    Vec3f at = InParentFrame(fFirst->GetValue());
    at.y = 0;
    Position().SetVektor(at);
}

// ---------------------------------------------------------------- TMarkKota

TMarkKota::TMarkKota(TFileWorker* aOwner) : TOjectKota(aOwner)
{
    DodatniText = "Text";
    // Replaces the inherited choice, so DisplayText gives the extra text without a value.
    Showing = swText;
}

void TMarkKota::SetObject(TPositonObject* aobj, const Vec3f& apos)
{
    BindBothToOne(aobj, apos);
}

void TMarkKota::DoMove(const Vec3f& P)
{
    // The point is absolute, so the text end stays where it was put while UpdateFromObjects moves
    // the start along with the object.
    if (fSecond)
        fSecond->fposition = P;
}

void TMarkKota::UpdateFromObjects()
{
    if (fFirst && fFirst->PObject)
        SetAbsoluteAffinePosition(fFirst->PObject->AbsoluteAffinePosition());
}

// ---------------------------------------------------------------- TKutKota

TKutKota::TKutKota(TFileWorker* aOwner) : TOjectKota(aOwner), fThird(new TkotaPart(this)) {}

// Must release here: in the base destructor Parts no longer includes fThird. The parts freed now
// have their slots cleared through ForgetPart, so the base destructor's own call finds none left.
TKutKota::~TKutKota()
{
    ReleaseParts();
}

bool TKutKota::ForgetPart(TCFreeNotification* object)
{
    if (object && object == fThird) {
        fThird = nullptr;
        return true;
    }
    return TOjectKota::ForgetPart(object);
}

std::vector<TkotaPart*> TKutKota::Parts() const
{
    std::vector<TkotaPart*> parts = TOjectKota::Parts();
    if (fThird)
        parts.push_back(fThird);
    return parts;
}

bool TKutKota::GetisDefined() const
{
    return TOjectKota::GetisDefined() && fThird && fThird->Bound();
}

void TKutKota::SetObject(TPositonObject* aobj, const Vec3f& apos)
{
    if (!aobj || !fFirst || !fSecond || !fThird)
        return;
    // The second binding already runs Completed, so an angle is usable with two objects, measured
    // against an axis. A third object completes it once more.
    if (!fFirst->Bound() || !fSecond->Bound()) {
        BindNext(aobj, apos);
        return;
    }
    // The vertex object is refused as third end, but the second end's object is accepted;
    // ArmDirections treats that like having no third object.
    if (!fThird->Bound() && aobj != fFirst->PObject) {
        fThird->Bind(aobj, apos);
        Observe(aobj);
        Completed();
    }
}

namespace {

// XZ direction of v, or none for a zero-length arm.
Vec3f FlatUnit(Vec3f v)
{
    v.y = 0;
    const float length = Length(v);
    return length > 0 ? v * (1 / length) : Vec3f{};
}

} // namespace

// Both directions run from the arm's end towards the vertex, which leaves the angle between them
// unchanged. A zero vector means that the arm has no direction.
void TKutKota::ArmDirections(Vec3f& A, Vec3f& B)
{
    A = B = {};
    if (!fFirst || !fSecond || !fThird)
        return;
    const Vec3f vertex = InParentFrame(fFirst->GetValue());
    A = FlatUnit(vertex - InParentFrame(fSecond->GetValue()));
    if (fThird->Bound() && fThird->PObject != fSecond->PObject) {
        B = FlatUnit(vertex - InParentFrame(fThird->GetValue()));
        return;
    }
    // Without a third object of its own, the second arm is the axis nearest to the pointer. For a
    // vertex at (0, 0, 0) and a pointer at (1, 0, -3), D is (-1, 0, 3) and B becomes (0, 0, 1).
    // Equal parts choose z.
    const Vec3f D = fFirst->GetValue() - fDistancePoint;
    if (std::fabs(D.z) >= std::fabs(D.x))
        B = {0, 0, D.z < 0 ? -1.0f : 1.0f};
    else
        B = {D.x < 0 ? -1.0f : 1.0f, 0, 0};
}

double TKutKota::GetValueAsFloat()
{
    Vec3f A, B;
    ArmDirections(A, B);
    // An arm of zero length has no direction: the angle is 0, never NaN.
    if (Length(A) == 0 || Length(B) == 0)
        return 0;
    // Rounding can push the product of two unit vectors slightly past 1, where acos gives NaN,
    // hence the clamp. The result is in degrees from 0 to 180; arms at right angles give 90.
    return std::fabs(std::acos(std::clamp(double(Dot(A, B)), -1.0, 1.0))) * 57.295779513082320877;
}

void TKutKota::UpdateAngleGeometry()
{
    if (!fFirst)
        return;
    SetAbsoluteAffinePosition(fFirst->GetValue());
    Vec3f A, B;
    ArmDirections(A, B);
    // The sum of the two directions points away from the arms, so local -z falls between them,
    // where BuildArc puts the arc. At 180 degrees the sum vanishes and the old direction stays.
    const Vec3f bisector = FlatUnit(A + B);
    if (Length(bisector) > 0)
        Direction().SetAsVector({bisector.x, 0, bisector.z, 0});
    BuildArc();
}

void TKutKota::BuildArc()
{
    // The sweep is spread evenly about 270 degrees, which is local -z: a value of 90 runs from 225
    // to 315. The radius fR must be set beforehand.
    const float value = float(GetValueAsFloat());
    TCPathData path;
    path.AddArc({0, 0}, {fR, fR}, 270 - value / 2, value);
    path.FlattenToAffineVectorArray(&farc, 20);
}

void TKutKota::DoMove(const Vec3f& P)
{
    // Set before the geometry is updated, since ArmDirections may choose the axis from it.
    fDistancePoint = P;
    fR = Length(AbsoluteToLocal(P));
    UpdateAngleGeometry();
}

// The middle of the arc, which also serves as the line's end.
void TKutKota::GetLineStart(Vec3f& p)
{
    p = LocalToAbsolute(Vec3f{0, 0, -fR});
}

void TKutKota::SetValueAsFloat(double value)
{
    if (!fThird)
        return;
    const double v = GetValueAsFloat();
    const Vec3f T = AbsoluteToLocal(fThird->GetValue());
    // Turns the third end about the vertex by the missing angle, with the sign chosen by its side
    // of the bisector. At 90 degrees with T = (1, 0, -1), a value of 120 gives delta -30 and the
    // point (1.366, 0, -0.366), which is 75 degrees from -z; the other arm's 45 make up 120. The
    // length of the arm is kept.
    const double delta = DegToRad(float(T.x < 0 ? value - v : v - value));
    const float c = float(std::cos(delta)), s = float(std::sin(delta));
    const Vec3f turned{T.x * c + T.z * s, T.y, -T.x * s + T.z * c};
    fThird->setValue(LocalToAbsolute(turned));
}

void TKutKota::ChangeDirrection()
{
    // Exchanges the arms, so a typed angle moves the other object from now on.
    std::swap(fSecond, fThird);
}

// Finishes an angle that has two objects. Sharing the second end's object makes GetisDefined true,
// while ArmDirections recognises the shared object and keeps measuring against the axis.
void TKutKota::ZavrsiKotu()
{
    if (fThird && fSecond && fSecond->PObject) {
        fThird->Bind(fSecond->PObject, {});
        UpdateAngleGeometry();
    }
}

void TKutKota::WriteMyProperties(TcWriter& writer)
{
    TOjectKota::WriteMyProperties(writer);
    if (fThird) {
        writer.WritePropertyName("f3");
        fThird->WriteMyObject(writer);
    }
    // The arc itself is not stored; this point and the radius are enough for UpdateAngleGeometry
    // to rebuild it.
    if (Length(fDistancePoint) > 0) {
        writer.WritePropertyName("dstp");
        WriteRawVector(writer, fDistancePoint);
    }
    writer.WritePropertyName("dstr");
    writer.WriteFloat(fR);
}

void TKutKota::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "f3" && fThird) {
        fThird->ReadMyObject(reader);
        // Bound once more with a zero point, because the third end is measured at its object, and
        // then observed so that the angle follows it.
        if (fThird->PObject) {
            fThird->Bind(fThird->PObject, {});
            Observe(fThird->PObject);
        }
    } else if (name == "dstp")
        fDistancePoint = ReadRawVector(reader);
    else if (name == "dstr")
        fR = float(reader.ReadFloat());
    else
        TOjectKota::ReadMyProperty(name, reader);
}

// The names must equal what ClassName returns, so a new dimension class needs its own branch here
// to be created by name.
TOjectKota* FindKotaClassByName(const std::string& className, TFileWorker* aOwner)
{
    if (className == "TOjectKota")
        return new TOjectKota(aOwner);
    if (className == "TMeasureKota")
        return new TMeasureKota(aOwner);
    if (className == "TRadiusKota")
        return new TRadiusKota(aOwner);
    if (className == "TMarkKota")
        return new TMarkKota(aOwner);
    if (className == "TKutKota")
        return new TKutKota(aOwner);
    return nullptr;
}

} // namespace kastro

/*
 * Holds what boards and cabinets share: name, placement, sizes, formulas and the label, dimension
 * system and drill list made on first use. Position, size and angle setters ignore an unchanged
 * value, otherwise store it and raise TransformChanged, which refreshes the box and the markers. A
 * parent's resize comes in through DoChangeSize, is split by the anchor set and goes back through
 * the same virtual setters. Recalculation requests climb to the top object, which queues itself in
 * RecalcList, and Obrisi hands a deleted object to that list to be freed.
 */
#include "model/kastroobject.h"

#include "foundation/editablevarlist.h"
#include "foundation/textcase.h"
#include "model/formula.h"
#include "model/kastrokota.h"
#include "model/kastromark.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/recalcqueue.h"
#include "render/originmarkers.h"
#include "render/renderer.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <cmath>

namespace kastro {

int AnchorSetToInt(TCAnchorset set)
{
    // One bit for each of the six anchor kinds; higher bits are dropped. The default set (left,
    // bottom, front) is 1 + 2 + 4 = 7.
    return set & 0x3F;
}

TCAnchorset IntToAnchorSet(int value)
{
    return TCAnchorset(value & 0x3F);
}

// Works byte by byte and drops what is not kept without a replacement: "Ploca_1/3" becomes
// "Ploca_13", which is why StoreGeneratedName goes past this function.
std::string CleanObjectName(const std::string& text)
{
    // Bytes of multi-byte UTF-8 letters are kept: they are letters of the name.
    const auto kept = [](unsigned char c) {
        return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' ||
               c == '.' || c == '_';
    };
    // Most names are clean already.
    if (std::all_of(text.begin(), text.end(), kept))
        return text;
    std::string out;
    for (unsigned char c : text)
        if (kept(c))
            out += char(c);
    return out;
}

bool SameObjectName(std::string_view a, std::string_view b)
{
    return SameTextUtf8(a, b);
}

TKastroObject::TKastroObject(TFileWorker* aowner) : TKastroPositionObj(aowner) {}

TKastroObject::~TKastroObject()
{
    // The list holds plain pointers, so the object has to leave it before its memory goes.
    RecalcList.Remove(this);
}

// A source that is not a TKastroObject gives only the base part. Placement, label and dimension
// rows have their own helpers (CopyPlacement, CopyMark, CopyKota) and are not handled here.
void TKastroObject::Kopiraj(const TFileWorker& asource)
{
    TKastroPositionObj::Kopiraj(asource);
    const auto* source = dynamic_cast<const TKastroObject*>(&asource);
    if (!source)
        return;
    fCAnchorset = source->fCAnchorset;
    fIgnoreCollision = source->fIgnoreCollision;
    KeptRecords = source->KeptRecords;
    if (source->FcustomFields) {
        CustomFields().Kopiraj(*source->FcustomFields);
    } else {
        FcustomFields.reset();
    }
    if (source->FDrillListCollection) {
        if (TOriginRenderingObject* drills = DrillListCollection())
            drills->Kopiraj(*source->FDrillListCollection);
    } else if (FDrillListCollection) {
        RemoveChild(FDrillListCollection);
        // The field is emptied before the delete runs, so a FreeNotify raised by it finds nothing
        // left to clear.
        delete std::exchange(FDrillListCollection, nullptr);
    }
}

bool TKastroObject::Equals(const TFileWorker* Obj) const
{
    const auto* other = dynamic_cast<const TKastroObject*>(Obj);
    if (!other)
        return false;
    // Both values are narrowed to float first. Near 600 mm neighbouring floats are about 0.00006
    // apart, so there only sizes that round to the same float pass, as 600 and 600.00001 do.
    const auto differs = [](double a, double b) { return std::fabs(float(a) - float(b)) >= 0.00001f; };
    if (differs(FFvisina, other->FFvisina) || differs(GetDebljina(), other->GetDebljina()) ||
        differs(FFdubina, other->FFdubina) || differs(FFsirina, other->FFsirina))
        return false;
    // Both without a hardware list, or both with equal ones; an object with a list does not equal
    // one without.
    const bool sameHardware = (!Fpotmat && !other->Fpotmat) ||
                              (Fpotmat && other->Fpotmat && Fpotmat->Equals(*other->Fpotmat));
    return sameHardware && Fvrsta == other->Fvrsta;
}

void TKastroObject::Obrisi(bool removeFromFormulas)
{
    TKastroObject* parent = ParentObject();
    // Needs the parent link and the name, so it comes before the object is detached below.
    if (removeFromFormulas && parent)
        parent->RemoveFromFormula(Fnaziv, this, {});
    if (const auto& kill = ModelServices().KillNamingLinks)
        kill(*this);
    // Out of the scene tree (and so out of every list that follows it) before freeing,
    // so an object deleted from a running recalculation is unreachable at once.
    if (parent) {
        parent->ForgetChild(this);
        parent->RemoveChild(this);
        SetParent(nullptr);
    }
    // A deferred object must not tell its former owner of its end: the owner may
    // be gone by then.
    SetOwner(nullptr);
    // The object hands over its own ownership here, so it must have been made with new, and
    // callers must not touch it after Obrisi returns.
    RecalcList.FreeWhenIdle(std::unique_ptr<TKastroObject>(this));
}

// With minLengthForA 1, "12" becomes "A12". If the parent already has "Bok12", the result is "Bok"
// with `free` false, and the caller still has to find a free number, for instance with
// FreeChildName. A taken "123" that got no "A" stays whole, or becomes empty with cutAllDigits.
std::optional<std::string> TKastroObject::BaseNameFor(const std::string& value, std::size_t minLengthForA,
                                                     bool cutAllDigits, bool& free) const
{
    free = false;
    std::string name = value;
    if (name.size() >= minLengthForA && !name.empty() && std::isdigit(static_cast<unsigned char>(name[0])))
        name.insert(0, "A");
    if (name == Fnaziv)
        return std::nullopt;
    name = CleanObjectName(name);
    if (const TKastroObject* parent = ParentObject(); parent && parent->CheckNameExist(name, this)) {
        const std::size_t end = name.find_last_not_of("0123456789");
        if (end != std::string::npos || cutAllDigits)
            name.erase(end == std::string::npos ? 0 : end + 1);
    } else {
        free = true;
    }
    return name;
}

bool TKastroObject::GetCanBeUsed() const
{
    const TKastroObject* parent = ParentObject();
    return Visible() && (!parent || parent->GetCanBeUsed());
}

void TKastroObject::SetNaziv(const std::string& value)
{
    StoreNaziv(CleanObjectName(value));
}

void TKastroObject::StoreNaziv(const std::string& value)
{
    if (value == Fnaziv)
        return;
    // Stored before the parent is told, so ChildRenamed already reads the new name from the child;
    // the old one is not passed on.
    Fnaziv = value;
    if (TKastroObject* parent = ParentObject())
        parent->ChildRenamed(*this);
}

// With "Polica" and "Polica1" taken and first = 1, the answer is "Polica2". An empty base with
// emptyTaken goes straight to the numbers, "1" being tried first. The loop ends because only
// finitely many names can be taken.
std::string TKastroObject::FreeChildName(const std::string& base, int first, const TKastroObject* ignoring,
                                         bool emptyTaken)
{
    if (!(base.empty() && emptyTaken) && !CheckNameExist(base, ignoring))
        return base;
    std::string candidate;
    for (int n = first;; ++n)
        if (candidate = base + std::to_string(n); !CheckNameExist(candidate, ignoring))
            return candidate;
}

void TKastroObject::UpdateScenePosition()
{
    // Millimetres to metres, so X 600 becomes 0.6. The exploded offset is added after the scaling
    // and is therefore in metres itself.
    Vec3f p = Vec3f{float(FXpos), float(FyPos), float(FzPos)} * 0.001f;
    if (FshowExploded)
        p = p + fExplodeDaska;
    Position().SetVektor(p);
}

void TKastroObject::StorePosition(double& field, double value)
{
    if (field == value)
        return;
    field = value;
    // The scene object moves first, so that whatever TransformChanged refreshes already starts
    // from the new place.
    UpdateScenePosition();
    TransformChanged();
}

void TKastroObject::StoreSize(double& field, double value)
{
    if (field == value)
        return;
    field = value;
    TransformChanged();
}

void TKastroObject::SetXPos(double value) { StorePosition(FXpos, value); }
void TKastroObject::SetYPos(double value) { StorePosition(FyPos, value); }
void TKastroObject::SetZPos(double value) { StorePosition(FzPos, value); }

double TKastroObject::GetKut(int index) const
{
    return index == 0 ? FXKut : index == 1 ? FKut : Fzkut;
}

void TKastroObject::SetKut(int index, double value)
{
    if (index < 0 || index > 2)
        return;
    double& field = index == 0 ? FXKut : index == 1 ? FKut : Fzkut;
    if (field == value)
        return;
    field = value;
    // All three angles are passed on, not just the changed one, so values written directly by
    // SetAngleVector or CopyPlacement reach the scene here too.
    SetPitchAngle(float(FXKut));
    SetTurnAngle(float(FKut));
    SetRollAngle(float(Fzkut));
    TransformChanged();
}

// The index is not checked here: GetFormula and SetFormula check it themselves, while
// SetFormulaText and HasFormula count on their callers to stay within 0 to 8.
std::string& TKastroObject::FormulaField(int index)
{
    // Fields are declared X, Y, Z, H, S, D, kx, kz, ky: KY (7) lives last, KZ (8) before it.
    static constexpr std::array<int, FormulaCount> slot = {0, 1, 2, 3, 4, 5, 6, 8, 7};
    return FFormulas[size_t(slot[size_t(index)])];
}

const std::string& TKastroObject::FormulaField(int index) const
{
    return const_cast<TKastroObject*>(this)->FormulaField(index);
}

std::string TKastroObject::GetFormula(int index) const
{
    return index >= 0 && index < FormulaCount ? FormulaField(index) : std::string();
}

void TKastroObject::SetFormula(int index, const std::string& value)
{
    if (index >= 0 && index < FormulaCount)
        FormulaField(index) = value;
}

void TKastroObject::Move(float x, float y, float z)
{
    // Goes through the virtual setters, so limits and locks added by subclasses apply, and each
    // coordinate that changes raises its own TransformChanged.
    SetXPos(x);
    SetYPos(y);
    SetZPos(z);
}

void TKastroObject::MoveDelta(const Vec3f& aVector)
{
    SetXPos(FXpos + aVector.x);
    SetYPos(FyPos + aVector.y);
    SetZPos(FzPos + aVector.z);
}

void TKastroObject::SetAngleVector(const Vec3f& aVector)
{
    FXKut = aVector.x;
    FKut = aVector.y;
    Fzkut = aVector.z;
}

// Z serves as both depth and thickness: {600, 720, 18} sets width 600, height 720, and depth and
// thickness both 18. Stored doubles are compared with floats, so a stored 18.3 counts as different
// and is set again with the float's value.
void TKastroObject::setSizeVector(const Vec3f& avalue)
{
    TbaseObject::setSizeVector(avalue);
    if (FFvisina != avalue.y)
        SetVisina(avalue.y);
    if (FFsirina != avalue.x)
        SetSirina(avalue.x);
    if (FFdubina != avalue.z)
        SetDubina(avalue.z);
    if (GetDebljina() != avalue.z)
        SetDebljina(avalue.z);
}

Vec3f TKastroObject::GetDimVector() const
{
    return {float(FFsirina), float(FFvisina), float(FFdubina)};
}

TKastroObject* TKastroObject::ParentObject() const
{
    return KindCast<TKastroObject>(Parent());
}

void TKastroObject::ConvertToWorld(Vec3f& vector) const
{
    // The top object's own position is left out. With the top at X 1000 and an element in it at
    // 200, a board's X of 50 becomes 250.
    for (TKastroObject* p = ParentObject(); p && p->ParentObject(); p = p->ParentObject())
        vector = vector + p->getPositionVector();
}

TKastroObject* TKastroObject::TopParent()
{
    TKastroObject* top = this;
    while (TKastroObject* p = top->ParentObject())
        top = p;
    return top;
}

TKastroObject* TKastroObject::RecalcFromTop()
{
    if (EntryPoint)
        return this;
    if (TKastroObject* p = ParentObject())
        return p->RecalcFromTop();
    // Set before queueing and even while recalculation is disabled, so the next request from below
    // gets this object back instead of queueing it again.
    EntryPoint = true;
    if (RecalcEnabled)
        RecalcList.AddToList(this);
    return nullptr;
}

// Writes the fields without the setters: the scene object does not move and TransformChanged is
// not raised, so the caller has to see to both.
void TKastroObject::CopyPlacement(const TKastroObject& source)
{
    FXKut = source.FXKut;
    FKut = source.FKut;
    Fzkut = source.Fzkut;
    FXpos = source.FXpos;
    FyPos = source.FyPos;
    FzPos = source.FzPos;
}

bool TKastroObject::ParentCopying() const
{
    const TKastroObject* parent = ParentObject();
    return parent && parent->Fkopiranje;
}

// On each axis the far anchor decides: without it nothing changes, alone it moves the object,
// together with the near one it resizes it. For a parent 100 mm wider, right alone gives X + 100,
// left and right give width + 100, and the default set gives no change.
std::pair<Vec3f, Vec3f> TKastroObject::SplitSizeChange(const Vec3f& delta) const
{
    // Per axis (X, Y, Z): the near and far anchor of that axis.
    static constexpr std::array<std::array<TCAnchorKind, 2>, 3> anchors = {
        {{acLijevo, acDesno}, {acDolje, acGore}, {acNaprijed, acOtraga}}};
    Vec3f move{}, grow{};
    for (int axis = 0; axis < 3; ++axis) {
        const auto [nearSide, farSide] = anchors[size_t(axis)];
        if (!(fCAnchorset & AnchorBit(farSide)))
            continue;
        (fCAnchorset & AnchorBit(nearSide) ? grow : move)[axis] = delta[axis];
    }
    return {move, grow};
}

void TKastroObject::DoChangeSize(const Vec3f& delta)
{
    const auto [move, grow] = SplitSizeChange(delta);
    // A size or position that has a formula is left alone, since the formula determines it. On any
    // axis only one of grow and move can be non-zero.
    if (FormulaField(fiH).empty() && grow.y != 0)
        SetVisina(FFvisina + grow.y);
    if (FormulaField(fiS).empty() && grow.x != 0)
        SetSirina(FFsirina + grow.x);
    if (FormulaField(fiD).empty() && grow.z != 0)
        SetDubina(FFdubina + grow.z);
    if (FormulaField(fiY).empty() && move.y != 0)
        SetYPos(FyPos + move.y);
    if (FormulaField(fiX).empty() && move.x != 0)
        SetXPos(FXpos + move.x);
    if (FormulaField(fiZ).empty() && move.z != 0)
        SetZPos(FzPos + move.z);
}

double TKastroObject::DoCalcSingleFormula(const std::string& Value)
{
    if (Value.empty())
        return 0;
    TFormula formula;
    formula.FNoParent = true;
    return formula.Calc(Value, this);
}

// The base knows no variables and only asks upwards; `found` stays false when the top is reached
// without an answer.
double TKastroObject::FindVariableByName(const std::string& Avalue, bool& found)
{
    found = false;
    if (TKastroObject* p = ParentObject())
        return p->FindVariableByName(Avalue, found);
    return 0;
}

void TKastroObject::RemoveFromOwnFormulas(const std::string& value)
{
    if (value.empty())
        return;
    const std::string name = UpperUtf8(value);
    // Angle formulas are not looked at. For the name "Bok", both "Bok.Visina" and "100-bok" are
    // cleared whole, not just the reference.
    for (int index : {fiX, fiY, fiZ, fiH, fiS, fiD}) {
        std::string& formula = FormulaField(index);
        const std::size_t at = UpperUtf8(formula).find(name);
        if (at == std::string::npos)
            continue;
        // Here the match is the tail of a longer name, as "Bok" is in "ZBok".
        if (at > 0 && std::string_view("*+-/").find(formula[at - 1]) == std::string_view::npos)
            continue;
        const std::size_t after = at + name.size();
        // Another character after the match, as in "Bok1.Visina", means a different part, and the
        // formula stays.
        if (after == formula.size() || formula[after] == '.')
            formula.clear();
    }
}

void TKastroObject::RemoveFromFormula(const std::string& value, TKastroObject* caller,
                                      const std::vector<TKastroObject*>& excludeList)
{
    RemoveFromOwnFormulas(value);
}

double TKastroObject::GetHardwareParam(const std::string& name, bool& found) const
{
    found = false;
    if (!Fpotmat || name.size() < 5)
        return 0;
    // Skips the five letters of "PARAM" and takes the digits behind them as the subcategory:
    // "PARAM12X" asks for "X" in 12, while "PARAMX" has no digits and asks with -1.
    std::size_t pos = 5;
    while (pos < name.size() && std::isdigit(static_cast<unsigned char>(name[pos])))
        ++pos;
    const std::string digits = name.substr(5, pos - 5);
    const int subCategory = digits.empty() ? -1 : std::stoi(digits);
    return Fpotmat->GetPieceParam(subCategory, name.substr(pos), found);
}

// The path runs from the top object down to this one: names for atip 0, codes for 1. Other values
// leave the parts empty but keep the delimiters.
std::string TKastroObject::getNamePath(const std::string& adelimit, std::uint8_t atip) const
{
    const std::string own = atip == 0 ? Fnaziv : atip == 1 ? GetSifra() : std::string();
    if (const TKastroObject* p = ParentObject())
        return p->getNamePath(adelimit, atip) + adelimit + own;
    return own;
}

bool TKastroObject::HaveCustomFielsds() const
{
    return FcustomFields && FcustomFields->Count() > 0;
}

// Makes the list when there is none, so code that only wants to know whether fields exist should
// ask HaveCustomFielsds.
TEditableVarList& TKastroObject::CustomFields()
{
    if (!FcustomFields)
        FcustomFields = std::make_unique<TEditableVarList>(this);
    return *FcustomFields;
}

TOriginRenderingObject* TKastroObject::DrillListCollection()
{
    if (!FDrillListCollection) {
        if (const auto& make = ModelServices().NewDrillListCollection) {
            if (std::unique_ptr<TOriginRenderingObject> drills = make(*this)) {
                FDrillListCollection = drills.release();
                // The field is a plain pointer to a child, so this registration is what lets
                // FreeNotify clear it when the collection is freed elsewhere.
                FDrillListCollection->AddNotification(this);
                AddChild(FDrillListCollection);
            }
        }
    }
    return FDrillListCollection;
}

void TKastroObject::FreeNotify(TCFreeNotification* object)
{
    if (object == FDrillListCollection)
        FDrillListCollection = nullptr;
    TKastroPositionObj::FreeNotify(object);
}

IKastroMark* TKastroObject::MArk()
{
    // If no service is set or it makes nothing, the field stays empty and the next call tries
    // again.
    if (!FMArk)
        if (const auto& make = ModelServices().NewMark)
            FMArk = make(*this);
    return FMArk.get();
}

void TKastroObject::CopyMark(const TKastroObject& source)
{
    // Looks at the source's field, not at MArk(), so copying does not create a label on the
    // source.
    if (!source.FMArk)
        FMArk.reset();
    else if (IKastroMark* mark = MArk())
        mark->Kopiraj(*source.FMArk);
}

IKotaSystem* TKastroObject::KotaSystem()
{
    if (!FKotaSystem)
        if (const auto& make = ModelServices().NewKotaSystem)
            FKotaSystem = make(*this);
    return FKotaSystem.get();
}

void TKastroObject::CopyKota(const TKastroObject& source)
{
    if (!source.FKotaSystem)
        FKotaSystem.reset();
    else if (IKotaSystem* own = KotaSystem())
        own->CopyFrom(*source.FKotaSystem);
}

std::string TKastroObject::GetParentMarkText() const
{
    const TKastroObject* parent = ParentObject();
    if (!parent || !parent->FMArk)
        return {};
    const std::string text = parent->FMArk->Text();
    // A label "A1" gives "A1."; an empty label gives no dot, so a prefix is never a lone ".".
    return text.empty() ? text : text + ".";
}

void TKastroObject::TransformChanged()
{
    TKastroPositionObj::TransformChanged();
    // The box follows the new size before the drill list and the markers are placed by the
    // corners.
    UpdateBox();
    const auto corners = [this](int i) { return GetPointPosition(i); };
    if (FDrillListCollection)
        FDrillListCollection->UpdateOrigin(corners);
    for (std::size_t i = 0; i < Children().Count(); ++i) {
        if (auto* marker = KindCast<TSideRenderingObject>(Children().getChild(i))) {
            // The marker is turned first and then placed, so UpdateOrigin works with its final
            // orientation.
            AdjustSideMarker(*marker);
            marker->UpdateOrigin(corners);
        }
    }
}

void TKastroObject::UpdateBox()
{
    const Vec3f size = GetXYZSizeVector() * 0.001f;
    // The box starts at the object's origin and runs to positive X and Y but negative Z: a size of
    // 600 x 720 x 560 mm has its middle at (0.3, 0.36, -0.28) metres.
    SetBoxExtent(size, {size.x / 2, size.y / 2, -size.z / 2});
    UpdateSelectionBox();
}

void TKastroObject::Render(TbaseRender* rci)
{
    // Done before the null check, so a call without a renderer still brings the matrix up to date.
    if (Changes() & ocTransformation)
        RebuildMatrix();
    if (!rci)
        return;
    Mat4f m = AbsoluteMatrix();
    m[3].w = 1;
    rci->GLStates.SetGLModeViewMatrix(m * rci->ViewMatrix);
}

void TKastroObject::EnableModelSelect(bool aEnabled)
{
    for (std::size_t i = 0; i < Children().Count(); ++i)
        if (auto* marker = KindCast<TSideRenderingObject>(Children().getChild(i)))
            marker->SetPickable(aEnabled);
}

void TKastroObject::SetShowExploded(bool value)
{
    FshowExploded = value;
    // Only the scene position changes; the stored coordinates stay, so switching the flag off puts
    // the object back where it was.
    UpdateScenePosition();
}

void TKastroObject::SetExplodeDaska(const Vec3f& value)
{
    fExplodeDaska = value;
    UpdateScenePosition();
}

void TKastroObject::ApplyFormulaValue(int index, double value)
{
    switch (index) {
    case fiX: SetXPos(value); break;
    case fiY: SetYPos(value); break;
    case fiZ: SetZPos(value); break;
    case fiH: SetVisina(value); break;
    case fiS: SetSirina(value); break;
    case fiD: SetDubina(value); break;
    // Indexes 6 to 8 become angles 0 to 2, so fiKY (7) sets angle 1, the turn. SetKut of this
    // class ignores anything outside that range.
    default: SetKut(index - fiKX, value);
    }
}

} // namespace kastro

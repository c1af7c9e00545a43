/*
 * Keeps, copies, compares and stores a board's production settings. TCncSetupDaske holds plain
 * flags, an oversize made in its constructor, a produced thickness made on first need, and a split
 * list that is neither stored nor compared. A produced thickness is a list of layers, each with a
 * thickness and a material. A layer read from a file keeps the material's UID and name as text
 * until GetMaterijal first turns them into an index, so copying, comparing and writing go through
 * that method. Reading sets a layer's fields directly, without the Change that its setters raise.
 */
#include "model/cncsetupdaske.h"

#include "model/boardmaterials.h"

namespace kastro {

// ---------------------------------------------------------------- TNadmjera

TNadmjera::TNadmjera(TFileWorker* aOwner) : TOwnedOnChangePersistent(aOwner)
{
    SetMyObjectName("TNAD");
    SetRevision(1);
}

// While disabled, or for a negative value, the call is ignored and the old oversize stays; enable
// first, then set. With 5 stored, -1 leaves 5.
void TNadmjera::SetOversizeX(float value)
{
    if (fEnabled && value >= 0)
        fOversizeX = value;
}

void TNadmjera::SetOversizeY(float value)
{
    if (fEnabled && value >= 0)
        fOversizeY = value;
}

void TNadmjera::Kopiraj(const TNadmjera& source)
{
    // The fields are copied directly, since the setters would refuse the values of a disabled
    // source.
    fEnabled = source.fEnabled;
    fOversizeX = source.fOversizeX;
    fOversizeY = source.fOversizeY;
}

bool TNadmjera::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TNadmjera*>(Obj);
    // Oversizes of two disabled settings do not count: disabled with 5 equals disabled with 10.
    return o && fEnabled == o->fEnabled && (!fEnabled || (fOversizeX == o->fOversizeX && fOversizeY == o->fOversizeY));
}

void TNadmjera::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("o");
    writer.WriteBoolean(fEnabled);
    writer.WritePropertyName("ox");
    writer.WriteSingle(fOversizeX);
    writer.WritePropertyName("oy");
    writer.WriteSingle(fOversizeY);
}

void TNadmjera::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "o")
        fEnabled = reader.ReadBoolean();
    else if (name == "ox")
        fOversizeX = reader.ReadSingle();
    else if (name == "oy")
        fOversizeY = reader.ReadSingle();
    else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TDioZaProivodnjuDebljine

void TDioZaProivodnjuDebljine::SetDebljina(float value)
{
    if (fdebljina == value)
        return;
    fdebljina = value;
    Change();
}

int TDioZaProivodnjuDebljine::GetMaterijal() const
{
    // Needed only while no index is set and a file left a UID or name. The method is const, so the
    // index and both texts are mutable.
    if (fmaterijal < 0 && !(ftmpUid.empty() && ftmpname.empty())) {
        const TBoardMaterials& catalogue = BoardMaterials();
        if (!ftmpUid.empty() && catalogue.IndexOfUid)
            fmaterijal = catalogue.IndexOfUid(ftmpUid);
        // The UID has the first say; the name is tried when the UID is empty or unknown to the
        // catalogue.
        if (fmaterijal < 0 && !ftmpname.empty() && catalogue.IndexOfName)
            fmaterijal = catalogue.IndexOfName(ftmpname);
        // Cleared whether or not a match was found, so there is one attempt: called before the
        // material list can answer, this leaves the layer at -1.
        ftmpUid.clear();
        ftmpname.clear();
    }
    return fmaterijal;
}

void TDioZaProivodnjuDebljine::SetMaterijal(int value)
{
    // Dropped before the comparison: setting -1 while texts are pending must stick, or
    // GetMaterijal would later turn them into an index again.
    ftmpUid.clear();
    ftmpname.clear();
    if (fmaterijal == value)
        return;
    fmaterijal = value;
    Change();
}

void TDioZaProivodnjuDebljine::Kopiraj(const TDioZaProivodnjuDebljine& source)
{
    ftmpUid.clear();
    ftmpname.clear();
    fdebljina = source.fdebljina;
    // Takes the resolved index, so the copy needs no texts of its own.
    fmaterijal = source.GetMaterijal();
}

bool TDioZaProivodnjuDebljine::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TDioZaProivodnjuDebljine*>(Obj);
    // Comparing resolved indexes lets a layer just read equal one whose material was set by index.
    return o && fdebljina == o->fdebljina && GetMaterijal() == o->GetMaterijal();
}

void TDioZaProivodnjuDebljine::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("de");
    writer.WriteSingle(fdebljina);
    const int material = GetMaterijal();
    if (material < 0)
        return;
    const TBoardMaterials& catalogue = BoardMaterials();
    writer.WritePropertyName("mat");
    writer.WriteListBegin();
    // ReadMyProperty expects exactly two strings, UID then name, so a lookup that is not set still
    // writes an empty one.
    writer.WriteString(catalogue.Uid ? catalogue.Uid(material) : std::string());
    writer.WriteString(catalogue.Name ? catalogue.Name(material) : std::string());
    writer.WriteListEnd();
}

void TDioZaProivodnjuDebljine::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "de") {
        fdebljina = reader.ReadSingle();
    } else if (name == "mat") {
        reader.ReadListBegin();
        // An index left from before would keep GetMaterijal from looking at the texts read next.
        fmaterijal = -1;
        ftmpUid = reader.ReadString();
        ftmpname = reader.ReadString();
        reader.ReadListEnd();
    } else {
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
    }
}

// ---------------------------------------------------------------- TProizvedenaDebljina

void TProizvedenaDebljina::SetEnabled(bool value)
{
    if (fenabled == value)
        return;
    fenabled = value;
    Change();
}

float TProizvedenaDebljina::GetDebljina() const
{
    // Layers of 18 and 8 give 26, no layers give 0; the enabled flag plays no part.
    float sum = 0;
    for (std::size_t i = 0; i < Count(); ++i)
        sum += getPart(i)->Debljina();
    return sum;
}

TDioZaProivodnjuDebljine* TProizvedenaDebljina::getPart(std::size_t index) const
{
    // The cast is unchecked: the list must hold layers of this type alone, as MakeNewPart makes
    // them.
    return index < Count() ? static_cast<TDioZaProivodnjuDebljine*>(Child(index)) : nullptr;
}

void TProizvedenaDebljina::setpart(std::size_t index, const TDioZaProivodnjuDebljine& Value)
{
    if (TDioZaProivodnjuDebljine* part = getPart(index))
        part->Kopiraj(Value);
}

std::unique_ptr<TDioZaProivodnjuDebljine> TProizvedenaDebljina::MakeNewPart()
{
    auto part = std::make_unique<TDioZaProivodnjuDebljine>(this);
    // Handed over at creation, so a change in the layer reaches the same listener as one in the
    // list.
    part->SetOnChange(OnChange());
    return part;
}

void TProizvedenaDebljina::Kopiraj(const TProizvedenaDebljina& source)
{
    // The source must be another object, as its layers are read after this list is emptied.
    Clear();
    fenabled = source.fenabled;
    for (std::size_t i = 0; i < source.Count(); ++i) {
        std::unique_ptr<TDioZaProivodnjuDebljine> part = MakeNewPart();
        part->Kopiraj(*source.getPart(i));
        Add(part.release());
    }
}

bool TProizvedenaDebljina::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TProizvedenaDebljina*>(Obj);
    return o && fenabled == o->fenabled && TChildrenList::Equals(Obj);
}

void TProizvedenaDebljina::WriteMyProperties(TcWriter& writer)
{
    TChildrenList::WriteMyProperties(writer);
    writer.WritePropertyName("en");
    writer.WriteBoolean(fenabled);
    if (Count() == 0)
        return;
    writer.WritePropertyName("list");
    writer.WriteInteger(std::int32_t(Count()));
    writer.WriteListBegin();
    for (std::size_t i = 0; i < Count(); ++i)
        getPart(i)->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TProizvedenaDebljina::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "en") {
        fenabled = reader.ReadBoolean();
    } else if (name == "list") {
        Clear();
        reader.ReadInteger();  // the count; the list itself says where it ends
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
            std::unique_ptr<TDioZaProivodnjuDebljine> part = MakeNewPart();
            part->ReadMyObject(reader);
            Add(part.release());
        }
        reader.ReadListEnd();
    } else {
        TChildrenList::ReadMyProperty(name, reader);
    }
}

// ---------------------------------------------------------------- TCncSetupDaske

TCncSetupDaske::TCncSetupDaske(TFileWorker* aOwner)
    : TOwnedOnChangePersistent(aOwner), fOversize(std::make_unique<TNadmjera>(aOwner))
{
    SetMyObjectName("CNSTDA");
    SetRevision(1);
}

TCncSetupDaske::~TCncSetupDaske() = default;

bool TCncSetupDaske::IsDefault() const
{
    // A produced thickness without layers still counts as default, even if enabled.
    return !Rotirana && !Rotirana180 && !Mirror && fOversize->IsDefault() && !ImafProizvedenaDebljina() &&
           NestingTopSide == ntsMOREHOLES && !NestingDoNotDrill;
}

void TCncSetupDaske::Kopiraj(const TCncSetupDaske& source)
{
    fSplitList.reset();
    NestingTopSide = source.NestingTopSide;
    Rotirana = source.Rotirana;
    Rotirana180 = source.Rotirana180;
    Mirror = source.Mirror;
    fOversize->Kopiraj(*source.fOversize);
    // A source without one passes null here, which frees the own one.
    SetProizvedenaDebljina(source.fProizvedenaDebljina.get());
    NestingDoNotDrill = source.NestingDoNotDrill;
}

bool TCncSetupDaske::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TCncSetupDaske*>(Obj);
    if (!o || Rotirana != o->Rotirana || Mirror != o->Mirror || NestingTopSide != o->NestingTopSide ||
        NestingDoNotDrill != o->NestingDoNotDrill || !fOversize->Equals(o->fOversize.get()))
        return false;
    const TProizvedenaDebljina *a = fProizvedenaDebljina.get(), *b = o->fProizvedenaDebljina.get();
    // With at least one of them null, the pointers are equal just when both are.
    return a && b ? a->Equals(b) : a == b;
}

bool TCncSetupDaske::ImafProizvedenaDebljina() const
{
    return fProizvedenaDebljina && fProizvedenaDebljina->Count() > 0;
}

TProizvedenaDebljina& TCncSetupDaske::GetProizvedenaDebljina()
{
    if (!fProizvedenaDebljina) {
        fProizvedenaDebljina = std::make_unique<TProizvedenaDebljina>(this);
        // Set before any layer is made, as MakeNewPart passes it on.
        fProizvedenaDebljina->SetOnChange(OnChange());
    }
    return *fProizvedenaDebljina;
}

void TCncSetupDaske::SetProizvedenaDebljina(const TProizvedenaDebljina* Value)
{
    if (Value)
        GetProizvedenaDebljina().Kopiraj(*Value);
    else
        fProizvedenaDebljina.reset();
    Change();
}

void TCncSetupDaske::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("r");
    writer.WriteBoolean(Rotirana);
    writer.WritePropertyName("r180");
    writer.WriteBoolean(Rotirana180);
    writer.WritePropertyName("m");
    writer.WriteBoolean(Mirror);
    writer.WritePropertyName("nts");
    writer.WriteInteger(std::int32_t(NestingTopSide));
    writer.WritePropertyName("ndrl");
    writer.WriteBoolean(NestingDoNotDrill);
    if (!fOversize->IsDefault()) {
        writer.WritePropertyName("ovs");
        fOversize->WriteMyObject(writer);
    }
    // Left out without layers; reading into a newly made object then leaves the pointer null.
    if (ImafProizvedenaDebljina()) {
        writer.WritePropertyName("prd");
        fProizvedenaDebljina->WriteMyObject(writer);
    }
}

void TCncSetupDaske::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "r") {
        Rotirana = reader.ReadBoolean();
    } else if (name == "r180") {
        Rotirana180 = reader.ReadBoolean();
    } else if (name == "m") {
        Mirror = reader.ReadBoolean();
    } else if (name == "nts") {
        const std::int32_t side = reader.ReadInteger();
        // A number outside 0 to 2 falls back to the default: 1 gives ntsONE, 7 and -1 give
        // ntsMOREHOLES.
        NestingTopSide = side >= ntsZERO && side <= ntsMOREHOLES ? TNestTopSide(side) : ntsMOREHOLES;
    } else if (name == "ndrl") {
        NestingDoNotDrill = reader.ReadBoolean();
    } else if (name == "ovs") {
        fOversize->ReadMyObject(reader);
    } else if (name == "prd") {
        // Going through the getter gives the list its owner and change event before its layers are
        // read.
        GetProizvedenaDebljina().ReadMyObject(reader);
    } else {
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
    }
}

} // namespace kastro

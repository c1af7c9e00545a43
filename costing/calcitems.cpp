/*
 * Holds the tree of costing items, their filters and their stored form. An item owns a children
 * list whose entries are items again, so copying, activating, searching and saving all recurse
 * through item and list in turn. Writing puts a list out as a count and a bracketed run of
 * records; ReadCalcItems reverses this, asking the class registry to make each item and passing
 * over records it cannot use. The registry must therefore be filled before anything is read.
 * Ranges are stored as raw bytes without a type mark, so their tags and lengths must agree between
 * the writers, the readers and the skipping code.
 */
#include "costing/calcitems.h"

#include "costing/calcgroups.h"
#include "foundation/extended80.h"
#include "foundation/log.h"
#include "foundation/stringlist.h"

#include <algorithm>
#include <cstring>

namespace kastro {

// Indexed by TOperationType, in the same order as the class table in CalcItemClassOf. The opNone
// entry is also the prefix of the names AddNewGroup gives.
std::array<std::string, kOperationTypeCount> OperationNames = {
    "Grupa", "Rezanje", "Kantiranje", "Bušenje", "Glodanje", "Nutanje", "Ljepljenje", "Spajanje", "Ugradnja",
    "Lakiranje", "Obrada ruba", "Filter težine", "Filter povrsine", "Filter materijala"};
std::array<std::string, kQuantityTypeCount> QuantityTypeNames = {
    "Broj ploča", "Broj komada", "Površina m2", "Duljina reza", "Broj cijelih ploča"};
std::array<std::string, 4> TimeUnitNames = {"mSec", "Sec", "Min", "H"};

namespace {

// Lists nest items inside items; a damaged file must not nest deep enough to exhaust
// the stack. No template tree a user builds comes near this.
constexpr int kMaxListNesting = 64;
// The number of ReadCalcItems calls now open. It is a global because the recursion runs through
// virtual property readers that carry no depth argument; reads must therefore not run in parallel.
int listNesting = 0;

// Declared ahead because the three skipping functions call one another.
void SkipRecordBody(TcReader& reader, int depth);

// The items of a list up to its end: records passed over whole, stray values one by one.
void SkipListItems(TcReader& reader, int depth)
{
    while (!reader.EndOfList()) {
        if (reader.NextValue() == TValueType::vaIdent) {
            reader.ReadObjectName();
            SkipRecordBody(reader, depth + 1);
        } else
            reader.SkipValue();
    }
    reader.ReadListEnd();
}

// One property of a record passed over. Ranges are raw bytes without a value kind,
// so they are known by their tags; a nested record or list is passed over record by
// record for the same reason.
void SkipProperty(TcReader& reader, const std::string& name, int depth)
{
    // The lengths are those of the range writers: 32 bytes for a TItemMinMax, 8 for a
    // TItemMinMaxInt. A range stored under a new tag must be added here, or skipping a record that
    // holds it loses its place in the stream.
    std::uint8_t raw[32];
    if (name == "thi" || name == "eth" || name == "dia")
        reader.Read(raw, 32);
    else if (name == "kmc" || name == "kmpo" || name == "kmso")
        reader.Read(raw, 8);
    else if (reader.NextValue() == TValueType::vaIdent) {
        reader.ReadObjectName();
        SkipRecordBody(reader, depth + 1);
    } else if (name == "list" || name == "glist") {
        // Follows the layout of WriteCalcItems: first the count, which is not needed here, then
        // the bracketed items.
        reader.SkipValue();
        reader.ReadListBegin();
        SkipListItems(reader, depth);
    } else
        reader.SkipValue();
}

// The rest of a record whose class name (and list start) was read: the revision, the
// properties and the end.
void SkipRecordBody(TcReader& reader, int depth)
{
    // A skipped level of items costs two steps, one for the item and one for its children record:
    // an unknown item at depth 1 has its "chil" record at 2 and the items in it at 3. Depth 64
    // still passes, 65 throws.
    if (depth > kMaxListNesting)
        throw ReadError("Invalid property value");
    reader.SkipValue();
    while (!reader.EndOfList()) {
        const std::string name = reader.ReadPropertyName();
        SkipProperty(reader, name, depth);
    }
    reader.ReadListEnd();
}

// A nested record read into the object the owner already holds, whatever class name
// it was stored under.
void ReadNestedRecord(TcReader& reader, TFileWorker& object)
{
    // An empty name means there is no record to read, and the object keeps its present state.
    if (!reader.ReadObjectName().empty())
        object.ReadMyObjectProperties(reader);
}

} // namespace

// ---------------------------------------------------------------- ranges

bool TItemMinMax::Accepts(double v) const
{
    // A bound of -1 is open and the other bounds are inclusive: with aMin -1 and aMax 18, 18 is
    // accepted and 18.5 is not.
    if (aMin != -1 && aMin > v)
        return false;
    return aMax == -1 || v <= aMax;
}

void TItemMinMax::Write(TcWriter& writer) const
{
    // Each bound has a 16-byte slot, the minimum at 0 and the maximum at 16. The array starts
    // zeroed so that the bytes after the encoded number are defined and equal ranges are stored
    // alike.
    std::uint8_t bytes[32] = {};
    const Extended80 lo = EncodeExtended(aMin), hi = EncodeExtended(aMax);
    std::memcpy(bytes, lo.data(), lo.size());
    std::memcpy(bytes + 16, hi.data(), hi.size());
    writer.Write(bytes, sizeof bytes);
}

void TItemMinMax::Read(TcReader& reader)
{
    std::uint8_t bytes[32];
    reader.Read(bytes, sizeof bytes);
    aMin = DecodeExtended(bytes);
    aMax = DecodeExtended(bytes + 16);
}

bool TItemMinMaxInt::Accepts(std::int32_t v) const
{
    // The same rule as for TItemMinMax: aMin 3 with aMax -1 accepts 3 and everything above it.
    return !(aMin != -1 && v < aMin) && !(aMax != -1 && v > aMax);
}

namespace {

void PutInt32(std::uint8_t* at, std::int32_t v)
{
    // Lowest byte first whatever the machine's own byte order, so 0x01020304 is stored as 04 03 02
    // 01. The unsigned copy gives negative values, such as the open bound -1, a plain bit pattern
    // to shift.
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        at[i] = std::uint8_t(u >> (8 * i));
}

std::int32_t GetInt32(const std::uint8_t* at)
{
    std::uint32_t u = 0;
    // Widened to unsigned before the shift, since a top byte of 0x80 or more would not fit a
    // signed int after moving up 24 bits.
    for (int i = 0; i < 4; ++i)
        u |= std::uint32_t(at[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

} // namespace

void TItemMinMaxInt::Write(TcWriter& writer) const
{
    // Minimum then maximum, with no padding; SkipProperty counts on these 8 bytes.
    std::uint8_t bytes[8];
    PutInt32(bytes, aMin);
    PutInt32(bytes + 4, aMax);
    writer.Write(bytes, sizeof bytes);
}

void TItemMinMaxInt::Read(TcReader& reader)
{
    std::uint8_t bytes[8];
    reader.Read(bytes, sizeof bytes);
    aMin = GetInt32(bytes);
    aMax = GetInt32(bytes + 4);
}

bool TypeListAccepts(const std::string& list, std::int32_t n)
{
    // An empty list sets no restriction. Otherwise whole entries are compared as text: "1,12"
    // accepts 1 and 12 but not 2.
    if (list.empty())
        return true;
    const std::vector<std::string> items = SplitCommaText(list);
    return std::find(items.begin(), items.end(), std::to_string(n)) != items.end();
}

// ---------------------------------------------------------------- classes

bool TCalcItemClassInfo::InheritsFrom(const TCalcItemClassInfo* other) const
{
    // Starts at the class itself, so a class inherits from itself; a null argument matches
    // nothing.
    for (const TCalcItemClassInfo* c = this; c; c = c->Parent)
        if (c == other)
            return true;
    return false;
}

bool CalcParentIsOneOf(TCalcItemClass parent, std::initializer_list<TCalcItemClass> allowed)
{
    // A null parent stands for the top level and is refused here, so a class using this test
    // always needs a parent item.
    return parent && std::any_of(allowed.begin(), allowed.end(),
                                 [parent](TCalcItemClass c) { return parent->InheritsFrom(c); });
}

bool CalcInsertableAnywhere(TCalcItemClass)
{
    return true;
}

bool CalcUnderGroupOrMaterial(TCalcItemClass parent)
{
    // The weight and surface filters do not qualify as parents: they descend from
    // TcalcFilterMinMax, not from TcalcFilterMaterial.
    return CalcParentIsOneOf(parent, {&TcalcGroup::Info, &TcalcFilterMaterial::Info});
}

// Each entry gives the class name, the parent class, the maker and the test for a permitted
// parent. The registry matches the name with the one in stored files, so changing it makes old
// records unknown. A null maker marks a base class, which ReadCalcItems and Kopiraj both pass
// over.
const TCalcItemClassInfo TCalcItem::Info{"TCalcItem", nullptr, nullptr, CalcInsertableAnywhere};
const TCalcItemClassInfo TcalcFilter::Info{"TcalcFilter", &TCalcItem::Info, nullptr, CalcInsertableAnywhere};
const TCalcItemClassInfo TcalcFilterMinMax::Info{"TcalcFilterMinMax", &TcalcFilter::Info, nullptr,
                                                 CalcInsertableAnywhere};
const TCalcItemClassInfo TcalcFilterTezina::Info{"TcalcFilterTezina", &TcalcFilterMinMax::Info,
                                                 NewCalcItem<TcalcFilterTezina>, CalcUnderGroupOrMaterial};
const TCalcItemClassInfo TcalcFilterPovrsina::Info{"TcalcFilterPovrsina", &TcalcFilterMinMax::Info,
                                                   NewCalcItem<TcalcFilterPovrsina>, CalcUnderGroupOrMaterial};
const TCalcItemClassInfo TcalcFilterMaterial::Info{"TcalcFilterMaterial", &TcalcFilter::Info,
                                                   NewCalcItem<TcalcFilterMaterial>, CalcUnderGroupOrMaterial};
// A group is permitted at the top level alone, hence the test for no parent.
const TCalcItemClassInfo TcalcGroup::Info{"TcalcGroup", &TCalcItem::Info, NewCalcItem<TcalcGroup>,
                                          [](TCalcItemClass parent) { return parent == nullptr; }};

// ---------------------------------------------------------------- TCalcItem

TCalcItem::TCalcItem(TFileWorker* aOwner)
    : TOwnedOnChangePersistent(aOwner), fChildren(std::make_unique<TcalcItemsList>(this, TPartOfOwner{}))
{
    // Inside the constructor this call reaches TCalcItem::SetActive, not an override. It walks
    // fChildren, which must already exist and is still empty.
    SetActive(true);
}

TCalcItem::~TCalcItem() = default;

void TCalcItem::SetActive(bool Value)
{
    // Passes the value down the subtree through the virtual call, so the earlier flags of the
    // items below are lost. TcalcGroup overrides this to change itself alone.
    fActive = Value;
    for (TFileWorker* child : fChildren->List())
        static_cast<TCalcItem*>(child)->SetActive(Value);
}

// Gives the name of the nearest group above. The walk starts at the owner, so a group does not
// report its own name; an item outside a group gets an empty string.
std::string TCalcItem::GroupName() const
{
    // Owners alternate: the children list an item sits in, then the item owning that list.
    for (const TFileWorker* o = Owner(); o;) {
        if (const auto* item = dynamic_cast<const TCalcItem*>(o); item && item->ItemClass()->InheritsFrom(&TcalcGroup::Info))
            return item->Name();
        const auto* owned = dynamic_cast<const TOwnedOnChangePersistent*>(o);
        o = owned ? owned->Owner() : nullptr;
    }
    return {};
}

void TCalcItem::Kopiraj(const TCalcItem& asource)
{
    SetName(asource.Name());
    // Set directly instead of through SetActive, which would spread the value downwards; the
    // copied children bring their own flags.
    fActive = asource.fActive;
    fOperationType = asource.fOperationType;
    fChildren->Kopiraj(*asource.fChildren);
}

void TCalcItem::WriteMyProperties(TcWriter& writer)
{
    TOwnedOnChangePersistent::WriteMyProperties(writer);
    writer.WritePropertyName("nam");
    writer.WriteString(Name());
    writer.WritePropertyName("act");
    writer.WriteBoolean(fActive);
    writer.WritePropertyName("opt");
    writer.WriteInteger(std::int32_t{fOperationType});
    // The children go out as a nested record, which leads to TcalcItemsList::WriteMyProperties and
    // from there back here for each child.
    writer.WritePropertyName("chil");
    fChildren->WriteMyObject(writer);
}

void TCalcItem::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Properties are recognised by tag, not by position. A branch must consume its value even when
    // it drops it, as "opt" does, or the next property name would be read from the wrong place.
    if (name == "nam")
        SetName(reader.ReadString());
    else if (name == "act")
        SetOwnActive(reader.ReadBoolean());
    else if (name == "opt")
        // The class decides what the item measures; a stored type of another class
        // (only a damaged file has one) must not send the item to a foreign collector.
        reader.ReadInteger();
    else if (name == "chil")
        ReadNestedRecord(reader, *fChildren);
    else
        TOwnedOnChangePersistent::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- filters

void TcalcFilterMinMax::Kopiraj(const TCalcItem& asource)
{
    TcalcFilter::Kopiraj(asource);
    // A source of another kind has no range to give, and the present one stays.
    if (const auto* source = dynamic_cast<const TcalcFilterMinMax*>(&asource))
        fMinMax = source->fMinMax;
}

void TcalcFilterMinMax::WriteMyProperties(TcWriter& writer)
{
    TcalcFilter::WriteMyProperties(writer);
    // TcalcFilterMaterial uses the same tag for its thickness. Both must keep the 32-byte form,
    // because SkipProperty goes by the tag without knowing the class.
    writer.WritePropertyName("thi");
    fMinMax.Write(writer);
}

void TcalcFilterMinMax::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "thi")
        fMinMax.Read(reader);
    else
        TcalcFilter::ReadMyProperty(name, reader);
}

TcalcFilterTezina::TcalcFilterTezina(TFileWorker* aOwner) : TcalcFilterMinMax(aOwner)
{
    // The constructor is where the type comes from on loading, since ReadMyProperty discards the
    // stored one.
    fOperationType = opFilterTezina;
}

TcalcFilterPovrsina::TcalcFilterPovrsina(TFileWorker* aOwner) : TcalcFilterMinMax(aOwner)
{
    fOperationType = opFilterPovrsina;
}

TcalcFilterMaterial::TcalcFilterMaterial(TFileWorker* aOwner) : TcalcFilter(aOwner)
{
    fOperationType = opFilterMaterial;
}

bool TcalcFilterMaterial::DoFilter(float aThickness, std::int32_t aKMC, std::int32_t aKMPO, std::int32_t aKMSO,
                                   std::int32_t aTipMat) const
{
    // The five tests must all pass. With a thickness from 18 up, open code ranges and the type
    // list "1,3", a 19 thick material of type 3 is accepted and one of type 2 is not.
    return Thickness.Accepts(aThickness) && KMC.Accepts(aKMC) && KMPO.Accepts(aKMPO) && KMSO.Accepts(aKMSO) &&
           TypeListAccepts(TipoviMaterijala, aTipMat);
}

void TcalcFilterMaterial::Kopiraj(const TCalcItem& asource)
{
    TcalcFilter::Kopiraj(asource);
    if (const auto* source = dynamic_cast<const TcalcFilterMaterial*>(&asource)) {
        Thickness = source->Thickness;
        KMC = source->KMC;
        KMPO = source->KMPO;
        KMSO = source->KMSO;
        TipoviMaterijala = source->TipoviMaterijala;
    }
}

void TcalcFilterMaterial::WriteMyProperties(TcWriter& writer)
{
    TcalcFilter::WriteMyProperties(writer);
    writer.WritePropertyName("thi");
    Thickness.Write(writer);
    // These tags are the ones SkipProperty passes over as 8 raw bytes; a fourth range here needs
    // its tag there too.
    for (const auto& [tag, range] : {std::pair{"kmc", &KMC}, {"kmpo", &KMPO}, {"kmso", &KMSO}}) {
        writer.WritePropertyName(tag);
        range->Write(writer);
    }
    writer.WritePropertyName("mttip");
    writer.WriteString(TipoviMaterijala);
}

void TcalcFilterMaterial::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // The tag alone decides how many raw bytes are taken, so each must lead to the same range type
    // that wrote it.
    if (name == "thi")
        Thickness.Read(reader);
    else if (name == "kmc")
        KMC.Read(reader);
    else if (name == "kmpo")
        KMPO.Read(reader);
    else if (name == "kmso")
        KMSO.Read(reader);
    else if (name == "mttip")
        TipoviMaterijala = reader.ReadString();
    else
        TcalcFilter::ReadMyProperty(name, reader);
}

// ---------------------------------------------------------------- TcalcGroup

void TcalcGroup::SetActive(bool Value)
{
    // Does not run down the children: SetActiveGroup calls this on every group of the list, and a
    // cascade would wipe out the flags set on single items.
    SetOwnActive(Value);
}

void TcalcGroup::GetCalcTemplates(std::vector<TCalcItem*>* list, TCalcItemClass calcClass)
{
    if (!list)
        return;
    // Visits an item before its children, starting with the group itself, so the result is in tree
    // order. Matches are appended to what the list already holds, descendants of calcClass count,
    // and inactive items are included. The pointers stay owned by the tree. The lambda receives
    // itself as an argument because it cannot call itself by name.
    const auto walk = [&](auto& self, TCalcItem& item) -> void {
        if (item.ItemClass()->InheritsFrom(calcClass))
            list->push_back(&item);
        for (TFileWorker* child : item.Children().List())
            self(self, *static_cast<TCalcItem*>(child));
    };
    walk(walk, *this);
}

// ---------------------------------------------------------------- lists

TCalcItem* TcalcItemsList::getCalcTemplate(std::size_t index) const
{
    return index < Count() ? static_cast<TCalcItem*>(Child(index)) : nullptr;
}

void MoveListChild(TChildrenList& list, std::size_t fromindex, std::size_t toIndex)
{
    if (fromindex >= list.Count() || toIndex >= list.Count() || fromindex == toIndex)
        return;
    // Kept aside because the shift overwrites its slot. Moving 0 to 2 in A B C D gives B C C D
    // after the loop and B C A D after the last line, so toIndex is the final position. A child
    // briefly sits in two slots, which relies on SetChild not freeing the one it replaces.
    TFileWorker* moving = list.Child(fromindex);
    if (fromindex < toIndex)
        for (std::size_t i = fromindex; i < toIndex; ++i)
            list.SetChild(i, list.Child(i + 1));
    else
        for (std::size_t i = fromindex; i > toIndex; --i)
            list.SetChild(i, list.Child(i - 1));
    list.SetChild(toIndex, moving);
}

void TcalcItemsList::Move(std::size_t fromindex, std::size_t toIndex)
{
    MoveListChild(*this, fromindex, toIndex);
}

void TcalcItemsList::Kopiraj(const TcalcItemsList& asource)
{
    // Emptied before the source is read, so the source must not be this same list.
    Clear();
    for (TFileWorker* child : asource.List()) {
        const auto& source = *static_cast<const TCalcItem*>(child);
        // Only a class that can be made by name can be copied.
        if (!source.ItemClass()->Create)
            continue;
        // Made with this list as owner and filled recursively through the item's own Kopiraj. The
        // unique_ptr holds the copy until it is complete, so an exception on the way does not leak
        // it.
        std::unique_ptr<TCalcItem> copy = source.ItemClass()->Create(this);
        copy->Kopiraj(source);
        Add(copy.release());
    }
}

void WriteCalcItems(TcWriter& writer, const char* tag, const TChildrenList& list)
{
    writer.WritePropertyName(tag);
    // ReadCalcItems uses this count as its limit, so it has to cover every record written below.
    writer.WriteInteger(std::int32_t(list.Count()));
    writer.WriteListBegin();
    for (TFileWorker* child : list.List())
        child->WriteMyObject(writer);
    writer.WriteListEnd();
}

void ReadCalcItems(TcReader& reader, TChildrenList& list, TCalcItemClass accepts)
{
    list.Clear();
    // Up to 64 lists may be open inside one another; the next one throws.
    if (listNesting >= kMaxListNesting)
        throw ReadError("Invalid property value");
    ++listNesting;
    // Lowers the counter on every way out, exceptions included; otherwise a failed load would
    // leave less depth for the next one.
    struct Unnest {
        ~Unnest() { --listNesting; }
    } unnest;
    // The stored count is only a bound: reading stops at the list's end, and records
    // past the count are passed over with the end.
    const std::int32_t count = reader.ReadInteger();
    reader.ReadListBegin();
    // Passed-over records and empty names use up the count too. A count of zero or less reads
    // nothing, and the closing call then skips whatever the list holds.
    for (std::int32_t read = 0; read < count && !reader.EndOfList(); ++read) {
        const std::string className = reader.ReadObjectName();
        if (className.empty())
            continue;
        const TCalcItemClass found = GetCalcItemClassList().FindClassName(className);
        // Refuses a name that is not registered, a base class without a maker, and a class outside
        // the accepted branch, such as a filter directly in "glist". The name is already consumed,
        // so SkipRecordBody goes on from the revision.
        if (!found || !found->Create || !found->InheritsFrom(accepts)) {
            LogWarning("Costing templates: an object of the unknown class " + className + " was passed over");
            SkipRecordBody(reader, listNesting);
            continue;
        }
        TCalcItem* item = found->Create(&list).release();
        // Added before its properties are read: the list then owns the item, and a partly read one
        // survives an exception. Reading the properties may come back into this function through
        // "chil" and "list".
        list.Add(item);
        item->ReadMyObjectProperties(reader);
    }
    // Needed even when nothing is left over, since this is what consumes the end mark of the list.
    SkipListItems(reader, listNesting);
}

void TcalcItemsList::WriteMyProperties(TcWriter& writer)
{
    TChildrenList::WriteMyProperties(writer);
    WriteCalcItems(writer, "list", *this);
}

void TcalcItemsList::ReadMyProperty(const std::string& name, TcReader& reader)
{
    // Accepts every registered item class that has a maker, whereas the "glist" of TcalcGroupList
    // takes groups alone.
    if (name == "list")
        ReadCalcItems(reader, *this, &TCalcItem::Info);
    else
        TChildrenList::ReadMyProperty(name, reader);
}

} // namespace kastro

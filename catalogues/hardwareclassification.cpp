/*
 * Stores lists of entries with an id and a name, where a category entry holds a further list of
 * its own subcategories. A list creates entries through NewEntry, so reading, importing and Make
 * all yield the class its factory supplies. Writing and reading are nested: TDPKS calls its three
 * lists, a list its entries, and a category its subcategory list. An exception from damaged data
 * climbs back through these levels until a LoadFromStream catches it, and entries completed before
 * it remain. TDPKSExtraData holds the facts of a single item and refers to the lists by id.
 */
#include "catalogues/hardwareclassification.h"

#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/streams.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/texthelpers.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <filesystem>

namespace kastro {
namespace {

// A whole number, or -1 for any other text.
std::int32_t IdOfText(const std::string& text)
{
    const std::string t = TrimBlanks(text);
    std::int32_t value = -1;
    // from_chars stops at the first foreign character, so the end check is needed: "12a" parses as
    // 12 but ends before the "a" and gives -1. Overflow sets ec and gives -1 too. A negative
    // number such as "-5" is returned as it is.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty() ? value : -1;
}

// The non-blank lines of a file, trimmed; none for a missing file.
std::vector<std::string> ImportLines(const std::string& fileName)
{
    std::vector<std::string> lines;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return lines;
    StringList list;
    list.LoadFromFile(fileName);
    for (int i = 0; i < list.Count(); ++i)
        if (std::string line = TrimBlanks(list[i]); !line.empty())
            lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> Fields(const std::string& line, char delimiter)
{
    std::vector<std::string> fields;
    SplitByChar(delimiter, line, fields);
    return fields;
}

} // namespace

// ---------------------------------------------------------------- entries

void TBasicGroup::WriteTo(TcWriter& writer) const
{
    // The object is left open here so that TPotCategory can add its "SUB" property;
    // TBasicGroupList::WriteTo closes it after each entry, and any other caller has to do the
    // same.
    writer.WriteObjectStart("TBG");
    writer.WriteInteger(fRevision);
    writer.WritePropertyName("Id");
    writer.WriteInteger(fId);
    writer.WritePropertyName("Name");
    writer.WriteString(fName);
}

void TBasicGroup::ReadFrom(TcReader& reader)
{
    if (reader.ReadObjectName() != "TBG")
        throw ReadError("not a classification entry");
    fRevision = reader.ReadInteger();
    while (!reader.EndOfList()) {
        const std::string name = reader.ReadPropertyName();
        // Under a revision other than 0 the values are skipped but still consumed, which keeps the
        // reader in step; a new entry then stays at id 0 with an empty name.
        if (fRevision == 0)
            ReadProperty(name, reader);
        else
            reader.SkipValue();
    }
    reader.ReadListEnd();
}

void TBasicGroup::ReadProperty(const std::string& name, TcReader& reader)
{
    if (name == "Id")
        fId = reader.ReadInteger();
    else if (name == "Name")
        fName = reader.ReadString();
    else
        reader.SkipValue();
}

void TPotCategory::WriteTo(TcWriter& writer) const
{
    TBasicGroup::WriteTo(writer);
    writer.WritePropertyName("SUB");
    fSubCategoryList.WriteTo(writer);
}

void TPotCategory::ReadProperty(const std::string& name, TcReader& reader)
{
    // The nested list clears itself and reads its own object. If it throws, the whole category is
    // lost with it, since ReadItems appends an entry only once it is complete.
    if (name == "SUB")
        fSubCategoryList.ReadFrom(reader);
    else
        TBasicGroup::ReadProperty(name, reader);
}

std::unique_ptr<TBasicGroup> TProizvodjacFactory::Make(TBasicGroupList* parent)
{
    return std::make_unique<TProizvodjac>(parent);
}

std::unique_ptr<TBasicGroup> TPotCategoryFactory::Make(TBasicGroupList* parent)
{
    return std::make_unique<TPotCategory>(parent);
}

std::unique_ptr<TBasicGroup> TSubCategoryFactory::Make(TBasicGroupList* parent)
{
    return std::make_unique<TPotSubCategory>(parent);
}

// ---------------------------------------------------------------- lists

TBasicGroupList::TBasicGroupList(std::unique_ptr<TGroupListFactory> afactory) : factory(std::move(afactory)) {}

TBasicGroupList::~TBasicGroupList() = default;

// Tries ids upward from 0 and so fills gaps: with 0, 1 and 3 in use it returns 2.
std::int32_t TBasicGroupList::LowestFreeId() const
{
    std::int32_t id = 0;
    while (IdExists(id))
        ++id;
    return id;
}

TBasicGroup* TBasicGroupList::Make()
{
    return AddNew(NewEntry());
}

TBasicGroup* TBasicGroupList::AddNew(std::unique_ptr<TBasicGroup> entry)
{
    entry->SetId(LowestFreeId());
    return Append(std::move(entry));
}

// Does not check for a duplicate id; a caller that needs unique ids tests IdExists first. The
// returned pointer stays valid while the list grows or is sorted, because the vector holds owning
// pointers, and becomes invalid with Delete or Clear.
TBasicGroup* TBasicGroupList::Append(std::unique_ptr<TBasicGroup> entry)
{
    fItems.push_back(std::move(entry));
    return fItems.back().get();
}

void TBasicGroupList::Delete(TBasicGroup* entry)
{
    std::erase_if(fItems, [entry](const auto& e) { return e.get() == entry; });
}

int TBasicGroupList::IndexOfId(std::int32_t id) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (fItems[i]->Id() == id)
            return int(i);
    return -1;
}

TBasicGroup* TBasicGroupList::getBasicGroup(int index) const
{
    return index >= 0 && index < Count() ? fItems[size_t(index)].get() : nullptr;
}

int TBasicGroupList::IndexOfName(const std::string& name) const
{
    for (size_t i = 0; i < fItems.size(); ++i)
        if (SameTextAscii(fItems[i]->Name(), name))
            return int(i);
    return -1;
}

std::string TBasicGroupList::GetNameFromId(std::int32_t id) const
{
    const TBasicGroup* entry = GetId(id);
    return entry ? entry->Name() : std::string();
}

std::vector<std::string> TBasicGroupList::GetPickList() const
{
    std::vector<std::string> names;
    names.reserve(fItems.size());
    for (const auto& entry : fItems)
        names.push_back(entry->Name());
    return names;
}

// Compares bytes, so "Zinc" comes before "brass". Positions change, so a pick list taken earlier
// may no longer match getBasicGroup.
void TBasicGroupList::DoSort()
{
    std::stable_sort(fItems.begin(), fItems.end(), [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
}

void TBasicGroupList::WriteTo(TcWriter& writer) const
{
    writer.WriteObjectStart("GrpLst");
    writer.WriteInteger(fRevision);
    if (!fItems.empty()) {
        writer.WritePropertyName("Items");
        writer.WriteListBegin();
        for (const auto& entry : fItems) {
            entry->WriteTo(writer);
            writer.WriteObjectEnd();
        }
        writer.WriteListEnd();
    }
    writer.WriteObjectEnd();
}

void TBasicGroupList::ReadFrom(TcReader& reader)
{
    Clear();
    if (reader.ReadObjectName() != "GrpLst")
        return;
    fRevision = reader.ReadInteger();
    while (!reader.EndOfList()) {
        const std::string name = reader.ReadPropertyName();
        if (fRevision == 0 && name == "Items")
            ReadItems(reader);
        else
            reader.SkipValue();
    }
    reader.ReadListEnd();
}

void TBasicGroupList::ReadItems(TcReader& reader)
{
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        // The entry is held locally until it has been read in full. If the third of five is
        // damaged, the exception destroys that partial entry and the first two stay in fItems.
        std::unique_ptr<TBasicGroup> entry = NewEntry();
        entry->ReadFrom(reader); // a damaged entry ends the list through the caller
        Append(std::move(entry));
    }
    reader.ReadListEnd();
}

void TBasicGroupList::SaveTostream(Stream& stream) const
{
    TcWriter writer(stream);
    WriteTo(writer);
    writer.FlushBuffer();
}

void TBasicGroupList::SaveToFile(const std::string& fileName) const
{
    FileStream file(fileName, FileStream::Mode::Create);
    SaveTostream(file);
    file.Close();
}

std::string TBasicGroupList::SaveToString() const
{
    MemoryStream stream;
    SaveTostream(stream);
    return StreamToHex(&stream);
}

void TBasicGroupList::LoadFromStream(Stream& stream)
{
    TcReader reader(stream);
    try {
        ReadFrom(reader);
    } catch (const std::exception&) {
        // A damaged list keeps the entries read before the damage.
    }
}

void TBasicGroupList::LoadFromFile(const std::string& fileName)
{
    FileStream file(fileName, FileStream::Mode::Read);
    LoadFromStream(file);
}

void TBasicGroupList::LoadFromString(const std::string& text)
{
    // Clearing first matters when HexToStream returns null: the list then ends up empty instead of
    // keeping its old entries.
    Clear();
    if (std::unique_ptr<MemoryStream> stream = HexToStream(text))
        LoadFromStream(*stream);
}

void TBasicGroupList::ImportFromCSV(const std::string& fileName, char delimiter)
{
    for (const std::string& line : ImportLines(fileName)) {
        const std::vector<std::string> fields = Fields(line, delimiter);
        ImportLine(fields.empty() ? std::string() : fields[0], fields.size() > 1 ? fields[1] : std::string(), line);
    }
}

void TBasicGroupList::ImportLine(const std::string& idText, const std::string& name, const std::string& line)
{
    if (name.empty()) {
        ShowMessage("Nema naziva\n" + line);
        return;
    }
    const std::int32_t id = IdOfText(idText);
    if (IdExists(id)) {
        ShowMessage("Id več postoji\n" + line);
        return;
    }
    std::unique_ptr<TBasicGroup> entry = NewEntry();
    entry->SetName(name);
    // Text that is not a number arrives as -1, which selects the lowest free id. With ids 0 and 1
    // in use, ";Rails" split at the semicolon becomes entry 2, while "1;Rails" is refused by the
    // check above.
    entry->SetId(id == -1 ? LowestFreeId() : id);
    Append(std::move(entry));
}

std::unique_ptr<TBasicGroup> TPotSubCategoryGroupList::NewEntry()
{
    // The cast relies on the constructor having installed TSubCategoryFactory. Overriding NewEntry
    // gives the category link to entries that are read, imported or made here, but not to ones
    // built elsewhere and passed to Append.
    std::unique_ptr<TBasicGroup> entry = TBasicGroupList::NewEntry();
    static_cast<TPotSubCategory&>(*entry).SetPotCategory(fPotCategory);
    return entry;
}

void TPotCategoryGroupList::ImportSubCategoyFromCSV(const std::string& fileName, char delimiter)
{
    const std::string sep(1, delimiter);
    for (const std::string& line : ImportLines(fileName)) {
        const std::vector<std::string> fields = Fields(line, delimiter);
        if (fields.size() < 2)
            continue;
        const std::int32_t id = IdOfText(fields[0]);
        // Negative ids, including the -1 of unreadable text, are refused before the lookup.
        TPotCategory* category = id >= 0 ? CategoryOfId(id) : nullptr;
        if (!category) {
            ShowMessage("Nema ID kategorije !!!\n" + line);
            continue;
        }
        // Rebuilds the line without its category id: "3;5;Rails" gives "5;Rails;", which splits
        // into id "5" and name "Rails" for category 3. ImportLine then checks the id against that
        // category's list alone, so two categories may use the same subcategory id.
        std::string rest;
        for (size_t i = 1; i < fields.size(); ++i)
            rest += fields[i] + sep;
        const std::vector<std::string> sub = Fields(rest, delimiter);
        category->SubCategoryList().ImportLine(sub[0], sub.size() > 1 ? sub[1] : std::string(), rest);
    }
}

// ---------------------------------------------------------------- TDPKS

TDPKS::TDPKS()
{
    SetMyObjectName("TDPKS");
}

TBasicGroupList* TDPKS::getData(int index)
{
    switch (index) {
    case 0: return &fDobavljaci;
    case 1: return &fProizvodjaci;
    case 2: return &fCategoryes;
    default: return nullptr;
    }
}

// The property names must match those in ReadMyProperty. The lists follow one another in the
// stream, so damage among the manufacturers also costs the categories stored after them.
void TDPKS::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("DOB");
    fDobavljaci.WriteTo(writer);
    writer.WritePropertyName("PRO");
    fProizvodjaci.WriteTo(writer);
    writer.WritePropertyName("CAT");
    fCategoryes.WriteTo(writer);
}

void TDPKS::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (fRevision != 0)
        reader.SkipValue();
    else if (name == "DOB")
        fDobavljaci.ReadFrom(reader);
    else if (name == "PRO")
        fProizvodjaci.ReadFrom(reader);
    else if (name == "CAT")
        fCategoryes.ReadFrom(reader);
    else
        TFileWorker::ReadMyProperty(name, reader);
}

void TDPKS::LoadFromStream(Stream& stream)
{
    // The catalogue loads this at start: a damaged file keeps what was read before
    // the damage and must not keep the program from starting.
    try {
        TFileWorker::LoadFromStream(stream);
    } catch (const std::exception& e) {
        LogWarning(std::string("Hardware classification read only in part: ") + e.what());
    }
    // Runs after the catch as well, so ids 9000 and 9001 exist even when the damage came before
    // the categories.
    EnsurePredefinedCategories();
}

void TDPKS::EnsurePredefinedCategories()
{
    for (const auto& [id, name] : {std::pair{9000, "Ručkice"}, std::pair{9001, "Nogice"}}) {
        if (fCategoryes.IdExists(id))
            continue;
        std::unique_ptr<TBasicGroup> category = TPotCategoryFactory().Make(&fCategoryes);
        category->SetId(id);
        category->SetName(TranslateText(name));
        // The name is translated once, at creation; a category already held under the id keeps its
        // own name. Append below preserves the fixed id, where AddNew would replace it with the
        // lowest free one.
        fCategoryes.Append(std::move(category));
    }
}

// ---------------------------------------------------------------- extra data

TDPKSExtraData::TDPKSExtraData()
{
    SetMyObjectName("POTEX");
}

void TDPKSExtraData::Kopiraj(const TDPKSExtraData& s)
{
    // The fields are copied one by one, so a field added to the class must be added here too. Base
    // class state is not copied.
    Tezina = s.Tezina;
    Dobavljac = s.Dobavljac;
    Category = s.Category;
    Subcategory = s.Subcategory;
    Proizvodjac = s.Proizvodjac;
    BitmapName = s.BitmapName;
    SifraProizvodjaca = s.SifraProizvodjaca;
    ElementFile = s.ElementFile;
    ModelFile = s.ModelFile;
    SifraDobavljaca = s.SifraDobavljaca;
    Pakiranje = s.Pakiranje;
}

void TDPKSExtraData::WriteMyProperties(TcWriter& writer)
{
    writer.WritePropertyName("DAT");
    // The values carry no names, so their order and count must match the "DAT" branch of
    // ReadMyProperty exactly. BitmapName is not among the stored values.
    writer.WriteListBegin();
    writer.WriteInteger(Dobavljac);
    writer.WriteInteger(Proizvodjac);
    writer.WriteInteger(Category);
    writer.WriteInteger(Subcategory);
    writer.WriteFloat(Tezina);
    writer.WriteString(SifraDobavljaca);
    writer.WriteString(SifraProizvodjaca);
    writer.WriteString(ModelFile);
    writer.WriteString(ElementFile);
    writer.WriteListEnd();
    // Pakiranje has a property of its own, so data without "PAK" still loads and leaves the
    // current value, which is 0 in a new object.
    writer.WritePropertyName("PAK");
    writer.WriteInteger(Pakiranje);
}

void TDPKSExtraData::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (fRevision != 0) {
        reader.SkipValue();
    } else if (name == "DAT") {
        reader.ReadListBegin();
        Dobavljac = reader.ReadInteger();
        Proizvodjac = reader.ReadInteger();
        Category = reader.ReadInteger();
        Subcategory = reader.ReadInteger();
        Tezina = reader.ReadFloat();
        SifraDobavljaca = reader.ReadString();
        SifraProizvodjaca = reader.ReadString();
        ModelFile = reader.ReadString();
        ElementFile = reader.ReadString();
        reader.ReadListEnd();
    } else if (name == "PAK") {
        Pakiranje = reader.ReadInteger();
    } else {
        TFileWorker::ReadMyProperty(name, reader);
    }
}

} // namespace kastro

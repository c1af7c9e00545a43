/*
 * Holds the services, the list that owns them, their stored form and the one program-wide list. A
 * copy is a new object of the same class filled through Kopiraj. Writing nests each service as a
 * named record in the list's "ulist" property; reading turns the record's name into an object,
 * which then reads its own properties. The program-wide list is made and loaded by the first
 * GetUslugeList, and saving and freeing work on that same pointer, so a save must come before
 * FreeUslugeList.
 */
#include "catalogues/usluge.h"

#include "foundation/folders.h"
#include "foundation/log.h"
#include "foundation/paths.h"

#include <filesystem>

namespace kastro {

namespace {

constexpr const char* kUslugeFile = "KUsluge.dat";

// Null until the first GetUslugeList and again after FreeUslugeList; a later GetUslugeList then
// reads the file anew.
std::unique_ptr<TUslugeItemsList> programWideList;

// The Service type fixes the class of the copy; Kopiraj then replaces the name, kind and value the
// constructor gave it.
template <class Service>
std::unique_ptr<TUndoable> DuplicateService(const TUslugeAbstract& source, TFileWorker* owner)
{
    auto copy = std::make_unique<Service>(owner);
    copy->Kopiraj(source);
    return copy;
}

// The service a stored record makes: milling records read as plain services, whose
// kind then comes from "opt", as the files have always been read. Null for a record
// of any other name.
std::unique_ptr<TUslugeAbstract> ServiceOfRecord(const std::string& identifier, TFileWorker* owner)
{
    // A milling record thus comes back with the class name TUslugeAbstract and stays a custom
    // service if it has no "opt".
    if (identifier == "TUslugeAbstract" || identifier == "TUslugaMilling")
        return std::make_unique<TUslugeAbstract>(owner);
    if (identifier == "TUslugaConnecting")
        return std::make_unique<TUslugaConnecting>(owner);
    if (identifier == "TUslugaMounting")
        return std::make_unique<TUslugaMounting>(owner);
    return nullptr;
}

// Reads up to and including the end mark, so the reader stands at whatever follows the record or
// list.
void SkipRestOfRecord(TcReader& reader)
{
    while (!reader.EndOfList())
        reader.SkipValue();
    reader.ReadListEnd();
}

std::string UslugeFileName()
{
    return FindPathNoCase(SystemFolder, kUslugeFile);
}

} // namespace

// The reference is writable: changed captions name services made afterwards, while existing ones
// keep the name they took. The order must follow TUslugeTipovi, because the kind is the index.
std::array<std::string, kUslugeTipoviCount>& UslugeTipoviNazivi()
{
    static std::array<std::string, kUslugeTipoviCount> names{"Proizvoljni", "Glodanje", "Spajanje", "Ugradnja"};
    return names;
}

// ---------------------------------------------------------------- TUslugeAbstract

TUslugeAbstract::TUslugeAbstract(TFileWorker* aOwner, TUslugeTipovi kind) : THidableObject(aOwner), fInternalTipUsluge(kind)
{
    SetName(UslugeTipoviNazivi()[kind]);
}

std::unique_ptr<TUndoable> TUslugeAbstract::Dupliciraj(TFileWorker* aowner)
{
    return DuplicateService<TUslugeAbstract>(*this, aowner);
}

// Without its own override a milling service would be duplicated as a plain TUslugeAbstract; the
// same holds for the two classes below.
std::unique_ptr<TUndoable> TUslugaMilling::Dupliciraj(TFileWorker* aowner)
{
    return DuplicateService<TUslugaMilling>(*this, aowner);
}

std::unique_ptr<TUndoable> TUslugaConnecting::Dupliciraj(TFileWorker* aowner)
{
    return DuplicateService<TUslugaConnecting>(*this, aowner);
}

std::unique_ptr<TUndoable> TUslugaMounting::Dupliciraj(TFileWorker* aowner)
{
    return DuplicateService<TUslugaMounting>(*this, aowner);
}

// A source that is no service gives only what THidableObject copies. The kind comes from the
// source, so it need not match the class of the receiver.
void TUslugeAbstract::Kopiraj(const TFileWorker& asource)
{
    THidableObject::Kopiraj(asource);
    if (const auto* s = dynamic_cast<const TUslugeAbstract*>(&asource)) {
        fInternalTipUsluge = s->fInternalTipUsluge;
        fdescription = s->fdescription;
        fUslugaValue = s->fUslugaValue;
    }
}

// The class is not compared, so a milling service equals its reread plain form when kind and value
// agree. Null gives false.
bool TUslugeAbstract::Equals(const TFileWorker* Obj) const
{
    const auto* o = dynamic_cast<const TUslugeAbstract*>(Obj);
    return o && fInternalTipUsluge == o->fInternalTipUsluge && fUslugaValue == o->fUslugaValue;
}

// The property names are the file format: ReadMyProperty must know each one written here, with the
// same value type.
void TUslugeAbstract::WriteMyProperties(TcWriter& writer)
{
    THidableObject::WriteMyProperties(writer);
    writer.WritePropertyName("nam");
    writer.WriteString(Name());
    writer.WritePropertyName("dsc");
    writer.WriteString(fdescription);
    writer.WritePropertyName("act");
    writer.WriteBoolean(Visible());
    writer.WritePropertyName("opt");
    writer.WriteInteger(std::int32_t{fInternalTipUsluge});
    writer.WritePropertyName("val");
    writer.WriteInteger(fUslugaValue);
}

void TUslugeAbstract::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "nam") {
        SetName(reader.ReadString());
    } else if (name == "dsc") {
        fdescription = reader.ReadString();
    } else if (name == "act") {
        SetVisible(reader.ReadBoolean());
    } else if (name == "opt") {
        // A kind no service has leaves the service's own.
        const std::int32_t kind = reader.ReadInteger();
        // A stored 2 becomes utConnecting; 4 or -1 has been read, so the reader moves on, but
        // changes nothing.
        if (kind >= 0 && kind < kUslugeTipoviCount)
            fInternalTipUsluge = static_cast<TUslugeTipovi>(kind);
    } else if (name == "val") {
        fUslugaValue = reader.ReadInteger();
    } else {
        THidableObject::ReadMyProperty(name, reader);
    }
}

// ---------------------------------------------------------------- TUslugeItemsList

TUslugeAbstract* TUslugeItemsList::getUslugeItem(std::size_t index) const
{
    // The cast is unchecked and relies on the list holding nothing but services.
    return index < Count() ? static_cast<TUslugeAbstract*>(Child(index)) : nullptr;
}

// Copying from itself must stop before Clear, which would destroy the source. A source of another
// type leaves the list as it is.
void TUslugeItemsList::Kopiraj(const TFileWorker& asource)
{
    const auto* source = dynamic_cast<const TUslugeItemsList*>(&asource);
    if (!source || source == this)
        return;
    Clear();
    // Each copy is released from its pointer because the list takes ownership in Add.
    for (std::size_t i = 0; i < source->Count(); ++i)
        Add(source->getUslugeItem(i)->Dupliciraj(this).release());
}

// Shifts the services between the two places by one. With A B C D, Move(0, 2) writes B and C one
// place down and then A at 2, giving B C A D. Meanwhile one service stands in two places, so this
// relies on SetChild not freeing what it overwrites. An index outside the list changes nothing.
void TUslugeItemsList::Move(std::size_t fromindex, std::size_t toIndex)
{
    if (fromindex >= Count() || toIndex >= Count() || fromindex == toIndex)
        return;
    TFileWorker* moving = Child(fromindex);
    if (fromindex < toIndex)
        for (std::size_t i = fromindex; i < toIndex; ++i)
            SetChild(i, Child(i + 1));
    else
        for (std::size_t i = fromindex; i > toIndex; --i)
            SetChild(i, Child(i - 1));
    SetChild(toIndex, moving);
}

bool TUslugeItemsList::Equals(const TFileWorker* Obj) const
{
    return dynamic_cast<const TUslugeItemsList*>(Obj) && TChildrenList::Equals(Obj);
}

void TUslugeItemsList::WriteMyProperties(TcWriter& writer)
{
    TChildrenList::WriteMyProperties(writer);
    writer.WritePropertyName("ulist");
    writer.WriteInteger(std::int32_t(Count()));
    writer.WriteListBegin();
    for (std::size_t i = 0; i < Count(); ++i)
        getUslugeItem(i)->WriteMyObject(writer);
    writer.WriteListEnd();
}

void TUslugeItemsList::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "ulist")
        ReadServices(reader);
    else
        TChildrenList::ReadMyProperty(name, reader);
}

// A count of 5 with three records stops at the list's end after three; a count of 2 reads two and
// the closing skip passes the third. A zero or negative count reads none.
void TUslugeItemsList::ReadServices(TcReader& reader)
{
    Clear();
    // The stored count is only a bound: reading stops at the list's end, and records
    // past the count are passed over.
    const std::int32_t count = reader.ReadInteger();
    reader.ReadListBegin();
    for (std::int32_t read = 0; read < count && !reader.EndOfList(); ++read) {
        const std::string identifier = reader.ReadObjectName();
        if (identifier.empty())
            continue;
        std::unique_ptr<TUslugeAbstract> service = ServiceOfRecord(identifier, this);
        if (!service) {
            // The name is already consumed, so the rest of an unknown record must be passed over
            // before the next name can be read.
            SkipRestOfRecord(reader);
            continue;
        }
        // The service joins the list before its properties are read, so an exception in the middle
        // leaves it there with what it had got by then.
        TUslugeAbstract* added = service.release();
        Add(added);
        added->ReadMyObjectProperties(reader);
    }
    SkipRestOfRecord(reader);
}

// ---------------------------------------------------------------- the program-wide list

TUslugeItemsList& GetUslugeList()
{
    if (programWideList)
        return *programWideList;
    // Set before loading, so a file that fails halfway leaves a usable list holding the services
    // read up to there. A missing file leaves it empty without a warning.
    programWideList = std::make_unique<TUslugeItemsList>();
    const std::string file = UslugeFileName();
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        try {
            programWideList->LoadFromFile(file);
        } catch (const std::exception& e) {
            LogWarning("Services not fully read from " + file + ": " + e.what());
        }
    }
    return *programWideList;
}

// Nothing is written while the list was never asked for, so an unread file is not replaced by an
// empty one.
void SaveUslugeList()
{
    if (programWideList)
        programWideList->SaveToFile(UslugeFileName());
}

// References returned earlier by GetUslugeList are dead after this.
void FreeUslugeList()
{
    programWideList.reset();
}

} // namespace kastro

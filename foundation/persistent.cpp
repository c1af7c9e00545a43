#include "foundation/persistent.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <set>

namespace kastro {

// ---------------------------------------------------------------- rare events, identifiers

TRareNotifyEvent& TRareNotifyEvent::operator=(TNotifyEvent handler)
{
    if (!handler)
        fHandler.reset();
    else if (fHandler)
        *fHandler = std::move(handler);
    else
        fHandler = std::make_unique<TNotifyEvent>(std::move(handler));
    return *this;
}

const TNotifyEvent& TRareNotifyEvent::Handler() const
{
    static const TNotifyEvent none;
    return fHandler ? *fHandler : none;
}

namespace {

// The texts of the identifiers, added and never removed. Objects are made on more than
// one thread, and the texts live as long as the program, so that no object outlives
// the one it points to.
std::mutex identifierMutex;
std::set<std::string, std::less<>>& IdentifierTexts()
{
    static auto* texts = new std::set<std::string, std::less<>>;
    return *texts;
}

// The texts again, in an open table that is read without the lock: objects set their
// identifier when they are made, often while the recalculation threads make theirs.
// A slot, once filled, never changes, so that a reader that reaches an empty slot
// knows the text is not in the table yet.
constexpr std::size_t kIdentifierSlots = 256;
std::atomic<const std::string*> identifierSlots[kIdentifierSlots];

std::size_t FirstIdentifierSlot(std::string_view text)
{
    std::size_t hash = 14695981039346656037ull;
    for (const char c : text)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash % kIdentifierSlots;
}

const std::string* FindIdentifierText(std::string_view text)
{
    const std::size_t first = FirstIdentifierSlot(text);
    for (std::size_t i = 0; i < kIdentifierSlots; ++i) {
        const std::string* stored = identifierSlots[(first + i) % kIdentifierSlots].load(std::memory_order_acquire);
        if (!stored)
            return nullptr;
        if (*stored == text)
            return stored;
    }
    return nullptr;
}

const std::string* AddIdentifierText(std::string_view text)
{
    const std::lock_guard lock(identifierMutex);
    auto& texts = IdentifierTexts();
    auto it = texts.find(text);
    if (it == texts.end())
        it = texts.emplace(text).first;
    const std::string* stored = &*it;
    // Under the lock, so that one thread at a time fills slots; a full table leaves
    // the text to the set.
    const std::size_t first = FirstIdentifierSlot(text);
    for (std::size_t i = 0; i < kIdentifierSlots; ++i) {
        auto& slot = identifierSlots[(first + i) % kIdentifierSlots];
        const std::string* current = slot.load(std::memory_order_relaxed);
        if (current == stored)
            break;
        if (!current) {
            slot.store(stored, std::memory_order_release);
            break;
        }
    }
    return stored;
}

} // namespace

TRecordIdentifier& TRecordIdentifier::operator=(std::string_view text)
{
    if (text.empty())
        fText = nullptr;
    else if (const std::string* stored = FindIdentifierText(text))
        fText = stored;
    else
        fText = AddIdentifierText(text);
    return *this;
}

const std::string& TRecordIdentifier::Text() const
{
    static const std::string none;
    return fText ? *fText : none;
}

// ---------------------------------------------------------------- TFileWorker

TFileWorker::~TFileWorker()
{
    if (linkRegistrations_ > 0)
        TPersitenceLinkNameList::ForgetObject(this);
}

std::int32_t TFileWorker::UniqueLinkName()
{
    if (TPersitenceLinkNameList* links = TPersitenceLinkNameList::Current())
        fUniqueLinkName = links->FindOrAddUniqueName(this);
    return fUniqueLinkName;
}

void TFileWorker::SetUniqueLinkName(std::int32_t value)
{
    fUniqueLinkName = value;
    if (TPersitenceLinkNameList* links = TPersitenceLinkNameList::Current())
        links->AddObject(this);
}

TFileWorker* TFileWorker::FindLinkedObjectWithName(std::int32_t aUniqueLinkName)
{
    const TPersitenceLinkNameList* links = TPersitenceLinkNameList::Current();
    return links ? links->FindObjectWithName(aUniqueLinkName) : nullptr;
}

void TFileWorker::ReadMyProperty(const std::string& name, TcReader& reader)
{
    if (name == "UQ") {
        fUniqueLinkName = reader.ReadInteger();
        if (TPersitenceLinkNameList* links = TPersitenceLinkNameList::Current())
            links->LinkNameRead(this);
    }
    else
        reader.SkipValue();
}

void TFileWorker::WriteMyObject(TcWriter& writer)
{
    writer.WriteObjectStart(fMyObjectName.empty() ? std::string_view(ClassName()) : fMyObjectName.Text());
    writer.WriteInteger(fRevision);
    writer.WritePropertyName("UQ");
    writer.WriteInteger(UniqueLinkName());
    WriteMyProperties(writer);
    writer.WriteObjectEnd();
}

void TFileWorker::ReadMyObject(TcReader& reader)
{
    const std::string name = reader.ReadObjectName();
    // A record without an identifier belongs to no class.
    if (name.empty() || (name != fMyObjectName.Text() && name != ClassName()))
        return;
    ReadMyObjectProperties(reader);
}

void TFileWorker::ReadMyObjectProperties(TcReader& reader)
{
    fRevision = reader.ReadInteger();
    try {
        ReadPropertiesAfterRevision(reader);
    } catch (const std::exception&) {
        // A damaged record loads as far as it is readable.
    }
}

void TFileWorker::ReadPropertiesAfterRevision(TcReader& reader)
{
    if (TPersitenceLinkNameList* links = TPersitenceLinkNameList::Current())
        links->AddObject(this);
    while (!reader.EndOfList()) {
        const std::string name = reader.ReadPropertyName();
        ReadMyProperty(name, reader);
    }
    reader.ReadListEnd();
}

void TFileWorker::SaveTostream(Stream& stream)
{
    TcWriter writer(stream);
    WriteMyObject(writer);
    // Here, not in the writer's destructor, a stream that refuses the bytes can raise.
    writer.FlushBuffer();
}

void TFileWorker::LoadFromStream(Stream& stream)
{
    TcReader reader(stream);
    ReadMyObject(reader);
}

void TFileWorker::SaveToFile(const std::string& fileName)
{
    FileStream file(fileName, FileStream::Mode::Create);
    SaveTostream(file);
    file.Close();
}

void TFileWorker::LoadFromFile(const std::string& fileName)
{
    FileStream file(fileName, FileStream::Mode::Read);
    LoadFromStream(file);
}

std::string TFileWorker::SaveToString()
{
    MemoryStream stream;
    SaveTostream(stream);
    return StreamToHex(&stream);
}

void TFileWorker::LoadFromString(std::string_view text)
{
    if (std::unique_ptr<MemoryStream> stream = HexToStream(text))
        LoadFromStream(*stream);
}

// ---------------------------------------------------------------- free notification

TCFreeNotification::~TCFreeNotification()
{
    // Each registered object is told once, last first; a receiver may remove other
    // entries while it is told, and those are then not told.
    while (TCFreeNotification* entry = FnotifyList.TakeLast())
        entry->FreeNotify(this);
}

void TCFreeNotification::AddNotification(TCFreeNotification* value)
{
    if (value)
        FnotifyList.AppendOnce(value);
}

void TCFreeNotification::FreeNotify(TCFreeNotification* object)
{
    RemoveNotification(object);
}

void TCFreeNotification::RemoveNotification(TCFreeNotification* value)
{
    FnotifyList.Remove(value);
}

bool TCFreeNotification::DoCompareEqual(const TFileWorker* obj1, const TFileWorker* obj2)
{
    if (!obj1)
        return !obj2;
    return obj1->Equals(obj2);
}

// ---------------------------------------------------------------- change, owner, selection, visibility

void TOnChangePersistent::Assign(const TFileWorker& source)
{
    if (const auto* s = dynamic_cast<const TOnChangePersistent*>(&source))
        fName = s->fName;
}

void TOnChangePersistent::SetName(const std::string& Value)
{
    if (Value == fName)
        return;
    fName = Value;
    Change();
}

void TOnChangePersistent::Change()
{
    if (!FChangeLocked)
        ChangeRaised();
}

void TOnChangePersistent::ChangeRaised()
{
    if (FOnChange)
        FOnChange(this);
}

TOwnedOnChangePersistent::TOwnedOnChangePersistent(TFileWorker* aOwner) : Fowner(aOwner)
{
    if (aOwner)
        AddNotification(aOwner->AsOnChangePersistent());
}

void TOwnedOnChangePersistent::SetOwner(TFileWorker* value)
{
    if (value == Fowner)
        return;
    if (Fowner)
        RemoveNotification(Fowner->AsOnChangePersistent());
    Fowner = value;
    if (value)
        AddNotification(value->AsOnChangePersistent());
}

void Tselectable::SetSel(bool value)
{
    Fselected = value;
    if (fonSelect)
        fonSelect(this);
}

void THidableObject::Kopiraj(const TFileWorker& Source)
{
    Tselectable::Kopiraj(Source);
    if (const auto* s = dynamic_cast<const THidableObject*>(&Source))
        Fvisible = s->Fvisible;
}

void THidableObject::SetVisible(bool value)
{
    if (value == Fvisible)
        return;
    Fvisible = value;
    VisibilityChanged();
}

// ---------------------------------------------------------------- class registry

namespace {
std::map<std::string, PersistentFactory>& Factories()
{
    static std::map<std::string, PersistentFactory> factories;
    return factories;
}
} // namespace

void RegisterPersistentClass(const std::string& identifier, PersistentFactory factory)
{
    Factories()[identifier] = std::move(factory);
}

std::unique_ptr<TFileWorker> CreatePersistent(const std::string& identifier, TFileWorker* owner)
{
    const auto it = Factories().find(identifier);
    return it == Factories().end() ? nullptr : it->second(owner);
}

} // namespace kastro

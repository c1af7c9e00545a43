#pragma once
// The persistent base classes that every stored object of the program derives from:
// the stored record (TFileWorker), free notification, the change event with its
// lock and the name, the owner, the undo copy operations, selection and visibility.

#include "foundation/inplacelist.h"
#include "foundation/propertystream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kastro {

class TCFreeNotification;
class TFileWorker;
class TOnChangePersistent;

// An event that receives the object that raised it.
using TNotifyEvent = std::function<void(TFileWorker* sender)>;

// An event handler that most objects never get: an empty one costs a pointer, not a
// whole std::function, and a handler once set is kept on the heap.
class TRareNotifyEvent {
public:
    // An empty handler frees the stored one.
    TRareNotifyEvent& operator=(TNotifyEvent handler);

    explicit operator bool() const { return fHandler != nullptr; }
    void operator()(TFileWorker* sender) const { (*fHandler)(sender); }
    // The handler set, or an empty one.
    const TNotifyEvent& Handler() const;

private:
    std::unique_ptr<TNotifyEvent> fHandler;
};

// The identifier a class stores its records under in place of its class name. It is
// one of a few short texts fixed in code, so each text is kept once for the whole
// program and an object holds only a pointer to it.
class TRecordIdentifier {
public:
    TRecordIdentifier() = default;
    explicit TRecordIdentifier(std::string_view text) { *this = text; }
    TRecordIdentifier& operator=(std::string_view text);
    bool empty() const { return fText == nullptr; }
    // The text, empty when none is set.
    const std::string& Text() const;

private:
    const std::string* fText = nullptr;
};

// What an object is, one bit per class that walks over mixed lists ask about: far
// cheaper than a dynamic_cast, which costs about a thousand instructions in this
// deep hierarchy. Each layer names its bits beside its classes: foundation uses
// bits 0 to 7, render 8 to 15, model 16 to 23, joints 24 to 31.
using TObjectKinds = std::uint32_t;
constexpr TObjectKinds okFreeNotification = 1u << 0;
constexpr TObjectKinds okPositonObject = 1u << 1;

// The root of every stored object: one record of the property stream.
class TFileWorker {
public:
    TFileWorker() = default;
    virtual ~TFileWorker();
    TFileWorker(const TFileWorker&) = delete;
    TFileWorker& operator=(const TFileWorker&) = delete;

    // The name of the object's class, the record identifier when MyObjectName is empty.
    virtual const char* ClassName() const { return "TFileWorker"; }
    // Copies the content of source; the root copies nothing.
    virtual void Assign(const TFileWorker& source) {}
    // Identity unless a class compares content.
    virtual bool Equals(const TFileWorker* obj) const { return obj == this; }
    // This object when it raises change events, else null: far cheaper than a cast
    // for the owner links every object makes.
    virtual TOnChangePersistent* AsOnChangePersistent() { return nullptr; }
    // The kinds of the object's class and of its bases (see KindCast).
    virtual TObjectKinds Kinds() const { return 0; }

    std::int32_t Revision() const { return fRevision; }
    void SetRevision(std::int32_t value) { fRevision = value; }
    const std::string& MyObjectName() const { return fMyObjectName.Text(); }
    void SetMyObjectName(std::string_view value) { fMyObjectName = value; }
    // Reading the link id during a save or load registers the object there.
    std::int32_t UniqueLinkName();
    void SetUniqueLinkName(std::int32_t value);

    virtual void WriteMyProperties(TcWriter& writer) {}
    // "UQ" reads the link id; any other name skips one value.
    virtual void ReadMyProperty(const std::string& name, TcReader& reader);
    virtual void WriteMyObject(TcWriter& writer);
    // Reads a whole record; a record of another identifier loads nothing. Errors in
    // the properties are dropped: the object keeps what was read before them.
    virtual void ReadMyObject(TcReader& reader);
    // Reads a record whose header was already read.
    virtual void ReadMyObjectProperties(TcReader& reader);
    virtual void SaveTostream(Stream& stream);
    // Leaves the stream right after the record.
    virtual void LoadFromStream(Stream& stream);
    // Throws FileOpenError when the file cannot be created or opened.
    virtual void SaveToFile(const std::string& fileName);
    virtual void LoadFromFile(const std::string& fileName);
    // An empty text leaves the object as it was.
    virtual void LoadFromString(std::string_view text);
    virtual std::string SaveToString();

    // The first object of the save or load in progress with that link id, or null.
    static TFileWorker* FindLinkedObjectWithName(std::int32_t aUniqueLinkName);

protected:
    std::int32_t fRevision = 0;
    std::int32_t fUniqueLinkName = 0;
    TRecordIdentifier fMyObjectName;

private:
    friend class TPersitenceLinkNameList;
    void ReadPropertiesAfterRevision(TcReader& reader);
    int linkRegistrations_ = 0;  // entries in live link registries
};

// Interface support: an object answers for the interfaces its class implements;
// interface references never own or free it.
class TInterfacedPersistent : public TFileWorker {
public:
    const char* ClassName() const override { return "TInterfacedPersistent"; }
    template <class Interface>
    Interface* QueryInterface() { return dynamic_cast<Interface*>(this); }
};

// obj as a T when its class is T or derives from T, else null. T declares its bit as
// kKind, names itself as TKindClass and adds the bit to its base's Kinds().
template <class T>
T* KindCast(TFileWorker* obj)
{
    static_assert(std::is_same_v<typename T::TKindClass, T>, "the class declares no kind of its own");
    return obj && (obj->Kinds() & T::kKind) ? static_cast<T*>(obj) : nullptr;
}
template <class T>
const T* KindCast(const TFileWorker* obj)
{
    return KindCast<T>(const_cast<TFileWorker*>(obj));
}

// The objects a dying object tells, in the order they registered. Nearly every object
// has one to three (its owner and the lists that hold it), kept in place; a fourth
// moves them all to the heap.
using TFreeNotifyLinks = TInPlaceList<TCFreeNotification*, 3>;

// Objects registered with AddNotification are told through FreeNotify when this one
// is destroyed.
class TCFreeNotification : public TInterfacedPersistent {
public:
    static constexpr TObjectKinds kKind = okFreeNotification;
    using TKindClass = TCFreeNotification;

    TCFreeNotification() = default;
    ~TCFreeNotification() override;
    const char* ClassName() const override { return "TCFreeNotification"; }
    TObjectKinds Kinds() const override { return TInterfacedPersistent::Kinds() | kKind; }

    // Ignored for null; each object is kept once.
    void AddNotification(TCFreeNotification* value);
    // The given object is being destroyed. Its own parts are gone already: receivers
    // use the pointer only to drop their references.
    virtual void FreeNotify(TCFreeNotification* object);
    virtual void RemoveNotification(TCFreeNotification* value);
    // The registered objects, in the order they registered.
    std::span<TCFreeNotification* const> notifyList() const { return FnotifyList.Items(); }

    static bool DoCompareEqual(const TFileWorker* obj1, const TFileWorker* obj2);

private:
    TFreeNotifyLinks FnotifyList;
};

class TOnChangePersistent : public TCFreeNotification {
public:
    const char* ClassName() const override { return "TOnChangePersistent"; }
    TOnChangePersistent* AsOnChangePersistent() override { return this; }
    // Copies the name of another TOnChangePersistent, without a change event.
    void Assign(const TFileWorker& source) override;

    const std::string& Name() const { return fName; }
    virtual void SetName(const std::string& Value);
    const TNotifyEvent& OnChange() const { return FOnChange.Handler(); }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

    // Raises the change (OnChange and what the class adds) unless changes are locked;
    // changes under the lock are dropped.
    void Change();
    void ChangeLock() { FChangeLocked = true; }
    // Ends any number of ChangeLock calls and raises nothing.
    void ChangeUnLock() { FChangeLocked = false; }
    bool ChangeLocked() const { return FChangeLocked; }

    // Sets the named property; false when the class has no such property.
    virtual bool SetMyPropertyValue(const std::string& aPropName, const PropValue& aPropValue) { return false; }

protected:
    // Tells the listeners of a change: OnChange here; a class whose owner must hear of
    // its changes tells the owner too, without an OnChange handler of its own.
    virtual void ChangeRaised();

    // Few objects get a handler: the vectors and lists inside every scene object never do.
    TRareNotifyEvent FOnChange;

private:
    std::string fName;
    // Last, so that the first member of a derived class may pack beside it.
    bool FChangeLocked = false;
};

// Marks an object made as a member of its owner: the owner is never told of its end,
// which comes with the owner's own.
struct TPartOfOwner {};

// An object with an owner (not owned). When the owner is a TOnChangePersistent it is
// told when this object is destroyed; owners free what they own.
class TOwnedOnChangePersistent : public TOnChangePersistent {
public:
    explicit TOwnedOnChangePersistent(TFileWorker* aOwner = nullptr);
    TOwnedOnChangePersistent(TFileWorker* aOwner, TPartOfOwner) : Fowner(aOwner) {}
    const char* ClassName() const override { return "TOwnedOnChangePersistent"; }
    TFileWorker* Owner() const { return Fowner; }
    void SetOwner(TFileWorker* value);

private:
    TFileWorker* Fowner = nullptr;
};

// Copy and duplicate operations for undo and for copying model objects.
class TUndoable : public TOwnedOnChangePersistent {
public:
    using TOwnedOnChangePersistent::TOwnedOnChangePersistent;
    const char* ClassName() const override { return "TUndoable"; }
    // A new object of the same class with the same content; none here.
    virtual std::unique_ptr<TUndoable> NapraviDuplikat() { return nullptr; }
    // The same under the given owner; none here.
    virtual std::unique_ptr<TUndoable> Dupliciraj(TFileWorker* aowner) { return nullptr; }
    // Copies the content of asource into this object.
    virtual void Kopiraj(const TFileWorker& asource) { Assign(asource); }
};

class Tselectable : public TUndoable {
public:
    using TUndoable::TUndoable;
    const char* ClassName() const override { return "Tselectable"; }
    bool Selected() const { return Fselected; }
    void SetSelected(bool value) { SetSel(value); }
    // Stores the flag, then raises OnSelect even when the flag did not change.
    virtual void SetSel(bool value);
    const TNotifyEvent& OnSelect() const { return fonSelect.Handler(); }
    void SetOnSelect(TNotifyEvent handler) { fonSelect = std::move(handler); }

private:
    TRareNotifyEvent fonSelect;

protected:
    // After the handler, so that the visibility flag of the derived class packs beside it.
    bool Fselected = false;
};

class THidableObject : public Tselectable {
public:
    using Tselectable::Tselectable;
    const char* ClassName() const override { return "THidableObject"; }
    // Also copies Visible from another THidableObject, without VisibilityChanged.
    void Kopiraj(const TFileWorker& Source) override;
    bool Visible() const { return Fvisible; }
    void SetVisible(bool value);
    bool CanBeUsed() const { return GetCanBeUsed(); }

protected:
    virtual void VisibilityChanged() {}
    virtual bool GetCanBeUsed() const { return Fvisible; }
    bool Fvisible = true;
};

// Makes stored objects by the identifier of their record, for owned lists read
// from a stream.
using PersistentFactory = std::function<std::unique_ptr<TFileWorker>(TFileWorker* owner)>;
void RegisterPersistentClass(const std::string& identifier, PersistentFactory factory);
// Null when nothing is registered under the identifier.
std::unique_ptr<TFileWorker> CreatePersistent(const std::string& identifier, TFileWorker* owner);

} // namespace kastro

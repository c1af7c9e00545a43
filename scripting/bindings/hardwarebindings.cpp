// Hardware lists of boards and elements, their edge-band and piece items, the
// hardware catalogue with its item lists, and the default-hardware and catalogue
// filter routines.
#include "catalogues/potrosnidata.h"
#include "foundation/filterobject.h"
#include "joints/defaulthardware.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/bindingservices.h"
#include "scripting/bindings/routinebindings.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"

#include <algorithm>
#include <set>

namespace kastro::bindings {

namespace {

using List = Tpotrosni;
using Item = TPotrosniOsnovni;
using Entry = TPotDataObj;
using Entries = TpotrosniDataList;
using Catalogue = TPotrosniData;

// These deleters get back the untyped pointer that was handed to ScriptObjectValue, so each cast
// must name the very type the object had at that point. They are passed only where a script
// constructor makes the object; values for objects the model owns are built without one.
void DeleteHardwareList(void* p) { delete static_cast<List*>(p); }
void DeleteCatalogue(void* p) { delete static_cast<Catalogue*>(p); }
void DeleteEntries(void* p) { delete static_cast<Entries*>(p); }
void DeleteItem(void* p) { delete static_cast<Item*>(p); }

// What watches a list and its items: the board or element that owns the list.
TCFreeNotification* OwnerOf(const List& list) { return list.Parent(); }

// A board's own list is wrapped without a deleter, so the script only borrows it, and the list's
// owner is given as the object to watch. A null list becomes an empty value.
Value ListValue(const NativeCall& c, List* list)
{
    return list ? ScriptObjectValue(*c.machine, "Tpotrosni", list, OwnerOf(*list)) : Value();
}

// The script class follows the item's kind: Duzni gives TDuzni, any other kind TKomadni. An item
// in no list has no owner to watch, so the parent is tested before OwnerOf dereferences it.
Value ItemValue(const NativeCall& c, Item* item)
{
    if (!item)
        return Value();
    TCFreeNotification* watched = item->Parent() ? OwnerOf(*item->Parent()) : nullptr;
    return ScriptObjectValue(*c.machine, item->Tip() == Duzni ? "TDuzni" : "TKomadni", item, watched);
}

// Catalogue entries are read through const references by the lists; the script
// reaches the catalogue's own object.
Value EntryValue(const NativeCall& c, const Entry* entry)
{
    // Nothing is watched and no deleter is given, so an entry's script object ends only when it is
    // told to: EntriesFreed and Obrisi do that before the entry goes.
    return ScriptObjectValue(*c.machine, "TPotDataObj", const_cast<Entry*>(entry), nullptr);
}

// The hardware item of argument k; null for anything else.
Item* ItemOf(const NativeCall& c, int k) { return ArgOrNil<Item>(c, k, "TPotrosniOsnovni"); }
// The catalogue entry of argument k.
Entry* EntryOf(const NativeCall& c, int k) { return ArgOrNil<Entry>(c, k, "TPotDataObj"); }

// Both nil and an edge band come out as null, because dynamic_cast passes null through and rejects
// an item of the other kind.
TKomadni* PieceOf(const NativeCall& c, int k) { return dynamic_cast<TKomadni*>(ItemOf(c, k)); }

// Runs an operation that may free items of the list: the script objects of the
// items gone are told, so a script that goes on using one gets an error.
template <class F>
void ChangingItems(List& list, F f)
{
    // The snapshot has to be taken before the operation, as afterwards the list no longer knows
    // which items it dropped.
    std::vector<Item*> before;
    for (int k = 0; k < list.Count(); ++k)
        before.push_back(list.GetItem(k));
    f();
    std::set<Item*> after;
    for (int k = 0; k < list.Count(); ++k)
        after.insert(list.GetItem(k));
    // The old pointers are only compared and passed on, never dereferenced, since their items may
    // already be gone. With A, B, C before and A, C, D after, B alone is reported; D is new and
    // needs nothing.
    for (Item* item : before)
        if (!after.count(item))
            ScriptObjectFreed(item);
}

// Turns a script array into plain integers, unboxing where needed, so [0, 2] arrives as a vector
// of 0 and 2 whether it was passed as a typed array or as an array of const.
std::vector<int> IntsOf(const Value& v)
{
    std::vector<int> out;
    // A value that holds no aggregate gives an empty vector instead of an error.
    if (v.ref && v.ref.get()->heapKind == script::HeapKind::Aggregate)
        for (const Value& item : v.ref.as<script::AggObj>()->items) {
            // An array of const holds boxed values.
            if (item.ref && item.ref.get()->heapKind == script::HeapKind::Box)
                out.push_back(int(item.ref.as<script::BoxObj>()->value.i));
            else
                out.push_back(int(item.i));
        }
    return out;
}

// Script enumerations arrive as plain numbers, so the value is checked before the cast; anything
// but Duzni or Komadni raises ERangeError and never reaches the catalogue.
TTipPotrosnog KindArg(const NativeCall& c, int k)
{
    const long long v = c.Int(k);
    if (v != Duzni && v != Komadni)
        throw script::ScriptRaise("ERangeError", "Range check error");
    return TTipPotrosnog(v);
}

// The catalogue entries of a script's catalogue and lists are freed with them: their
// script objects go first.
void EntriesFreed(const Entries& entries)
{
    // The loop reads the entries from the list itself, so callers must run it while the list is
    // still filled, ahead of ClearAll.
    for (int k = 0; k < entries.GetCount(); ++k)
        ScriptObjectFreed(entries.Getdata(k));
}

TScriptClass MakeEntryClass()
{
    TScriptClass cls("TPotDataObj", "tobject");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Property("ParentList", "TpotrosniDataList", rw, [](NativeCall& c) {
        c.result = ScriptObjectValue(*c.machine, "TpotrosniDataList", Self<Entry>(c).ParentList(), nullptr);
    });
    // The script object points at the record the entry's accessor refers to, not at a copy. The
    // const_cast is needed because the accessor hands out a const reference.
    cls.Property("DPKSExtra", "TDPKSExtraData", rw, [](NativeCall& c) {
        c.result = ScriptObjectValue(*c.machine, "TDPKSExtraData", const_cast<TDPKSExtraData*>(&Self<Entry>(c).DPKSExtra()), nullptr);
    });
    cls.Method("Index", "Function Index : integer", [](NativeCall& c) { c.ReturnInt(Self<Entry>(c).Index()); });
    // Declared for older scripts; nothing runs them.
    cls.Method("Create", "Constructor Create( tip : TTipPotrosnog)");
    cls.Method("SetDefault", "Procedure SetDefault( TipP : TTipPotrosnog)");
    // Name types nobody declares: the compiler drops them.
    cls.Method("GetCijena", "Function GetCijena(sir:single;adekor:integer):real");
    cls.Property("Data", "TPotDatarecObj", rw, {});
    cls.Method("CreateFromData", "Constructor CreateFromData( Fdata : TPotrosniDataRec)");
    return cls;
}

TScriptClass MakeEntriesClass()
{
    TScriptClass cls("TpotrosniDataList", "TOBJECT");
    // The deleter makes the script the owner of a list it creates; there is no model object to
    // watch.
    cls.Method("Create", "Constructor Create", [](NativeCall& c) {
        c.result = ScriptObjectValue(*c.machine, "TpotrosniDataList", new Entries, nullptr, DeleteEntries);
    });
    // The list takes a new item made by the catalogue; an item of a list stays there.
    cls.Method("Add", "Procedure Add( t : TPotDataObj)", [](NativeCall& c) {
        // Nil and an entry that already has a parent list are both refused with the same
        // exception, so an entry never gets into a second list this way.
        Entry* entry = EntryOf(c, 1);
        if (!entry || entry->ParentList())
            throw script::ScriptRaise("EInvalidOperation", "The item belongs to another list");
        // shared_from_this joins the ownership the entry already has. A new shared pointer built
        // from the raw pointer would keep its own count and free the entry a second time.
        Self<Entries>(c).Add(std::const_pointer_cast<Entry>(entry->shared_from_this()));
    });
    cls.Method("Getdata", "Function Getdata( index : integer) : TPotDataObj",
               [](NativeCall& c) { c.result = EntryValue(c, Self<Entries>(c).Getdata(int(c.Int(1)))); });
    cls.Method("GetIndex", "Function GetIndex( t : TPotDataObj) : integer",
               [](NativeCall& c) { c.ReturnInt(Self<Entries>(c).GetIndex(EntryOf(c, 1))); });
    cls.Method("ClearAll", "Procedure ClearAll", [](NativeCall& c) {
        Entries& entries = Self<Entries>(c);
        // The script objects are told first because ClearAll empties the list that EntriesFreed
        // walks through.
        EntriesFreed(entries);
        entries.ClearAll();
    });
    return cls;
}

TScriptClass MakeCatalogueClass()
{
    TScriptClass cls("TPotrosniData", "Tobject");
    cls.Method("Create", "Constructor Create", [](NativeCall& c) {
        // As with the entry list, a catalogue created by a script belongs to the script and is
        // freed through its deleter.
        c.result = ScriptObjectValue(*c.machine, "TPotrosniData", new Catalogue, nullptr, DeleteCatalogue);
    });
    cls.Method("GetData", "Function GetData( Tip : TTipPotrosnog; index : integer) : TPotDataObj",
               [](NativeCall& c) { c.result = EntryValue(c, Self<Catalogue>(c).GetData(KindArg(c, 1), int(c.Int(2)))); });
    cls.Method("GetDataByGUID", "Function GetDataByGUID( Ozn : string; Tip : TTipPotrosnog; var index : integer) : TPotDataObj",
               [](NativeCall& c) {
                   // The lookup fills a local index, which is copied to the script's var parameter
                   // after the call. The variable is therefore written on every normal return, and
                   // holds -1 if the lookup leaves the index alone.
                   int index = -1;
                   c.result = EntryValue(c, Self<Catalogue>(c).GetDataByGUID(c.Str(1), KindArg(c, 2), index));
                   c.SetVar(3, Value::Int(index));
               });
    cls.Method("Getindex", "Function Getindex( P : TPotDataObj) : integer", [](NativeCall& c) {
        // A negative index is reported as 0, so 0 stands both for the first entry and for one the
        // catalogue does not know: -1 becomes 0, while 4 stays 4.
        const int index = Self<Catalogue>(c).Getindex(EntryOf(c, 1));
        c.ReturnInt(index < 0 ? 0 : index);
    });
    cls.Method("GetCount", "Function GetCount( Tip : TTipPotrosnog) : integer",
               [](NativeCall& c) { c.ReturnInt(Self<Catalogue>(c).GetCount(KindArg(c, 1))); });
    cls.Method("Obrisi", "Procedure Obrisi( var P : TPotDataObj)", [](NativeCall& c) {
        Catalogue& catalogue = Self<Catalogue>(c);
        // P is a var parameter, so its current value is read through Var and resolved to the host
        // object here, where other methods use EntryOf.
        auto* entry = static_cast<Entry*>(ModelHostOf(c.machine->Reg(), c.Var(1), "TPotDataObj"));
        // Nil or an entry of another catalogue ends the call quietly and leaves the script's
        // variable as it was.
        if (!entry || catalogue.Getindex(entry) < 0)
            return;
        // The script object is told while the entry still exists; the next call may free it.
        ScriptObjectFreed(entry);
        catalogue.Obrisi(entry);
        // The variable is emptied so that the script does not go on holding the removed entry.
        c.SetVar(1, Value());
    });
    cls.Method("ClearAll", "Procedure ClearAll", [](NativeCall& c) {
        Catalogue& catalogue = Self<Catalogue>(c);
        // The catalogue keeps one list for each kind, and ClearAll is called for the whole
        // catalogue, so the entries of both lists must be reported before it.
        EntriesFreed(catalogue.Lista(Duzni));
        EntriesFreed(catalogue.Lista(Komadni));
        catalogue.ClearAll();
    });
    cls.Method("CheckOznaka", "Function CheckOznaka( Value : string; ChkPot : TPotDataObj) : Boolean",
               [](NativeCall& c) { c.ReturnBool(Self<Catalogue>(c).CheckOznaka(c.Str(1), EntryOf(c, 2))); });
    cls.Method("MakeNewFromName", "Function MakeNewFromName( Tip : TTipPotrosnog; Ozn, Naz : string; tipd : integer) : TPotDataObj",
               [](NativeCall& c) {
                   // The native call takes the tipd number before the name, while the script
                   // passes the name first; hence the argument order 1, 2, 4, 3.
                   c.result = EntryValue(c, Self<Catalogue>(c).MakeNewFromName(KindArg(c, 1), c.Str(2), int(c.Int(4)), c.Str(3)));
               });
    // Declared for older scripts; nothing runs them.
    const std::pair<const char*, const char*> unbound[] = {
        {"CitajPot", "Procedure CitajPot"}, {"NewCitajPot", "Procedure NewCitajPot"}, {"PisiPot", "Procedure PisiPot"},
        {"Add", "Procedure Add( t : TPotDataObj)"}, {"NoviPotrosni", "Function NoviPotrosni( tip : TTipPotrosnog) : TPotDataObj"}};
    for (const auto& [name, text] : unbound)
        cls.Method(name, text);
    cls.Method("NoviFromData", "Function NoviFromData( Fdata : TPotrosniDataRec) : TPotDataObj");
    return cls;
}

TScriptClass MakeItemClass()
{
    TScriptClass cls("TPotrosniOsnovni", "tobject");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Property("Naziv", "string", PropAccess::Read, Reader<Item>([](Item& i) { return i.Naziv(); }));
    cls.Property("Parent", "Tobject", rw, [](NativeCall& c) {
        // Parent skips the list and yields the board or element that owns it. It is empty for an
        // item in no list and for an item whose list has no owner.
        List* list = Self<Item>(c).Parent();
        c.result = list && list->Parent() ? ModelObjectValue(*c.machine, list->Parent()) : Value();
    });
    cls.Property("Tip", "TTipPotrosnog", PropAccess::Read, Reader<Item>([](Item& i) { return int(i.Tip()); }));
    // Boja is reached as a published property of the item (its entry's colour).
    cls.Property("Boja", "Tcolor", rw, {});
    cls.Property(
        "Data", "TPotDataObj", rw, [](NativeCall& c) { c.result = EntryValue(c, Self<Item>(c).Data()); },
        [](NativeCall& c) {
            // Assigning nil takes the entry away from the item. Otherwise the item shares
            // ownership with the entry's other holders through shared_from_this.
            Entry* entry = EntryOf(c, 1);
            Self<Item>(c).SetData(entry ? TPotDataRef(entry->shared_from_this()) : nullptr);
        });
    cls.Property("Index", "integer", PropAccess::Read, Reader<Item>([](Item& i) { return i.Index(); }));
    // An item may have no entry, so the GUID is read only after a test and is an empty string
    // without one.
    cls.Property("Ozni", "string", PropAccess::Read, Reader<Item>([](Item& i) { return i.Data() ? i.Data()->GUID() : std::string(); }));
    // Oznaka and the Sifra property after it are two script names for the same item code; Ozni
    // above is the entry's GUID.
    cls.Property("Oznaka", "string", PropAccess::Read, Reader<Item>([](Item& i) { return i.Sifra(); }));
    cls.Property("Sifra", "string", PropAccess::Read, Reader<Item>([](Item& i) { return i.Sifra(); }));
    cls.Property("Active", "boolean", PropAccess::Read, Reader<Item>([](Item& i) { return i.Active; }));
    return cls;
}

// A new item of an entry, owned by the script until a list takes it.
template <class T>
void CreateItem(NativeCall& c, const char* cls)
{
    // The entry is argument 2. Argument 1, the declared parent, is not read, so the new item
    // starts outside any list whatever the script passes there.
    Entry* entry = EntryOf(c, 2);
    // The object is kept as an Item pointer, not as T, because DeleteItem and Self<Item> both turn
    // the untyped pointer back into that base type.
    Item* item = new T(entry ? TPotDataRef(entry->shared_from_this()) : nullptr);
    c.result = ScriptObjectValue(*c.machine, cls, item, nullptr, DeleteItem);
}

TScriptClass MakePieceClass()
{
    using P = TKomadni;
    TScriptClass cls("TKomadni", "TPotrosniOsnovni");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Create", "Constructor Create( Aparent : tobject; Adata : TPotDataObj)", [](NativeCall& c) { CreateItem<P>(c, "TKomadni"); });
    // Script objects of both item kinds are stored as the base type, so each handler narrows the
    // host here. A band reached through this class raises a script access violation instead of
    // being used as a piece.
    auto piece = [](NativeCall& c) -> P& {
        auto* p = dynamic_cast<P*>(&Self<Item>(c));
        if (!p)
            throw script::ScriptRaise("EAccessViolation", "Access violation");
        return *p;
    };
    // Komada and Creator are the two properties of this class bound with a setter; the others bind
    // a getter alone.
    cls.Property("Komada", "single", rw, [piece](NativeCall& c) { c.ReturnFloat(piece(c).Kolicina()); },
                 [piece](NativeCall& c) { piece(c).SetKolicina(float(c.Float(1))); });
    cls.Property("Creator", "integer", rw, [piece](NativeCall& c) { c.ReturnInt(piece(c).Creator); },
                 [piece](NativeCall& c) { piece(c).Creator = int(c.Int(1)); });
    cls.Property("Cijena", "single", rw, [piece](NativeCall& c) { c.ReturnFloat(piece(c).Cijena()); });
    // Builds a getter for a whole number taken from the piece's entry. The lambdas passed in
    // capture nothing, so they convert to plain function pointers, and they may dereference the
    // entry because a piece without one returns 0 before they are called.
    auto entryInt = [piece](int (*get)(const Entry&)) {
        return [piece, get](NativeCall& c) {
            const Entry* e = piece(c).Data();
            c.ReturnInt(e ? get(*e) : 0);
        };
    };
    // The text counterpart of entryInt: a piece without an entry gives an empty string.
    auto entryText = [piece](std::string (*get)(const Entry&)) {
        return [piece, get](NativeCall& c) {
            const Entry* e = piece(c).Data();
            c.ReturnStr(e ? get(*e) : std::string());
        };
    };
    // Kategorija and PodKategorija read fields of the entry's data record, whereas Category and
    // Subcategory further down go through the entry's own accessors.
    cls.Property("Kategorija", "integer", rw, entryInt([](const Entry& e) { return int(e.data->FKategorija); }));
    cls.Property("PodKategorija", "integer", rw, entryInt([](const Entry& e) { return int(e.data->FpodKategorija); }));
    cls.Property("MainPic", "string", rw, entryText([](const Entry& e) { return e.data->MainPic(); }));
    cls.Property("JMJ", "string", rw, [piece](NativeCall& c) { c.ReturnStr(piece(c).Jmj()); });
    cls.Property("Rabat", "double", rw, [piece](NativeCall& c) { c.ReturnFloat(piece(c).Rabat); });
    cls.Property("Iznos", "extended", rw, [piece](NativeCall& c) { c.ReturnFloat(piece(c).Iznos()); });
    cls.Property("Dobavljac", "integer", rw, entryInt([](const Entry& e) { return int(e.Dobavljac()); }));
    cls.Property("Proizvodjac", "integer", rw, entryInt([](const Entry& e) { return int(e.Proizvodjac()); }));
    cls.Property("Category", "integer", rw, entryInt([](const Entry& e) { return int(e.Category()); }));
    cls.Property("Subcategory", "integer", rw, entryInt([](const Entry& e) { return int(e.Subcategory()); }));
    cls.Property("DobavljacAsString", "string", rw, entryText([](const Entry& e) { return e.DobavljacAsString(); }));
    cls.Property("ProizvodjacAsString", "string", rw, entryText([](const Entry& e) { return e.ProizvodjacAsString(); }));
    cls.Property("CategoryAsString", "string", rw, entryText([](const Entry& e) { return e.CategoryAsString(); }));
    cls.Property("SubcategoryAsString", "string", rw, entryText([](const Entry& e) { return e.SubcategoryAsString(); }));
    cls.Property("SifraDobavljaca", "string", rw, entryText([](const Entry& e) { return e.DPKSExtra().SifraDobavljaca; }));
    cls.Property("SifraProizvodjaca", "string", rw, entryText([](const Entry& e) { return e.DPKSExtra().SifraProizvodjaca; }));
    // The weight is a fraction, so it can't go through entryInt, which would cut it to a whole
    // number; the handler repeats the same test for a missing entry and gives 0.
    cls.Property("Tezina", "extended", rw, [piece](NativeCall& c) {
        const Entry* e = piece(c).Data();
        c.ReturnFloat(e ? e->DPKSExtra().Tezina : 0);
    });
    cls.Property("ModelFile", "string", rw, entryText([](const Entry& e) { return e.DPKSExtra().ModelFile; }));
    cls.Property("ElementFile", "string", rw, entryText([](const Entry& e) { return e.DPKSExtra().ElementFile; }));
    cls.Property("Pakiranje", "integer", rw, entryInt([](const Entry& e) { return int(e.DPKSExtra().Pakiranje); }));
    return cls;
}

TScriptClass MakeBandClass()
{
    using B = TDuzni;
    TScriptClass cls("TDuzni", "TPotrosniOsnovni");
    const PropAccess rw = PropAccess::ReadWrite;
    // The band counterpart of the piece helper: a host that is not a TDuzni raises a script access
    // violation.
    auto band = [](NativeCall& c) -> B& {
        auto* b = dynamic_cast<B*>(&Self<Item>(c));
        if (!b)
            throw script::ScriptRaise("EAccessViolation", "Access violation");
        return *b;
    };
    // Checks a side number before it is used: 0 to 3 pass, while -1 or 4 raises ERangeError.
    // GetOnOF indexes the Fstranice array directly and depends on this check.
    auto side = [](const NativeCall& c, int k) {
        const long long v = c.Int(k);
        if (v < 0 || v > 3)
            throw script::ScriptRaise("ERangeError", "Range check error");
        return int(v);
    };
    cls.Method("Create", "Constructor Create( Aparent : tobject; Adata : TPotDataObj)", [](NativeCall& c) { CreateItem<B>(c, "TDuzni"); });
    // Switching a side goes through SetStranica, while GetOnOF reads the stored flag directly. The
    // named side properties below follow the same split.
    cls.Method("SetOnOF", "Procedure SetOnOF( index : integer; Value : Boolean)",
               [band, side](NativeCall& c) { band(c).SetStranica(side(c, 1), c.Bool(2)); });
    cls.Method("GetOnOF", "Function GetOnOF( index : integer) : Boolean",
               [band, side](NativeCall& c) { c.ReturnBool(band(c).Fstranice[std::size_t(side(c, 1))]); });
    cls.Method("SetFMatName", "Procedure SetFMatName( value : string)", [band](NativeCall& c) { band(c).SetMatName(c.Str(1)); });
    cls.Method("SetFMatindex", "Procedure SetFMatindex( value : integer)", [band](NativeCall& c) { band(c).SetMatindex(int(c.Int(1))); });
    cls.Method("Getsifra", "function Getsifra(sirina:single):string", [band](NativeCall& c) { c.ReturnStr(band(c).Getsifra(c.Float(1))); });
    // The category comes from the row GetCjPot finds for the given width; with no such row the
    // result is 0. GetKategorijaCijeneTrake works the same way on another field of that row.
    cls.Method("GetKategorijaRrake", "function GetKategorijaRrake(sirina:single):integer", [band](NativeCall& c) {
        const TCjPotobj* row = band(c).GetCjPot(c.Float(1));
        c.ReturnInt(row ? row->KategorijaTrake : 0);
    });
    cls.Method("GetKategorijaCijeneTrake", "function GetKategorijaCijeneTrake(sirina:single):integer", [band](NativeCall& c) {
        const TCjPotobj* row = band(c).GetCjPot(c.Float(1));
        c.ReturnInt(row ? row->KategorijaCijeneTrake : 0);
    });
    cls.Property("MatName", "string", rw, [band](NativeCall& c) { c.ReturnStr(band(c).MatName()); },
                 [band](NativeCall& c) { band(c).SetMatName(c.Str(1)); });
    cls.Property("SMatName", "string", PropAccess::Read, [band](NativeCall& c) { c.ReturnStr(band(c).SMatName()); });
    cls.Property("Matindex", "integer", rw, [band](NativeCall& c) { c.ReturnInt(band(c).Matindex()); },
                 [band](NativeCall& c) { band(c).SetMatindex(int(c.Int(1))); });
    // The position of a name is its index in Fstranice, so the order must not change: Lijeva is 0,
    // Desna 1, Prednja 2 and Zadnja 3.
    const char* sides[] = {"Lijeva", "Desna", "Prednja", "Zadnja"};
    // k is captured by value, so each property keeps its own side after the loop ends; Prednja
    // reads and writes side 2. These numbers need no range check.
    for (int k = 0; k < 4; ++k)
        cls.Property(sides[k], "Boolean", rw, [band, k](NativeCall& c) { c.ReturnBool(band(c).Fstranice[std::size_t(k)]); },
                     [band, k](NativeCall& c) { band(c).SetStranica(k, c.Bool(1)); });
    cls.Property("Debljina", "Single", rw, [band](NativeCall& c) { c.ReturnFloat(band(c).GetDebljina()); });
    return cls;
}

TScriptClass MakeListClass()
{
    TScriptClass cls("Tpotrosni", "Tobject");
    cls.Method("Create", "Constructor Create( aparent : tobject)", [](NativeCall& c) {
        // The parent object is given to the list, but the script stays the owner of the list: it
        // gets a deleter and no watched object.
        auto* list = new List(ModelObjectArg(c, 1));
        c.result = ScriptObjectValue(*c.machine, "Tpotrosni", list, nullptr, DeleteHardwareList);
    });
    cls.Method("Assign", "Procedure Assign( source : Tpotrosni)", [](NativeCall& c) {
        List& list = Self<List>(c);
        // The source is compared by address, and assigning a list to itself is skipped before any
        // item is touched.
        const List& source = Arg<List>(c, 1);
        if (&source != &list)
            ChangingItems(list, [&] { list.Assign(source); });
    });
    cls.Method("AssignKomadni", "Procedure AssignKomadni( source : Tpotrosni)", [](NativeCall& c) {
        List& list = Self<List>(c);
        // Guarded like Assign: a list given as its own source is left alone.
        const List& source = Arg<List>(c, 1);
        if (&source != &list)
            ChangingItems(list, [&] { list.AssignKomadni(source); });
    });
    cls.Method("SetOldTraka", "Function SetOldTraka( stranica, materijal : integer) : integer", [](NativeCall& c) {
        List& list = Self<List>(c);
        // The operation may drop bands, so it runs inside ChangingItems, and its return value is
        // handed to the script from within the lambda.
        ChangingItems(list, [&] { c.ReturnInt(list.SetOldTraka(int(c.Int(1)), int(c.Int(2)))); });
    });
    cls.Method("SetTraka", "Function SetTraka( stranica : integer; Adata : TPotDataObj) : integer", [](NativeCall& c) {
        List& list = Self<List>(c);
        Entry* entry = EntryOf(c, 2);
        ChangingItems(list, [&] { c.ReturnInt(list.SetTraka(int(c.Int(1)), RefOf(entry))); });
    });
    cls.Method("KantirajRub", "procedure KantirajRub(Rub:array of integer;Atraka:string)", [](NativeCall& c) {
        List& list = Self<List>(c);
        // The edge numbers are unpacked by IntsOf, so an argument that is no array reaches the
        // list as an empty set of edges.
        ChangingItems(list, [&] { list.KantirajRub(IntsOf(c.Arg(1)), c.Str(2)); });
    });
    // The declared whole quantity is the operation's single one.
    cls.Method("AddKomadni", "Function AddKomadni( Materijal, komada : integer) : integer", [](NativeCall& c) {
        List& list = Self<List>(c);
        // The script's whole number is widened to the float the list works with, so 3 becomes 3.0.
        ChangingItems(list, [&] { c.ReturnInt(list.AddKomadni(int(c.Int(1)), float(c.Int(2)))); });
    });
    cls.Method("AddKomadniBySifra", "Function AddKomadniBySifra(Acreator:integer;Asifra:string;komada:Single):TKomadni;",
               [](NativeCall& c) {
                   List& list = Self<List>(c);
                   // The new piece is carried out of the lambda and wrapped only after the dropped
                   // items have been reported. If the list returns null, the script gets an empty
                   // value.
                   TKomadni* piece = nullptr;
                   ChangingItems(list, [&] { piece = list.AddKomadniBySifra(int(c.Int(1)), c.Str(2), float(c.Float(3))); });
                   c.result = ItemValue(c, piece);
               });
    cls.Method("ReplaceKomadni", "Function ReplaceKomadni( NewK : TPotDataObj; komada : integer; OldK : Tkomadni) : integer",
               [](NativeCall& c) {
                   List& list = Self<List>(c);
                   Entry* entry = EntryOf(c, 1);
                   // The old item goes through PieceOf, so a band passed as OldK reaches the list
                   // as null, just like nil.
                   ChangingItems(list, [&] { list.ReplaceKomadni(RefOf(entry), float(c.Int(2)), PieceOf(c, 3)); });
                   // The result is the new entry's own index, or -1 when the script passed nil; it
                   // does not tell whether a piece was replaced.
                   c.ReturnInt(entry ? entry->Index() : -1);
               });
    cls.Method("ReplaceKomadniByOznaka", "Function ReplaceKomadniByOznaka(Oznaka:string;OldK:Tkomadni):integer", [](NativeCall& c) {
        List& list = Self<List>(c);
        ChangingItems(list, [&] { list.ReplaceKomadniByOznaka(c.Str(1), PieceOf(c, 2)); });
        // The result is looked up separately in the shared catalogue, among the Komadni entries,
        // with the same code. Unlike the script's Getindex, a negative index is returned as it is.
        c.ReturnInt(PotrosniData().Getindex(PotrosniData().GetDataByGUID(c.Str(1), Komadni)));
    });
    cls.Method("GetItem", "Function GetItem( index : integer) : Tobject",
               [](NativeCall& c) { c.result = ItemValue(c, Self<List>(c).GetItem(int(c.Int(1)))); });
    cls.Method("GetIndex", "Function GetIndex( value : tobject) : integer",
               [](NativeCall& c) { c.ReturnInt(Self<List>(c).GetIndex(ItemOf(c, 1))); });
    cls.Method("RemoveItem", "Procedure RemoveItem( index : integer)", [](NativeCall& c) {
        List& list = Self<List>(c);
        // The script names the item only by index, so the comparison in ChangingItems is what
        // finds out which item went and whose script object must be told.
        ChangingItems(list, [&] { list.RemoveItem(int(c.Int(1))); });
    });
    cls.Method("RemoveAItem", "Procedure RemoveAItem( value : tobject)", [](NativeCall& c) {
        List& list = Self<List>(c);
        Item* item = ItemOf(c, 1);
        // Only an item that belongs to this very list is removed; nil and items of other lists are
        // ignored without an error.
        if (item && item->Parent() == &list)
            ChangingItems(list, [&] { list.RemoveAItem(item); });
    });
    cls.Method("GetTraka", "Function GetTraka( index : integer) : tduzni",
               [](NativeCall& c) { c.result = ItemValue(c, Self<List>(c).GetTraka(int(c.Int(1)))); });
    cls.Method("SetDekorTrake", "procedure SetDekorTrake(dekor:integer)", [](NativeCall& c) { Self<List>(c).SetDekorTrake(int(c.Int(1))); });
    cls.Method("Cleardata", "Procedure Cleardata", [](NativeCall& c) {
        List& list = Self<List>(c);
        // The items left out of the list after ClearAll are all reported, so script variables that
        // still refer to them raise an error when used.
        ChangingItems(list, [&] { list.ClearAll(); });
    });
    cls.Property("Parent", "tobject", PropAccess::Read, [](NativeCall& c) {
        TKastroObject* parent = Self<List>(c).Parent();
        c.result = parent ? ModelObjectValue(*c.machine, parent) : Value();
    });
    cls.Property("Count", "integer", PropAccess::Read, Reader<List>([](List& l) { return l.Count(); }));
    // The names stand in the order of the edge numbers used by GetTraka and PutTraka, the same
    // order as the side flags of a band.
    const char* sides[] = {"Lijeva", "Desna", "Prednja", "Zadnja"};
    for (int k = 0; k < 4; ++k)
        cls.Property(
            sides[k], "Tduzni", PropAccess::ReadWrite, [k](NativeCall& c) { c.result = ItemValue(c, Self<List>(c).GetTraka(k)); },
            [k](NativeCall& c) {
                // A band of this list becomes the edge's band.
                List& list = Self<List>(c);
                // Nil and a piece both give null here, and null is passed on to PutTraka without
                // an exception.
                auto* band = dynamic_cast<TDuzni*>(ItemOf(c, 1));
                // A band fresh from the script's Create has no parent list, so it is refused here
                // just like a band of another list.
                if (band && band->Parent() != &list)
                    throw script::ScriptRaise("EInvalidOperation", "The band belongs to another list");
                ChangingItems(list, [&] { list.PutTraka(k, band); });
            });
    return cls;
}

// The tables are built once, on the first call, and shared by DeclareHardware and BindHardware, so
// what is declared and what is bound can't drift apart. The order matters for declaring: the base
// item class stands before the piece and band classes that derive from it.
const std::vector<TScriptClass>& HardwareClasses()
{
    static const std::vector<TScriptClass> classes = {MakeEntryClass(), MakeEntriesClass(), MakeCatalogueClass(), MakeItemClass(),
                                                      MakePieceClass(), MakeBandClass(),    MakeListClass()};
    return classes;
}

// The hardware list of a board or element (both keep it as a model object's).
void BindModelHardwareList(script::Registry& r, const char* cls)
{
    // Reads the host as TKastroObject, the common base, so one handler serves both classes. An
    // object without a list gives an empty value.
    r.BindMethod(cls, "Potrosni", [](NativeCall& c) {
        c.result = ListValue(c, Self<TKastroObject>(c).Potrosni());
    });
    r.BindWriter(cls, "Potrosni", [](NativeCall& c) {
        // Assigning the property copies the given list's contents into the object's own list; the
        // list object itself stays in place. Nil, a missing own list, or the own list given back
        // changes nothing.
        List* own = Self<TKastroObject>(c).Potrosni();
        const List* given = ArgOrNil<List>(c, 1, "Tpotrosni");
        if (own && given && given != own)
            ChangingItems(*own, [&] { own->Assign(*given); });
    });
}

} // namespace

void DeclareHardware(script::Registry& r)
{
    // The graphics import declares the colour type where windows are registered.
    if (!r.FindType("TColor"))
        r.AddType("TColor", "Integer");
    // The order of the names sets the numbers scripts pass, and KindArg compares those with the
    // native Duzni and Komadni, so the two enumerations must stay in step.
    r.AddType("TTipPotrosnog", "(Duzni,Komadni)");
    // The entry class and the list class name each other. The entry class is declared first in the
    // loop, so the list's name has to be known before it for the ParentList property.
    r.AddClass("TpotrosniDataList", "TOBJECT");
    for (const TScriptClass& cls : HardwareClasses())
        cls.Declare(r);
}

void BindHardware(script::Registry& r)
{
    for (const TScriptClass& cls : HardwareClasses())
        cls.Bind(r);
    // Boja of an item: its entry's colour, reached as a published property.
    r.BindPublished("TPotrosniOsnovni", [](void* host, const std::string& name, Value* read, const Value* write) {
        auto* item = static_cast<Item*>(host);
        if (!item || UpperUtf8(name) != "BOJA")
            return false;
        // The colour lives in the entry, so an item without one has nothing to read or write and
        // raises an access violation.
        if (!item->Data())
            throw script::ScriptRaise("EAccessViolation", "Access violation");
        // This refers to the colour in the entry's record, not to a copy in the item. Writing it
        // through one item therefore changes it for every item that shares the entry.
        std::int32_t& colour = const_cast<Entry*>(item->Data())->data->Boja;
        if (read)
            *read = Value::Int(colour);
        if (write)
            colour = std::int32_t(write->i);
        return true;
    });
    BindModelHardwareList(r, "TElement");
    BindModelHardwareList(r, "Tdaska");
}

void DeclareHardwareRoutines(script::Registry& r)
{
    r.AddRoutine("Procedure DodajPotrosni(e:telement;T:Tobject; rb:TNazPotTip)");
    r.AddRoutine("Function GetPotrosniFiltered(aFilter:TFilterSetup):TPotDataObj");
}

void BindHardwareRoutines(script::Registry& r)
{
    r.BindRoutine("DodajPotrosni", [](NativeCall& c) {
        // Routine arguments count from 0, while in the class methods above the first declared
        // argument is number 1. Anything that is not an element ends the call quietly.
        auto* e = KindCast<TElement>(ModelObjectArg(c, 0));
        const auto& give = ModelServices().DodajPotrosni;
        // Off: no default-hardware definitions in use.
        if (!e || !give || !DefinicijaPotrosnog())
            return;
        // A null target can mean two things: the script passed nil, or it passed an object that is
        // no model object. The raw argument tells them apart.
        TKastroObject* target = ModelObjectArg(c, 1);
        if (!target && c.Arg(1).ref)
            return; // an object that is neither a board nor an element
        // With nil as the second argument the element itself receives the hardware; otherwise the
        // given board or element does.
        give(e, target ? target : e, int(c.Int(2)));
    });
    r.BindRoutine("GetPotrosniFiltered", [](NativeCall& c) {
        // The filter routine is supplied from outside as a callable; while it is unset, the call
        // returns without setting a result.
        const auto& pick = ScriptBindingServices().GetPotrosniFiltered;
        if (!pick)
            return;
        // The filter starts with its default values and keeps them when the argument is no
        // aggregate or has too few fields.
        TFilterSetup filter;
        const Value& v = c.Arg(0);
        if (v.ref && v.ref.get()->heapKind == script::HeapKind::Aggregate) {
            const auto& f = v.ref.as<script::AggObj>()->items;
            // Twelve fields are needed: four numbers at 0 to 3, the nested size array at 4 and
            // seven flags at 5 to 11. Checking the count once covers each index used below.
            if (f.size() >= 12) {
                filter.Dobavljac = std::int32_t(f[0].i);
                filter.Proizvodjac = std::int32_t(f[1].i);
                filter.Kategorija = std::int32_t(f[2].i);
                filter.PodKategorija = std::int32_t(f[3].i);
                for (int k = 0; k < 3; ++k)
                    filter.MaxDim[std::size_t(k)] = float(FloatItem(f[4], k));
                // The order of these pointers must match the order of the flags in the script's
                // TFilterSetup record, because they are paired by position alone.
                bool* flags[] = {&filter.UseDobavljac, &filter.UseProizvodjac, &filter.UseKategorija, &filter.UsePodKategorija,
                                 &filter.UseSet, &filter.UseAccessories, &filter.UseRest};
                // Flag k is read from field 5 + k: k = 0 takes field 5 for UseDobavljac, and k = 6
                // takes field 11 for UseRest.
                for (int k = 0; k < 7; ++k)
                    *flags[k] = f[std::size_t(5 + k)].i != 0;
            }
        }
        c.result = EntryValue(c, pick(filter));
    });
}

} // namespace kastro::bindings

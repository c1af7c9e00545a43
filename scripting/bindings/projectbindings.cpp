// The open project for scripts: the element holder, the project description, the
// extra-sale rows and the customer record (also the type of CurrentUser).
#include "catalogues/dodatnaprodaja.h"
#include "foundation/editablevarlist.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/potrosni.h"
#include "model/projectrules.h"
#include "projectfiles/projectopisdata.h"
#include "projectfiles/projectservicesregistration.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/referencewrites.h"
#include "scripting/bindings/routinebindings.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/systemlib.h"

#include <algorithm>

namespace kastro::bindings {

namespace {

using Holder = TElementHolder;
using Opis = TProjectOpisData;
using Row = TredDodatneProdaje;
using Rows = TdodatnaProdaja;
using Customer = TProject_Creator;

// The pointer must have been a TKastroObject* before it became void*, since the cast back does not
// adjust the address. That is why the HandOverToScript calls below cast the element to
// TKastroObject* first.
void DeleteKastroObjectHost(void* p) { delete static_cast<TKastroObject*>(p); }

// Gives null when the argument is no element, and callers test for that before using it.
TElement* ElementArg(const NativeCall& c, int k) { return KindCast<TElement>(ModelObjectArg(c, k)); }

// An element the script made and now gives to the project.
TElement* ElementGivenToProject(NativeCall& c)
{
    // With no element in the argument nothing changes hands, and the caller skips its insertion.
    TElement* element = ElementArg(c, 1);
    if (!element)
        return nullptr;
    // Ownership leaves the script before the holder receives the element, so that the two do not
    // both free it.
    TakeScriptOwned(c, 1);
    HandOverToModel(c.Arg(1));
    // From here on the script no longer owns the element, so the caller has to put it into the
    // holder at once.
    return element;
}

// The element's place among the top elements; -1 when the project does not hold it.
long long TopIndex(const Holder& h, const TElement* e)
{
    // Compares addresses, not contents. In a project holding A, B and C, C gives 2 and a copy of C
    // gives -1.
    const auto at = std::find(h.Elements().begin(), h.Elements().end(), e);
    return at == h.Elements().end() ? -1 : at - h.Elements().begin();
}

bool HoldsTop(const Holder& h, const TElement* e) { return TopIndex(h, e) >= 0; }

// The objects become the project's top elements, in their order: top elements left
// out become the script's, elements the script made become the project's, and an
// element another owner holds refuses the whole change.
void SetTopElements(NativeCall& c, Holder& h, const std::vector<TKastroObject*>& objects)
{
    // The first loop just checks and collects, and the holder is touched after it. A refusal
    // raised half way through therefore leaves the project's elements as they were.
    std::vector<TElement*> wanted;
    // Keeps the script values of the newcomers until their ownership is passed on further down.
    std::vector<Value> added;
    for (TKastroObject* object : objects) {
        // Nulls and objects that are no elements are skipped, and a repeated element keeps its
        // first place: A, B, A becomes A, B.
        auto* e = dynamic_cast<TElement*>(object);
        if (!e || std::find(wanted.begin(), wanted.end(), e) != wanted.end())
            continue;
        // Elements the project already holds need no ownership check, since they just keep or
        // change their place.
        if (!HoldsTop(h, e)) {
            Value value = ModelObjectValue(*c.machine, e);
            const auto* own = value.ref ? value.ref.as<script::ObjectObj>() : nullptr;
            // A newcomer is accepted when its script object has a destroy function, which marks it
            // as the script's to free, and when it has no parent in the model. Without this test
            // one element could end up with two owners.
            if (!own || !own->destroy || e->ParentObject())
                throw script::ScriptRaise("EInvalidOperation", "The object belongs to another owner");
            added.push_back(std::move(value));
        }
        wanted.push_back(e);
    }
    // Walks over a copy, because TakeOutElement changes the list being read.
    for (TElement* e : std::vector<TElement*>(h.Elements()))
        if (std::find(wanted.begin(), wanted.end(), e) == wanted.end()) {
            // The element leaves the project first and then goes to the script together with its
            // delete function, so it is freed through the script object from now on.
            h.TakeOutElement(e);
            HandOverToScript(*c.machine, ModelScriptClassName(*c.machine, e), static_cast<TKastroObject*>(e), e,
                             DeleteKastroObjectHost);
        }
    // Runs once every newcomer has passed the check, and before any of them is inserted.
    for (const Value& value : added)
        HandOverToModel(value);
    // Elements already in their place stay; those after the first difference go in again in order.
    std::size_t same = 0;
    // Finds the length of the common start. With A, B, C in the project and A, C, B wanted, it
    // stops at 1: B and C are taken out, then C and B go in.
    while (same < wanted.size() && same < h.Elements().size() && h.Elements()[same] == wanted[same])
        ++same;
    // Copies the tail before taking it out, for the same reason as above. These elements are all
    // wanted ones, so they stay the project's and are not handed to the script.
    for (TElement* e : std::vector<TElement*>(h.Elements().begin() + std::ptrdiff_t(same), h.Elements().end()))
        h.TakeOutElement(e);
    // Puts in both the moved elements and the newcomers. When the wanted list is just a shortened
    // start of the old one, there is nothing left to do here.
    for (std::size_t k = same; k < wanted.size(); ++k)
        h.InsertLoadElement(wanted[k]);
}

// The holder's top elements, the start of a changed list.
std::vector<TKastroObject*> TopObjects(const Holder& h)
{
    // Returns a copy, so callers can edit it freely; the project changes when the copy is passed
    // to SetTopElements.
    return {h.Elements().begin(), h.Elements().end()};
}

// Elementi: the project's own list of top elements as a TList. Reads see the project
// as it is; every change goes through the rules of a written list.
TScriptClass MakeTopElementListClass()
{
    // The native object behind this class is the holder itself, not a list, which is why the
    // accessors use Self<Holder>. The Elementi property passes the holder's address for this
    // purpose.
    TScriptClass cls("TTopElementList", "TList");
    // Replaces the constructor that would come from TList, as a list made by a script would have
    // no holder behind it.
    cls.Method("Create", "constructor Create", [](NativeCall&) {
        throw script::ScriptRaise("EInvalidOperation", "The project's element list is the project's own");
    });
    cls.Property("Count", "Integer", PropAccess::Read,
                 [](NativeCall& c) { c.ReturnInt(static_cast<long long>(Self<Holder>(c).Elements().size())); });
    cls.Property("Items", "TObject", PropAccess::ReadWrite, [](NativeCall& c) {
        const Holder& h = Self<Holder>(c);
        // The check comes before the cast to an unsigned index, where -1 would turn into a huge
        // number.
        CheckListIndex(c.Int(1), static_cast<long long>(h.Elements().size()));
        c.result = ModelObjectValue(*c.machine, h.Elements()[std::size_t(c.Int(1))]);
    }, [](NativeCall& c) {
        Holder& h = Self<Holder>(c);
        CheckListIndex(c.Int(1), static_cast<long long>(h.Elements().size()));
        std::vector<TKastroObject*> wanted = TopObjects(h);
        // The new element takes over the place, and the rules of SetTopElements do the rest.
        // Writing C to place 0 of A, B, C gives C, B, C and so ends as C, B, with A passed to the
        // script.
        wanted[std::size_t(c.Int(1))] = ModelObjectArg(c, 2);
        SetTopElements(c, h, wanted);
    }, "Index: Integer");
    cls.Method("IndexOf", "function IndexOf(Item: TObject): Integer",
               [](NativeCall& c) { c.ReturnInt(TopIndex(Self<Holder>(c), ElementArg(c, 1))); });
    // An element already in the list stays where it is.
    cls.Method("Add", "function Add(Item: TObject): Integer", [](NativeCall& c) {
        Holder& h = Self<Holder>(c);
        std::vector<TKastroObject*> wanted = TopObjects(h);
        // Appending an element the project already holds adds a repeat, which SetTopElements
        // drops, so its old place remains.
        wanted.push_back(ModelObjectArg(c, 1));
        SetTopElements(c, h, wanted);
        // The place is looked up after the change instead of taken from the count, because an
        // element that was already there may stand anywhere in the list.
        c.ReturnInt(TopIndex(h, ElementArg(c, 1)));
    });
    cls.Method("Delete", "procedure Delete(Index: Integer)", [](NativeCall& c) {
        Holder& h = Self<Holder>(c);
        CheckListIndex(c.Int(1), static_cast<long long>(h.Elements().size()));
        std::vector<TKastroObject*> wanted = TopObjects(h);
        // The erased element is not freed: SetTopElements finds it missing from the wanted list
        // and makes it the script's.
        wanted.erase(wanted.begin() + std::ptrdiff_t(c.Int(1)));
        SetTopElements(c, h, wanted);
    });
    // An empty wanted list passes every top element to the script.
    cls.Method("Clear", "procedure Clear", [](NativeCall& c) { SetTopElements(c, Self<Holder>(c), {}); });
    return cls;
}

// Gives the record inside the holder's description, or null when there is none or it is of another
// class. The record remains part of the description, so callers must not delete it.
Opis* OpisOf(Holder& h)
{
    auto* description = dynamic_cast<TProjectDescription*>(h.ProjectOpisData());
    return description ? &description->Record() : nullptr;
}

// Wraps the row's own address, so a property written by a script lands in the row of the project
// and not in a copy.
Value RowValue(const NativeCall& c, Row* row) { return ScriptObjectValue(*c.machine, "TredDodatneProdaje", row, nullptr); }

// Parts that belong to the holder are read as live objects and written by copying the contents
// over. The holder's own object stays at its address, so script objects that already refer to it
// remain valid.
TScriptClass MakeHolderClass()
{
    TScriptClass cls("TElementHolder", "TObject");
    const PropAccess rw = PropAccess::ReadWrite;
    // The project's own list; a written list's elements replace its elements.
    cls.Property("Elementi", "Tlist", rw, [](NativeCall& c) {
        // Passes the holder under the list's class name; TTopElementList expects exactly this
        // pointer type.
        c.result = ScriptObjectValue(*c.machine, "TTopElementList", &Self<Holder>(c), nullptr);
    }, [](NativeCall& c) { SetTopElements(c, Self<Holder>(c), ModelObjectsOfList(c, c.Arg(c.argc - 1))); });
    cls.Property(
        "Fpotmat", "Tpotrosni", rw,
        [](NativeCall& c) { c.result = ScriptObjectValue(*c.machine, "Tpotrosni", Self<Holder>(c).Potrosni(), nullptr); },
        [](NativeCall& c) {
            // Nil, a missing own object and assignment to itself leave everything as it was.
            Tpotrosni* own = Self<Holder>(c).Potrosni();
            if (auto* given = ArgOrNil<Tpotrosni>(c, 1, "Tpotrosni"); own && given && given != own)
                own->Assign(*given);
        });
    cls.Method("DodajElement", "Procedure DodajElement( ELM : TElement)", [](NativeCall& c) {
        // Ownership is settled in the condition, so a nil argument neither moves anything nor
        // reaches the holder.
        if (TElement* e = ElementGivenToProject(c))
            Self<Holder>(c).DodajElement(e, false);
    });
    // Same transfer of ownership as DodajElement, but with the insertion call that SetTopElements
    // also uses.
    cls.Method("InsertLoadElement", "Procedure InsertLoadElement( ELM : TElement)", [](NativeCall& c) {
        if (TElement* e = ElementGivenToProject(c))
            Self<Holder>(c).InsertLoadElement(e);
    });
    // Freed (or kept by undo): its script object is told through the model's free
    // notification, so a script that goes on using it gets an error.
    cls.Method("ObrisiZadani", "Procedure ObrisiZadani( ELM : TElement)", [](NativeCall& c) {
        Holder& h = Self<Holder>(c);
        TElement* e = ElementArg(c, 1);
        // An element that is not among the project's top elements is left alone, so a script
        // cannot delete another owner's object this way.
        if (e && std::find(h.Elements().begin(), h.Elements().end(), e) != h.Elements().end())
            h.ObrisiZadani(e);
    });
    // Out of the project, the element becomes the script's.
    cls.Method("RemoveZadani", "Procedure RemoveZadani( ELM : TElement)", [](NativeCall& c) {
        Holder& h = Self<Holder>(c);
        TElement* e = ElementArg(c, 1);
        // Without this test the script would be made owner of an element that something else still
        // holds.
        if (!e || std::find(h.Elements().begin(), h.Elements().end(), e) == h.Elements().end())
            return;
        // Taken out before the handover, so that the project no longer refers to an element the
        // script may free.
        h.RemoveZadani(e);
        HandOverToScript(*c.machine, ModelScriptClassName(*c.machine, e), static_cast<TKastroObject*>(e), e, DeleteKastroObjectHost);
    });
    cls.Method("ListaModela", "Function ListaModela : tstringlist", [](NativeCall& c) {
        c.result = script::NewStringListValue(*c.machine, Self<Holder>(c).ListaModela());
    });
    cls.Method("SetModel", "Procedure SetModel(NewModelName: string; FTip: integer)",
               [](NativeCall& c) { Self<Holder>(c).SetModel(c.Str(1), int(c.Int(2))); });
    // TBrojElemenata is declared nowhere: the compiler drops it.
    cls.Property("BrojElemenata", "TBrojElemenata", rw, {});
    cls.Property(
        "WallAngle", "single", PropAccess::Read, [](NativeCall& c) { c.ReturnFloat(Self<Holder>(c).WallAngle(int(c.Int(1)))); },
        {}, "Index: integer");
    // A property indexed by an element instead of a number: the element arrives as argument 1, and
    // nil gives a price of 0.
    cls.Property(
        "CijenaPoSifri", "single", PropAccess::Read,
        [](NativeCall& c) {
            TElement* e = ElementArg(c, 1);
            c.ReturnFloat(e ? float(Self<Holder>(c).GetCijena(*e)) : 0.0f);
        },
        {}, "Element: telement");
    cls.Property(
        "ProjectOpisData", "TProjectOpisData", rw,
        [](NativeCall& c) { c.result = ScriptObjectValue(*c.machine, "TProjectOpisData", OpisOf(Self<Holder>(c)), nullptr); },
        [](NativeCall& c) {
            // The project keeps its own description; a given one is copied into it.
            Opis* own = OpisOf(Self<Holder>(c));
            // The assignment is ignored when the given description is nil or is the project's own
            // record.
            if (auto* given = ArgOrNil<Opis>(c, 1, "TProjectOpisData"); own && given && given != own)
                own->Kopiraj(*given);
        });
    cls.Property(
        "DodatnaProdaja", "TdodatnaProdaja", rw,
        [](NativeCall& c) { c.result = ScriptObjectValue(*c.machine, "TdodatnaProdaja", &Self<Holder>(c).DodatnaProdaja(), nullptr); },
        [](NativeCall& c) {
            Rows& own = Self<Holder>(c).DodatnaProdaja();
            // The test against the own list matters here: the rows are deleted before copying, so
            // assigning the list to itself would empty it. Nil leaves the rows as they are.
            if (auto* given = ArgOrNil<Rows>(c, 1, "TdodatnaProdaja"); given && given != &own) {
                // Counts down so that the remaining indexes stay valid while rows go: three rows
                // are removed as 2, 1, 0.
                for (int k = own.GetCount() - 1; k >= 0; --k) {
                    // The script object is told while the row still exists, because the row's
                    // address is what identifies it.
                    ScriptObjectFreed(own.GetRed(k));
                    own.ObrisiRed(k);
                }
                own.kopiraj(*given);
            }
        });
    // No writer is given, so the record cannot be replaced; the getter wraps the holder's own
    // record.
    cls.Property("Creator", "TProject_Creator", rw,
                 [](NativeCall& c) { c.result = ScriptObjectValue(*c.machine, "TProject_Creator", &Self<Holder>(c).Creator(), nullptr); });
    cls.Property("ProjectName", "string", rw, Reader<Holder>([](Holder& h) { return h.ProjectName; }));
    return cls;
}

// Maps the description's properties onto its accessor pairs. The dates travel as doubles in the
// Pascal TDateTime form, with days in the whole part and the time of day in the fraction, so .5 is
// noon.
TScriptClass MakeOpisClass()
{
    TScriptClass cls("TProjectOpisData", "TOBJECT");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Property("DatumIzrade", "tdatetime", rw, Reader<Opis>([](Opis& o) { return o.DatumIzrade(); }),
                 Writer<Opis, double>([](Opis& o, double v) { o.SetDatumIzrade(v); }));
    cls.Property("BrojPonude", "String", rw, Reader<Opis>([](Opis& o) { return o.BrojPonude(); }),
                 Writer<Opis, std::string>([](Opis& o, const std::string& v) { o.SetBrojPonude(v); }));
    cls.Property("BrojRadnogNaloga", "String", rw, Reader<Opis>([](Opis& o) { return o.BrojRadnogNaloga(); }),
                 Writer<Opis, std::string>([](Opis& o, const std::string& v) { o.SetBrojRadnogNaloga(v); }));
    using Get = std::string (Opis::*)() const;
    using Set = void (Opis::*)(const std::string&);
    // One line for each text property that has an ordinary getter and setter. An accessor must
    // have exactly these signatures to fit: a getter returning a reference would not convert to
    // Get.
    const std::tuple<const char*, Get, Set> texts[] = {
        {"TrgovacProjektIzradio", &Opis::TrgovacProjektIzradio, &Opis::SetTrgovacProjektIzradio},
        {"TrgovacKontakt", &Opis::TrgovacKontakt, &Opis::SetTrgovacKontakt},
        {"TrgovacProdajnoMjesto", &Opis::TrgovacProdajnoMjesto, &Opis::SetTrgovacProdajnoMjesto},
        {"KupacNaziv", &Opis::KupacNaziv, &Opis::SetKupacNaziv},
        {"KupacMB", &Opis::KupacMB, &Opis::SetKupacMB},
        {"KupacAdr", &Opis::KupacAdr, &Opis::SetKupacAdr},
        {"KupacGrad", &Opis::KupacGrad, &Opis::SetKupacGrad},
        {"KupacKontakt", &Opis::KupacKontakt, &Opis::SetKupacKontakt},
        {"KupacTelefon", &Opis::KupacTelefon, &Opis::SetKupacTelefon},
        {"KupacMobitel", &Opis::KupacMobitel, &Opis::SetKupacMobitel},
        {"KupacEMail", &Opis::KupacEMail, &Opis::SetKupacEMail},
        {"PrimaNaziv", &Opis::PrimaNaziv, &Opis::SetPrimaNaziv},
        {"PrimaAdresa", &Opis::PrimaAdresa, &Opis::SetPrimaAdresa},
        {"PrimaGrad", &Opis::PrimaGrad, &Opis::SetPrimaGrad},
        {"PrimaTel", &Opis::PrimaTel, &Opis::SetPrimaTel},
        {"PrimaMob", &Opis::PrimaMob, &Opis::SetPrimaMob},
    };
    // Plain members: clang 14 lets no lambda capture a structured binding.
    for (const auto& text : texts) {
        // The two pointers are captured by value, because the accessors are called long after this
        // loop and the local table are gone.
        const Get get = std::get<1>(text);
        const Set set = std::get<2>(text);
        cls.Property(std::get<0>(text), "string", rw, Reader<Opis>([get](Opis& o) { return (o.*get)(); }),
                     Writer<Opis, std::string>([set](Opis& o, const std::string& v) { (o.*set)(v); }));
    }
    cls.Property("PrimaKatUZgradi", "integer", rw, Reader<Opis>([](Opis& o) { return o.PrimaKatUZgradi(); }),
                 Writer<Opis, std::int32_t>([](Opis& o, std::int32_t v) { o.SetPrimaKatUZgradi(v); }));
    cls.Property("PrimaLift", "integer", rw, Reader<Opis>([](Opis& o) { return o.PrimaLift(); }),
                 Writer<Opis, std::int32_t>([](Opis& o, std::int32_t v) { o.SetPrimaLift(v); }));
    cls.Property("PrimaVrijemeIsporuke", "string", rw, Reader<Opis>([](Opis& o) { return o.PrimaVrijemeIsporuke(); }),
                 Writer<Opis, std::string>([](Opis& o, const std::string& v) { o.SetPrimaVrijemeIsporuke(v); }));
    cls.Property("PrimaDatumIsporuke", "Tdatetime", rw, Reader<Opis>([](Opis& o) { return o.PrimaDatumIsporuke(); }),
                 Writer<Opis, double>([](Opis& o, double v) { o.SetPrimaDatumIsporuke(v); }));
    // Opis is a data member here, read and written directly, and shares its name with the alias of
    // the class.
    cls.Property("Opis", "string", rw, Reader<Opis>([](Opis& o) { return o.Opis; }),
                 Writer<Opis, std::string>([](Opis& o, const std::string& v) { o.Opis = v; }));
    cls.Property("Avans", "single", rw, Reader<Opis>([](Opis& o) { return o.Avans(); }),
                 Writer<Opis, float>([](Opis& o, float v) { o.SetAvans(v); }));
    cls.Property("Rabat", "integer", rw, Reader<Opis>([](Opis& o) { return o.Rabat(); }),
                 Writer<Opis, std::int32_t>([](Opis& o, std::int32_t v) { o.SetRabat(v); }));
    // Has a reader and no writer, so the value is fixed as far as scripts are concerned.
    cls.Property("Id_trell_Nar", "string", rw, Reader<Opis>([](Opis& o) { return o.Id_trell_Nar; }));
    // Gives the list object itself to the script; there is no setter, so another list cannot be
    // assigned in its place.
    cls.Property("CustomFieldList", "TEditableVarList", rw,
                 [](NativeCall& c) { c.result = EditableVarListValue(c, Self<Opis>(c).CustomFieldList(), nullptr); });
    return cls;
}

// The accessors work directly on the row's fields, without checks on quantity, price or discount.
TScriptClass MakeRowClass()
{
    TScriptClass cls("TredDodatneProdaje", "TOBJECT");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Property("Sifra", "string", rw, Reader<Row>([](Row& r) { return r.Sifra; }),
                 Writer<Row, std::string>([](Row& r, const std::string& v) { r.Sifra = v; }));
    cls.Property("Opis", "string", rw, Reader<Row>([](Row& r) { return r.Opis; }),
                 Writer<Row, std::string>([](Row& r, const std::string& v) { r.Opis = v; }));
    cls.Property("jmj", "string", rw, Reader<Row>([](Row& r) { return r.jmj; }),
                 Writer<Row, std::string>([](Row& r, const std::string& v) { r.jmj = v; }));
    cls.Property("kolicina", "Double", rw, Reader<Row>([](Row& r) { return r.kolicina; }),
                 Writer<Row, double>([](Row& r, double v) { r.kolicina = v; }));
    cls.Property("cijena", "Double", rw, Reader<Row>([](Row& r) { return r.cijena; }),
                 Writer<Row, double>([](Row& r, double v) { r.cijena = v; }));
    cls.Property("rabat", "Double", rw, Reader<Row>([](Row& r) { return r.rabat; }),
                 Writer<Row, double>([](Row& r, double v) { r.rabat = v; }));
    // Comes from GetIznos at the time of reading and has no writer, so a script changes the fields
    // of the row and not this amount.
    cls.Property("iznos", "extended", rw, Reader<Row>([](Row& r) { return r.GetIznos(); }));
    return cls;
}

// Rows are addressed by number from 0, as the copying loop of DodatnaProdaja does, and handed out
// through RowValue.
TScriptClass MakeRowsClass()
{
    TScriptClass cls("TdodatnaProdaja", "TOBJECT");
    // The new row belongs to the list from the start, and the script fills it in through the
    // returned object.
    cls.Method("NoviRed", "Function NoviRed : TredDodatneProdaje", [](NativeCall& c) { c.result = RowValue(c, Self<Rows>(c).NoviRed()); });
    // The row's script object goes first, so a script still holding it gets an error.
    cls.Method("ObrisiRed", "Procedure ObrisiRed( Fred : integer)", [](NativeCall& c) {
        Rows& rows = Self<Rows>(c);
        // A null row serves as the range test: a number that finds no row deletes nothing.
        if (Row* row = rows.GetRed(int(c.Int(1)))) {
            ScriptObjectFreed(row);
            rows.ObrisiRed(int(c.Int(1)));
        }
    });
    cls.Property(
        "RedProdaje", "TredDodatneProdaje", PropAccess::Read,
        [](NativeCall& c) { c.result = RowValue(c, Self<Rows>(c).GetRed(int(c.Int(1)))); }, {}, "Index: integer");
    // The reverse of RedProdaje: the index is a row object, and the result is its number in the
    // list.
    cls.Property(
        "IndexReda", "integer", PropAccess::Read,
        [](NativeCall& c) { c.ReturnInt(Self<Rows>(c).getindexReda(ArgOrNil<Row>(c, 1, "TredDodatneProdaje"))); }, {},
        "Red: TredDodatneProdaje");
    cls.Property("Count", "integer", PropAccess::Read, Reader<Rows>([](Rows& r) { return r.GetCount(); }));
    return cls;
}

// Serves two places, the holder's Creator and the global CurrentUser, so a property added here
// appears in both.
TScriptClass MakeCustomerClass()
{
    // Declared read-write; scripts read the record.
    TScriptClass cls("TProject_Creator", "TOBJECT");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Property("Id", "Integer", rw, Reader<Customer>([](Customer& u) { return u.Id; }));
    using Text = std::string Customer::*;
    // Pairs the script's name with a pointer to the member. The two may differ in case, as Oib and
    // oib do, so neither can be derived from the other.
    const std::pair<const char*, Text> texts[] = {
        {"Naziv", &Customer::Naziv},     {"Oib", &Customer::oib},
        {"ZiroRacun", &Customer::ziroracun}, {"Adresa", &Customer::adresa},
        {"Grad", &Customer::grad},       {"Kontakt", &Customer::kontakt},
        {"Tel", &Customer::tel},         {"Mob", &Customer::mob},
        {"Email", &Customer::email},     {"PoslovnaJedinica", &Customer::poslovnajedinica},
        {"MjestoIsporuke", &Customer::mjestoisporuke},
    };
    for (const auto& text : texts) {
        // Copied out so that the lambda keeps its own pointer to the member; the table is local
        // and ends with this function.
        const Text field = text.second;
        cls.Property(text.first, "string", rw, Reader<Customer>([field](Customer& u) { return u.*field; }));
    }
    cls.Property("Vrsta_kupca", "integer", rw, Reader<Customer>([](Customer& u) { return u.vrsta_kupca; }));
    cls.Property("Rabat", "single", rw, Reader<Customer>([](Customer& u) { return u.rabat; }));
    cls.Property("Marza", "single", rw, Reader<Customer>([](Customer& u) { return u.marza; }));
    cls.Property("Tecaj", "single", rw, Reader<Customer>([](Customer& u) { return u.tecaj; }));
    cls.Property("Grupa", "string", rw, Reader<Customer>([](Customer& u) { return u.Grupa; }));
    return cls;
}

// This accessor and the five below build their table on first use. Declaring and binding then work
// from the same object, so the signatures and the code behind them cannot drift apart.
const TScriptClass& TopElementListClass() { static const TScriptClass cls = MakeTopElementListClass(); return cls; }
const TScriptClass& HolderClass() { static const TScriptClass cls = MakeHolderClass(); return cls; }
const TScriptClass& OpisClass() { static const TScriptClass cls = MakeOpisClass(); return cls; }
const TScriptClass& RowClass() { static const TScriptClass cls = MakeRowClass(); return cls; }
const TScriptClass& RowsClass() { static const TScriptClass cls = MakeRowsClass(); return cls; }
const TScriptClass& CustomerClass() { static const TScriptClass cls = MakeCustomerClass(); return cls; }

} // namespace

// Registers what the compiler needs to know of the project classes; BindProjectHolder supplies the
// code for the same six.
void DeclareProjectHolder(script::Registry& r)
{
    // Announced first, so the holder can name them.
    for (const char* name : {"TProjectOpisData", "TdodatnaProdaja", "TProject_Creator"})
        r.AddClass(name, "TObject");
    // The order counts: the holder comes after the three announced names it uses, and the row
    // class before the list that returns rows.
    for (const TScriptClass* cls :
         {&TopElementListClass(), &HolderClass(), &OpisClass(), &RowClass(), &RowsClass(), &CustomerClass()})
        cls->Declare(r);
}

// Goes through the same six classes as DeclareProjectHolder. A class added to one list has to be
// added to the other, or its members would be declared without code behind them.
void BindProjectHolder(script::Registry& r)
{
    for (const TScriptClass* cls :
         {&TopElementListClass(), &HolderClass(), &OpisClass(), &RowClass(), &RowsClass(), &CustomerClass()})
        cls->Bind(r);
}

// Sets the script variable from the user known at this moment. It wraps the current address, so
// this has to be called again after CurrentUser is replaced. With no user the variable is an empty
// value.
void BindCurrentUser(script::Machine& machine)
{
    machine.SetVariable("CurrentUser", CurrentUser ? ScriptObjectValue(machine, "TProject_Creator", CurrentUser.get(), nullptr)
                                                   : script::Value());
}

} // namespace kastro::bindings

// TElement as scripts see it.
#include "catalogues/grupapotrosnog.h"
#include "editor/accessories.h"
#include "foundation/costrowtemplates.h"
#include "foundation/editablevarlist.h"
#include "foundation/parsednumberlist.h"
#include "foundation/variables.h"
#include "model/codetemplate.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/kastroobjectmembers.h"
#include "scripting/bindings/referencewrites.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/systemlib.h"

namespace kastro::bindings {

namespace {

using E = TElement;

// Takes a void* so that it can serve as a delete function for a script object. NewElement passes
// it only for an element without a parent.
void DeleteElementHost(void* p) { delete static_cast<TElement*>(p); }

// A new element: owned by its parent, or by the script when it has none.
Value NewElement(NativeCall& c, TElement* element, bool scriptOwned)
{
    // The script class is looked up from the element itself. With a parent the delete function is
    // null, because the parent already owns the element; passing one there would give it two
    // owners and could free it twice.
    return ScriptObjectValue(*c.machine, ModelScriptClassName(*c.machine, element), static_cast<TKastroObject*>(element),
                             element, scriptOwned ? DeleteElementHost : nullptr);
}

// The holes of the element's own visible boards; child elements are not counted.
double OwnHoleCount(TElement& e)
{
    double count = 0;
    // The hole counter is a service that may not be installed. The loop condition tests it, so
    // without the service the result is 0 and no board is visited.
    const auto& holes = ModelServices().HoleCount;
    // Empty places in the list and hidden boards are skipped. With boards of 4, 6 and 2 holes
    // where the second is hidden, the result is 6.
    for (int k = 0; holes && k < e.ChildDaska().Count(); ++k)
        if (Tdaska* board = e.ChildDaska().GetDaska(k); board && board->Visible())
            count += holes(*board);
    return count;
}

// The board or element of argument 1, ready to become the element's child.
template <class Child>
Child& Adopted(const NativeCall& c)
{
    // Used as the argument of an Add call, so PrepareAdoption has finished before the element
    // receives the child. The child is returned by reference, and callers take its address for the
    // model.
    Child& child = Arg<Child>(c, 1);
    PrepareAdoption(Self<E>(c), child);
    return child;
}

// A size-limit list of the element: 0 widths, 1 heights, 2 depths.
template <int Axis>
void AddLimitText(TScriptClass& cls, const char* name)
{
    // The text is read from the limiter of the axis, but written through the element's own setter
    // for that axis, so a write does not bypass the element.
    cls.Property(name, "string", PropAccess::ReadWrite,
                 Reader<E>([](E& e) { return e.LimitDimenzije().getLimiter(Axis).DataString(); }),
                 Writer<E, std::string>([](E& e, const std::string& v) {
                     // Axis is a template argument, so the choice is made at compile time and each
                     // instance holds a single setter call. For example, AddLimitText<1> contains
                     // only SetVString.
                     if constexpr (Axis == 0)
                         e.SetSString(v);
                     else if constexpr (Axis == 1)
                         e.SetVString(v);
                     else
                         e.SetDString(v);
                 }));
}

TScriptClass MakeElementClass()
{
    TScriptClass cls("TElement", "TPersistent");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Create", "Constructor Create(aparent: tobject)", [](NativeCall& c) {
        // The parent may be a board or an element. Only when there is none does the new element
        // belong to the script.
        TFileWorker* parent = ModelObjectArg(c, 1);
        c.result = NewElement(c, new TElement(parent), !parent);
    });
    cls.Method("CreateParented", "Constructor CreateParented( AParent : Telement; v, de : Double)", [](NativeCall& c) {
        // Here the parent has to be an element. Anything else, a board included, becomes null in
        // the cast, and the new element is then treated as having no parent and is owned by the
        // script.
        TElement* parent = KindCast<TElement>(ModelObjectArg(c, 1));
        c.result = NewElement(c, new TElement(parent, double(c.Float(2)), double(c.Float(3))), !parent);
    });
    // The copy goes through CopyUnlessSame, so that an element given itself as the source is not
    // copied over itself.
    cls.Method("Kopiraj", "Procedure Kopiraj( source : telement)", [](NativeCall& c) {
        CopyUnlessSame(Self<E>(c), Arg<TElement>(c, 1), [](E& e, E& s) { e.Kopiraj(s); });
    });
    // The script declares the name last while the model takes it first, which is why argument 5
    // leads the call and the four numbers follow.
    cls.Method("Addnogicu", "Procedure Addnogicu( x, z, h, r : Double; ime : string)", [](NativeCall& c) {
        Self<E>(c).Addnogicu(c.Str(5), double(c.Float(1)), double(c.Float(2)), double(c.Float(3)), double(c.Float(4)));
    });
    cls.Method("AddPrednju", "Procedure AddPrednju( h, de : Double)",
               [](NativeCall& c) { Self<E>(c).AddPrednju(double(c.Float(1)), double(c.Float(2))); });
    // A board or element handed to the element belongs to it from then on.
    cls.Method("AddVrata", "Procedure AddVrata( Fvrata : tdaska)", [](NativeCall& c) {
        // The order matters: the child is prepared, then added, and only then does the script give
        // it up. If an earlier step raises, the script still owns the object and it is not left
        // without an owner. The three methods below follow the same pattern.
        Self<E>(c).AddVrata(&Adopted<Tdaska>(c));
        HandOverToModel(c.Arg(1));
    });
    cls.Method("AddPolice", "Procedure AddPolice( Fpolice : tdaska)", [](NativeCall& c) {
        Self<E>(c).AddPolice(&Adopted<Tdaska>(c));
        HandOverToModel(c.Arg(1));
    });
    cls.Method("AddDaska", "Procedure AddDaska( Fdsk : tdaska)", [](NativeCall& c) {
        Self<E>(c).AddDaska(&Adopted<Tdaska>(c));
        HandOverToModel(c.Arg(1));
    });
    // The same steps as for boards, with the argument required to be an element.
    cls.Method("AddElement", "Procedure AddElement( Fdsk : telement)", [](NativeCall& c) {
        Self<E>(c).AddElement(&Adopted<TElement>(c));
        HandOverToModel(c.Arg(1));
    });
    cls.Method("GetBox", "Function GetBox : Tbox", [](NativeCall& c) {
        const TElementBox b = Self<E>(c).GetBox();
        // The values go in as a minimum and maximum pair for each axis, X then Y then Z, not as
        // two corner points.
        c.result = BoxValue(b.MinX, b.MaxX, b.MinY, b.MaxY, b.MinZ, b.MaxZ);
    });
    cls.Method("GetMinZ", "Function GetMinZ : Double", [](NativeCall& c) { c.ReturnFloat(Self<E>(c).GetMinZ()); });
    cls.Method("GetMinHorY", "Function GetMinHorY : Double", [](NativeCall& c) { c.ReturnFloat(Self<E>(c).GetMinHorY()); });
    cls.Method("GetNextHorY", "Function GetNextHorY( PrevY : Double) : Double",
               [](NativeCall& c) { c.ReturnFloat(Self<E>(c).GetNextHorY(double(c.Float(1)))); });
    // The caller is part of the script signature but is not passed on, so the two names are
    // arguments 2 and 3.
    cls.Method("RenameFormula", "Procedure RenameFormula( caller : tobject; OldN, NewN : String)",
               [](NativeCall& c) { Self<E>(c).RenameFormula(c.Str(2), c.Str(3)); });
    cls.Method("RecalcFormula", "Procedure RecalcFormula( caller : tobject)",
               [](NativeCall& c) { Self<E>(c).RecalcFormula(ModelObjectArg(c, 1)); });
    // The script gives the value first and the caller second; the model's third parameter is left
    // at its empty value.
    cls.Method("RemoveFromFormula", "Procedure RemoveFromFormula( value : String; caller : tobject)",
               [](NativeCall& c) { Self<E>(c).RemoveFromFormula(c.Str(1), ModelObjectArg(c, 2), {}); });
    cls.Method("GetRubName", "Function GetRubName( RubId : integer; var CntName : integer) : tobject", [](NativeCall& c) {
        // CntName is a var parameter, so it works in both directions. Its current value goes in as
        // the starting counter, the model may change the local copy, and SetVar writes it back.
        // Without that write the script's variable would keep its old value.
        int counter = int(c.Var(2).i);
        Tdaska* board = Self<E>(c).GetRubName(int(c.Int(1)), counter);
        c.SetVar(2, Value::Int(counter));
        ReturnObject(c, board);
    });
    cls.Method("Get3dPosition", "Function Get3dPosition( Tmpv : tvector3f) : tvector3f",
               [](NativeCall& c) { c.result = Vector3Value(Self<E>(c).Get3dPosition(Vector3Of(c.Arg(1)))); });
    cls.Method("CheckNameExist", "Function CheckNameExist( Value : string) : boolean",
               [](NativeCall& c) { c.ReturnBool(Self<E>(c).CheckNameExist(c.Str(1))); });
    // Counted by OwnHoleCount above, not by a method of the element, so holes in child elements do
    // not appear in the result.
    cls.Method("CountBrojRupa", "Function CountBrojRupa : double", [](NativeCall& c) { c.ReturnFloat(OwnHoleCount(Self<E>(c))); });
    cls.Method("GetVarValue", "Function GetVarValue( Varname : string) : Double",
               [](NativeCall& c) { c.ReturnFloat(Self<E>(c).GetVarValue(c.Str(1))); });
    cls.Method("GetVarValueAsString", "Function GetVarValueAsString( Varname : string) : String",
               [](NativeCall& c) { c.ReturnStr(Self<E>(c).GetVarValueAsString(c.Str(1))); });
    cls.Method("GetVarValueSelf", "Function  GetVarValueSelf(Varname:string):Double",
               [](NativeCall& c) { c.ReturnFloat(Self<E>(c).GetVarValueSelf(c.Str(1))); });
    cls.Method("SetVarValue", "Procedure SetVarValue( Varname : string; value : Double)",
               [](NativeCall& c) { Self<E>(c).SetVarValue(c.Str(1), double(c.Float(2))); });
    cls.Method("SetNewEditPassword", "Function SetNewEditPassword(oldp,newp:string):boolean",
               [](NativeCall& c) { c.ReturnBool(Self<E>(c).SetNewEditPassword(c.Str(1), c.Str(2))); });
    cls.Method("SetNewLockPassword", "Function SetNewLockPassword(oldp,newp:string):boolean",
               [](NativeCall& c) { c.ReturnBool(Self<E>(c).SetNewLockPassword(c.Str(1), c.Str(2))); });
    cls.Method("AddNewVar", "Procedure AddNewVar( Value : string)", [](NativeCall& c) { Self<E>(c).AddNewVar(c.Str(1)); });
    cls.Method("MakeSpoj", "Procedure MakeSpoj(r1,r2:tobject;m1,m2:string)", [](NativeCall& c) {
        Self<E>(c).MakeSpoj(ModelObjectArg(c, 1), ModelObjectArg(c, 2), c.Str(3), c.Str(4));
    });
    cls.Method("MakeSpojSetVars", "Procedure MakeSpojSetVars(r1,r2:tobject;m1,m2:string;avar1,avar2:string)",
               [](NativeCall& c) {
                   Self<E>(c).MakeSpojSetVars(ModelObjectArg(c, 1), ModelObjectArg(c, 2), c.Str(3),
                                              c.Str(4), c.Str(5), c.Str(6));
               });
    cls.Method("MakeSpojSetEditVars",
               "procedure MakeSpojSetEditVars(r1,r2:tobject;m1,m2:tstrings;aedit1,aedit2:boolean)", [](NativeCall& c) {
                   // The macro texts cross as their lines joined.
                   auto text = [&c](int k) {
                       std::string joined;
                       // An argument that holds no string list gives an empty text. Otherwise each
                       // line is followed by a line feed, the last one included, so the lines "a"
                       // and "b" become four characters.
                       if (const auto* lines = script::StringListLines(c.Arg(k)))
                           for (const std::string& line : *lines)
                               joined += line + "\n";
                       return joined;
                   };
                   // Arguments 3 and 4 are string lists here, unlike in MakeSpoj and
                   // MakeSpojSetVars, where the macros are plain strings.
                   Self<E>(c).MakeSpojSetEditVars(ModelObjectArg(c, 1), ModelObjectArg(c, 2), text(3),
                                                  text(4), c.Bool(5), c.Bool(6));
               });
    cls.Method("DeleteSpoj", "Procedure DeleteSpoj(Macroname:string;KogaSpaja:tobject)",
               [](NativeCall& c) { Self<E>(c).DeleteSpoj(c.Str(1), ModelObjectArg(c, 2)); });
    cls.Method("GetBocnaDaska", "Function  GetBocnaDaska(LD:integer):tdaska;",
               [](NativeCall& c) { ReturnObject(c, Self<E>(c).GetBocnaDaska(int(c.Int(1)))); });
    cls.Method("DestroyLinks", "Procedure DestroyLinks;", [](NativeCall& c) { Self<E>(c).DestroyLinks(); });
    cls.Method("GetAccessoriesList", "Procedure GetAccessoriesList(Var AList:tlist)", [](NativeCall& c) {
        // The model fills a vector of pointers, not a script list, so the pieces are collected
        // first and then added to the list the script passed as argument 1.
        std::vector<TKomadni*> pieces;
        Self<E>(c).GetAccessoriesList(pieces, false);
        AppendPiecesToList(c, 1, pieces);
    });
    // Declared for scripts of older programs; the model has no such members.
    cls.Method("AddKorpus", "Procedure AddKorpus( nh : Double)");
    cls.Method("AddKutni", "Procedure AddKutni");
    cls.Property("SerNo", "String", rw, {});
    // The hardware list: bound by the hardware bindings' own step.
    cls.Property("Potrosni", "Tpotrosni", rw, {});
    // The names of the element's accessory groups, as a list of the script's own (an
    // element without a selection gives an empty one); scripts only read it.
    cls.Property("ListaGrupaPotrosnog", "TstringList", rw, [](NativeCall& c) {
        std::vector<std::string> names;
        if (const TListaGrupaPotrosnog* groups = AccessoryGroupsOf(Self<E>(c)))
            for (int i = 0; i < groups->Count(); ++i)
                names.push_back(groups->Text(i));
        c.result = script::NewStringListValue(*c.machine, std::move(names));
    });

    // References the element holds; writing one hands the new object to the element.
    cls.Property("ChildDaska", "Tchildelement", rw,
                 [](NativeCall& c) { c.result = ChildListValue(c, Self<E>(c).ChildDaska(), &Self<E>(c)); },
                 [](NativeCall& c) { WriteChildList(c, Self<E>(c), /*boards*/ true); });
    // Both child lists share one reader and one writer. The flag tells WriteChildList which of
    // them is meant: true for ChildDaska, false for ElmList.
    cls.Property("ElmList", "Tchildelement", rw,
                 [](NativeCall& c) { c.result = ChildListValue(c, Self<E>(c).ElmList(), &Self<E>(c)); },
                 [](NativeCall& c) { WriteChildList(c, Self<E>(c), /*boards*/ false); });
    // Assigning a parent moves the element through MoveUnderParent and does not just set a
    // pointer. A board is no element, so the cast turns it into null, the same as assigning nil.
    cls.Property("Parent", "Telement", rw, [](NativeCall& c) { ReturnObject(c, Self<E>(c).ParentObject()); },
                 [](NativeCall& c) { MoveUnderParent(c, Self<E>(c), KindCast<TElement>(ModelObjectArg(c, 1))); });
    cls.Property("ParentHolder", "Tobject", rw,
                 [](NativeCall& c) { c.result = ScriptObjectValue(*c.machine, "TElementHolder", Self<E>(c).ParentHolder, nullptr); });
    // The list is the element's own, and the element is passed along as the object it belongs to.
    // The script cannot assign another list.
    cls.Property("CustomFields", "TEditableVarList", PropAccess::Read, [](NativeCall& c) {
        E& e = Self<E>(c);
        c.result = EditableVarListValue(c, e.CustomFields(), &e);
    });
    cls.Property("Fvarijable", "Tvarijable", rw,
                 [](NativeCall& c) { c.result = VarijableValue(c, Self<E>(c).Varijable(), &Self<E>(c)); },
                 [](NativeCall& c) { WriteVarijable(c, Self<E>(c)); });
    cls.Property("FKalkVar", "Tvarijable", rw, [](NativeCall& c) {
        E& e = Self<E>(c);
        // The calculation variables may not exist yet, in which case the script reads nil. The
        // pointer is only borrowed from its smart pointer, so the element remains the owner.
        Tvarijable* list = e.FormuleToKalk().Fvar.get();
        c.result = list ? VarijableValue(c, *list, &e) : Value();
    }, [](NativeCall& c) { WriteKalkVar(c, Self<E>(c)); });
    // For an indexed property the index comes first: argument 1 is the variable name and the value
    // assigned is argument 2, not 1 as in a plain property.
    cls.Property("VarValue", "Double", rw, [](NativeCall& c) { c.ReturnFloat(Self<E>(c).GetVarValue(c.Str(1))); },
                 [](NativeCall& c) { Self<E>(c).SetVarValue(c.Str(1), double(c.Float(2))); }, "Varname : string");
    cls.Property("VarValueAsString", "string", PropAccess::Read,
                 [](NativeCall& c) { c.ReturnStr(Self<E>(c).GetVarValueAsString(c.Str(1))); }, {}, "Varname : string");

    // Adds a set of members from a shared template, here made for TElement. Look there as well
    // before adding a property, since its name may already be taken.
    AddPlacementMembers<E>(cls);

    // The offset is read from its field but written through SetOfset, whose first argument picks
    // the direction: 0 for SirinaOfset, 1 for DubinaOfset.
    cls.Property("SirinaOfset", "Double", rw, Reader<E>([](E& e) { return double(e.SirinaOfset); }),
                 Writer<E, double>([](E& e, double v) { e.SetOfset(0, v); }));
    cls.Property("DubinaOfset", "Double", rw, Reader<E>([](E& e) { return double(e.DubinaOfset); }),
                 Writer<E, double>([](E& e, double v) { e.SetOfset(1, v); }));
    // Written through a setter, while IndexOnWall below is stored straight into its field.
    cls.Property("ZidIndex", "integer", rw, Reader<E>([](E& e) { return e.ZidIndex; }),
                 Writer<E, int>([](E& e, int v) { e.SetZidIndex(v); }));
    cls.Property("IndexOnWall", "integer", rw, Reader<E>([](E& e) { return e.IndexOnWall; }),
                 Writer<E, int>([](E& e, int v) { e.IndexOnWall = v; }));
    // Returns the description with its code template expanded for this element. CleanOpis gives
    // the stored text itself and is the one to use for changing it: writing there changes what
    // this property expands on its next read.
    cls.Property("OpisElementa", "string", rw, Reader<E>([](E& e) { return ExpandCodeTemplate(e, e.Opis); }));
    cls.Property("CleanOpis", "string", rw, Reader<E>([](E& e) { return e.Opis; }),
                 Writer<E, std::string>([](E& e, const std::string& v) { e.Opis = v; }));
    cls.Property("Napomena", "string", rw, Reader<E>([](E& e) { return e.Napomena; }),
                 Writer<E, std::string>([](E& e, const std::string& v) { e.Napomena = v; }));
    cls.Property("ImportName", "String", rw, Reader<E>([](E& e) { return e.ImportName; }),
                 Writer<E, std::string>([](E& e, const std::string& v) { e.ImportName = v; }));
    cls.Property("ModelName", "String", rw, Reader<E>([](E& e) { return e.ModelName(); }),
                 Writer<E, std::string>([](E& e, const std::string& v) { e.SetModelName(v); }));
    cls.Property("TipElementa", "TTipElementa", rw, Reader<E>([](E& e) { return int(e.TipElementa); }),
                 Writer<E, int>([](E& e, int v) {
                     // Values outside 0 to EDekor are ignored without an error and the element
                     // keeps its type, so the cast never produces a number beyond the last kind. A
                     // script that assigns -1 sees no exception and no change.
                     if (v >= 0 && v <= EDekor)
                         e.SetTipElementa(TTipElementa(v));
                 }));
    // Both directions use the element's price methods, whereas FiksnaCijena below is a bare field.
    // Both are narrowed to float, so a value such as 0.1 reads back as the nearest single.
    cls.Property("Cijena", "Single", rw, Reader<E>([](E& e) { return e.GetCijenaE(); }),
                 Writer<E, double>([](E& e, double v) { e.SetCijenaE(float(v)); }));
    cls.Property("FiksnaCijena", "Single", rw, Reader<E>([](E& e) { return e.FiksnaCijena; }),
                 Writer<E, double>([](E& e, double v) { e.FiksnaCijena = float(v); }));
    // Stored in eight bits without a range check, so 256 becomes 0.
    cls.Property("TipIzracunaCijene", "byte", rw, Reader<E>([](E& e) { return int(e.TipIzracunaCijene); }),
                 Writer<E, int>([](E& e, int v) { e.TipIzracunaCijene = std::uint8_t(v); }));
    // Reading asks GetQuantity(), while writing sets the field, so the number read back is
    // whatever that method makes of the stored one.
    cls.Property("Quantity", "Integer", rw, Reader<E>([](E& e) { return e.GetQuantity(); }),
                 Writer<E, int>([](E& e, int v) { e.Quantity = v; }));
    // A pointer to member lets one helper serve every plain boolean field. The outer lambda may
    // hold cls by reference because it is used only inside this function; the inner ones are kept
    // in the class and so capture the field pointer by value.
    auto flag = [&cls, rw](const char* name, bool E::*field) {
        cls.Property(name, "boolean", rw, Reader<E>([field](E& e) { return e.*field; }),
                     Writer<E, bool>([field](E& e, bool v) { e.*field = v; }));
    };
    // The same for integers. Values are stored as given, without a setter or a range check, so a
    // field that needs either should get its own Property call like ZidIndex.
    auto number = [&cls, rw](const char* name, int E::*field) {
        cls.Property(name, "integer", rw, Reader<E>([field](E& e) { return e.*field; }),
                     Writer<E, int>([field](E& e, int v) { e.*field = v; }));
    };
    flag("Editable", &E::Editable);
    flag("Locked", &E::Locked);
    number("MinVisina", &E::MinVisina);
    number("MinSirina", &E::MinSirina);
    number("MinDubina", &E::MinDubina);
    number("MaxVisina", &E::MaxVisina);
    number("MaxSirina", &E::MaxSirina);
    number("MaxDubina", &E::MaxDubina);
    number("KorakV", &E::KorakV);
    number("KorakS", &E::KorakS);
    number("KorakD", &E::KorakD);
    flag("VKorakOn", &E::VKorakOn);
    flag("SKorakOn", &E::SKorakOn);
    flag("DKorakOn", &E::DKorakOn);
    flag("LockV", &E::LockV);
    flag("LockS", &E::LockS);
    flag("LockD", &E::LockD);
    flag("LockN", &E::LockN);
    // The axis numbers do not follow the order of these calls: the V text is axis 1, the S text
    // axis 0 and the D text axis 2. A swapped number would still compile, but would read and write
    // the limits of another axis.
    AddLimitText<1>(cls, "VString");
    AddLimitText<0>(cls, "SString");
    AddLimitText<2>(cls, "DString");
    number("DefVisina", &E::DefVisina);
    number("DefDubina", &E::DefDubina);
    number("DefSirina", &E::DefSirina);
    number("PolozajUcitanog", &E::PolozajUcitanog);
    number("TipKutnog", &E::TipKutnog);
    number("SmjerKutnog", &E::SmjerKutnog);
    flag("PribrojiV_NStandardu", &E::PribrojiV_NStandardu);
    flag("PromjeniY", &E::PromjeniY);
    flag("PromjeniVisinu", &E::PromjeniVisinu);
    return cls;
}

} // namespace

const TScriptClass& ElementClass()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and each caller gets the same class object.
    static const TScriptClass cls = MakeElementClass();
    return cls;
}

} // namespace kastro::bindings

// Tdaska as scripts see it.
#include "foundation/editablevarlist.h"
#include "model/boardmaterials.h"
#include "model/boardprogram.h"
#include "model/daska.h"
#include "model/daskasplitter.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/tockesystem.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/kastroobjectmembers.h"
#include "scripting/bindings/referencewrites.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/systemlib.h"

#include "foundation/childrenlist.h"

namespace kastro::bindings {

namespace {

using D = Tdaska;

// The cast must name the type the pointer had when it was stored, because a void pointer remembers
// nothing. CreateDaska therefore turns its board into a TKastroObject pointer before handing it
// over.
void DeleteBoardHost(void* p) { delete static_cast<TKastroObject*>(p); }
// Given only to a curve system that has left its board in WriteCurveSystem. A system still held by
// a board must not get this deleter, or it would be deleted twice.
void DeleteCurveSystem(void* p) { delete static_cast<TtockeSystem*>(p); }

// Wraps the system without a deleter, because the board still owns it: the script value is a view
// and must not free what it points to.
Value CurveSystemValue(const NativeCall& c, TtockeSystem& system)
{
    return ScriptObjectValue(*c.machine, "TtockeSystem", &system, &system);
}

// The handles become those of the list given: others leave the board's list.
void WriteHandles(NativeCall& c, D& board)
{
    // The assigned value is the last argument. It is copied into a vector first, so the two passes
    // below compare against a fixed set while the board's own list changes.
    const std::vector<TKastroObject*> wanted = ModelObjectsOfList(c, c.Arg(c.argc - 1));
    Tchildelement& handles = board.RuckeList();
    // Runs from the end so that a removal only shifts items already visited; going upwards would
    // skip the one after each removal. With A, B, C on the board and C, D given, B and A go and C
    // stays.
    for (int k = handles.Count() - 1; k >= 0; --k)
        if (std::find(wanted.begin(), wanted.end(), handles.Item(k)) == wanted.end())
            handles.Remove(handles.Item(k));
    // The IndexOf test skips handles that survived the first pass and adds a handle named twice in
    // the script's list only once. Handles already on the board are not reordered to match the
    // script's list.
    for (TKastroObject* handle : wanted)
        if (handles.IndexOf(handle) < 0)
            handles.AddNew(handle);
}

// Swaps ownership in both directions: the board takes over the system the script owned, and the
// script receives the one the board held before.
void WriteCurveSystem(NativeCall& c, D& board)
{
    // Assigning a board's own system back to it changes nothing. Leaving here keeps the board from
    // being handed a pointer it already owns.
    const int k = c.argc - 1;
    if (c.Host(k) == &board.TockeIRupe())
        return;
    // Ownership is settled before the board is touched, so when the exception is raised the board
    // still has its former curve system.
    script::ObjectObj* given = TakeScriptOwned(c, k);
    if (!given)
        throw script::ScriptRaise("EInvalidPointer", "Invalid pointer operation");
    // The script object gives up its deleter before the board's unique_ptr takes the pointer. With
    // both in place the system would be deleted twice.
    given->destroy = nullptr;
    std::unique_ptr<TtockeSystem> old =
        board.ReplaceTockeIRupe(std::unique_ptr<TtockeSystem>(static_cast<TtockeSystem*>(given->host)));
    // Script variables that read TockeIRupe earlier may still hold this pointer, so the old system
    // is not deleted on the spot. It passes to the script together with DeleteCurveSystem, which
    // makes the script its one owner.
    TtockeSystem* released = old.release();
    HandOverToScript(*c.machine, "TtockeSystem", released, released, DeleteCurveSystem);
}

// Builds the table that joins each Pascal declaration to the C++ code answering it. Argument 0 of
// a call is the board itself, so declared parameters start at 1, and a property's new value is
// read from 1 as well. The indexes used in a lambda must therefore follow the order in its
// declaration text.
TScriptClass MakeDaskaClass()
{
    TScriptClass cls("TDaska", "TObject");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("CreateDaska", "Constructor CreateDaska( aparent : tobject; x, y, z, v, d, de : Double)",
               [](NativeCall& c) {
                   TKastroObject* parent = ModelObjectArg(c, 1);
                   D* board = D::CreateDaska(parent, double(c.Float(2)), double(c.Float(3)), double(c.Float(4)),
                                             double(c.Float(5)), double(c.Float(6)), double(c.Float(7)));
                   // Who frees the board depends on the parent. With one, no deleter is set and
                   // the script object only refers to the board; without one, the script owns it
                   // and DeleteBoardHost frees it.
                   c.result = ScriptObjectValue(*c.machine, "Tdaska", static_cast<TKastroObject*>(board), board,
                                                parent ? nullptr : DeleteBoardHost);
               });
    // The deleter is cleared before Obrisi runs, because Obrisi disposes of the board and a
    // deleter left in place would free it again. The board reference must not be used after that
    // call.
    cls.Method("destroy", "Destructor destroy", [](NativeCall& c) {
        D& board = Self<D>(c);
        c.Object(0)->destroy = nullptr;
        board.Obrisi(false); // the script object hears of it and is freed from now on
    });
    cls.Method("ClearData", "Procedure ClearData", [](NativeCall& c) { Self<D>(c).ClearData(); });
    cls.Method("kopiraj", "Procedure kopiraj( source : tdaska)", [](NativeCall& c) { Self<D>(c).Kopiraj(Arg<D>(c, 1)); });
    cls.Method("Rename", "Procedure Rename( value : String)", [](NativeCall& c) { Self<D>(c).Rename(c.Str(1)); });
    cls.Method("GetBox", "Function GetBox : Tbox", [](NativeCall& c) {
        const TDaskaBox b = Self<D>(c).GetBox();
        // The two corner points are regrouped by axis: start and end of x, then of y, then of z.
        c.result = BoxValue(b.start.x, b.end.x, b.start.y, b.end.y, b.start.z, b.end.z);
    });
    cls.Method("RecalcFormula", "Procedure RecalcFormula", [](NativeCall& c) { Self<D>(c).RecalcFormula(nullptr); });
    cls.Method("RemoveFromFormula", "Procedure RemoveFromFormula( value : String)",
               [](NativeCall& c) { Self<D>(c).RemoveFromFormula(c.Str(1), nullptr, {}); });
    cls.Method("ClearFormule", "Procedure ClearFormule", [](NativeCall& c) { Self<D>(c).ClearFormule(); });
    cls.Method("SetKantTexindex", "Procedure SetKantTexindex( value : integer; knt : array of byte)", [](NativeCall& c) {
        // All four edges start as false, so a shorter array leaves the rest off and a value that
        // is no array turns all of them off. Items past the fourth are ignored. For example, 1, 0,
        // 255 becomes true, false, true, false.
        std::array<bool, 4> edges{};
        const Value& flags = c.Arg(2);
        if (flags.ref && flags.ref.get()->heapKind == script::HeapKind::Aggregate) {
            const auto& items = flags.ref.as<script::AggObj>()->items;
            for (std::size_t k = 0; k < edges.size() && k < items.size(); ++k)
                edges[k] = items[k].i != 0;
        }
        Self<D>(c).SetKantTexindex(int(c.Int(1)), edges);
    });
    cls.Method("GetCleanProgram", "Function GetCleanProgram(index:integer) : String", [](NativeCall& c) {
        const long long index = c.Int(1);
        // The check comes before the cast to int, since a value such as 4294967297 would become 1,
        // a legal index, once narrowed.
        CheckListIndex(index, 2);
        c.ReturnStr(GetCleanProgram(Self<D>(c), int(index)));
    });
    cls.Method("Get3dPosition", "Function Get3dPosition( Aindex : integer) : Tvector3f", [](NativeCall& c) {
        const long long index = c.Int(1);
        CheckListIndex(index, D::CornerCount);
        c.result = Vector3Value(Self<D>(c).Get3dPosition(int(index)));
    });
    cls.Method("CheckNameExist", "Function CheckNameExist( Value : string) : boolean",
               [](NativeCall& c) { c.ReturnBool(Self<D>(c).CheckNameExist(c.Str(1))); });
    cls.Method("CountBrojRupa", "Function CountBrojRupa : double", [](NativeCall& c) {
        // The count comes from a service that may not be installed. The script then gets 0, the
        // same answer as for a board without holes.
        const auto& holes = ModelServices().HoleCount;
        c.ReturnFloat(holes ? holes(Self<D>(c)) : 0);
    });
    cls.Method("FixProgram", "Function FixProgram : boolean", [](NativeCall& c) { c.ReturnBool(FixProgram(Self<D>(c))); });
    cls.Method("GetMultiPartList", "Function GetMultiPartList:Tlist", [](NativeCall& c) {
        std::vector<Value> parts;
        // A board without a layer list gives an empty script list, not nil. Children that are not
        // a TKastroObject are left out, so the result can be shorter than the layer list.
        if (TChildrenList* layers = GetMultiPartList(Self<D>(c)))
            for (std::size_t k = 0; k < layers->Count(); ++k)
                if (auto* layer = KindCast<TKastroObject>(layers->Child(k)))
                    parts.push_back(ObjectValue(c, layer));
        c.result = script::NewListValue(*c.machine, std::move(parts));
    });
    cls.Method("NestingDoNotDrill", "Function NestingDoNotDrill:Boolean",
               [](NativeCall& c) { c.ReturnBool(Self<D>(c).NestingDoNotDrill()); });

    cls.Property("Parent", "tobject", PropAccess::Read, [](NativeCall& c) { ReturnObject(c, Self<D>(c).ParentObject()); });
    cls.Property("ParentElement", "telement", rw, [](NativeCall& c) { ReturnObject(c, Self<D>(c).ParentElement()); });
    cls.Property("Parentdaska", "tdaska", rw, [](NativeCall& c) { ReturnObject(c, Self<D>(c).Parentdaska); });
    cls.Property("Foriginal", "tobject", rw,
                 [](NativeCall& c) { ReturnObject(c, const_cast<D*>(Self<D>(c).Foriginal)); },
                 [](NativeCall& c) {
                     // KindCast gives null for an object of another kind, so assigning something
                     // that is not a board clears the reference.
                     Self<D>(c).Foriginal = KindCast<Tdaska>(ModelObjectArg(c, 1));
                 });
    // Reading builds a new list each time, so adding to or deleting from it does not alter the
    // board. A script has to assign the changed list back, which brings WriteHandles into play.
    cls.Property("RuckeList", "tlist", rw,
                 [](NativeCall& c) {
                     std::vector<Value> handles;
                     const Tchildelement& list = Self<D>(c).RuckeList();
                     for (int k = 0; k < list.Count(); ++k)
                         handles.push_back(ObjectValue(c, list.Item(k)));
                     c.result = script::NewListValue(*c.machine, std::move(handles));
                 },
                 [](NativeCall& c) { WriteHandles(c, Self<D>(c)); });
    cls.Property("TockeIRupe", "TtockeSystem", rw,
                 [](NativeCall& c) { c.result = CurveSystemValue(c, Self<D>(c).TockeIRupe()); },
                 [](NativeCall& c) { WriteCurveSystem(c, Self<D>(c)); });
    cls.Property("CustomFields", "TEditableVarList", rw,
                 [](NativeCall& c) { c.result = EditableVarListValue(c, Self<D>(c).CustomFields(), &Self<D>(c)); });
    // Stored formula texts of the three angles.
    const std::pair<const char*, int> angleTexts[] = {{"kx", fiKX}, {"ky", fiKY}, {"kz", fiKZ}};
    for (const auto& [name, index] : angleTexts) {
        // The accessors live as long as the class table, well beyond angleTexts, so they capture
        // their own copy of the index.
        const int k = index;
        cls.Property(name, "String", rw, Reader<D>([k](D& d) { return d.GetFormula(k); }),
                     Writer<D, std::string>([k](D& d, const std::string& v) { d.SetFormulaText(k, v); }));
    }
    AddPlacementMembers<D>(cls);
    cls.Property("Smjer", "TSmjerDaske", rw, Reader<D>([](D& d) { return int(d.Smjer()); }),
                 Writer<D, int>([](D& d, int v) {
                     // Numbers outside VertBok to Gore are dropped without an error and the board
                     // keeps its direction. This also keeps the cast from producing a value the
                     // enumeration does not name.
                     if (v >= VertBok && v <= Gore)
                         d.SetSmjer(TSmjerDaske(v));
                 }));
    // Shared by TipDaske and TipDaskeB, so both names obey the same limits. Without the range test
    // the narrowing to one byte would turn 256 into type 0; now it leaves the type unchanged.
    auto boardType = [](D& d, int v) {
        if (v >= 0 && v <= 18)
            d.SetTipDaske(std::uint8_t(v));
    };
    cls.Property("TipDaske", "ttipdaske", rw, Reader<D>([](D& d) { return int(d.TipDaske()); }), Writer<D, int>(boardType));
    cls.Property("TipDaskeB", "Integer", rw, Reader<D>([](D& d) { return int(d.TipDaske()); }), Writer<D, int>(boardType));
    cls.Property("TipFronte", "TTipFronte", rw, Reader<D>([](D& d) { return int(d.GetTipFronte()); }),
                 Writer<D, int>([](D& d, int v) { d.FtipFronte = std::uint8_t(v); }));
    cls.Property("Boja", "longint", rw, Reader<D>([](D& d) { return d.Boja(); }),
                 Writer<D, int>([](D& d, int v) { d.SetBoja(v); }));
    cls.Property("TexIndex", "integer", rw, Reader<D>([](D& d) { return d.GetTexIndex(); }),
                 Writer<D, int>([](D& d, int v) { d.SetTexIndex(v); }));
    // Binds a plain bool member through a pointer to member, which the accessors copy. The
    // reference to cls is used only while the table is being built. Writes set the field and do
    // nothing else, so a flag with side effects needs its own property.
    auto flag = [&cls, rw](const char* name, bool D::*field) {
        cls.Property(name, "boolean", rw, Reader<D>([field](D& d) { return d.*field; }),
                     Writer<D, bool>([field](D& d, bool v) { d.*field = v; }));
    };
    flag("Fixtex", &D::Fixtex);
    flag("TexTo1", &D::TexTo1);
    flag("Fpostform", &D::Fpostform);
    cls.Property("Prozirno", "boolean", rw, Reader<D>([](D& d) { return d.FProzirno; }), Writer<D, bool>([](D& d, bool v) {
                     d.FProzirno = v;
                     // The field is written directly, so the change has to be reported here, after
                     // the new value is in place.
                     d.SetChanged(true);
                 }));
    // Reads take the field itself, while writes go through SetGodFlag, whose first argument picks
    // the flag: 0 here and 1 for ZanemariGod.
    cls.Property("RotiranGod", "boolean", rw, Reader<D>([](D& d) { return d.RotiranGod; }),
                 Writer<D, bool>([](D& d, bool v) { d.SetGodFlag(0, v); }));
    cls.Property("ZanemariGod", "boolean", rw, Reader<D>([](D& d) { return d.FZanemariGod; }),
                 Writer<D, bool>([](D& d, bool v) { d.SetGodFlag(1, v); }));
    cls.Property("RedosljedKantiranja", "Tvector4I", rw,
                 [](NativeCall& c) { c.result = Int4Value(Self<D>(c).RedosljedKantiranja); },
                 [](NativeCall& c) { Self<D>(c).RedosljedKantiranja = Int4Of(c.Arg(1)); });
    cls.Property("MatName", "String", rw, Reader<D>([](D& d) { return d.MatName; }),
                 Writer<D, std::string>([](D& d, const std::string& v) { d.MatName = v; }));
    cls.Property("matfolder", "String", rw, Reader<D>([](D& d) { return d.matfolder; }),
                 Writer<D, std::string>([](D& d, const std::string& v) { d.matfolder = v; }));
    cls.Property("NazivMaterijala", "string", PropAccess::Read, Reader<D>([](D& d) {
                     const auto& name = BoardMaterials().Name;
                     // The index is tested against both ends and the name service for presence
                     // before the call. With five materials, indexes 0 to 4 reach the service; -1,
                     // 5 or a missing service give an empty string.
                     return d.GetTexIndex() >= 0 && d.GetTexIndex() < BoardMaterialCount() && name
                         ? name(d.GetTexIndex())
                         : std::string();
                 }));
    cls.Property("Primjedba", "String", rw, Reader<D>([](D& d) { return d.Primjedba; }),
                 Writer<D, std::string>([](D& d, const std::string& v) { d.Primjedba = v; }));
    cls.Property("PrimjedbaList", "TStringList", rw,
                 [](NativeCall& c) { c.result = script::NewStringListValue(*c.machine, Self<D>(c).PrimjedbaList); });
    // BProgram and BProgram1 are slots 0 and 1 of the same pair of functions, the same numbering
    // GetCleanProgram takes as its index.
    cls.Property("BProgram", "String", rw, Reader<D>([](D& d) { return BProgram(d, 0); }),
                 Writer<D, std::string>([](D& d, const std::string& v) { SetProgram(d, 0, v); }));
    cls.Property("BProgram1", "String", rw, Reader<D>([](D& d) { return BProgram(d, 1); }),
                 Writer<D, std::string>([](D& d, const std::string& v) { SetProgram(d, 1, v); }));
    cls.Property("ModelName", "string", rw, Reader<D>([](D& d) { return d.ModelName(); }));
    cls.Property("ProizvodiSe", "Integer", rw, Reader<D>([](D& d) { return d.ProizvodiSe; }),
                 Writer<D, int>([](D& d, int v) { d.ProizvodiSe = v; }));
    cls.Property("CutWidth", "single", PropAccess::Read, Reader<D>([](D& d) { return d.GetCutWidth(); }));
    cls.Property("CutLength", "single", PropAccess::Read, Reader<D>([](D& d) { return d.GetCutLength(); }));
    cls.Property("isMultiPart", "boolean", PropAccess::Read, Reader<D>([](D& d) { return isMultiPart(d); }));
    // Declared for older scripts; nothing in the model answers them.
    cls.Property("Izgled", "TIzgledDaske", rw, {});
    // The hardware list: bound by the hardware bindings' own step.
    cls.Property("Potrosni", "Tpotrosni", rw, {});
    // Name types no registration declares: the compiler drops them.
    cls.Property("ListaRupa", "TGrupaList", rw, {});
    cls.Property("MMaterijal", "TMatTex", rw, {});
    return cls;
}

} // namespace

const TScriptClass& DaskaClass()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The language runs this initialisation once even if several threads arrive
    // together.
    static const TScriptClass cls = MakeDaskaClass();
    return cls;
}

} // namespace kastro::bindings

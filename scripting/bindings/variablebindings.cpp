// Variables: Tvarijable (a string list to scripts), TEditVar and TEditableVarList.
#include "foundation/editablevarlist.h"
#include "foundation/editvar.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/variables.h"
#include "scripting/bindings/bindingclasses.h"
#include "scripting/bindings/bindingservices.h"
#include "scripting/bindings/routinebindings.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/systemlib.h"

#include <algorithm>
#include <fstream>

namespace kastro::bindings {

namespace {

using V = Tvarijable;
using EV = TEditVar;

void DeleteVarijableHost(void* p) { delete static_cast<Tvarijable*>(p); }
void DeleteEditVarHost(void* p) { delete static_cast<TEditVar*>(p); }

// The editable list of a script object made as one (held as its Tvarijable part).
TEditableVarList& EditList(const NativeCall& c) { return static_cast<TEditableVarList&>(Self<V>(c)); }

Value EditVarValue(const NativeCall& c, TEditVar* field)
{
    return ScriptObjectValue(*c.machine, "TEditVar", field, WatchedBy(c.Arg(0)));
}

std::string NameOf(const std::string& line)
{
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(0, eq);
}

long long LineIndex(const NativeCall& c, int k)
{
    CheckListIndex(c.Int(k), Self<V>(c).Count());
    return c.Int(k);
}

// The string-list members, bound again over the variable lines: a Tvarijable is a
// TStringList to scripts, but its lines are the model's.
void AddLineMembers(TScriptClass& cls)
{
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Add", "function Add(const S: string): Integer", [](NativeCall& c) {
        Self<V>(c).Add(c.Str(1));
        c.ReturnInt(Self<V>(c).Count() - 1);
    });
    cls.Method("Append", "procedure Append(const S: string)", [](NativeCall& c) { Self<V>(c).Add(c.Str(1)); });
    cls.Method("Insert", "procedure Insert(Index: Integer; const S: string)", [](NativeCall& c) {
        V& v = Self<V>(c);
        const long long at = c.Int(1);
        if (at < 0 || at > v.Count())
            CheckListIndex(at, v.Count());
        v.Lines.insert(v.Lines.begin() + at, c.Str(2));
    });
    cls.Method("Delete", "procedure Delete(Index: Integer)",
               [](NativeCall& c) { Self<V>(c).DeleteLine(int(LineIndex(c, 1))); });
    cls.Method("Clear", "procedure Clear", [](NativeCall& c) { Self<V>(c).Clear(); });
    cls.Method("IndexOf", "function IndexOf(const S: string): Integer", [](NativeCall& c) {
        const auto& lines = Self<V>(c).Lines;
        for (std::size_t k = 0; k < lines.size(); ++k)
            if (SameTextUtf8(lines[k], c.Str(1))) {
                c.ReturnInt(long(k));
                return;
            }
        c.ReturnInt(-1);
    });
    cls.Method("IndexOfName", "function IndexOfName(const Name: string): Integer",
               [](NativeCall& c) { c.ReturnInt(Self<V>(c).IndexOfName(c.Str(1))); });
    cls.Method("Exchange", "procedure Exchange(Index1, Index2: Integer)", [](NativeCall& c) {
        V& v = Self<V>(c);
        std::swap(v.Lines[std::size_t(LineIndex(c, 1))], v.Lines[std::size_t(LineIndex(c, 2))]);
    });
    cls.Method("Sort", "procedure Sort", [](NativeCall& c) {
        auto& lines = Self<V>(c).Lines;
        std::stable_sort(lines.begin(), lines.end(),
                         [](const std::string& a, const std::string& b) { return UpperUtf8(a) < UpperUtf8(b); });
    });
    cls.Method("LoadFromFile", "procedure LoadFromFile(const FileName: string)", [](NativeCall& c) {
        std::ifstream in(c.Str(1), std::ios::binary);
        if (!in)
            throw script::ScriptRaise("EFOpenError", "Cannot open file \"" + c.Str(1) + "\"");
        V& v = Self<V>(c);
        v.Clear();
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            v.Add(line);
        }
    });
    cls.Method("SaveToFile", "procedure SaveToFile(const FileName: string)", [](NativeCall& c) {
        std::ofstream out(c.Str(1), std::ios::binary);
        if (!out)
            throw script::ScriptRaise("EFCreateError", "Cannot create file \"" + c.Str(1) + "\"");
        for (const std::string& line : Self<V>(c).Lines)
            out << line << "\r\n";
    });
    cls.Method("AddStrings", "procedure AddStrings(Strings: TStrings)", [](NativeCall& c) {
        V& v = Self<V>(c);
        if (const auto* lines = script::StringListLines(c.Arg(1))) {
            for (const std::string& line : std::vector<std::string>(*lines))
                v.Add(line);
        } else if (V* other = ArgOrNil<V>(c, 1)) {
            for (const std::string& line : std::vector<std::string>(other->Lines))
                v.Add(line);
        }
    });
    cls.Property("Count", "Integer", PropAccess::Read, Reader<V>([](V& v) { return v.Count(); }));
    cls.Property("Strings", "string", rw, [](NativeCall& c) { c.ReturnStr(Self<V>(c).Lines[std::size_t(LineIndex(c, 1))]); },
                 [](NativeCall& c) { Self<V>(c).Lines[std::size_t(LineIndex(c, 1))] = c.Str(2); }, "Index: Integer");
    cls.Property("Text", "string", rw, [](NativeCall& c) {
        std::string text;
        for (const std::string& line : Self<V>(c).Lines)
            text += line + "\r\n";
        c.ReturnStr(text);
    }, [](NativeCall& c) {
        V& v = Self<V>(c);
        v.Clear();
        std::string line;
        for (char ch : c.Str(1)) {
            if (ch == '\n') {
                v.Add(line);
                line.clear();
            } else if (ch != '\r') {
                line += ch;
            }
        }
        if (!line.empty())
            v.Add(line);
    });
    cls.Property("CommaText", "string", rw, [](NativeCall& c) { c.ReturnStr(JoinCommaText(Self<V>(c).Lines)); },
                 [](NativeCall& c) {
                     V& v = Self<V>(c);
                     v.Clear();
                     for (const std::string& line : SplitCommaText(c.Str(1)))
                         v.Add(line);
                 });
    cls.Property("Values", "string", rw, [](NativeCall& c) {
        std::string text;
        bool found = false;
        Self<V>(c).GetVarValueAsString(c.Str(1), text, found);
        c.ReturnStr(found ? text : std::string());
    }, [](NativeCall& c) {
        V& v = Self<V>(c);
        if (!v.SetVarValue(c.Str(1), c.Str(2)) && !c.Str(2).empty())
            v.Add(c.Str(1) + "=" + c.Str(2));
    }, "const Name: string");
    cls.Property("Names", "string", PropAccess::Read,
                 [](NativeCall& c) { c.ReturnStr(NameOf(Self<V>(c).Lines[std::size_t(LineIndex(c, 1))])); }, {},
                 "Index: Integer");
    cls.Property("Sorted", "Boolean", rw, [](NativeCall& c) { c.ReturnBool(false); },
                 [](NativeCall& c) {
                     if (c.Bool(1))
                         throw script::ScriptRaise("EStringListError", "Variable lines keep their order");
                 });
}

TScriptClass MakeVarijableClass()
{
    TScriptClass cls("Tvarijable", "tstringlist");
    cls.Method("Create", "Constructor Create( Aparent : tobject)", [](NativeCall& c) {
        auto* list = new V(c.Host(1));
        c.result = ScriptObjectValue(*c.machine, "Tvarijable", list, nullptr, DeleteVarijableHost);
    });
    cls.Method("Kopiraj", "Procedure Kopiraj( Source : Tvarijable)", [](NativeCall& c) { Self<V>(c).Kopiraj(Arg<V>(c, 1)); });
    cls.Method("ParseVar", "Function ParseVar( value : string) : extended",
               [](NativeCall& c) { c.ReturnFloat(Self<V>(c).ParseVar(c.Str(1))); });
    cls.Method("ParseVarAsString", "Function ParseVarAsString( value : string) : string",
               [](NativeCall& c) { c.ReturnStr(Self<V>(c).ParseVarAsString(c.Str(1))); });
    cls.Method("IsVar", "Function IsVar( value : string) : Boolean", [](NativeCall& c) { c.ReturnBool(Self<V>(c).IsVar(c.Str(1))); });
    cls.Method("SetVarValue", "Function SetVarValue( Varname, VarValue : string) : boolean",
               [](NativeCall& c) { c.ReturnBool(Self<V>(c).SetVarValue(c.Str(1), c.Str(2))); });
    AddLineMembers(cls);
    return cls;
}

TScriptClass MakeEditVarClass()
{
    TScriptClass cls("TEditVar", "TOBJECT");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Create", "Constructor Create", [](NativeCall& c) {
        c.result = ScriptObjectValue(*c.machine, "TEditVar", new EV, nullptr, DeleteEditVarHost);
    });
    cls.Method("Kopiraj", "Procedure Kopiraj( source : TEditVar)", [](NativeCall& c) { Self<EV>(c).Kopiraj(Arg<EV>(c, 1)); });
    cls.Method("PostaviVrijednost", "Procedure PostaviVrijednost( Index : integer)",
               [](NativeCall& c) { Self<EV>(c).PostaviVrijednost(int(c.Int(1))); });
    cls.Property("VarName", "String", rw, Reader<EV>([](EV& v) { return v.VarName(); }),
                 Writer<EV, std::string>([](EV& v, const std::string& s) { v.SetVarName(s); }));
    cls.Property("VarValue", "String", rw, Reader<EV>([](EV& v) { return v.VarValue(); }),
                 Writer<EV, std::string>([](EV& v, const std::string& s) { v.SetVarValue(s); }));
    cls.Property("Color", "integer", rw, Reader<EV>([](EV& v) { return v.Color(); }),
                 Writer<EV, int>([](EV& v, int x) { v.SetColor(x); }));
    cls.Property("Caption", "string", rw, Reader<EV>([](EV& v) { return v.Caption(); }),
                 Writer<EV, std::string>([](EV& v, const std::string& s) { v.SetCaption(s); }));
    cls.Property("Tip", "integer", rw, Reader<EV>([](EV& v) { return v.Tip(); }), Writer<EV, int>([](EV& v, int x) { v.SetTip(x); }));
    cls.Property("ReadOnly", "boolean", rw, Reader<EV>([](EV& v) { return v.ReadOnly(); }),
                 Writer<EV, bool>([](EV& v, bool x) { v.SetReadOnly(x); }));
    cls.Property("Category", "string", rw, Reader<EV>([](EV& v) { return v.Category(); }),
                 Writer<EV, std::string>([](EV& v, const std::string& s) { v.SetCategory(s); }));
    cls.Property("VarDataType", "TVarDataType", rw, Reader<EV>([](EV& v) { return int(v.VarDataType()); }),
                 Writer<EV, int>([](EV& v, int x) {
                     if (x < dtvNone || x > dtvCheck)
                         throw script::ScriptRaise("ERangeError", "Range check error");
                     v.SetVarDataType(TVarDataType(x));
                 }));
    cls.Property("Visible", "boolean", rw, Reader<EV>([](EV& v) { return v.Visible(); }),
                 Writer<EV, bool>([](EV& v, bool x) { v.SetVisible(x); }));
    cls.Property("Hint", "string", rw, Reader<EV>([](EV& v) { return v.Hint(); }),
                 Writer<EV, std::string>([](EV& v, const std::string& s) { v.SetHint(s); }));
    cls.Property("MinValue", "extended", rw, Reader<EV>([](EV& v) { return v.MinValue(); }),
                 Writer<EV, double>([](EV& v, double x) { v.SetMinValue(x); }));
    cls.Property("MaxValue", "extended", rw, Reader<EV>([](EV& v) { return v.MaxValue(); }),
                 Writer<EV, double>([](EV& v, double x) { v.SetMaxValue(x); }));
    // The values list crosses as a copy of its lines, and is taken back the same way.
    cls.Property("ValuesList", "tstringlist", rw, [](NativeCall& c) {
        const StringList* list = Self<EV>(c).ValuesList();
        c.result = list ? script::NewStringListValue(*c.machine, list->Lines()) : Value();
    }, [](NativeCall& c) {
        const auto* lines = script::StringListLines(c.Arg(1));
        if (!lines) {
            Self<EV>(c).SetValuesList(nullptr);
            return;
        }
        auto list = std::make_unique<StringList>();
        for (const std::string& line : *lines)
            list->Add(line);
        Self<EV>(c).SetValuesList(std::move(list));
    });
    cls.Property("Tag", "integer", rw, Reader<EV>([](EV& v) { return v.Tag(); }), Writer<EV, int>([](EV& v, int x) { v.SetTag(x); }));
    cls.Property("Required", "Boolean", rw, Reader<EV>([](EV& v) { return v.Required(); }),
                 Writer<EV, bool>([](EV& v, bool x) { v.SetRequired(x); }));
    cls.Property("Text", "string", PropAccess::Read, Reader<EV>([](EV& v) { return v.Text(); }));
    return cls;
}

TScriptClass MakeEditableVarListClass()
{
    TScriptClass cls("TEditableVarList", "Tvarijable");
    cls.Method("create", "Constructor create( Aparent : tobject)", [](NativeCall& c) {
        auto* list = new TEditableVarList(c.Host(1));
        c.result = ScriptObjectValue(*c.machine, "TEditableVarList", static_cast<Tvarijable*>(list), nullptr,
                                     [](void* p) { delete static_cast<TEditableVarList*>(static_cast<Tvarijable*>(p)); });
    });
    cls.Method("Kopiraj", "Procedure Kopiraj( source : TEditableVarList)", [](NativeCall& c) {
        EditList(c).Kopiraj(static_cast<TEditableVarList&>(Arg<V>(c, 1)));
    });
    cls.Method("Add", "Procedure Add( aEditVar : TEditVar)", [](NativeCall& c) {
        TEditVar& field = Arg<EV>(c, 1);
        if (field.VarObj)
            throw script::ScriptRaise("EInvalidOperation", "The object belongs to another owner");
        EditList(c).Add(&field);
        HandOverToModel(c.Arg(1));
    });
    cls.Method("Remove", "Procedure Remove( aEditVar : TEditVar)", [](NativeCall& c) {
        TEditableVarList& list = EditList(c);
        TEditVar& field = Arg<EV>(c, 1);
        if (list.IndexOfObject(&field) < 0)
            return;
        list.Remove(&field);
        // Out of the list, the field is the script's again.
        if (field.VarObj == &list)
            field.VarObj = nullptr;
        HandOverToScript(*c.machine, "TEditVar", &field, nullptr, DeleteEditVarHost);
    });
    cls.Method("RemoveAndFree", "Procedure RemoveAndFree( Index : integer)", [](NativeCall& c) {
        TEditableVarList& list = EditList(c);
        CheckListIndex(c.Int(1), list.Count());
        TEditVar* field = list.GetVar(int(c.Int(1)));
        list.RemoveAndFree(int(c.Int(1)));
        if (field)
            ScriptObjectFreed(field);
    });
    cls.Method("SortByCategory", "Procedure SortByCategory", [](NativeCall& c) { EditList(c).SortByCategory(); });
    cls.Method("GetCategoryVar", "Function GetCategoryVar( aValue : string) : tlist", [](NativeCall& c) {
        const std::vector<TEditVar*> fields = EditList(c).GetCategoryVar(c.Str(1));
        if (fields.empty())
            return; // nil, not an empty list
        std::vector<Value> items;
        for (TEditVar* field : fields)
            items.push_back(EditVarValue(c, field));
        c.result = script::NewListValue(*c.machine, std::move(items));
    });
    cls.Method("GetCategoryList", "Function GetCategoryList( aValue : string) : TEditableVarList", [](NativeCall& c) {
        std::unique_ptr<TEditableVarList> list = EditList(c).GetCategoryList(c.Str(1));
        if (!list)
            return;
        TEditableVarList* made = list.release();
        c.result = ScriptObjectValue(*c.machine, "TEditableVarList", static_cast<Tvarijable*>(made), WatchedBy(c.Arg(0)),
                                     [](void* p) { delete static_cast<TEditableVarList*>(static_cast<Tvarijable*>(p)); });
    });
    cls.Method("getEditVarByName", "Function getEditVarByName(aName:String):TEditVar",
               [](NativeCall& c) { c.result = EditVarValue(c, EditList(c).getEditVarByName(c.Str(1))); });
    cls.Method("RequiredFieldFilled", "Function RequiredFieldFilled:Integer",
               [](NativeCall& c) { c.ReturnInt(EditList(c).RequiredFieldFilled()); });
    cls.Property("EditVar", "TEditVar", PropAccess::Read, [](NativeCall& c) {
        CheckListIndex(c.Int(1), EditList(c).Count());
        c.result = EditVarValue(c, EditList(c).GetVar(int(c.Int(1))));
    }, {}, "Index : integer");
    return cls;
}

} // namespace

const TScriptClass& VarijableClass()
{
    static const TScriptClass cls = MakeVarijableClass();
    return cls;
}

const TScriptClass& EditVarClass()
{
    static const TScriptClass cls = MakeEditVarClass();
    return cls;
}

const TScriptClass& EditableVarListClass()
{
    static const TScriptClass cls = MakeEditableVarListClass();
    return cls;
}

void DeclareVariableRoutines(script::Registry& r)
{
    r.AddRoutine("Procedure DoEditVarlist(fEditableVarList:TEditableVarList)");
    r.AddRoutine("Procedure DoEditVarCategory(fEditableVarList:TEditableVarList;aCategory:string);");
}

void BindVariableRoutines(script::Registry& r)
{
    r.BindRoutine("DoEditVarlist", [](NativeCall& c) {
        auto* list = static_cast<Tvarijable*>(c.Host(0));
        if (list && ScriptBindingServices().EditVarList)
            ScriptBindingServices().EditVarList(static_cast<TEditableVarList&>(*list));
    });
    r.BindRoutine("DoEditVarCategory", [](NativeCall& c) {
        auto* list = static_cast<Tvarijable*>(c.Host(0));
        if (list && ScriptBindingServices().EditVarCategory)
            ScriptBindingServices().EditVarCategory(static_cast<TEditableVarList&>(*list), c.Str(1));
    });
}

} // namespace kastro::bindings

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

// Gives scripts the program's variables: Tvarijable and a variable's values list act as string
// lists, TEditVar is one editable variable and TEditableVarList a list of them. AddLineMembers
// writes the string-list members once, over an adaptor (VariableLines or EditVarValueLines) built
// anew in each call, so scripts and model work on the same lines. Ownership has to stay clear
// throughout: an object made by a script carries a delete function, a variable fetched from a list
// does not, and TEditableVarList's Add and Remove move a TEditVar between the two sides. In
// methods, argument 0 is the object itself.
void DeleteVarijableHost(void* p) { delete static_cast<Tvarijable*>(p); }
// The values-list objects of the variable go with it.
void DeleteEditVarHost(void* p)
{
    // Runs before the delete. A TEditVarValues object has this same TEditVar as its host, so it
    // too would be left pointing at freed memory.
    ScriptObjectFreed(p);
    delete static_cast<TEditVar*>(p);
}

// The editable list of a script object made as one (held as its Tvarijable part).
TEditableVarList& EditList(const NativeCall& c) { return static_cast<TEditableVarList&>(Self<V>(c)); }

// Wraps a variable that stays in its list: no delete function is passed, so the list keeps
// ownership, and the object the method was called on goes along as the one watched.
Value EditVarValue(const NativeCall& c, TEditVar* field)
{
    return ScriptObjectValue(*c.machine, "TEditVar", field, WatchedBy(c.Arg(0)));
}

// The part before the first "=": "a=b=c" gives "a" and "=5" an empty name. A line without "=" is
// its own name in full.
std::string NameOf(const std::string& line)
{
    const std::size_t eq = line.find('=');
    return eq == std::string::npos ? line : line.substr(0, eq);
}

// The lines of a Tvarijable: the model's variable lines.
class VariableLines {
public:
    explicit VariableLines(const NativeCall& c) : v(Self<V>(c)) {}
    int Count() const { return v.Count(); }
    // At, Set and Swap index without a range check, so callers pass an index that went through
    // LineIndex or a loop bounded by Count.
    const std::string& At(int i) const { return v.Lines[std::size_t(i)]; }
    void Set(int i, const std::string& line) { v.Lines[std::size_t(i)] = line; }
    // Here i may equal Count, which inserts at the end.
    void Insert(int i, const std::string& line) { v.Lines.insert(v.Lines.begin() + i, line); }
    void Delete(int i) { v.DeleteLine(i); }
    void Clear() { v.Clear(); }
    void Add(const std::string& line) { v.Add(line); }
    void Swap(int i, int k) { std::swap(v.Lines[std::size_t(i)], v.Lines[std::size_t(k)]); }
    void SetAll(std::vector<std::string> lines) { v.Lines = std::move(lines); }
    int IndexOfName(const std::string& name) const { return v.IndexOfName(name); }
    std::string Value(const std::string& name) const
    {
        std::string text;
        bool found = false;
        v.GetVarValueAsString(name, text, found);
        return found ? text : std::string();
    }
    // When SetVarValue reports that it set nothing, the pair is added as a new line: "600" for the
    // name "sirina" gives "sirina=600". An empty value is not added, so clearing an unknown name
    // leaves no bare "sirina=" line behind.
    void SetValue(const std::string& name, const std::string& value)
    {
        if (!v.SetVarValue(name, value) && !value.empty())
            v.Add(name + "=" + value);
    }
    static constexpr const char* kKeepsOrder = "Variable lines keep their order";

private:
    // A reference to the host, so an adaptor serves one call and must not be stored.
    V& v;
};

// The values list of a TEditVar, the one it holds at the moment of each call (a new
// data type gives the variable a new list).
class EditVarValueLines {
public:
    explicit EditVarValueLines(const NativeCall& c) : list(Of(c)) {}
    int Count() const { return list.Count(); }
    const std::string& At(int i) const { return list[i]; }
    void Set(int i, const std::string& line) { list.Set(i, line); }
    void Insert(int i, const std::string& line) { list.Insert(i, line); }
    void Delete(int i) { list.Delete(i); }
    void Clear() { list.Clear(); }
    void Add(const std::string& line) { list.Add(line); }
    void Swap(int i, int k)
    {
        // The first line is copied before Set overwrites it: with "a" at i and "b" at k, i becomes
        // "b" and k gets the saved "a".
        std::string first = list[i];
        list.Set(i, list[k]);
        list.Set(k, std::move(first));
    }
    void SetAll(const std::vector<std::string>& lines) { list.SetLines(lines); }
    int IndexOfName(const std::string& name) const { return list.IndexOfName(name); }
    std::string Value(const std::string& name) const { return list.Value(name); }
    void SetValue(const std::string& name, const std::string& value) { list.SetValue(name, value); }
    static constexpr const char* kKeepsOrder = "Value lines keep their order";

private:
    // A variable may have no list, even while a script still holds a TEditVarValues object from
    // earlier. The raise turns that into a script error, where going on would dereference null.
    static StringList& Of(const NativeCall& c)
    {
        StringList* values = Self<EV>(c).ValuesList();
        if (!values)
            throw script::ScriptRaise("EAccessViolation", "Access violation");
        return *values;
    }
    StringList& list;
};

// Returns argument k as an index of an existing line, 0 to Count - 1. The check comes before the
// narrowing to int, which could otherwise shrink a large number into a valid index: 4294967296
// would become 0.
template <class Lines>
int LineIndex(const NativeCall& c, const Lines& lines, int k)
{
    CheckListIndex(c.Int(k), lines.Count());
    return int(c.Int(k));
}

// The string-list members, bound again over lines the model keeps: a Tvarijable and
// a variable's values list are TStringLists to scripts, but their lines are the model's.
template <class Lines>
void AddLineMembers(TScriptClass& cls)
{
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("Add", "function Add(const S: string): Integer", [](NativeCall& c) {
        Lines lines(c);
        lines.Add(c.Str(1));
        c.ReturnInt(lines.Count() - 1);
    });
    cls.Method("Append", "procedure Append(const S: string)", [](NativeCall& c) { Lines(c).Add(c.Str(1)); });
    cls.Method("Insert", "procedure Insert(Index: Integer; const S: string)", [](NativeCall& c) {
        Lines lines(c);
        const long long at = c.Int(1);
        // Count itself is a valid place here, meaning the end, although no line exists there yet.
        // CheckListIndex is therefore called just for positions outside 0 to Count: with 3 lines,
        // 3 appends and 4 is an error.
        if (at < 0 || at > lines.Count())
            CheckListIndex(at, lines.Count());
        lines.Insert(int(at), c.Str(2));
    });
    cls.Method("Delete", "procedure Delete(Index: Integer)", [](NativeCall& c) {
        Lines lines(c);
        lines.Delete(LineIndex(c, lines, 1));
    });
    cls.Method("Clear", "procedure Clear", [](NativeCall& c) { Lines(c).Clear(); });
    cls.Method("IndexOf", "function IndexOf(const S: string): Integer", [](NativeCall& c) {
        const Lines lines(c);
        for (int k = 0; k < lines.Count(); ++k)
            if (SameTextUtf8(lines.At(k), c.Str(1))) {
                c.ReturnInt(k);
                return;
            }
        c.ReturnInt(-1);
    });
    cls.Method("IndexOfName", "function IndexOfName(const Name: string): Integer",
               [](NativeCall& c) { c.ReturnInt(Lines(c).IndexOfName(c.Str(1))); });
    cls.Method("Exchange", "procedure Exchange(Index1, Index2: Integer)", [](NativeCall& c) {
        Lines lines(c);
        // Both indexes are checked before Swap runs, so a bad one leaves the lines as they were.
        lines.Swap(LineIndex(c, lines, 1), LineIndex(c, lines, 2));
    });
    cls.Method("Sort", "procedure Sort", [](NativeCall& c) {
        Lines lines(c);
        // Works on a copy because the adaptors offer no iterators, then hands the whole order back
        // at once. Lines are compared in upper case and the stable sort keeps ties in their order:
        // "b", "A", "a" becomes "A", "a", "b".
        std::vector<std::string> sorted;
        for (int k = 0; k < lines.Count(); ++k)
            sorted.push_back(lines.At(k));
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const std::string& a, const std::string& b) { return UpperUtf8(a) < UpperUtf8(b); });
        lines.SetAll(std::move(sorted));
    });
    cls.Method("LoadFromFile", "procedure LoadFromFile(const FileName: string)", [](NativeCall& c) {
        // Opened before Clear, so a file that cannot be opened leaves the lines untouched.
        std::ifstream in(c.Str(1), std::ios::binary);
        if (!in)
            throw script::ScriptRaise("EFOpenError", "Cannot open file \"" + c.Str(1) + "\"");
        Lines lines(c);
        lines.Clear();
        for (std::string line; std::getline(in, line);) {
            // Binary mode leaves the "\r" of a Windows line end on the line. It is cut here, so
            // "a\r\nb\r\n" loads as "a" and "b", with no empty line at the end.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.Add(line);
        }
    });
    cls.Method("SaveToFile", "procedure SaveToFile(const FileName: string)", [](NativeCall& c) {
        std::ofstream out(c.Str(1), std::ios::binary);
        if (!out)
            throw script::ScriptRaise("EFCreateError", "Cannot create file \"" + c.Str(1) + "\"");
        const Lines lines(c);
        // Binary mode keeps "\r\n" the same on each platform. The last line gets one too, which
        // LoadFromFile reads back without an extra line.
        for (int k = 0; k < lines.Count(); ++k)
            out << lines.At(k) << "\r\n";
    });
    cls.Method("AddStrings", "procedure AddStrings(Strings: TStrings)", [](NativeCall& c) {
        Lines lines(c);
        // The source may be an engine string list or a Tvarijable. Both loops run over a copy,
        // because a list added to itself would otherwise grow while it is being read.
        if (const auto* other = script::StringListLines(c.Arg(1))) {
            for (const std::string& line : std::vector<std::string>(*other))
                lines.Add(line);
        } else if (V* variables = ArgOrNil<V>(c, 1, "Tvarijable")) {
            for (const std::string& line : std::vector<std::string>(variables->Lines))
                lines.Add(line);
        }
    });
    cls.Property("Count", "Integer", PropAccess::Read, [](NativeCall& c) { c.ReturnInt(Lines(c).Count()); });
    // For an indexed property the index is argument 1 and the assigned value argument 2; a plain
    // property such as Text gets its value as argument 1.
    cls.Property("Strings", "string", rw, [](NativeCall& c) {
        const Lines lines(c);
        c.ReturnStr(lines.At(LineIndex(c, lines, 1)));
    }, [](NativeCall& c) {
        Lines lines(c);
        lines.Set(LineIndex(c, lines, 1), c.Str(2));
    }, "Index: Integer");
    cls.Property("Text", "string", rw, [](NativeCall& c) {
        const Lines lines(c);
        std::string text;
        for (int k = 0; k < lines.Count(); ++k)
            text += lines.At(k) + "\r\n";
        c.ReturnStr(text);
    }, [](NativeCall& c) {
        Lines lines(c);
        lines.Clear();
        std::string line;
        // Splits at "\n" and drops each "\r", so "a\r\nb" and "a\nb" both give two lines. Empty
        // lines in between are kept.
        for (char ch : c.Str(1)) {
            if (ch == '\n') {
                lines.Add(line);
                line.clear();
            } else if (ch != '\r') {
                line += ch;
            }
        }
        // A last piece without a line end still counts as a line. After a closing line end nothing
        // is left, so "a\n" gives one line, not two.
        if (!line.empty())
            lines.Add(line);
    });
    cls.Property("CommaText", "string", rw, [](NativeCall& c) {
        const Lines lines(c);
        std::vector<std::string> all;
        for (int k = 0; k < lines.Count(); ++k)
            all.push_back(lines.At(k));
        c.ReturnStr(JoinCommaText(all));
    }, [](NativeCall& c) {
        Lines lines(c);
        lines.Clear();
        for (const std::string& line : SplitCommaText(c.Str(1)))
            lines.Add(line);
    });
    cls.Property("Values", "string", rw, [](NativeCall& c) { c.ReturnStr(Lines(c).Value(c.Str(1))); },
                 [](NativeCall& c) { Lines(c).SetValue(c.Str(1), c.Str(2)); }, "const Name: string");
    cls.Property("Names", "string", PropAccess::Read, [](NativeCall& c) {
        const Lines lines(c);
        c.ReturnStr(NameOf(lines.At(LineIndex(c, lines, 1))));
    }, {}, "Index: Integer");
    // Setting False, as scripts written for a TStringList may do, is accepted and changes nothing;
    // True raises an error.
    cls.Property("Sorted", "Boolean", rw, [](NativeCall& c) { c.ReturnBool(false); },
                 [](NativeCall& c) {
                     if (c.Bool(1))
                         throw script::ScriptRaise("EStringListError", Lines::kKeepsOrder);
                 });
}

// A variable's values list as scripts see it: a TStringList over the list itself.
TScriptClass MakeEditVarValuesClass()
{
    TScriptClass cls("TEditVarValues", "tstringlist");
    // Has to bind the members again, because the host behind this class is a TEditVar and not an
    // engine string list.
    AddLineMembers<EditVarValueLines>(cls);
    return cls;
}

TScriptClass MakeVarijableClass()
{
    TScriptClass cls("Tvarijable", "tstringlist");
    cls.Method("Create", "Constructor Create( Aparent : tobject)", [](NativeCall& c) {
        // The script owns what it makes, so DeleteVarijableHost goes along with the object.
        // Argument 1 is the parent given to the constructor.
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
    AddLineMembers<VariableLines>(cls);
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
                     // Checked before the cast, since the script's value arrives as a plain
                     // integer and one outside dtvNone to dtvCheck is no TVarDataType.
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
    // Scripts get the variable's list itself: what they add shows in the variable's
    // choices. A list given to it is copied line by line.
    cls.Property("ValuesList", "tstringlist", rw, [](NativeCall& c) {
        EV& v = Self<EV>(c);
        // The script object has the variable as its host, not the list, so EditVarValueLines can
        // ask for the current list at each call. A variable without a list reads as nil.
        c.result = v.ValuesList() ? ScriptObjectValue(*c.machine, "TEditVarValues", &v, WatchedBy(c.Arg(0))) : Value();
    }, [](NativeCall& c) {
        EV& v = Self<EV>(c);
        // The lines are copied out before anything is set, so a variable can be given its own
        // ValuesList although SetValuesList replaces the list they came from.
        std::vector<std::string> lines;
        if (const auto* engineLines = script::StringListLines(c.Arg(1)))
            lines = *engineLines;
        else if (EV* other = ArgOrNil<EV>(c, 1, "TEditVarValues"); other && other->ValuesList())
            lines = other->ValuesList()->Lines();
        else if (!c.Arg(1).ref) {
            // Nil takes the list away altogether, which differs from an empty list: ValuesList
            // then reads as nil.
            v.SetValuesList(nullptr);
            return;
        }
        // Also reached with no lines at all; the variable then gets an empty list rather than
        // none.
        auto list = std::make_unique<StringList>();
        list->SetLines(lines);
        v.SetValuesList(std::move(list));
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
        // The host is stored as its Tvarijable part, because the inherited members take it back as
        // a Tvarijable. The delete function retraces the same two casts: going straight from void*
        // to TEditableVarList would give a wrong address if the base part did not start the
        // object.
        c.result = ScriptObjectValue(*c.machine, "TEditableVarList", static_cast<Tvarijable*>(list), nullptr,
                                     [](void* p) { delete static_cast<TEditableVarList*>(static_cast<Tvarijable*>(p)); });
    });
    cls.Method("Kopiraj", "Procedure Kopiraj( source : TEditableVarList)", [](NativeCall& c) {
        CopyUnlessSame(EditList(c), static_cast<TEditableVarList&>(Arg<V>(c, 1)),
                       [](TEditableVarList& l, TEditableVarList& s) { l.Kopiraj(s); });
    });
    cls.Method("Add", "Procedure Add( aEditVar : TEditVar)", [](NativeCall& c) {
        TEditVar& field = Arg<EV>(c, 1);
        // A field whose VarObj is set already has an owner; taking it as well would leave two
        // owners for one object.
        if (field.VarObj)
            throw script::ScriptRaise("EInvalidOperation", "The object belongs to another owner");
        EditList(c).Add(&field);
        // From here on the field belongs to the model, so the script's object must no longer
        // delete it, or it would be freed twice.
        HandOverToModel(c.Arg(1));
    });
    cls.Method("Remove", "Procedure Remove( aEditVar : TEditVar)", [](NativeCall& c) {
        TEditableVarList& list = EditList(c);
        TEditVar& field = Arg<EV>(c, 1);
        // A field that is not in this list is left alone: handing it to the script could give it a
        // second owner.
        if (list.IndexOfObject(&field) < 0)
            return;
        list.Remove(&field);
        // Out of the list, the field is the script's again.
        if (field.VarObj == &list)
            field.VarObj = nullptr;
        // The reverse of HandOverToModel in Add: the field gets the same delete function as one
        // made by TEditVar's Create.
        HandOverToScript(*c.machine, "TEditVar", &field, nullptr, DeleteEditVarHost);
    });
    cls.Method("RemoveAndFree", "Procedure RemoveAndFree( Index : integer)", [](NativeCall& c) {
        TEditableVarList& list = EditList(c);
        CheckListIndex(c.Int(1), list.Count());
        // Fetched first, as the list no longer gives it out after RemoveAndFree. Afterwards the
        // pointer just tells which host is gone and must not be followed.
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
        // Each item wraps a field the list still owns; the variables are not copied, so a change
        // made through an item shows in the list.
        for (TEditVar* field : fields)
            items.push_back(EditVarValue(c, field));
        c.result = script::NewListValue(*c.machine, std::move(items));
    });
    cls.Method("GetCategoryList", "Function GetCategoryList( aValue : string) : TEditableVarList", [](NativeCall& c) {
        std::unique_ptr<TEditableVarList> list = EditList(c).GetCategoryList(c.Str(1));
        if (!list)
            return;
        // release() gives the list up so that the delete function of the script object takes over;
        // had the unique_ptr kept it, the list would be freed on return and the script left with a
        // dead host.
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
    // Built on the first call and then shared, as are the three classes below.
    static const TScriptClass cls = MakeVarijableClass();
    return cls;
}

const TScriptClass& EditVarClass()
{
    static const TScriptClass cls = MakeEditVarClass();
    return cls;
}

const TScriptClass& EditVarValuesClass()
{
    static const TScriptClass cls = MakeEditVarValuesClass();
    return cls;
}

const TScriptClass& EditableVarListClass()
{
    static const TScriptClass cls = MakeEditableVarListClass();
    return cls;
}

void DeclareVariableRoutines(script::Registry& r)
{
    // The names have to stay in step with those in BindVariableRoutines, which attaches the
    // functions.
    r.AddRoutine("Procedure DoEditVarlist(fEditableVarList:TEditableVarList)");
    r.AddRoutine("Procedure DoEditVarCategory(fEditableVarList:TEditableVarList;aCategory:string);");
}

void BindVariableRoutines(script::Registry& r)
{
    r.BindRoutine("DoEditVarlist", [](NativeCall& c) {
        // A plain routine has no object in front, so the list is argument 0. The host goes through
        // Tvarijable, the type it was stored as, before the cast down. With a nil list or no
        // window callback the call does nothing.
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

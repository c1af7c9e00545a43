/*
 * Gives scripts the CNC tools, the collector's lists and the generators. Model data goes out
 * through the builders such as DrillValue and CurveValue, and comes back through ToolOf, CurveOf
 * and PocketOf. Records are matched by position alone, so the record text in DeclareNcGenerators,
 * the builder and the reader must agree on field order. Scalars are copied, but curve paths and
 * pocket shapes go out as pointers into the collector. The class lists are built once and walked
 * twice, to declare the members and then to bind their native code.
 */
#include "scripting/ncbindings.h"

#include "cnc/cnctools.h"
#include "cnc/generalgenerator.h"
#include "foundation/stringlist.h"
#include "scripting/bindings/bindingkit.h"
#include "scripting/bindings/scriptobjects.h"
#include "scripting/bindings/vectorlists.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/systemlib.h"

namespace kastro {

namespace {

using bindings::NativeCall;
using bindings::Reader;
using bindings::Self;
using bindings::TScriptClass;
using bindings::Value;
using bindings::Vector3Of;
using bindings::Vector3Value;
using bindings::Writer;
using script::PropAccess;
using Tool = TAbstractCncTool;

// The tool under its own class; the script does not own it.
Value ToolValue(const NativeCall& c, TAbstractCncTool* tool)
{
    // No tool becomes an empty value, and ToolOf turns that back into nullptr, so a missing tool
    // survives the round trip.
    if (!tool)
        return Value();
    // The first probe that answers names the class, and a tool that is none of the three stays a
    // TAbstractCncTool. The members in MakeDrillClass and MakeSawClass count on this choice when
    // they use the result of AsDrill() or AsSaw() directly.
    const char* cls = tool->AsDrill() ? "TCncToolDrill" : tool->AsSaw() ? "TCncToolSaw" : tool->AsMill() ? "TCncToolMill"
                                                                                                        : "TAbstractCncTool";
    // The host is stored as a pointer to the base class, because ToolOf and the Self<Tool> members
    // cast it back to exactly that type.
    return ScriptObjectValue(*c.machine, cls, static_cast<Tool*>(tool), tool);
}

// A value that is not a record or array, an unset one included, yields one shared empty vector, so
// callers need only check the size. The reference points into v's heap object and lasts no longer
// than that object does.
const std::vector<Value>& ItemsOf(const Value& v)
{
    static const std::vector<Value> none;
    return v.ref && v.ref.get()->heapKind == script::HeapKind::Aggregate ? v.ref.as<script::AggObj>()->items : none;
}

// The way back from ToolValue. The heap kind is tested before the cast, since as<> converts
// without checking. An empty value, another kind of value or an object marked as freed gives
// nullptr.
TAbstractCncTool* ToolOf(const Value& v)
{
    const auto* object = v.ref && v.ref.get()->heapKind == script::HeapKind::Object ? v.ref.as<script::ObjectObj>() : nullptr;
    return object && !object->freed ? static_cast<Tool*>(object->host) : nullptr;
}

Value F(double x) { return Value::Float(x); }
Value I(long long x) { return Value::Int(x); }

// Dynamic arrays: the script's variables share them.
Value ArrayValue(std::vector<Value> items)
{
    Value v = script::MakeAggregate(std::move(items));
    // MakeAggregate leaves the flag set, which is the rule for records and static arrays. The
    // sharing is among script variables only: the property readers build a new array each time, so
    // appending to one leaves the collector's list as it was.
    v.ref.as<script::AggObj>()->copiedOnAssign = false;
    return v;
}

// The records as the script declares them, field by field in the model's order.
Value DrillValue(const NativeCall& c, const TncDrill& d)
{
    // AngleData is a record within the record and takes a single slot. The drill therefore has 11
    // slots, with v in 0, AngleData in 9 and IsTested in 10.
    const Value angle = script::MakeAggregate({F(d.AngleData.AA), F(d.AngleData.CA), Vector3Value(d.AngleData.AngVec)});
    return script::MakeAggregate({Vector3Value(d.V), F(d.Z), F(d.Diametar), I(d.TipProlaza), I(d.Strana), ToolValue(c, d.T),
                                  I(d.Index), I(d.Done), I(d.Skip), angle, I(d.IsTested)});
}

// The curve comes by non-const reference because slot 0 is made from the address of its vList, not
// from a copy. That address is good only while the collector keeps the curve. Slot 8, declared as
// MillInfo, gets an empty value that must stay: without it IsTested would slide from slot 9 to 8,
// and CurveOf would see nine fields and return a default curve.
Value CurveValue(const NativeCall& c, TncCurve& curve)
{
    return script::MakeAggregate({bindings::AffineListValue(c, &curve.vList, nullptr), I(curve.isSnake), I(curve.LeadInType),
                                  ToolValue(c, curve.T), script::MakeStr(curve.RequestedToolName), I(curve.Done),
                                  I(curve.Skip), I(curve.strana), Value(), I(curve.IsTested)});
}

// No list is borrowed here, so ClearLists has nothing to announce for these records. There are ten
// slots, with the six fields of AnglePila nested in slot 8.
Value PilaValue(const NativeCall& c, const TNcPila& p)
{
    const TAnglePila& a = p.AnglePila;
    const Value angle = script::MakeAggregate({F(a.AA), F(a.CA), F(a.Thickness), I(a.Mode), F(a.Offset), Vector3Value(a.AngVec)});
    return script::MakeAggregate({Vector3Value(p.CutStart), Vector3Value(p.CutEnd), F(p.Depth), ToolValue(c, p.T), I(p.Done),
                                  I(p.Skip), I(p.strana), I(p.Kompenzacija), angle, I(p.IsTested)});
}

// An unset Shape still fills its slot, 15, with an empty value, so that IsTested and CutThrough
// keep slots 16 and 17. A Shape that is present goes out by address, like a curve's vList.
Value PocketValue(const NativeCall& c, TNcPocket& p)
{
    return script::MakeAggregate({ToolValue(c, p.T), script::MakeStr(p.RequestedToolName), I(p.Done), I(p.Skip),
                                  F(p.Overlap), I(p.strana), F(p.Depth), I(p.Korak), F(p.X), F(p.Y), F(p.Z), F(p.Length),
                                  F(p.Width), F(p.CornerRadius), F(p.Angle),
                                  p.Shape ? bindings::AffineListValue(c, &*p.Shape, nullptr) : Value(), I(p.IsTested),
                                  I(p.CutThrough)});
}

// A curve or pocket record of the script as the model's; fields the script left
// short read as empty.
TncCurve CurveOf(const Value& v)
{
    const auto& f = ItemsOf(v);
    TncCurve curve;
    // All or nothing: a record with fewer than ten fields gives a default curve, and the indexes
    // below cannot run past the end.
    if (f.size() < 10)
        return curve;
    // The points are copied, so the curve does not depend on the script's list afterwards. If the
    // slot yields no list, vList stays as constructed.
    if (const auto* points = bindings::AffineListOf(f[0]))
        curve.vList = *points;
    curve.isSnake = f[1].i != 0;
    curve.LeadInType = TLeadInType(f[2].i);
    curve.T = ToolOf(f[3]);
    curve.RequestedToolName = script::StrOf(f[4]);
    curve.Done = f[5].i != 0;
    curve.Skip = f[6].i != 0;
    curve.strana = int(f[7].i);
    // Slot 8, MillInfo, is passed over, as CurveValue puts nothing in it.
    curve.IsTested = f[9].i != 0;
    return curve;
}

TNcPocket PocketOf(const Value& v)
{
    const auto& f = ItemsOf(v);
    TNcPocket p;
    // PocketValue writes 18 fields, and the indexes below follow its order up to 17.
    if (f.size() < 18)
        return p;
    p.T = ToolOf(f[0]);
    p.RequestedToolName = script::StrOf(f[1]);
    p.Done = f[2].i != 0;
    p.Skip = f[3].i != 0;
    // The member read must follow the declared type: Overlap in slot 4 is a float and uses x,
    // strana in slot 5 is an integer and uses i. The wrong one would reinterpret the union's bits.
    // The cast narrows the 80-bit script float to the model's double.
    p.Overlap = double(f[4].x);
    p.strana = int(f[5].i);
    p.Depth = double(f[6].x);
    p.Korak = int(f[7].i);
    p.X = double(f[8].x);
    p.Y = double(f[9].x);
    p.Z = double(f[10].x);
    p.Length = double(f[11].x);
    p.Width = double(f[12].x);
    p.CornerRadius = double(f[13].x);
    p.Angle = double(f[14].x);
    if (const auto* shape = bindings::AffineListOf(f[15]))
        p.Shape = *shape;
    p.IsTested = f[16].i != 0;
    p.CutThrough = f[17].i != 0;
    return p;
}

TGeneratorScriptView& ViewOf(NativeCall& c) { return Self<TGeneratorScriptView>(c); }
// The script's object hosts a view, not the generator itself, so the generator is looked up anew
// on each call. While the view has none, members that need it raise a script exception.
TGeneral_Generator& GeneratorOf(NativeCall& c)
{
    TGeneratorScriptView& view = ViewOf(c);
    if (!view.generator)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *view.generator;
}

// An enumeration value the tool keeps; one outside the type is a range error.
int EnumArg(const NativeCall& c, int k, int count)
{
    // Legal values run from 0 to count - 1: with a count of 2, 0 and 1 pass and 2 raises
    // ERangeError. The test comes before the narrowing to int, since 4294967296 would otherwise
    // usually turn into 0 and be accepted.
    const long long v = c.Int(k);
    if (v < 0 || v >= count)
        throw script::ScriptRaise("ERangeError", "Range check error");
    return int(v);
}

// Reader and Writer adapt plain getters and setters to native calls. In a handwritten setter
// argument 0 is the object, so the new value is argument 1.
TScriptClass MakeToolClass()
{
    TScriptClass cls("TAbstractCncTool", "TOwnedOnChangePersistent");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Property("Description", "String", rw, Reader<Tool>([](Tool& t) { return t.Description(); }),
                 Writer<Tool, std::string>([](Tool& t, const std::string& v) { t.SetDescription(v); }));
    cls.Property("ToolNumber", "Integer", rw, Reader<Tool>([](Tool& t) { return t.ToolNumber(); }),
                 Writer<Tool, int>([](Tool& t, int v) { t.SetToolNumber(v); }));
    cls.Property("DIAMeter", "extended", rw, Reader<Tool>([](Tool& t) { return t.DIAMeter(); }),
                 Writer<Tool, double>([](Tool& t, double v) { t.SetDIAMeter(v); }));
    cls.Property("RotationSpeed", "integer", rw, Reader<Tool>([](Tool& t) { return t.RotationSpeed(); }),
                 Writer<Tool, int>([](Tool& t, int v) { t.SetRotationSpeed(v); }));
    cls.Property("WorkSpeed", "Extended", rw, Reader<Tool>([](Tool& t) { return t.WorkSpeed(); }),
                 Writer<Tool, double>([](Tool& t, double v) { t.SetWorkSpeed(v); }));
    cls.Property("DesSpeed", "Extended", rw, Reader<Tool>([](Tool& t) { return t.DesSpeed(); }),
                 Writer<Tool, double>([](Tool& t, double v) { t.SetDesSpeed(v); }));
    cls.Property("UpSpeed", "Extended", rw, Reader<Tool>([](Tool& t) { return t.UpSpeed(); }),
                 Writer<Tool, double>([](Tool& t, double v) { t.SetUpSpeed(v); }));
    // The enumeration setters are written by hand to pass through EnumArg. Their counts, 2, 3 and
    // 7, must equal the number of names in the matching lists of DeclareCncTools, so a name added
    // there needs a higher count here.
    cls.Property("ToolRotationDir", "TToolRotationDir", rw, Reader<Tool>([](Tool& t) { return int(t.ToolRotationDir()); }),
                 [](NativeCall& c) { Self<Tool>(c).SetToolRotationDir(TToolRotationDir(EnumArg(c, 1, 2))); });
    cls.Property("ToolType", "TToolType", rw, Reader<Tool>([](Tool& t) { return int(t.ToolType()); }),
                 [](NativeCall& c) { Self<Tool>(c).SetToolType(TToolType(EnumArg(c, 1, 3))); });
    cls.Property("ToolOrientation", "TToolOrientation", rw, Reader<Tool>([](Tool& t) { return int(t.ToolOrientation()); }),
                 [](NativeCall& c) { Self<Tool>(c).SetToolOrientation(TToolOrientation(EnumArg(c, 1, 7))); });
    cls.Property("SinglePassMaxDepth", "single", rw, Reader<Tool>([](Tool& t) { return t.SinglePassMaxDepth(); }),
                 Writer<Tool, float>([](Tool& t, float v) { t.SetSinglePassMaxDepth(v); }));
    return cls;
}

// The members take the host as a Tool and then ask it for the drill, since the stored pointer is
// of the base type.
TScriptClass MakeDrillClass()
{
    TScriptClass cls("TCncToolDrill", "TAbstractCncTool");
    cls.Property("DrillType", "integer", PropAccess::ReadWrite, [](NativeCall& c) { c.ReturnInt(Self<Tool>(c).AsDrill()->DrillType()); },
                 [](NativeCall& c) { Self<Tool>(c).AsDrill()->SetDrillType(int(c.Int(1))); });
    return cls;
}

TScriptClass MakeSawClass()
{
    TScriptClass cls("TCncToolSaw", "TAbstractCncTool");
    cls.Property("Axis", "integer", PropAccess::ReadWrite, [](NativeCall& c) { c.ReturnInt(Self<Tool>(c).AsSaw()->Axis()); },
                 [](NativeCall& c) { Self<Tool>(c).AsSaw()->SetAxis(int(c.Int(1))); });
    cls.Property("Thickness", "extended", PropAccess::ReadWrite,
                 [](NativeCall& c) { c.ReturnFloat(Self<Tool>(c).AsSaw()->Thickness()); },
                 [](NativeCall& c) { Self<Tool>(c).AsSaw()->SetThickness(double(c.Float(1))); });
    return cls;
}

// Built on the first call and kept, so declaring and binding walk the same objects. The base class
// stands first because the other three name it as parent. The mill adds no members but needs an
// entry, as ToolValue hands out its class name.
const std::vector<TScriptClass>& ToolClasses()
{
    static const std::vector<TScriptClass> classes = {MakeToolClass(), MakeDrillClass(), TScriptClass("TCncToolMill", "TAbstractCncTool"),
                                                      MakeSawClass()};
    return classes;
}

TScriptClass MakeCollectorClass()
{
    using Col = TNcCollector;
    TScriptClass cls("TNcCollector", "TOBJECT");
    // The paths and shapes go with the lists: their script objects are told first.
    cls.Method("ClearLists", "Procedure ClearLists", [](NativeCall& c) {
        Col& col = Self<Col>(c);
        // The address must be the one CurveValue and PocketValue gave out, that of the list inside
        // the curve or pocket, and it has to be announced while the list still exists. Another
        // borrowed list added to these records would need its own notice here.
        for (TncCurve& curve : col.CurveList())
            bindings::BorrowedListFreed(&curve.vList);
        for (TNcPocket& pocket : col.PocketList())
            if (pocket.Shape)
                bindings::BorrowedListFreed(&*pocket.Shape);
        col.ClearLists();
    });
    cls.Property("FileName", "string", PropAccess::ReadWrite, Reader<Col>([](Col& col) { return col.FileName(); }),
                 Writer<Col, std::string>([](Col& col, const std::string& v) { col.SetFileName(v); }));
    cls.Property("ErrorList", "tstringlist", PropAccess::Read, [](NativeCall& c) {
        c.result = script::NewStringListValue(*c.machine, Self<Col>(c).ErrorList().Lines());
    });
    // Each read builds the whole array again. A script that indexes the property 100 times over
    // 100 drills has 10,000 records made, while one that keeps the array in a variable has 100
    // made.
    cls.Property("DrillList", "TDrillArray", PropAccess::Read, [](NativeCall& c) {
        std::vector<Value> items;
        for (const TncDrill& d : Self<Col>(c).DrillList())
            items.push_back(DrillValue(c, d));
        c.result = ArrayValue(std::move(items));
    });
    // The loop takes a reference to the stored curve because CurveValue passes on the address of
    // its list; with a copy, that address would die with the loop step.
    cls.Property("CurveList", "TNcCurveArray", PropAccess::Read, [](NativeCall& c) {
        std::vector<Value> items;
        for (TncCurve& curve : Self<Col>(c).CurveList())
            items.push_back(CurveValue(c, curve));
        c.result = ArrayValue(std::move(items));
    });
    cls.Property("PilaList", "TNcPilaArray", PropAccess::Read, [](NativeCall& c) {
        std::vector<Value> items;
        for (const TNcPila& p : Self<Col>(c).PilaList())
            items.push_back(PilaValue(c, p));
        c.result = ArrayValue(std::move(items));
    });
    // The stored pocket is needed here too, for the address of its Shape.
    cls.Property("PocketList", "TNcPocketArray", PropAccess::Read, [](NativeCall& c) {
        std::vector<Value> items;
        for (TNcPocket& p : Self<Col>(c).PocketList())
            items.push_back(PocketValue(c, p));
        c.result = ArrayValue(std::move(items));
    });
    cls.Property("UseAnyDirrection", "boolean", PropAccess::ReadWrite, Reader<Col>([](Col& col) { return col.UseAnyDirrection(); }),
                 Writer<Col, bool>([](Col& col, bool v) { col.SetUseAnyDirrection(v); }));
    return cls;
}

TScriptClass MakeFileGeneratorClass()
{
    TScriptClass cls("TNC_Gcode_FileGenerator", "TObject");
    const PropAccess rw = PropAccess::ReadWrite;
    // Script parameters start at argument 1, after the object. Despite its name this is a
    // function, and the generator's result goes back to the script.
    cls.Method("SetRealZ", "Function SetRealZ( z : single) : extended",
               [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).SetRealZ(float(c.Float(1)))); });
    cls.Method("GetDepthSteps", "Function GetDepthSteps(T:TAbstractCncTool; Z:single): TSingleList", [](NativeCall& c) {
        const Tool& tool = bindings::Arg<Tool>(c, 1);
        c.result = bindings::NewSingleListValue(c, GeneratorOf(c).GetDepthSteps(&tool, float(c.Float(2))));
    });
    cls.Method("GetVectorDepthSteps",
               "Function GetVectorDepthSteps(T:TAbstractCncTool; pStart,pEnd,pDirrection:tvector3f): TAffineVectorlist",
               [](NativeCall& c) {
                   const Tool& tool = bindings::Arg<Tool>(c, 1);
                   c.result = bindings::NewAffineListValue(
                       c, GeneratorOf(c).GetVectorDepthSteps(&tool, Vector3Of(c.Arg(2)), Vector3Of(c.Arg(3)), Vector3Of(c.Arg(4))));
               });
    cls.Property("FileStarted", "boolean", rw, [](NativeCall& c) { c.ReturnBool(GeneratorOf(c).FileStarted()); },
                 [](NativeCall& c) { GeneratorOf(c).SetFileStarted(c.Bool(1)); });
    // Hands out the list object the view holds instead of making a new one, so lines a script adds
    // are seen by whoever else holds that list. It needs no generator.
    cls.Property("DataList", "tstringlist", PropAccess::Read, [](NativeCall& c) { c.result = ViewOf(c).dataList; });
    cls.Property("CurrentSpeed", "integer", rw, [](NativeCall& c) { c.ReturnInt(GeneratorOf(c).CurrentSpeed()); },
                 [](NativeCall& c) { GeneratorOf(c).SetCurrentSpeed(int(c.Int(1))); });
    // The setter uses ToolOf, which can give nullptr, so a script may assign nil. The reference
    // that Arg<Tool> returns could not express that.
    cls.Property("CurrentTool", "TAbstractCncTool", rw, [](NativeCall& c) { c.result = ToolValue(c, GeneratorOf(c).CurrentTool()); },
                 [](NativeCall& c) { GeneratorOf(c).SetCurrentTool(ToolOf(c.Arg(1))); });
    // The script object wraps the generator's own collector, so ClearLists called on it empties
    // the lists the generator holds.
    cls.Property("Collector", "TNcCollector", PropAccess::Read, [](NativeCall& c) {
        c.result = ScriptObjectValue(*c.machine, "TNcCollector", GeneratorOf(c).Collector(), nullptr);
    });
    return cls;
}

// The parent, TNcGcodeGenerator, has no members of its own and only links to the file generator
// class. The members of both levels expect the same host, the view, and reach the generator
// through GeneratorOf.
TScriptClass MakeGeneralGeneratorClass()
{
    TScriptClass cls("TGeneral_Generator", "TNcGcodeGenerator");
    const PropAccess rw = PropAccess::ReadWrite;
    cls.Method("GetLeadIn", "Function  GetLeadIn(ncCurve:TncCurve;Atop,aBottom:single;Angle:single):TaffinevectorList",
               [](NativeCall& c) {
                   const std::optional<TAffineVectorList> ramp =
                       GeneratorOf(c).GetLeadIn(CurveOf(c.Arg(1)), float(c.Float(2)), float(c.Float(3)), float(c.Float(4)));
                   // When there is no ramp the script gets an empty value, which it can tell apart
                   // from a list without points.
                   c.result = ramp ? bindings::NewAffineListValue(c, *ramp) : Value();
               });
    cls.Method("GetPocketList", "Function GetPocketList(NcPocket:TNcPocket): TAffineListArray", [](NativeCall& c) {
        std::vector<Value> paths;
        // The paths are moved into new list values. Unlike the vList of a CurveList record, they
        // do not point into the collector, so ClearLists does not affect them.
        for (TAffineVectorList& path : GeneratorOf(c).GetPocketList(PocketOf(c.Arg(1))))
            paths.push_back(bindings::NewAffineListValue(c, std::move(path)));
        c.result = ArrayValue(std::move(paths));
    });
    // The casts in these setters follow the declared script types: single becomes float and
    // extended becomes double.
    cls.Property("LeadInAngle", "single", rw, [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).LeadInAngle()); },
                 [](NativeCall& c) { GeneratorOf(c).SetLeadInAngle(float(c.Float(1))); });
    cls.Property("SafeZUP", "extended", rw, [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).SafeZUP()); },
                 [](NativeCall& c) { GeneratorOf(c).SetSafeZUP(double(c.Float(1))); });
    cls.Property("SAFEZDOWN", "extended", rw, [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).SAFEZDOWN()); },
                 [](NativeCall& c) { GeneratorOf(c).SetSAFEZDOWN(double(c.Float(1))); });
    cls.Property("Thickness", "single", PropAccess::Read, [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).Thickness()); });
    cls.Property("Xsize", "single", PropAccess::Read, [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).Xsize()); });
    cls.Property("Ysize", "single", PropAccess::Read, [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).Ysize()); });
    cls.Property("PartName", "String", PropAccess::Read, [](NativeCall& c) { c.ReturnStr(GeneratorOf(c).PartName()); });
    return cls;
}

// The order runs from the used to the user: the collector precedes the file generator, whose
// Collector property names it, and each generator class follows its parent.
const std::vector<TScriptClass>& GeneratorClasses()
{
    static const std::vector<TScriptClass> classes = {MakeCollectorClass(), MakeFileGeneratorClass(),
                                                      TScriptClass("TNcGcodeGenerator", "TNC_Gcode_FileGenerator"),
                                                      MakeGeneralGeneratorClass()};
    return classes;
}

} // namespace

void DeclareCncTools(script::Registry& r)
{
    // A name's position is its ordinal, here ttDrill 0, ttMill 1 and ttSaw 2. The tool properties
    // convert these numbers to and from the model's enumerations by plain casts, so both sides
    // must keep the same order.
    r.AddType("TToolType", "( ttDrill, ttMill, ttSaw )");
    r.AddType("TToolRotationDir", "( CW, CCW )");
    r.AddType("ToolPlanes", "( tpXY, tpXZ, tpYZ )");
    r.AddType("TToolOrientation", "( toZminus, toZplus, toXminus, toXplus, toYminus, toYplus, toDontCare )");
    r.AddType("ToolVH", "( vhHorizontal, vhVertical )");
    for (const TScriptClass& cls : ToolClasses())
        cls.Declare(r);
}

// Attaches native code to the members DeclareCncTools has declared, so it belongs after that call.
void BindCncTools(script::Registry& r)
{
    for (const TScriptClass& cls : ToolClasses())
        cls.Bind(r);
}

// DeclareCncTools belongs before this, because the records and signatures name TAbstractCncTool.
// The order inside follows the same rule: TAngleData and TAnglePila precede the records that nest
// them, each record precedes its array, and the classes come last because their members use these
// types.
void DeclareNcGenerators(script::Registry& r)
{
    // The script records mirror the model's field for field.
    r.AddType("TLeadInType", "( liDefault, liNone, liZigZag )");
    r.AddType("TOptimizationType", "( otDontCare, otToolNumber )");
    r.AddType("TAngleData", "record AA : extended; CA : extended; AngVec : tvector3f; end");
    r.AddType("TAnglePila", "record AA : extended; CA : extended; Thickness:extended;Mode:integer; Offset:extended; "
                            "AngVec : tvector3f; end");
    r.AddType("TncDrill", "record v : TVector3f; Z : extended; diametar : extended; tipProlaza : integer; strana : "
                          "integer; T : TAbstractCncTool; Index : integer; Done : boolean; Skip : boolean; "
                          "AngleData:TAngleData; IsTested:boolean; end");
    r.AddType("TDrillArray", "array of TncDrill");
    // A field added or moved here must change in CurveValue and CurveOf as well, together with the
    // minimum of 10 that CurveOf checks.
    r.AddType("TncCurve", "record vList : TAffineVectorList; isSnake : boolean; LeadInType : TLeadInType; T : "
                          "TAbstractCncTool; RequestedToolName : string; Done : boolean; Skip : boolean; strana : "
                          "integer; MillInfo:Tobject; IsTested:boolean; end");
    r.AddType("TNcCurveArray", "array of TncCurve");
    r.AddType("TNcPila", "record CutStart : Tvector3f; CutEnd : Tvector3f; Depth : extended; T : TAbstractCncTool; "
                         "Done : boolean; Skip : boolean; strana : integer; Kompenzacija:integer; AnglePila:TAnglePila; "
                         "IsTested:boolean; end");
    r.AddType("TNcPilaArray", "array of TNcPila");
    // Names grouped under one type still take a slot each, which brings the count to 18: X, Y and
    // Z are slots 8 to 10, Length and Width 11 and 12.
    r.AddType("TNcPocket", "record T:TAbstractCncTool;  RequestedToolName:string;Done:boolean;  Skip:boolean; "
                           "Overlap:Extended; strana:integer; Depth:extended;Korak:integer; X,Y,Z:extended; "
                           "Length,Width:extended; CornerRadius:extended;Angle:extended;   Shape :TAffineVectorList; "
                           "IsTested:boolean; CutThrough:boolean; end");
    r.AddType("TNcPocketArray", "array of TNcPocket");
    r.AddType("TAffineListArray", "array of TAffineVectorList");
    for (const TScriptClass& cls : GeneratorClasses())
        cls.Declare(r);
    // The constant's name and its text can differ: a script that writes M3 gets "M03" and M0 gives
    // "M00", while G0, G1 and M30 stay as they are.
    const std::pair<const char*, const char*> codes[] = {{"G0", "G0"},  {"G1", "G1"},  {"M0", "M00"}, {"M3", "M03"},
                                                         {"M5", "M05"}, {"M6", "M06"}, {"M30", "M30"}};
    for (const auto& [name, code] : codes)
        r.AddConstant(name, script::MakeStr(code), "String");
}

// Walks the same list as DeclareNcGenerators and belongs after it, so that each member bound here
// has been declared.
void BindNcGenerators(script::Registry& r)
{
    for (const TScriptClass& cls : GeneratorClasses())
        cls.Bind(r);
}

} // namespace kastro

#include "scripting/ncscripthost.h"

#include "cnc/generalgenerator.h"
#include "cnc/ncscripthost.h"
#include "foundation/stringlist.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"
#include "scripting/engine/systemlib.h"
#include "scripting/scriptenginecustom.h"

#include <stdexcept>

namespace kastro {
namespace {

using script::NativeCall;
using script::PropAccess;
using script::Value;

// What a script holds as the generator: the generator and its lines as a string
// list of the script, copied back after the call.
struct TGeneratorScriptView {
    TGeneral_Generator* generator = nullptr;
    Value dataList;
};

TGeneral_Generator& GeneratorOf(NativeCall& c)
{
    auto* view = static_cast<TGeneratorScriptView*>(c.Host(0));
    if (!view || !view->generator)
        throw script::ScriptRaise("EAccessViolation", "Access violation");
    return *view->generator;
}

Value VectorValue(Vec3f v)
{
    return script::MakeAggregate({Value::Float(v.x), Value::Float(v.y), Value::Float(v.z)});
}

Value DrillValue(NativeCall& c, const TncDrill& d)
{
    const script::ClassInfo* toolClass = c.machine->Reg().FindClass("TAbstractCncTool");
    const Value tool = d.T ? c.machine->MakeObject(toolClass, d.T, nullptr) : Value();
    const Value angle = script::MakeAggregate({Value::Float(d.AngleData.AA), Value::Float(d.AngleData.CA),
                                   VectorValue(d.AngleData.AngVec)});
    return script::MakeAggregate({VectorValue(d.V), Value::Float(d.Z), Value::Float(d.Diametar), Value::Int(d.TipProlaza),
                      Value::Int(d.Strana), tool, Value::Int(d.Index), Value::Int(d.Done), Value::Int(d.Skip), angle,
                      Value::Int(d.IsTested)});
}

template <class Get>
void Reader(script::Registry& r, const char* cls, const char* name, const char* type, Get get)
{
    r.AddProperty(cls, name, type, PropAccess::Read);
    r.BindReader(cls, name, get);
}

template <class Get, class Set>
void ReadWriter(script::Registry& r, const char* cls, const char* name, const char* type, Get get, Set set)
{
    r.AddProperty(cls, name, type, PropAccess::ReadWrite);
    r.BindReader(cls, name, get);
    r.BindWriter(cls, name, set);
}

class TNcScriptHost : public INcScriptHost {
public:
    // The host shows what failed.
    bool Compile(const std::string& text, const std::string& fileName) override
    {
        StringList lines;
        lines.SetText(text);
        return engine_.RunScript(&lines, TRunType::Compile, fileName);
    }
    bool HasProc(const std::string& name) const override { return bool(engine_.GetProcMethod(name)); }
    void Call(const std::string& name, TGeneral_Generator& generator) override
    {
        const TSriptEngineCustom::TScriptMethod proc = engine_.GetProcMethod(name);
        if (!proc)
            throw std::runtime_error("Unable to call " + name);
        TGeneratorScriptView view{&generator, engine_.StringListValue(generator.DataList().Lines())};
        std::vector<Value> args{engine_.HostObjectValue("TGeneral_Generator", &view)};
        const bool ran = proc(args, nullptr);
        // The lines written before an error stay.
        if (const std::vector<std::string>* lines = TSriptEngineCustom::StringListLines(view.dataList))
            generator.DataList().SetLines(*lines);
        if (!ran)
            throw std::runtime_error(engine_.LastError());
    }

private:
    mutable TSriptEngineCustom engine_;
};

} // namespace

void RegisterNcGeneratorClasses(script::Registry& r)
{
    // The object model's vector when it is registered: one type for both.
    if (!r.FindType("TVector3f"))
        r.AddType("TVector3f", "array[0..2] of Single");
    r.AddType("TAngleData", "record AA : extended; CA : extended; AngVec : TVector3f; end");
    r.AddClass("TAbstractCncTool", "TObject");
    Reader(r, "TAbstractCncTool", "ToolNumber", "Integer", [](NativeCall& c) {
        c.ReturnInt(static_cast<TAbstractCncTool*>(c.Host(0))->ToolNumber());
    });
    Reader(r, "TAbstractCncTool", "DIAMeter", "Double", [](NativeCall& c) {
        c.ReturnFloat(static_cast<TAbstractCncTool*>(c.Host(0))->DIAMeter());
    });
    r.AddType("TncDrill", "record v : TVector3f; Z : extended; diametar : extended; tipProlaza : integer; "
                          "strana : integer; T : TAbstractCncTool; Index : integer; Done : boolean; Skip : boolean; "
                          "AngleData:TAngleData; IsTested:boolean; end");
    r.AddType("TDrillArray", "array of TncDrill");

    r.AddClass("TNcCollector", "TObject");
    Reader(r, "TNcCollector", "FileName", "string",
           [](NativeCall& c) { c.ReturnStr(static_cast<TNcCollector*>(c.Host(0))->FileName()); });
    Reader(r, "TNcCollector", "DrillList", "TDrillArray", [](NativeCall& c) {
        std::vector<Value> drills;
        for (const TncDrill& d : static_cast<TNcCollector*>(c.Host(0))->DrillList())
            drills.push_back(DrillValue(c, d));
        c.result = script::MakeAggregate(std::move(drills));
        c.result.ref.as<script::AggObj>()->copiedOnAssign = false;
    });

    const char* base = "TNC_Gcode_FileGenerator";
    r.AddClass(base, "TObject");
    ReadWriter(
        r, base, "FileStarted", "Boolean", [](NativeCall& c) { c.ReturnBool(GeneratorOf(c).FileStarted()); },
        [](NativeCall& c) { GeneratorOf(c).SetFileStarted(c.Bool(1)); });
    Reader(r, base, "DataList", "TStringList",
           [](NativeCall& c) { c.result = static_cast<TGeneratorScriptView*>(c.Host(0))->dataList; });
    Reader(r, base, "Collector", "TNcCollector", [](NativeCall& c) {
        c.result = c.machine->MakeObject(c.machine->Reg().FindClass("TNcCollector"), GeneratorOf(c).Collector(), nullptr);
    });
    r.AddMethod(base, "Function SetRealZ( z : single) : extended");
    r.BindMethod(base, "SetRealZ", [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).SetRealZ(float(c.Float(1)))); });

    const char* cls = "TGeneral_Generator";
    r.AddClass(cls, base);
    ReadWriter(
        r, cls, "LeadInAngle", "Single", [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).LeadInAngle()); },
        [](NativeCall& c) { GeneratorOf(c).SetLeadInAngle(float(c.Float(1))); });
    ReadWriter(
        r, cls, "SafeZUP", "Extended", [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).SafeZUP()); },
        [](NativeCall& c) { GeneratorOf(c).SetSafeZUP(double(c.Float(1))); });
    ReadWriter(
        r, cls, "SAFEZDOWN", "Extended", [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).SAFEZDOWN()); },
        [](NativeCall& c) { GeneratorOf(c).SetSAFEZDOWN(double(c.Float(1))); });
    Reader(r, cls, "Thickness", "Single", [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).Thickness()); });
    Reader(r, cls, "Xsize", "Single", [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).Xsize()); });
    Reader(r, cls, "Ysize", "Single", [](NativeCall& c) { c.ReturnFloat(GeneratorOf(c).Ysize()); });
    Reader(r, cls, "PartName", "string", [](NativeCall& c) { c.ReturnStr(GeneratorOf(c).PartName()); });
    ReadWriter(
        r, cls, "NcScript", "string", [](NativeCall& c) { c.ReturnStr(GeneratorOf(c).NcScript()); },
        [](NativeCall& c) { GeneratorOf(c).SetNcScript(c.Str(1)); });
}

void RegisterNcScriptHost()
{
    SetNcScriptHostFactory([] { return std::make_unique<TNcScriptHost>(); });
}

} // namespace kastro

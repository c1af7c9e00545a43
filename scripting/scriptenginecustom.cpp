#include "scripting/scriptenginecustom.h"

#include "model/daska.h"
#include "model/element.h"
#include "scripting/engine/machine.h"
#include "scripting/engine/registry.h"
#include "scripting/engine/systemlib.h"
#include "scripting/modelclasses.h"

namespace kastro {

TSriptEngineCustom::TSriptEngineCustom() : registry_(std::make_unique<script::Registry>())
{
    RegisterModelClasses(*registry_);
}

TSriptEngineCustom::~TSriptEngineCustom() = default;

bool TSriptEngineCustom::RunScript(const std::string& text, TScriptRunMode mode, const std::string& fileName)
{
    machine_.reset();
    script::CompileOptions options;
    options.fileName = fileName;
    options.verifyProc = OnVerifyProc;
    script::CompileResult compiled = script::Compile(*registry_, text, options);
    messages_ = std::move(compiled.messages);
    if (!compiled.Ok())
        return false;
    auto machine = std::make_unique<script::Machine>(*registry_, compiled.program);
    if (!machine->Load()) {
        machine_ = std::move(machine);
        return false;
    }
    if (CuElement)
        machine->SetVariable("E", ObjectValue(CuElement));
    machine_ = std::move(machine);
    return mode == TScriptRunMode::Compile || machine_->Run();
}

std::string TSriptEngineCustom::LastError() const
{
    return machine_ && !machine_->Error().text.empty() ? machine_->Error().Format() : std::string();
}

TSriptEngineCustom::TScriptMethod TSriptEngineCustom::GetProcMethod(const std::string& name)
{
    if (!machine_ || !machine_->Loaded() || !machine_->HasProc(name))
        return {};
    script::Machine* machine = machine_.get();
    return [machine, name](std::vector<script::Value>& args, script::Value* result) {
        return machine->Call(name, args, result);
    };
}

script::Value TSriptEngineCustom::ObjectValue(TKastroObject* object) const
{
    // The host pointer is the object as its script class reads it.
    if (!object || !machine_)
        return {};
    if (auto* board = dynamic_cast<Tdaska*>(object))
        return machine_->MakeObject(registry_->FindClass("Tdaska"), board, nullptr);
    if (auto* element = dynamic_cast<TElement*>(object))
        return machine_->MakeObject(registry_->FindClass("TElement"), element, nullptr);
    return {};
}

script::Value TSriptEngineCustom::HostObjectValue(const std::string& className, void* host) const
{
    const script::ClassInfo* cls = registry_->FindClass(className);
    return machine_ && cls ? machine_->MakeObject(cls, host, nullptr) : script::Value();
}

script::Value TSriptEngineCustom::StringListValue(std::vector<std::string> lines) const
{
    return machine_ ? script::NewStringListValue(*machine_, std::move(lines)) : script::Value();
}

std::vector<std::string>* TSriptEngineCustom::StringListLines(const script::Value& list)
{
    return script::StringListLines(list);
}

script::Value TSriptEngineCustom::IntArrayValue(const std::vector<int>& values)
{
    auto* array = new script::AggObj;
    array->copiedOnAssign = false;
    for (int v : values)
        array->items.push_back(script::Value::Int(v));
    script::Value result;
    result.ref = script::Ref(array);
    return result;
}

} // namespace kastro

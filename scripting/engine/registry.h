#pragma once
// What the host offers to scripts. The compile side takes declaration texts
// (types, classes under a parent, members, routines, variables, constants); a
// declaration naming a type not yet known is dropped without a message, so the
// order of registration matters. The run side binds native code to those names.
// Names are matched without regard to case. Built once, shared by compilations.
#include "scripting/engine/classinfo.h"
#include "scripting/engine/symbols.h"

#include <map>
#include <memory>
#include <string>

namespace kastro::script {

enum class PropAccess { Read, Write, ReadWrite };

// Where a field of a host record lives: reads and writes one value.
struct HostFieldBinding {
    std::function<Value()> read;
    std::function<void(const Value&)> write;
};

class Registry {
public:
    Registry(); // the system library
    ~Registry();

    TypeTable& Types() { return *types_; }
    Scope& Globals() { return globals_; }
    const Scope& Globals() const { return globals_; }

    // Compile side. Each returns false when the declaration was dropped.
    bool AddType(const std::string& name, const std::string& declaration);
    ClassInfo* AddClass(const std::string& name, const std::string& parentName);
    bool AddMethod(const std::string& className, const std::string& declaration);
    bool AddProperty(const std::string& className, const std::string& name, const std::string& typeName,
                     PropAccess access, const std::string& indexParams = {});
    bool AddRoutine(const std::string& declaration, NativeFn fn = {});
    bool AddVariable(const std::string& name, const std::string& typeName) { return AddHostVariable(name, typeName, false); }
    // A pointer onto a host record; its fields are bound with BindHostField.
    bool AddPointerVariable(const std::string& name, const std::string& typeName) { return AddHostVariable(name, typeName, true); }
    bool AddConstant(const std::string& name, Value value, const std::string& typeName);

    // Run side.
    void BindRoutine(const std::string& name, NativeFn fn);
    void BindMethod(const std::string& className, const std::string& name, NativeFn fn);
    void BindReader(const std::string& className, const std::string& name, NativeFn fn);
    void BindWriter(const std::string& className, const std::string& name, NativeFn fn);
    void BindPublished(const std::string& className,
                       std::function<bool(void*, const std::string&, Value*, const Value*)> fn);
    void BindDestroy(const std::string& className, void (*destroy)(void*));
    // A host record field reached through a pointer variable: "Defaultdata", "DefNogice.vis".
    void BindHostField(const std::string& variable, const std::string& path, HostFieldBinding binding);

    const ClassInfo* FindClass(const std::string& name) const;
    ClassInfo* FindClass(const std::string& name);
    const Type* FindType(const std::string& name) const;
    const NativeFn* FindRoutineBinding(const std::string& name) const;
    const HostFieldBinding* FindHostField(const std::string& variable, const std::string& path) const;

    // The exception object the run time raises for a class name and message.
    const ClassInfo* ExceptionClass() const { return exception_; }

private:
    bool AddHostVariable(const std::string& name, const std::string& typeName, bool pointer);
    std::shared_ptr<TypeTable> types_;
    Scope globals_;
    std::map<std::string, std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<RoutineDecl>> routines_;
    std::map<std::string, NativeFn> routineBindings_;
    std::map<std::string, HostFieldBinding> hostFields_;
    const ClassInfo* exception_ = nullptr;
};

} // namespace kastro::script

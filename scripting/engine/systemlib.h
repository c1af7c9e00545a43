#pragma once
// The system library: the routines, classes and exceptions every script sees,
// registered into a Registry, and the internal routines the compiler calls for
// intrinsics (Length, SetLength, Round, ...).
#include "scripting/engine/symbols.h"
#include "scripting/engine/value.h"

#include <string>
#include <vector>

namespace kastro::script {

class Machine;
class Registry;

void InstallSystemLibrary(Registry& registry);

// An internal routine by name ("$StrLen", ...); aborts on an unknown name.
const RoutineDecl* InternalRoutine(const std::string& name);

// The kind code of an array-of-const element of type t, and the type it stands for.
int BoxKind(const Type* t);

// String lists the host hands to scripts: a new TStringList holding the lines, owned
// by the script, and the lines a TStringList value holds (null for nil or an object
// of another class).
Value NewStringListValue(const Machine& machine, std::vector<std::string> lines);
std::vector<std::string>* StringListLines(const Value& list);
// A new TList holding the values (objects), owned by the script.
Value NewListValue(const Machine& machine, std::vector<Value> items);

} // namespace kastro::script

#pragma once
// The system library: the routines, classes and exceptions every script sees,
// registered into a Registry, and the internal routines the compiler calls for
// intrinsics (Length, SetLength, Round, ...).
#include "scripting/engine/symbols.h"

#include <string>

namespace kastro::script {

class Registry;

void InstallSystemLibrary(Registry& registry);

// An internal routine by name ("$StrLen", ...); aborts on an unknown name.
const RoutineDecl* InternalRoutine(const std::string& name);

// The kind code of an array-of-const element of type t, and the type it stands for.
int BoxKind(const Type* t);

} // namespace kastro::script

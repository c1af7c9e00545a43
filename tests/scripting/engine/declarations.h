#pragma once
// Loads declaration fixtures (tests/data/scripting/declarations/*.decl) into a
// registry through its compile-side calls, one line per declaration:
//   type NAME = TEXT | class NAME : PARENT | method CLASS : TEXT | routine TEXT
//   property CLASS.NAME : TYPE r|w|rw [INDEX PARAMS] | var NAME : TYPE
//   pointer NAME : TYPE | const NAME : TYPE = TEXT
#include "scripting/engine/registry.h"

#include <string>
#include <vector>

namespace kastro::script::testing {

// Returns the lines the registry dropped.
std::vector<std::string> LoadDeclarations(Registry& registry, const std::string& file);
// The fixture files in host order.
std::vector<std::string> LoadHostDeclarations(Registry& registry);

} // namespace kastro::script::testing

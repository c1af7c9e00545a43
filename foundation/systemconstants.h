#pragma once
// The named numbers of Config\SysConst.dat (lines name=value; a name beginning with
// "/" is a comment). Every expression parser defines them as variables when it is made.

#include "foundation/expressionparser.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

struct TSystemConstantLine {
    std::string Line;
    std::unique_ptr<TExprVar> Var; // none for comments
};
using TSystemConstantList = std::vector<TSystemConstantLine>;

// Absent until a SysConst.dat has been loaded.
extern std::unique_ptr<TSystemConstantList> SystemConstants;

// Loads the file when it exists (creating the list when absent); otherwise leaves the list as it was.
void LoadSystemConstants(const std::string& fileName);
void FreeSystemConstants();
// The value of the first line of that name (case ignored); 0 when there is none.
double GetSystemConstant(std::string_view name);

} // namespace kastro

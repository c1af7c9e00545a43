#pragma once
// Display texts of the values of list variables, from Config's VarValues.dat.

#include <string>

namespace kastro {

// The name of the first line of the variable's section (CAPTION, NOEDIT and TIP left
// out) whose value is `number`; "NAN" when the file, the section or such a line is
// missing. A value that is not a whole number throws std::invalid_argument.
std::string ReadVarValueName(const std::string& variableName, int number);

} // namespace kastro

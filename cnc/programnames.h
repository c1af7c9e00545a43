#pragma once
// The parts of a program file name as the writers split it: folder (with its
// separator), name with extension, extension with its dot. Either separator counts.

#include <string>
#include <string_view>

namespace kastro {

struct TFileNameParts {
    std::string folder, name, ext;
};

TFileNameParts SplitProgramFileName(std::string_view path);
// "C:\Out\P12.mpr" gives "C:\Out\P12D.mpr"; "P1" gives "P1D".
std::string SecondProgramName(std::string_view path);

} // namespace kastro

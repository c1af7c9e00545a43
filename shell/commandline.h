#pragma once
// The command line of the main program: all parameters joined with single blanks
// name one file (a path with blanks that the desktop split arrives whole), and a
// leading "KASTRO:" in any letter case is removed.

#include <string>
#include <vector>

namespace kastro {

struct TCommandLine {
    std::string Text;      // the joined text without the prefix
    std::string Extension; // its extension with the dot, as written
    int FileNamedCount = 0; // 0 unless Text names a project or element file
};

// The joined parameters (program name excluded) with the prefix removed.
std::string JoinCommandLine(const std::vector<std::string>& parameters);

// ".S3D" or ".E3D" in any letter case.
bool IsProjectOrElementExtension(const std::string& extension);

// Fills the program-wide command line from the parameters.
void ParseCommandLine(const std::vector<std::string>& parameters);

// Filled by ParseCommandLine; cleared when the program ends.
extern TCommandLine CommandLine;

} // namespace kastro

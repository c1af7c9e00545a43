#pragma once
// Names of the CNC programs written for boards, by the program defaults' naming mode
// (DefProjekt.GeneriranjeCnCPrograma).

#include <string>

namespace kastro {

// The names a program name may start with: the board's own and its parent's.
struct TProgramNameSource {
    std::string OwnName;
    std::string ParentName;
    bool HasParent = false;
};

// Mode 0: the first letters of the parent's and the own name ("AA" without a parent)
// and ten random digits 0 to 8; 1: the raised counter, padded with zeros to `length`;
// 2: the project's work-order number ("RNBR" when it has none) and the raised
// counter, together padded to `length`; 3: days since 2 September 2003 and the
// milliseconds since midnight, padded to `length`; 4: as 2 with the text of 3 in
// place of the counter; any other mode: empty.
std::string GenerateName(const TProgramNameSource& source, int& counter, int length);

} // namespace kastro

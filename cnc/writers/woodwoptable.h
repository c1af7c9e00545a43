#pragma once
// The machine table of the woodWOP writers that choose one (1 the table that is not
// mirrored, 2 the mirrored one) and how its number goes into program and file names.

#include <functional>
#include <string>

namespace kastro {

class TCcnPredlozak;
class Tdaska;
struct TWoodWopMarkers;

// Sets the writer's MasterStol and MasterPlane and gives the zero (Nula). Without hole
// groups and CNC curves table 0 and zero 0. Otherwise the main face is that of the
// first group on face 1, else of the last group (1 without groups), an edge counting
// as 0; table 2 when that face's marker is the mirror marker, else 1; the zero is the
// main face.
int ChooseWoodWopTable(TCcnPredlozak& writer, const TWoodWopMarkers& markers);

// The contours and holes by the writer's Build (0 contours, 1 holes, 2 both, any
// other neither); false, with nothing written, when the board has nothing for it.
bool WriteByBuild(TCcnPredlozak& writer, const std::function<void()>& contours, const std::function<void()>& holes);
// Saves the writer's Data as its program; a failure goes to the NC log under the
// board's name path.
bool SaveWoodWopProgram(TCcnPredlozak& writer, const std::string& fileName);

// The board's program name with the table number behind it (Barpos 1) or in front:
// the copy's stored name, else the file name without its extension; given to the
// design's board and the copy. Nothing when the name is kept and the copy has one.
void PutTableIntoProgramName(TCcnPredlozak& writer, int masterStol);

// The folder, the file name without its extension (its first character dropped for
// Barpos 0 and its last for Barpos 1 when trimTable), the suffix and the extension.
std::string TableProgramFileName(const std::string& fileName, bool trimTable, int barpos, const std::string& suffix);

} // namespace kastro

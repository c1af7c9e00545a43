#pragma once
// Pieces of splitting a glued board into one board per layer: the layer boards'
// names and the gluing note that both the layer boards and the board carry in
// their remarks. The splitter that makes the layer boards from the board's produced
// thickness builds on these.

#include <string>
#include <vector>

namespace kastro {

// "%s_%d/%d": the board's name, the layer's number from 1 and the layer count.
std::string LayerBoardName(const std::string& boardName, int layer, int layers);
// The remark line of the gluing note: the program defaults' number while their note
// is on, else 0; kept within 0 to 10.
int GluingNoteLine();
// Fills the remarks with empty lines up to the line and writes "%s (%d)" into it:
// the gluing note and the thickness as a whole number (halves to even).
void PutGluingNote(std::vector<std::string>& remarks, int line, double thickness);

} // namespace kastro

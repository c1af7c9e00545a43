#pragma once
// Splitting a glued board into one board per layer of its produced thickness, for
// the material take-off and scripts. The layer boards live in the split list of the
// board's CNC set-up; each rebuild frees the previous ones.

#include <string>
#include <vector>

namespace kastro {

class TChildrenList;
class Tdaska;

class TDaskaSplitter {
public:
    // Clears the board's split list and, while its produced thickness is enabled and
    // has layers, fills it anew. No board or a board without CNC set-up: nothing.
    static void DoSplit(Tdaska* adaska);

private:
    explicit TDaskaSplitter(Tdaska& adaska) : fdaska(adaska) {}
    // One board per layer, of the board's cutting size, with its programs, kind and
    // element, and the gluing note in both remark lists when the defaults ask for it.
    void BuildParts();

    Tdaska& fdaska;
    TChildrenList* Flist = nullptr;
};

// The board has a CNC set-up whose produced thickness is enabled and has a layer.
bool isMultiPart(Tdaska& board);
// The layer boards, rebuilt at every call; null unless the board is glued.
TChildrenList* GetMultiPartList(Tdaska& board);

// "%s_%d/%d": the board's name, the layer's number from 1 and the layer count.
std::string LayerBoardName(const std::string& boardName, int layer, int layers);
// The remark line of the gluing note: the program defaults' number while their note
// is on, else 0; kept within 0 to 10.
int GluingNoteLine();
// Fills the remarks with empty lines up to the line and writes "%s (%d)" into it:
// the gluing note and the thickness as a whole number (halves to even).
void PutGluingNote(std::vector<std::string>& remarks, int line, double thickness);

} // namespace kastro

#pragma once
// The pictures of the CNC preview: the boards of one element that carry machining,
// in the element's order, and one picture of each as it lies on the table of a
// chosen machine writer.

#include "cnc/metafile.h"

#include <memory>
#include <vector>

namespace kastro {

class TElement;
class Tdaska;

class TCncImageCreator {
public:
    TCncImageCreator();
    ~TCncImageCreator();

    TElement* Element() const { return felement; }
    // Keeps the element and rebuilds the board list.
    void SetElement(TElement* value);
    // Frees the pictures and lists again the element's boards that carry machining.
    void Refresh();
    // One picture per board for the writer of that registry record, size pixels
    // square; none when the record's writer cannot draw. A board whose picture fails
    // (a tool file with a bad diameter) gets none in its place (logged).
    void MakeImages(int CncType, int size);
    // The same for one board of the list; none when the writer cannot draw.
    std::unique_ptr<TMetafile> MakeSingleImage(int CncType, int size, int index);

    const std::vector<Tdaska*>& Boards() const { return fDaskaList; }
    // Parallel to Boards() after MakeImages; entries may be none.
    std::vector<std::unique_ptr<TMetafile>>& Images() { return fimgList; }

    // A board kind of the CNC set, a material not of kinds 2, 3 or 5, and a hole group
    // or a curve marked for CNC.
    static bool CarriesMachining(Tdaska& board);

private:
    TElement* felement = nullptr;
    std::vector<std::unique_ptr<TMetafile>> fimgList;
    std::vector<Tdaska*> fDaskaList;
};

} // namespace kastro

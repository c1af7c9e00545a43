#pragma once
// The pictures of the CNC preview: the boards of one element that carry machining,
// in the element's order, and one picture of each as it lies on the table of a
// chosen machine writer. The creator watches the element and its listed boards: a
// project that frees them (an editor's cancel puts copies in their place, a deleted
// element) leaves it holding none of them.

#include "cnc/metafile.h"

#include <functional>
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
    // square. A writer that draws no pictures of its own, or keeps no board copy, is
    // drawn from the writer base's board copy, so every machine shows its boards,
    // turned as each board's own CNC set-up says. A
    // board whose picture fails (a tool file with a bad diameter) gets none in its
    // place (logged).
    void MakeImages(int CncType, int size);
    // The same for one board of the list; none for an index off the list.
    std::unique_ptr<TMetafile> MakeSingleImage(int CncType, int size, int index);

    const std::vector<Tdaska*>& Boards() const { return fDaskaList; }
    // Parallel to Boards() after MakeImages; entries may be none.
    std::vector<std::unique_ptr<TMetafile>>& Images() { return fimgList; }

    // A board kind of the CNC set, a material not of kinds 2, 3 or 5, and a hole group
    // or a curve marked for CNC.
    static bool CarriesMachining(Tdaska& board);

    // Called when the element or a listed board has been freed. The lists are empty by
    // then, and the element is gone too when it was the element that was freed; the
    // owner refreshes or closes (not from inside the call: the project is still
    // freeing).
    std::function<void()> OnFreed;

private:
    class TWatch;
    void Freed(bool element);

    std::unique_ptr<TWatch> fwatch;
    TElement* felement = nullptr;
    std::vector<std::unique_ptr<TMetafile>> fimgList;
    std::vector<Tdaska*> fDaskaList;
};

} // namespace kastro

#pragma once
// The generated points of one part of a board curve, from the part's start to its
// end: a run of consecutive points of the curve's output list, which owns them.

namespace kastro {

class TrubneTocke;
class TTocka;

class TSegment {
public:
    TSegment(TrubneTocke* aparent, int first, int count) : fparent(aparent), fFirst(first), fCount(count) {}
    TrubneTocke* Parent() const { return fparent; }
    int Count() const { return fCount; }
    // None outside 0 .. Count - 1.
    TTocka* gettocka(int index) const;
    // The main point with this segment's index in the curve's segment list.
    TTocka* ParentTocka() const;

private:
    TrubneTocke* fparent;
    int fFirst, fCount;
};

} // namespace kastro

#pragma once
// The generated points of one part of a board curve, from the part's start to its
// end. The curve owns the points; a segment only lists them.

#include <vector>

namespace kastro {

class TrubneTocke;
class TTocka;

class TSegment {
public:
    explicit TSegment(TrubneTocke* aparent) : fparent(aparent) {}
    TrubneTocke* Parent() const { return fparent; }
    int Count() const { return int(fItems.size()); }
    // None outside 0 .. Count - 1.
    TTocka* gettocka(int index) const;
    void Add(TTocka* point) { fItems.push_back(point); }
    // The main point with this segment's index in the curve's segment list.
    TTocka* ParentTocka() const;

private:
    TrubneTocke* fparent;
    std::vector<TTocka*> fItems;
};

} // namespace kastro

#pragma once
// The header and footer bands: printable objects shown on every page that asks for
// them, one of which may carry the page number.

#include "plugins/plotnik/printable.h"

#include <vector>

namespace kastro {

struct TPlotRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TPlotPrintableHeader : public TplotPrintableObject {
public:
    // White, a frame of 1 on all sides, 200 by 200, no alignment.
    explicit TPlotPrintableHeader(TPlotNode* Aparent);

    void Add(std::unique_ptr<TplotPrintableObject> Aobject);
    // Out of the band, not freed.
    std::unique_ptr<TplotPrintableObject> Remove(TplotPrintableObject* Aobject);
    // Empty outside the range.
    TplotPrintableObject* GetElement(int Index) const;
    int Count() const { return static_cast<int>(Flist.size()); }
    TpageData* Page() const { return Fpage; }
    void SetPage(TpageData* Value) { Fpage = Value; }
    TPageCounter* PageCounter() const { return FPageCounter; }
    void SetPageCounter(TPageCounter* Value) { FPageCounter = Value; }

    // Never lower than the page counter's height + 5 while one is attached.
    void SetHeight(int Value) override;
    // Top-aligned bands go to the rectangle's top, bottom-aligned ones to its bottom;
    // both take its width. Other alignments stay.
    void PlaceOnPage(const TPlotRect& marginRect);

    // Takes over the other band's coordinates and objects, leaving it empty.
    void MoveContentFrom(TPlotPrintableHeader& source);

    std::unique_ptr<TplotPrintableObject> TakeChild(TplotPrintableObject* child) override { return Remove(child); }
    void Kopiraj(const TplotPrintableObject& source) override;
    std::unique_ptr<TplotPrintableObject> CreateSelf(TPlotNode* AParent) const override;
    void LoadPicFromFile(const std::string&) override {}
    void SaveToStream(TPkpWriter& stream) const override;
    void LoadFromStream(TPkpReader& stream) override;
    std::unique_ptr<TplotPrintableObject> RemoveSelf() override { return nullptr; }

private:
    std::vector<std::unique_ptr<TplotPrintableObject>> Flist;
    TpageData* Fpage = nullptr;
    TPageCounter* FPageCounter = nullptr;
};

// The printable object a block's tag names ("[TX]", "[PI]", "[VE]", "[SA]", "[NM]",
// and with `pageObjects` also "[HE]"), made under `parent`; empty for another tag.
std::unique_ptr<TplotPrintableObject> NewObjectForTag(std::string_view tag, TPlotNode* parent, bool pageObjects);

} // namespace kastro

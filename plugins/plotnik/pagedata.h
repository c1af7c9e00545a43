#pragma once
// The layout document: pages of printable objects, one header band, one footer band
// and one page counter shared by all pages, and its file (".pkp").

#include "plugins/plotnik/plotheader.h"

#include <functional>
#include <vector>

namespace kastro {

class TPageSList;
class TPrintablePic;

struct TPlotPoint {
    int X = 0, Y = 0;
};

class TpageData : public TPlotNode {
public:
    // Header and footer shown, and the default part list when every new page gets one.
    explicit TpageData(TPageSList* Aparent);

    bool HasHeader() const { return FPagedef.ImaZaglavlje; }
    bool HasFooter() const { return FPagedef.ImaPodnozje; }
    bool Changed() const { return Fchanged; }
    void SetChanged(bool Value) override;
    const TCoordinates& Fcoord() const { return FFcoord; }
    void SetFcoord(const TCoordinates& Value) { FFcoord = Value; }
    const TPagedef& Pagedef() const { return FPagedef; }
    // Stores the page set and keeps the objects inside its printable area.
    void SetPagedef(const TPagedef& Value);
    TPageSList* Parent() const { return Fparent; }
    void SetParent(TPageSList* Value) { Fparent = Value; }

    void Ocisti();
    void Kopiraj(const TpageData& Source);
    TPrintablePic& NewPic();
    TPrintablePic& Newvec();
    Ttext& NewText();
    void Add(std::unique_ptr<TplotPrintableObject> object);
    TplotPrintableObject* GetElement(int index) const;
    int Count() const { return static_cast<int>(objects_.size()); }
    std::unique_ptr<TplotPrintableObject> TakeChild(TplotPrintableObject* child) override;
    // Out of the document, not freed.
    std::unique_ptr<TpageData> RemoveFromParent();

    TPlotPoint GetMarginOrigin(double Fscale) const;
    TPlotRect GetmarginRect(double Fscale) const;
    // Objects reaching beyond the printable area move back inside (never right or down).
    void CheckIsOut();
    void DefaultSastavnica();

    void SaveToStream(TPkpWriter& stream) const;
    // After the "[PG]" tag.
    void LoadFromStream(TPkpReader& stream);

private:
    // Right and bottom of the printable area in thirds of a millimetre.
    int PrintableRight(const TPagedef& pagedef) const;
    int PrintableBottom(const TPagedef& pagedef) const;

    std::vector<std::unique_ptr<TplotPrintableObject>> objects_;
    bool Fchanged = false;
    TCoordinates FFcoord;
    TPageSList* Fparent = nullptr;
    TPagedef FPagedef;
};

class TPageSList : public TPlotNode {
public:
    TPageSList();
    ~TPageSList() override;

    void SeTdefaultPage();
    // At index, or appended outside the range.
    TpageData& NewPage(int index);
    TpageData* GetPageData(int index) const;
    int Count() const { return static_cast<int>(pages_.size()); }
    int IndexOf(const TpageData* page) const;
    std::unique_ptr<TpageData> Remove(TpageData* page);
    // The page at `from` goes to `to`; indexes outside the document change nothing.
    void Move(int from, int to);
    void Ocisti();
    void Kopiraj(const TPageSList& source);

    bool Changed() const { return Fchanged; }
    void SetChanged(bool Value) override;
    std::function<void(TPageSList&)> OnChange;

    TPlotPrintableHeader& Header() const { return *Fheader; }
    TPlotPrintableHeader& Footer() const { return *FFooter; }
    TPageCounter& PageCounter() const { return *FPageCounter; }
    TPagedef FdefaultPageSet;
    TCoordinates FDefaultcoord;
    TTextRec FdefaultText; // not stored

    // False (the user told "nije zapisano") when the file could not be written; the
    // old file is then kept.
    bool SaveToFile(const std::string& Fname) const;
    // The whole file as SaveToFile writes it.
    std::string SaveToBytes() const;
    // index < 0: the file's pages replace the document's; otherwise they are inserted
    // from index on. A damaged file is refused with a message and changes nothing.
    // A file that cannot be read throws FileOpenError. Answers whether it was read.
    bool LoadFromFile(const std::string& Fname, int index);
    // The same from the file's bytes.
    bool LoadFromBytes(std::string_view bytes, int index);

private:
    // The document after the file header; answers where the length goes.
    std::size_t WriteDocument(TPkpWriter& stream) const;

    std::vector<std::unique_ptr<TpageData>> pages_;
    std::unique_ptr<TPlotPrintableHeader> Fheader, FFooter;
    std::unique_ptr<TPageCounter> FPageCounter;
    bool Fchanged = false;
};

} // namespace kastro

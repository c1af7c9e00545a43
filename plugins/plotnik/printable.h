#pragma once
// Plotnik's printable objects: the base every object on a page derives from, texts and
// the page number. Objects sit in a tree (document, pages, bands, pictures, tables,
// rows) told by their parent field; a change climbs the tree to the document.

#include "plugins/plotnik/plotrecords.h"

#include <memory>
#include <string>

namespace kastro {

class TPkpReader;
class TPkpWriter;
class TplotPrintableObject;
class TpageData;
class TPlotPrintableHeader;

// Anything that holds printable objects: a change of a child climbs to it.
class TPlotNode {
public:
    virtual ~TPlotNode() = default;
    virtual void SetChanged(bool Value) = 0;
    // Takes the child out of this node's list without freeing it; empty when this
    // node holds no such list or not the child.
    virtual std::unique_ptr<TplotPrintableObject> TakeChild(TplotPrintableObject* child);
};

class TplotPrintableObject : public TPlotNode {
public:
    explicit TplotPrintableObject(TPlotNode* AParent);

    int XTop() const { return FCoordinates.XTop; }
    int YTop() const { return FCoordinates.YTop; }
    int Width() const { return FCoordinates.Width; }
    int Height() const { return FCoordinates.Height; }
    std::uint32_t Shading() const { return FCoordinates.Shading; }
    std::uint32_t LineColor() const { return FCoordinates.LineColor; }
    int LineWidth() const { return FCoordinates.LineWidth; }
    std::uint8_t Frame() const { return FCoordinates.FFrame; }
    // The setters mark the object changed when the value differs.
    void SetXTop(int Value);
    void SetYTop(int Value);
    virtual void SetWidth(int Value);
    virtual void SetHeight(int Value);
    void SetShading(std::uint32_t Value);
    void SetLineColor(std::uint32_t Value);
    void SetLineWidth(int Value);
    void SetFrame(std::uint8_t Value);
    const TCoordinates& Coordinates() const { return FCoordinates; }
    void SetCoordinates(const TCoordinates& Value);

    // 0 none, 1 top, 2 bottom, 3 left, 4 right.
    std::uint8_t Align() const { return FAlign; }
    void SetAlign(std::uint8_t Value) { FAlign = Value; }
    bool Changed() const { return Fchanged; }
    void SetChanged(bool Value) override;
    bool PropResize() const { return FpropResize; }
    void SetPropResize(bool Value) { FpropResize = Value; }
    TPlotNode* Parent() const { return Fparent; }
    void SetParent(TPlotNode* Value) { Fparent = Value; }

    virtual void Kopiraj(const TplotPrintableObject& source) = 0;
    // A copy under AParent.
    virtual std::unique_ptr<TplotPrintableObject> CreateSelf(TPlotNode* AParent) const = 0;
    virtual void LoadPicFromFile(const std::string& FileName) = 0;
    virtual void SaveToStream(TPkpWriter& stream) const = 0;
    // Throws EPkpInvalid on a damaged block.
    virtual void LoadFromStream(TPkpReader& stream) = 0;
    // Takes the object out of its parent; empty when it stays (bands, the page counter).
    virtual std::unique_ptr<TplotPrintableObject> RemoveSelf() = 0;

    // A single-object file (.pkh, .pks): false with the user told when not written.
    bool SaveToFile(const std::string& fname) const;
    // Nothing for an empty name or a missing file; a damaged file is refused with a
    // message and the object stays as it was.
    void LoadFromFile(const std::string& fname);

    int Linew = 0; // frame width in device pixels, worked out while drawing

protected:
    // "[FC]", 27, the coordinates and the alignment byte.
    void SaveCoordinates(TPkpWriter& stream) const;
    void LoadCoordinates(TPkpReader& stream);
    // A copy inside a printable parent starts within it.
    static std::unique_ptr<TplotPrintableObject> KeptInside(std::unique_ptr<TplotPrintableObject> copy);

    TCoordinates FCoordinates;
    TPlotNode* Fparent = nullptr;
    std::uint8_t FAlign = 0;
    bool Fchanged = false;
    bool FpropResize = false;
};

// A rich or single-line text.
class Ttext : public TplotPrintableObject {
public:
    // Empty, Arial 10 points black, left aligned, the module's default coordinates.
    explicit Ttext(TPlotNode* Aparent);

    const std::string& Text() const { return Fdata.Text; }
    void SetText(const std::string& Value);
    const TFontRec& Font() const { return Fdata.Font; }
    void SetFont(const TFontRec& Value);
    bool Singleline() const { return Fdata.Singleline; }
    void SetSingleline(bool Value) { Fdata.Singleline = Value; }
    std::uint8_t Alignment() const { return Fdata.Align; }
    void SetAlignment(std::uint8_t Value) { Fdata.Align = Value; }
    const TTextRec& Data() const { return Fdata; }
    void SetData(const TTextRec& Value) { Fdata = Value; }

    void Kopiraj(const TplotPrintableObject& source) override;
    std::unique_ptr<TplotPrintableObject> CreateSelf(TPlotNode* AParent) const override;
    void LoadPicFromFile(const std::string&) override {}
    void SaveToStream(TPkpWriter& stream) const override;
    void LoadFromStream(TPkpReader& stream) override;
    std::unique_ptr<TplotPrintableObject> RemoveSelf() override;

protected:
    TTextRec Fdata;
};

// The page number, shared by all pages and shown in a band.
class TPageCounter : public Ttext {
public:
    // Bottom alignment, 200 by 50, the module's default numbering, no page.
    explicit TPageCounter(TPlotNode* Aparent);

    // The page being drawn; rebuilds the text from the numbering's formula.
    void SetPage(TpageData* Value);
    TpageData* Page() const { return Fpage; }
    TPlotPrintableHeader* Header() const { return Fheader; }
    void SetHeader(TPlotPrintableHeader* Value) { Fheader = Value; }
    const TNumeracija& NumData() const { return FnumData; }
    void SetNumData(const TNumeracija& Value) { FnumData = Value; }
    int PageNum() const { return FpageNum; }
    int MaxPage() const { return FmaxPage; }

    void Kopiraj(const TplotPrintableObject& source) override;
    std::unique_ptr<TplotPrintableObject> CreateSelf(TPlotNode* AParent) const override;
    void SaveToStream(TPkpWriter& stream) const override;
    void LoadFromStream(TPkpReader& stream) override;
    std::unique_ptr<TplotPrintableObject> RemoveSelf() override { return nullptr; }

private:
    TpageData* Fpage = nullptr;
    std::int32_t FpageNum = 0, FmaxPage = 0;
    TPlotPrintableHeader* Fheader = nullptr;
    TNumeracija FnumData;
};

// The formula with "%bs%" as number + OdBroja - OdStrane and "%us%" as pageCount.
std::string PageNumberText(const std::string& formula, int number, int pageCount, int OdStrane, int OdBroja);

} // namespace kastro

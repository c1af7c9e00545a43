#pragma once
// One rectangular cell of a sheet layout. A cell holds one placed part (or a strip of
// parts) at its top-left corner and is divided by guillotine cuts into a cell to the
// right of the part and a cell below it. A sheet is a cell too: it keeps the margins,
// the layout root (First) inside them and the sheet's cut lines.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class ISawPathReceiver;
class Tcd;
class TCoLines;
class TColist;
class TListaDasaka;
class TpovList;

class TCoCut {
public:
    // A cell of the group; tl is the parts list it places from (not owned).
    TCoCut(TColist* aOwner, TListaDasaka* list, float x, float y, float w, float h, int32_t depth = 0);
    ~TCoCut();
    TCoCut(const TCoCut&) = delete;
    TCoCut& operator=(const TCoCut&) = delete;

    // Sheet set-up: stores the margins and creates First inside them.
    void CreateFirst(int32_t left, int32_t top, int32_t right, int32_t bottom);

    // Places the first fitting part at the corner and lays out the cells beside and below it.
    void Devide();
    // Tries other first parts for this cell (from the snapshot of the list taken before
    // the cell was laid out) and keeps the layout that uses the cell best.
    void MakeVariants(const TListaDasaka& ntl);
    // Sheet: lays out First for the last parts, preferring the layout that leaves the
    // widest free band at the right.
    void TryLastPanel();
    // Lays out the parts of every placed strip in a sub-cell of its own.
    void UNstrip();
    void DevideStriphor();
    void DevideStripVer();
    // The index of the first part that fits (turned when it must and may), -1 for none.
    int GetFirstFit();

    // An empty cell of the same place and size over its own list, starting at `start`.
    std::unique_ptr<TCoCut> CopySelf(std::unique_ptr<TListaDasaka> ntl, int32_t start) const;
    // Takes the layout of source (parts duplicated), keeping this cell's list.
    void Kopiraj(const TCoCut& source);
    void Kill();

    // Mirrors the layout against the whole sheet: XY 0 in x (width PW), 1 in y (length PH).
    void DoPanelMirror(int XY, float PH, float PW);

    // Measures over this cell and all cells below it.
    float DajKorisno() const;
    float DajOtpad() const;
    float DajPovrsinuRestrova() const;
    float DajIskoristeno() const;
    float MaxWidth() const;
    // On a layout root: 0.5 when a free band of at least half the sheet remains, else 1.
    float GetPlocaCijelaILIPola() const;
    // The cells at least the smallest remnant size, this one first.
    void Flatten(std::vector<const TCoCut*>& alist) const;
    // The sum of the placed parts' areas, each raised to `power`.
    double PlacedPartsArea(double power = 1) const;
    // The placed parts.
    void GetItemList(std::vector<const Tcd*>& list) const;
    std::vector<std::unique_ptr<Tcd>> GetListaOptimiziranihDaski() const;

    // Sheet: rebuilds the cut lines of the layout.
    void BuildCutLines(int32_t bt, ISawPathReceiver* fmsgwnd, float sirinaGlodala);

    // The cell holds a part or a laid-out strip.
    bool HoldsPart() const { return item || TcoItem; }

    TColist* fOwner = nullptr;
    std::string fNestingFile;
    TListaDasaka* tl = nullptr;
    float x = 0, y = 0, w = 0, h = 0;
    std::unique_ptr<Tcd> item;
    std::unique_ptr<TCoCut> TcoItem;
    std::unique_ptr<TCoCut> Bottom;
    std::unique_ptr<TCoCut> right;
    int32_t startindex = 0;
    int32_t depth = 0;
    std::unique_ptr<TCoCut> First;
    std::unique_ptr<TCoLines> CoLines;
    const TpovList* Radni = nullptr;
    float Pila = 0;
    int32_t RubL = 0, RubDe = 0, RubG = 0, RubDO = 0;

private:
    std::unique_ptr<TCoCut> NewChild(float cx, float cy, float cw, float ch, int32_t cdepth) const;
    void LayOutChild(TCoCut& child, bool isBottom);
    void AddCutLines(TCoLines& lines, int32_t bt, float c) const;
    void DevideStrip(bool horizontal);
    float Gap() const;

    // The list of a variant copy or of a strip cell.
    std::unique_ptr<TListaDasaka> ownList_;
};

} // namespace kastro

#pragma once
// The board take-off: the boards of a set of elements as pieces (one cut size with
// its count and cutting data) grouped per material, thickness and sheet size. Costing,
// the cutting optimiser, reports and part-list exports read it.

#include "costing/reznapovdata.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class TKastroObject;
class TMatTex;
class TUseDaskaFunction;
class Tdaska;
class TpovList;

// A set of board types (0 to 255).
using TSetOfDaskaTip = std::bitset<256>;

class Tpovrsina {
public:
    // Computes Prevelik and premali against the group's sheet when the group is given.
    Tpovrsina(TpovList* Aparent, float Fx, float Fy, std::int32_t Fkom, std::unique_ptr<TReznaPovData> data,
              std::int32_t ind, const TElementHolder* aElementHolder = nullptr);
    ~Tpovrsina();

    // The piece does not fit a sheet of length H and width W: turned only without
    // grain (or on a board that ignores it), and then strictly smaller.
    bool CheckPrevelik(float H, float W) const;
    // The quantity in the unit of the material's calculation type.
    double GetPovrsina() const;
    double SQRSurface(bool multiplybyKom) const;
    // The material's price for the piece's thickness and size, and times the quantity.
    double Getcijena() const;
    double Vrijednost() const { return GetPovrsina() * Getcijena(); }
    double Tezina() const { return 1; }
    std::int32_t PlusMinus(std::int32_t value) { return Kom += value; }
    float DebljinaTrake(int index, bool& Imatraka) const;
    // A new piece under aparent with this piece's holder, index, data, count and size.
    std::unique_ptr<Tpovrsina> Kopija(TpovList* aparent) const;
    // Size, count and cutting data.
    void Kopiraj(const Tpovrsina& Source);
    void UpdateProgram() { DaData->UpdateProgram(); }

    // The board the piece came from (none for a piece read from a file) and the
    // board and element names.
    Tdaska* Daska() const { return DaData->Daska; }
    const std::string& Ime() const { return DaData->Povdata.Bdata.Ime; }
    const std::string& ImeE() const { return DaData->Povdata.Bdata.ImeE; }
    const TPodaciPovrsine& Bdata() const { return DaData->Povdata.Bdata; }

    std::int32_t index = 0;  // 1-based running number in its group at creation
    float x = 0;             // cut width
    float y = 0;             // cut length, along the sheet's length
    std::int32_t Kom = 0;
    bool Prevelik = false;   // does not fit the sheet
    bool premali = false;    // smaller than the sheet in length or width
    bool PrevelikNakonTrimanja = false;
    TpovList* Parent = nullptr;
    std::unique_ptr<TReznaPovData> DaData;
    const TElementHolder* ElementHolder = nullptr;
};

class TpovList {
public:
    TpovList(const TMatTex* Value, bool sm, float D);
    ~TpovList();

    // Adds a piece of the board (with the defaults' oversize); a split part names its
    // whole board. With merging on, an identical piece takes the count instead.
    // Returns the piece that holds the count.
    Tpovrsina* PovAdd(float x, float y, std::int32_t kom, Tdaska* p = nullptr, Tdaska* orgObj = nullptr,
                      bool First = false, const TElementHolder* aElementHolder = nullptr);
    // A piece read from a file: its data as given, no board and no oversize.
    Tpovrsina* Add1(float x, float y, std::int32_t kom, const TPodaciPovrsine& p,
                    const TElementHolder* aElementHolder = nullptr);
    // The first piece that absorbs fp by the merging rules; none when none does.
    Tpovrsina* SpojiIste(const Tpovrsina& fp) const;
    void RemovePOV(Tpovrsina* piece);
    std::int32_t expCount() const { return Expanded ? Count() : 0; }

    int Count() const { return static_cast<int>(pieces_.size()); }
    // The piece at index, null out of range.
    Tpovrsina* Povrsina(int index) const;
    Tpovrsina* GetPov(int index) const { return Povrsina(index); }
    const TMatTex* Mat() const { return Fmat; }
    // The material's calculation type; 0 without a material.
    std::uint32_t TipIzracuna() const;

    double GetPovrsina() const;
    double SQRSurface() const;
    double Ukupnacijena() const;
    double JedinicnaCijena() const;
    // The value of one whole sheet of the group.
    double VrijednostPloce() const;
    // A copy of every piece of the source.
    void Kopija(const TpovList& source);
    // Marks the pieces that fit the sheet only before the trim margins (the
    // material's own active set replaces the margins); true when one no longer fits.
    bool CheckFitAfterTrim(float Obrubx, float Obruby, float ObrubW, float ObrubH);

    const TMatTex* Fmat = nullptr;
    float Fd = 0;       // thickness in whole millimetres
    float sirina = 0;   // sheet width
    float duzina = 0;   // sheet length
    Tpovrsina* fpov = nullptr;
    bool Expanded = true, Selected = false, sum = false;
    std::string ProjectName, ProjectRNBR, KupacName, SifraMaterijala;
    std::int32_t RazlicitiMaterijali = 0;

private:
    Tpovrsina* Place(std::unique_ptr<Tpovrsina> piece);
    Tpovrsina* Append(std::unique_ptr<Tpovrsina> piece);
    std::vector<std::unique_ptr<Tpovrsina>> pieces_;
    // The pieces of each exact size in list order: merging only looks among them.
    std::unordered_map<std::uint64_t, std::vector<Tpovrsina*>> bySize_;
};

class TUtrosak {
public:
    explicit TUtrosak(bool aUseQuantity = false);
    ~TUtrosak();
    TUtrosak(const TUtrosak&) = delete;
    TUtrosak& operator=(const TUtrosak&) = delete;
    void ClearAll();

    // Adds the boards of the elements (each top element times its quantity when the
    // take-off uses quantities), every count times Ekol; merging by `sum`.
    void GenerirajPotroseno(const TElementHolder* aElementHolder, const std::vector<TElement*>& Elementi, bool sum,
                            int Ekol);
    void GenerirajPotroseno(TElement* aElement, bool sum, int Ekol, const TElementHolder* aElementHolder = nullptr);

    // A group of the material, thickness and sheet size appended as it is.
    TpovList& NewGroup(const TMatTex* material, float thickness, float sirina, float duzina);
    // Puts a piece into the group of its material, thickness and sheet.
    Tpovrsina* PvLAdd(const TMatTex* material, float thickness, float x, float y, std::int32_t count, Tdaska* b,
                      Tdaska* source, bool first, const TElementHolder* project);
    // The same for a record of the take-off file.
    Tpovrsina* Add1(const TMatTex* material, float thickness, float x, float y, std::int32_t count,
                    const TPodaciPovrsine& data, const TElementHolder* project);
    // The group a piece of that size goes into; none when none accepts it.
    TpovList* FindMat(const TMatTex* material, float y, float x, float thickness) const;
    // The sheet of the material's best-fitting price row for the piece; 0 x 0 without one.
    static bool Imasirina(const TMatTex* material, float thickness, float y, float x, float& sirina, float& duzina);
    void RemovePVL(TpovList* group);
    void RemoveNonSelected();
    void Kopija(const TUtrosak& Source);

    int ExCount() const;
    double GetPovrsina() const;
    double GetUkupanIznos() const;
    double GetPovrsinaOd(int tipPov) const;
    double GetCijenaOd(int tipPov) const;
    double GetCijenaPoTipuDaske(const TSetOfDaskaTip& tipDaske) const;

    // The binary take-off file; an empty name does nothing. Throws std::runtime_error
    // when the file cannot be written or read.
    void SavePotroseno(const std::string& Filename) const;
    void LoadPotroseno(const std::string& Filename);
    // Re-binds the bands of a saved piece to the catalogue's length items.
    static void CheckImaTrake(PotIvRec& p);

    // The board filter: on only while the settings name a script and a function.
    void SetUseScriptFilter(bool value);
    bool UseScriptFilter() const { return FuseScriptFilter; }
    bool HaveSelection() const;

    int Count() const { return static_cast<int>(groups_.size()); }
    TpovList* ListaPovrsina(int index) const;

    bool sumiraj = false;
    bool fUseQuantity = false;
    bool DontGetChild = false;
    std::string fProjectName, fProjectRNBR, fKupacName;
    TpovList* Fpovl = nullptr;

private:
    void TakeOffElement(TElement& element, const TElementHolder* project, bool sum, int Ekol, int& remembered);
    void TakeOffBoardList(TElement& element, const TElementHolder* project, int multiplier, int& remembered);
    void TakeOffBoard(Tdaska& b, Tdaska* source, bool first, const TElementHolder* project, int multiplier,
                      int& remembered);
    TpovList& AppendGroup(const TMatTex* material, float thickness);

    bool FuseScriptFilter = false;
    std::unique_ptr<TUseDaskaFunction> Afilter;
    std::vector<std::unique_ptr<TpovList>> groups_;
};

// The take-off quantity of an element's boards (children included); 0 for any other
// object. Installed into the model as its element-area routine.
double ElementTakeOffArea(TKastroObject* object);

} // namespace kastro

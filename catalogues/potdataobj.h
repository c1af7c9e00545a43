#pragma once
// One item of the hardware catalogue: a linear item (edge bands and other goods sold
// by length, priced per width and decor) or a piece item (fittings counted in
// pieces). Its record holds the price rows, spaces, scripts, classification and
// parameters; the item adds its equivalents by space and by variable value and, for
// a set, its members. Items are owned by their kind's list and shared with the
// hardware lists of boards and elements, which keep an item alive while they use it.

#include "catalogues/hardwareclassification.h"
#include "catalogues/potparametri.h"
#include "catalogues/pricemargins.h"
#include "foundation/filterobject.h"
#include "foundation/sharedtext.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kastro {

class TpotrosniDataList;
class TPotDataObj;
class TredDodatneProdaje;
struct TPicture;

enum TTipPotrosnog : std::uint8_t { Duzni = 0, Komadni = 1 };
// The element size a piece item's quantity is counted by.
enum TpotCalcSide : std::uint8_t { pcsNone = 0, pcsSir = 1, pcsVis = 2, pcsDub = 3 };

using TSpace = std::array<float, 3>;

// One price row: a width, its price, code and supplier for a decor (empty: any).
class TCjPotobj {
public:
    void Kopiraj(const TCjPotobj& source) { *this = source; }

    double sirina = 0;
    double cijena = 0;
    std::string Dekor;
    std::string Sifra;
    std::string dobavljac;
    bool ima = false;
    std::int32_t KategorijaTrake = 0;
    std::int32_t KategorijaCijeneTrake = 0;
    std::int32_t Matind = 0;
    std::string MatName;
};

// Catalogue presentation: group file, pictures and page.
class TKatalogObj {
public:
    TKatalogObj();
    ~TKatalogObj();
    void Kopiraj(const TKatalogObj& source);

    const std::string& NazivGrupe() const { return fNazivGrupe; }
    void SetNazivGrupe(std::string value) { fNazivGrupe = std::move(value); }
    const std::string& MainPic() const { return fMainPic; }
    void SetMainPic(std::string value);
    const std::string& PdfFile() const { return fPdfFile; }
    void SetPdfFile(std::string value) { fPdfFile = std::move(value); }
    // The first of Katalog/, Katalog/<group>/, Potrosni/, Potrosni/<group>/ in the
    // program folder that holds the file; empty when none does.
    std::string MainPicFullPath() const { return FullPath(fMainPic); }
    std::string PdfFileFullPath() const { return FullPath(fPdfFile); }
    // The main picture from the Katalog folder, read on first use; none without one.
    const TPicture* Bmp();

    std::int32_t KatalogPage = 0;
    std::int32_t TipDuznog = 0;

private:
    std::string FullPath(const std::string& name) const;

    std::string fNazivGrupe = "User";
    std::string fMainPic;
    std::string fPdfFile;
    std::unique_ptr<TPicture> fBmp;
    bool fBmpRead = false;
};

class TPotDatarecObj : public TKatalogObj {
public:
    explicit TPotDatarecObj(TTipPotrosnog tip = Komadni);
    ~TPotDatarecObj();
    // Everything but the further price rows, FKategorija, the GUID and the override.
    void Kopiraj(const TPotDatarecObj& source);

    // ---- price rows and their choice by decor (name or material index) and width
    int Count() const { return int(FCijene.size()); }
    TCjPotobj* GetSirdata(int index) const;
    TCjPotobj* NewItem();
    void Delete(TCjPotobj* row);
    void Clear() { FCijene.clear(); }
    const TCjPotobj* GetCjPot(const std::string& adekor, float sirina) const;
    const TCjPotobj* GetCjPot(int materialIndex, float sirina) const;
    // "?????" by decor name, "????" by material index when no row is chosen.
    std::string Getsifra(const std::string& adekor, float sirina) const;
    std::string Getsifra(int materialIndex, float sirina) const;
    // The chosen row's price with the edge-band margins; 0 when none.
    double GetCijena(const std::string& adekor, float sirina) const;
    double GetCijena(int materialIndex, float sirina) const;
    // Index of the chosen row; 0 when none.
    int GetIndexSifre(int materialIndex, float sirina) const;
    double GetSirinaTrake(int materialIndex, float sirina) const;
    // A row is found without falling back to the decor-less rows.
    bool ExistSifra(const std::string& adekor, float sirina) const;
    bool ExistSifra(int materialIndex, float sirina) const;

    // 0 outside the list or for an unknown name.
    double PotParam(int index) const;
    double PotParam(const std::string& name) const;
    // A quantity in whole pieces of the given length, when the item counts so.
    long double ConvertKolicinaUkomad(long double kolicina) const;
    // The translated name when there is one, else the stored name; safe to call
    // while the translation thread sets the translated name.
    std::string GetNaziv() const;
    std::string NazivTranslate() const;
    void SetNazivTranslate(std::string value);

    const std::string& GUID() const { return fGUID; }

    std::vector<std::unique_ptr<TCjPotobj>> FCijene;
    TSpace FminSpace{}, FmaxSpace{};
    std::string FOnAddScript, FOnDeleteScript, FTopBottomMacro, Fjmj, FFormula;
    TpotCalcSide FCalcSide = pcsNone;
    bool Fdummy = false;
    std::int32_t FpotrosniTip = 0, FKategorija = 0, FpodKategorija = 0;
    TDPKSExtraData fDPKSExtraData;
    std::string fnaziv = "Novi";
    TredDodatneProdaje* fUserDataRed = nullptr;
    bool fRacunajUKomadimaZadaneDuzine = false;
    long double fZadanaDuzinaZaRound = 0;
    std::string oznakaP;
    std::string UserSifra1, UserSifra2, UserSifra3;
    bool Acessories = false;
    bool IsSetP = false;
    double debljina = 0;
    std::int32_t Boja = 255;
    TTipPotrosnog Tip;
    TparameterList FParameterList;
    TpriceArray priceArray{0, -1, -1, -1, -1, -1};

private:
    friend class TPotDataObj;
    template <class Match>
    const TCjPotobj* Choose(Match match, float sirina, bool fallback) const;
    const TCjPotobj* PieceRow(bool byIndex) const;

    std::string fGUID;
    // Set by the translation thread while the main thread reads it.
    SharedText fNazivTranslated;
};

// A member of a set.
class TpColItem {
public:
    void Assign(const TpColItem& source) { FPot = source.FPot; FKol = source.FKol; }
    TPotDataObj* FPot = nullptr;
    float FKol = 0;
    std::string Fuid;
};

class TPotCollection {
public:
    int Count() const { return int(fItems.size()); }
    TpColItem* Add();
    TpColItem* GetPot(int index) const;
    void SetPot(int index, const TpColItem& value);
    void Delete(int index);
    void Clear() { fItems.clear(); }
    // The member entry of the item, or none.
    TpColItem* Exists(const TPotDataObj* item) const;

private:
    std::vector<std::unique_ptr<TpColItem>> fItems;
};

class TVarEqLista;

// Replacements of an item by the value of one variable.
class TVarEKvivalenti {
public:
    explicit TVarEKvivalenti(TVarEqLista* parent) : Fparent(parent) {}
    using TEntry = std::pair<std::string, TPotDataObj*>;

    const std::string& Varijabla() const { return FVar; }
    // Renames to a name unique within the owning list and lets the replacement items'
    // own tables of the old name follow.
    void SetVarijabla(const std::string& value);
    // Renames without the uniqueness search.
    void SetLocalVar(const std::string& value);

    int Count() const { return int(fEntries.size()); }
    const TEntry& Entry(int index) const { return fEntries[size_t(index)]; }
    TEntry& Entry(int index) { return fEntries[size_t(index)]; }
    // Appends the item under the value "0" unless it is none or listed.
    void AddEq(TPotDataObj* item);
    void AddEntry(std::string value, TPotDataObj* item) { fEntries.emplace_back(std::move(value), item); }
    void RemoveEq(const TPotDataObj* item);
    void Delete(int index) { fEntries.erase(fEntries.begin() + index); }
    TPotDataObj* GetEkvivalent(int index) const;
    // The item listed under exactly that value, or none.
    TPotDataObj* GetZamjenski(const std::string& value) const;

private:
    TVarEqLista* Fparent;
    std::string FVar = "Var";
    std::vector<TEntry> fEntries;
};

// An item's replacements by variable name.
class TVarEqLista {
public:
    int Count() const { return int(fLists.size()); }
    // A new table of that variable (the default "Var" for an empty name), appended.
    TVarEKvivalenti* NewEQL(const std::string& name);
    TVarEKvivalenti* GetVarEKvivalenti(int index) const;
    // The first table of that name, letter case ignored; none when missing.
    TVarEKvivalenti* GetVarEq(const std::string& name) const;
    TPotDataObj* GetZamjenski(const std::string& name, const std::string& value) const;
    // Removes the item from every table; a table left empty goes.
    void DeleteFromAll(const TPotDataObj* item);
    // The name is listed at another position than the caller's.
    bool VarInuse(const std::string& name, const TVarEKvivalenti* caller) const;
    void Delete(int index) { fLists.erase(fLists.begin() + index); }

private:
    friend class TVarEKvivalenti;
    std::vector<std::pair<std::string, std::unique_ptr<TVarEKvivalenti>>> fLists;
};

class TPotDataObj : public TFileWorker,
                    public IFilterable,
                    public IDataProvider,
                    public std::enable_shared_from_this<TPotDataObj> {
public:
    explicit TPotDataObj(TTipPotrosnog tip);
    ~TPotDataObj() override;
    const char* ClassName() const override { return "TPotDataObj"; }
    // The record, the group name and the set members.
    void Kopiraj(const TPotDataObj& source);

    TpotrosniDataList* ParentList() const { return fParentList; }
    // Position in its list; -1 without one.
    int Index() const;
    const std::string& GUID() const { return data->fGUID; }
    // The list finds the item under its new GUID.
    void SetGUID(std::string value);

    // ---- equivalents by space
    int EQCount() const { return int(EQList.size()); }
    TPotDataObj* GetEQItem(int index) const;
    // Ignored for none, the item itself and an item already listed.
    void AddToEQ(TPotDataObj* item);
    void RemoveFromEQ(const TPotDataObj* item);
    void RemoveFromEQ(int index);
    // Empties its equivalents and leaves those of every item of its list.
    void KillSelfEq();
    bool IsAccepableEq(const TSpace& space) const;
    // Itself when it fits, else the first equivalent that fits, else none.
    TPotDataObj* FindAccepableEq(const TSpace& space);

    // ---- forwarded to the record
    double GetCijena(const std::string& adekor, float sirina) const { return data->GetCijena(adekor, sirina); }
    double GetCijena(int materialIndex, float sirina) const { return data->GetCijena(materialIndex, sirina); }
    std::string Getsifra(const std::string& adekor, float sirina) const { return data->Getsifra(adekor, sirina); }
    std::string Getsifra(int materialIndex, float sirina) const { return data->Getsifra(materialIndex, sirina); }
    int GetIndexSifre(int materialIndex, float sirina) const { return data->GetIndexSifre(materialIndex, sirina); }
    long double ConvertKolicinaUkomad(long double kolicina) const { return data->ConvertKolicinaUkomad(kolicina); }
    std::string GetNaziv() const { return data->GetNaziv(); }

    // ---- the user's override where set, else the catalogue's own
    TredDodatneProdaje* UserDataRed() const { return data->fUserDataRed; }
    void SetUserDataRed(TredDodatneProdaje* value) { data->fUserDataRed = value; }
    std::string UserNaziv() const;
    std::string UserSifra() const;
    std::string UserJmj() const;
    // With the fittings margins.
    double UserCijena() const;

    const TDPKSExtraData& DPKSExtra() const { return data->fDPKSExtraData; }
    const std::string& NazivGrupe() const { return data->NazivGrupe(); }
    void SetNazivGrupe(std::string value) { data->SetNazivGrupe(std::move(value)); }
    std::int32_t Dobavljac() const { return DPKSExtra().Dobavljac; }
    std::int32_t Proizvodjac() const { return DPKSExtra().Proizvodjac; }
    std::int32_t Category() const { return DPKSExtra().Category; }
    std::int32_t Subcategory() const { return DPKSExtra().Subcategory; }
    // Names from the program-wide catalogue's classification; empty when unknown.
    std::string DobavljacAsString() const;
    std::string ProizvodjacAsString() const;
    std::string CategoryAsString() const;
    std::string SubcategoryAsString() const;

    bool test(TFilterInfo& info) override;
    void ProvideData(TProviderData& adata) override;
    void ProvideParamData(int aParam, TProviderData& adata) override;
    std::string getName() override { return UserNaziv(); }

    std::unique_ptr<TPotDatarecObj> data;
    // Equivalents by space: item names with the items (GUID texts while loading).
    std::vector<std::pair<std::string, TPotDataObj*>> EQList;
    TVarEqLista TVEQL;
    TPotCollection FSetList;

private:
    friend class TpotrosniDataList;
    TpotrosniDataList* fParentList = nullptr;
    int fListIndex = -1;
};

using TPotDataHandle = std::shared_ptr<TPotDataObj>;

// The items of one kind.
class TpotrosniDataList : public IIterable {
public:
    TpotrosniDataList() = default;
    ~TpotrosniDataList() override;
    TpotrosniDataList(const TpotrosniDataList&) = delete;
    TpotrosniDataList& operator=(const TpotrosniDataList&) = delete;

    // Appends the item and makes the list its parent.
    TPotDataObj* Add(TPotDataHandle item);
    TPotDataObj* Getdata(int index) const;
    const TPotDataHandle& Handle(int index) const { return DataList[size_t(index)]; }
    int GetIndex(const TPotDataObj* item) const;
    int GetCount() const { return int(DataList.size()); }
    void ClearAll();
    // The first item of exactly that GUID, or that GetNaziv, with its index; none when absent.
    TPotDataObj* GetByGUID(const std::string& guid, int& index) const;
    TPotDataObj* GetByNaziv(const std::string& naziv, int& index) const;
    // Takes the item out of the list, its sets and every equivalent, and frees it
    // (boards that still use it keep it until they let it go).
    void Obrisi(TPotDataObj*& item);
    void RemoveFromEqList(const TPotDataObj* item);
    void RemoveFromSet(const TPotDataObj* item);
    // Resolves the GUID texts of equivalents, set members and variable equivalents.
    void FixEqAfterLoad();

    void start() override { Fiterator = -1; }
    bool next() override { return ++Fiterator < GetCount(); }
    TFileWorker* current() override { return Getdata(Fiterator); }

    // An item's GUID changed.
    void GuidChanged() { fGuidIndexValid = false; }

private:
    void Renumber(int from);

    std::vector<TPotDataHandle> DataList;
    int Fiterator = -1;
    mutable std::unordered_map<std::string, int> fGuidIndex;
    mutable bool fGuidIndexValid = false;
};

// The edge-band tolerance: rows wider by this much or more are never chosen.
int BandWidthTolerance();

} // namespace kastro

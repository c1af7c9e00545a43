#pragma once
// The cost data that the offer command hands to the offer-document plug-in: a header
// from the project description, cost groups of cost lines with a sub-group of
// corrections each, one group of other costs, an optional currency, pictures and a
// title; and the currencies. The plug-in receives the live object, so both programs
// build these classes from this one definition.

#include "foundation/stringlist.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

enum TtipTroska : std::uint8_t { TrKastro, TrTrosak, TrKorekt };
enum TNacinObr : std::uint8_t { TobJedincni, TobFix, TobPosto };
enum TTipStringa : std::uint8_t { TSSuma, TsKol, TsCijena };
enum TTipIzr : std::uint8_t { TGSelf, TGParent, TGUkupno, TGPrevious };

// A short text: at most 255 Windows-1250 characters; characters the code page lacks
// become "?".
std::string ShortText(std::string_view utf8);

// The amount pattern "##,##0.00".
std::string KalkAmountText(double value);
// An amount as that pattern shows it, to the cent: every line's amount is kept so,
// and the totals of groups and of the offer add up to the sum of the printed rows.
double KalkAmount(double value);

class TKalkDataClass;
class TListaValuta;
class Tgrupa;

// What a row of the display grid shows: a line, a group or the cost data.
class TKalkRowObject {
public:
    virtual ~TKalkRowObject() = default;
};

// The string grid the cost data is shown in; a Qt table implements it.
class IKalkGrid {
public:
    virtual ~IKalkGrid() = default;
    virtual int RowCount() const = 0;
    // The object of column 0 of the row; none for a row that shows nothing.
    virtual const TKalkRowObject* RowObject(int row) const = 0;
    virtual void SetCell(int column, int row, const std::string& text) = 0;
};

class Tvaluta {
public:
    explicit Tvaluta(TListaValuta* parent = nullptr) : Parent(parent) {}
    // A currency record (name=value list: "TVNAZ", "TVOZN", "TVVRJ").
    static std::unique_ptr<Tvaluta> CreateFromList(TListaValuta* parent, const StringList& fields);
    void Kopiraj(const Tvaluta* source);
    std::string GetSaveString() const;

    const std::string& naziv() const { return fnaziv; }
    const std::string& oznaka() const { return foznaka; }
    void SetNaziv(std::string_view value) { fnaziv = ShortText(value); }
    void SetOznaka(std::string_view value) { foznaka = ShortText(value); }

    float vrijednost = 0;
    TListaValuta* Parent;

private:
    std::string fnaziv, foznaka;
};

class TListaValuta {
public:
    int Count() const { return static_cast<int>(fItems.size()); }
    void Ocisti() { fItems.clear(); }
    Tvaluta* GetValuta(int index) const;
    // The first currency equal in name, mark and value (texts exactly); none otherwise.
    Tvaluta* FindValuta(const Tvaluta& valuta) const;
    // The match (the given currency is freed), or the given one appended.
    Tvaluta* Usporedi(std::unique_ptr<Tvaluta> valuta);
    Tvaluta* Add(std::unique_ptr<Tvaluta> valuta);
    // Frees the currency when it is one of the list's; false otherwise. Whoever points
    // at it must let go first.
    bool Remove(const Tvaluta* valuta);
    // A new currency through the editor: appended on "Prihvati", else dropped.
    void NewValuta();
    void Edit(Tvaluta& valuta);
    // One currency record per line. A missing file gives the one currency "Kune" and
    // is written at once.
    bool SaveToFile(const std::string& fileName) const;
    void LoadFromFile(const std::string& fileName);

private:
    std::vector<std::unique_ptr<Tvaluta>> fItems;
};

// The currency editor the windows register; returns 1 for "Prihvati". Without one
// nothing is edited (0).
std::function<int(Tvaluta&)>& ValutaEditor();
// The program-wide currency list that read cost data looks its currency up in; the
// offer plug-in keeps one, Kastro none.
TListaValuta*& ProgramListaValuta();

class TTrosak : public TKalkRowObject {
public:
    explicit TTrosak(Tgrupa* grupa) : Fgrupa(grupa) {}
    // A line record (name=value list) of the group.
    static std::unique_ptr<TTrosak> CreateFromList(Tgrupa* grupa, const StringList& fields);

    void Kopiraj(const TTrosak* source);
    void SetData(const TTrosak* source);
    std::string GetSaveString() const;
    std::string GetAsString(TTipStringa kind) const;
    const TTrosak* GetPrev(TtipTroska kind) const;
    void FillGrid() const;

    const std::string& Opis() const { return FOpis; }
    const std::string& JedMj() const { return FJedMj; }
    void SetOpis(std::string_view value) { FOpis = ShortText(value); }
    void SetJedMj(std::string_view value) { FJedMj = ShortText(value); }
    float Kolicina() const { return FKolicina; }
    float JedCijena() const { return FJedCijena; }
    // Store and show the group again (a correction's main group).
    void SetKolicina(float value);
    void SetJedCijena(float value);
    TNacinObr Nacobr() const { return Fnacobr; }
    void SetNacobr(TNacinObr value) { Fnacobr = value; }
    TtipTroska TipTroska() const { return FTipTroska; }
    void SetTipTroska(TtipTroska value) { FTipTroska = value; }
    double Suma() const;
    double SumaPrije() const;
    Tgrupa* Grupa() const { return Fgrupa; }
    void SetGrupa(Tgrupa* grupa) { Fgrupa = grupa; }
    IKalkGrid* Grid() const { return Fgrid; }
    void SetGrid(IKalkGrid* grid) { Fgrid = grid; }
    int IndexOf() const;

private:
    // The currency factor of the line's group.
    double Faktor() const;
    void Refresh();

    Tgrupa* Fgrupa;
    std::string FOpis, FJedMj;
    float FKolicina = 0;
    float FJedCijena = 0;
    TNacinObr Fnacobr = TobJedincni;
    TtipTroska FTipTroska = TrKastro;
    IKalkGrid* Fgrid = nullptr;
};

class Tgrupa : public TKalkRowObject {
public:
    // A group of a cost data object gets its sub-group of corrections at once.
    explicit Tgrupa(TKalkDataClass* parent);
    // A sub-group of a group.
    explicit Tgrupa(Tgrupa* parent);
    Tgrupa();
    ~Tgrupa() override;

    void Ocisti() { fLines.clear(); }
    int Count() const { return static_cast<int>(fLines.size()); }
    TTrosak* GetTrosak(int index) const;
    TTrosak* Trosak(int index) const { return GetTrosak(index); }
    TTrosak* Add(std::unique_ptr<TTrosak> line);
    // At the index (the end when beyond it); the line joins this group.
    TTrosak* Insert(int index, std::unique_ptr<TTrosak> line);
    // Frees the line when it is one of the group's; false otherwise.
    bool Remove(const TTrosak* line);
    // A new line of the group appended.
    TTrosak& AddNew();
    int IndexOf(const TTrosak* line) const;

    void Kopiraj(const Tgrupa& source);
    void FillGrid(const TKalkRowObject* sender) const;
    // The block opened by "EXTGR=" (0), "GRMA=" (1) or "GRCH=" (2).
    void MakeSaveList(int opening, StringList& list) const;
    void SaveToFile(const std::string& fileName);
    void LoadFromFile(const std::string& fileName);
    void FillFromList(StringList& list);

    double Suma() const;
    double SumaTro() const;
    double SumaUkupno() const { return Suma() + SumaTro(); }

    std::int32_t TipGrupe() const { return FTipGrupe; }
    void SetTipGrupe(std::int32_t value) { FTipGrupe = value; }
    const std::string& OpisGrupe() const { return FOpisGrupe; }
    void SetOpisGrupe(std::string_view value) { FOpisGrupe = ShortText(value); }
    Tgrupa* Grupa() const { return FGrupa.get(); }
    Tvaluta* Valuta() const { return Fvaluta; }
    void SetValuta(Tvaluta* value);
    IKalkGrid* Grid() const { return Fgrid; }
    void SetGrid(IKalkGrid* grid) { Fgrid = grid; }
    TTipIzr TipIzr() const { return FTipIzr; }
    void SetTipIzr(TTipIzr value) { FTipIzr = value; }
    const std::string& FileName() const { return Ffilename; }
    TKalkDataClass* KalkParent() const { return fKalkParent; }
    Tgrupa* GroupParent() const { return fGroupParent; }

private:
    std::int32_t FTipGrupe = 0;
    std::string FOpisGrupe;
    std::unique_ptr<Tgrupa> FGrupa;
    Tvaluta* Fvaluta = nullptr;
    std::string Ffilename;
    IKalkGrid* Fgrid = nullptr;
    TTipIzr FTipIzr = TGSelf;
    TKalkDataClass* fKalkParent = nullptr;
    Tgrupa* fGroupParent = nullptr;
    std::vector<std::unique_ptr<TTrosak>> fLines;
};

// The header: the project, the offering party ("A") and the customer ("N").
struct TProjectOpisRec {
    std::string PuniNazivP, CopyrightP, DatumP, NazivA, AdresaA, Adresa1A, emailA, WebA, NazivN, AdresaN, Adresa1N,
        Adresa2N, OpisP;
    // The 13 fields in their order with the keys the text stores them under.
    static constexpr int kFieldCount = 13;
    static const std::array<const char*, kFieldCount> Keys;
    std::string& Field(int index);
    const std::string& Field(int index) const;
};

class TKalkDataClass : public TKalkRowObject {
public:
    TKalkDataClass();
    ~TKalkDataClass() override;

    void Ocisti() { fGroups.clear(); }
    int Count() const { return static_cast<int>(fGroups.size()); }
    Tgrupa* getGrupa(int index) const;
    Tgrupa* Grupa(int index) const { return getGrupa(index); }
    // A new group of the cost data (with its sub-group) appended.
    Tgrupa& AddGrupa();
    // Frees the group when it is one of the cost groups (never the extra group).
    bool RemoveGrupa(const Tgrupa* group);
    Tgrupa* ExGrupa() const { return FEXGR.get(); }

    void Kopiraj(const TKalkDataClass& source);
    Tvaluta* Valuta() const { return Fvaluta; }
    void SetValuta(Tvaluta* value);
    IKalkGrid* Grid() const { return Fgrid; }
    void SetGrid(IKalkGrid* grid) { Fgrid = grid; }
    double SumaSvihGrupa() const;
    // The grand total: the other costs with everything above them.
    double Ukupno() const { return FEXGR->SumaUkupno(); }
    void FillGrid(const TKalkRowObject* sender) const;

    void MakeSaveList(StringList& list) const;
    bool SaveToFile(const std::string& fileName) const;
    // Reads and consumes the lines, adding to what the object holds.
    void FillFromList(StringList& list);
    void LoadFromFile(const std::string& fileName);

    std::array<std::string, 3> PicArray;
    std::string Naslov;
    TProjectOpisRec OpisProjekta;

private:
    Tvaluta* Fvaluta = nullptr;
    IKalkGrid* Fgrid = nullptr;
    std::unique_ptr<Tgrupa> FEXGR;
    std::vector<std::unique_ptr<Tgrupa>> fGroups;
    // A currency read from text that no currency list holds.
    std::unique_ptr<Tvaluta> fReadValuta;
};

} // namespace kastro

#pragma once
// The working model of the add-shelves dialog: it owns the shelves (or partitions)
// being added to an element while the dialog is open and lays them out again after
// every change of its settings. Accepting (destruction) keeps the used shelves in the
// element; Remove (cancel) deletes every board the model made.

#include "construction/shelflayout.h"
#include "foundation/parsednumberlist.h"

#include <string>

namespace kastro {

class TElement;

class TDodavanjePoliceWork {
public:
    TDodavanjePoliceWork();
    // Accept: unused shelves delete their boards, used ones stay in the element.
    ~TDodavanjePoliceWork();
    TDodavanjePoliceWork(const TDodavanjePoliceWork&) = delete;
    TDodavanjePoliceWork& operator=(const TDodavanjePoliceWork&) = delete;

    // Cancel: every board made by the model leaves the element and is deleted.
    void Remove();

    TElement* ParentElement() const { return FParentElement; }
    // Measures the element's opening (or, when nothing bounds it, asks the
    // clear-opening finder) and lays out the shelves.
    void SetParentElement(TElement* element);

    // The setters store a changed value and lay everything out again.
    bool Fixna() const { return ffixna; }
    void SetFixna(bool value);
    double Uvucena() const { return fuvucena; }
    void SetUvucena(double value);
    double Debljina() const { return fdebljina; }
    void SetDebljina(double value);
    int BrojPolica() const { return fBrojPolica; }
    void SetBrojPolica(int value);
    bool JedankiRazmak() const { return fJedankiRazmak; }
    void SetJedankiRazmak(bool value);
    bool Rounded() const { return fRounded; }
    void SetRounded(bool value);
    const std::string& Raspored() const { return fRaspored; }
    void SetRaspored(const std::string& value);
    TRasporedAddType AddType() const { return fAddType; }
    void SetAddType(TRasporedAddType value);

    // The bounds came from the element's inner-size measurement (not the finder).
    bool UserSelected() const { return fUserSelected; }
    // The parser accepted every entry of the spacing text.
    bool IsParseOk() const { return fNumberParser.ParseOK(); }
    const TPolicaList& Data() const { return fNewDaskaList; }

    // Drops or adds shelves to BrojPolica, lays them all out and waits for the
    // element's recalculation; nothing without an element.
    void Rebuild();
    void ApplyRaspored();
    // Lays out one shelf again and has the element recalculate (without waiting).
    void IzmjenDasku(TPolicaData& data, int index, bool jednakiRaspored);
    bool getUsed(int index) const;
    void setUsed(int index, bool value);
    double GetEqualDistanceSize() const { return fEqualDistance; }
    // From the last shelf to the far bound of the opening; 0 without shelves.
    double GetSirinaOdZadjneDoKraja() const;

private:
    std::unique_ptr<TPoliceRaspored> MakeRaspored();
    void RecalcParent();

    TElement* FParentElement = nullptr;
    TPolicaList fNewDaskaList;
    TComplexNumberExtractor fNumberParser;
    bool ffixna = false;
    double fuvucena = 5;
    double fdebljina = 18;
    int fBrojPolica = 1;
    bool fJedankiRazmak = true;
    bool fRounded = true;
    std::string fRaspored = "100 200 300mm";
    bool fUserSelected = false;
    TRasporedAddType fAddType = atHorizontalne;
    double fEqualDistance = 0;
};

} // namespace kastro

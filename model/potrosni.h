#pragma once
// The hardware list of a board, an element or the project: edge bands (length items)
// with the edges they are on, piece items (hinges, legs, screws) with catalogue
// parameters, and the band and default band of each of the four edges.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TKastroObject;

// The catalogue identity and values an item reads from its catalogue entry; the
// hardware catalogue makes these entries.
struct TPotDataObj {
    std::string Ozni;     // the entry's GUID
    std::string Naziv;
    std::string Sifra;
    int Index = -1;       // position in the catalogue
    int PodKategorija = 0;
    double Debljina = 0;  // band thickness, millimetres
    bool Acessories = false, Dummy = false;
    // Parameters by upper-case name.
    std::map<std::string, double> Params;
};
using TPotDataRef = std::shared_ptr<const TPotDataObj>;

enum TTipPotrosnog { Duzni = 0, Komadni = 1 };

class TPotrosniOsnovni {
public:
    TPotrosniOsnovni(TTipPotrosnog tip, TPotDataRef data) : Ftip(tip), fDataObj(std::move(data)) {}
    virtual ~TPotrosniOsnovni() = default;
    TTipPotrosnog Tip() const { return Ftip; }
    const TPotDataObj* Data() const { return fDataObj.get(); }
    virtual void SetData(TPotDataRef data) { fDataObj = std::move(data); }
    int Index() const { return fDataObj ? fDataObj->Index : -1; }
    // Same kind, same catalogue entry and the same active flag.
    bool Equals(const TPotrosniOsnovni& other) const;

    bool Active = true;

private:
    TTipPotrosnog Ftip;
    TPotDataRef fDataObj;
};

// Edge indexes of a band: 0 left, 1 right, 2 front, 3 back.
enum TRubTrake { rtLijeva, rtDesna, rtPrednja, rtZadnja };

class TDuzni : public TPotrosniOsnovni {
public:
    explicit TDuzni(TPotDataRef data = nullptr) : TPotrosniOsnovni(Duzni, std::move(data)) {}
    double GetDebljina() const { return Data() ? Data()->Debljina : 0; }
    std::array<bool, 4> Fstranice{};
};

class TKomadni : public TPotrosniOsnovni {
public:
    explicit TKomadni(TPotDataRef data = nullptr) : TPotrosniOsnovni(Komadni, std::move(data)) {}
    // The catalogue parameter by name (letter case ignored); 0 when missing.
    double PotParam(const std::string& name) const;
    float Kolicina() const { return FKolicina; }
    // Stores 0 for a value not above 0.
    void SetKolicina(float value) { FKolicina = value > 0 ? value : 0; }
    int Creator = 0;

private:
    float FKolicina = 0;
};

class Tpotrosni {
public:
    explicit Tpotrosni(TKastroObject* aparent = nullptr) : Fparent(aparent) {}
    ~Tpotrosni();
    Tpotrosni(const Tpotrosni&) = delete;
    Tpotrosni& operator=(const Tpotrosni&) = delete;

    TKastroObject* Parent() const { return Fparent; }
    int Count() const { return int(PotMatList.size()); }
    // None out of range.
    TPotrosniOsnovni* GetItem(int index) const;
    // Takes the item; returns its position.
    int Add(std::unique_ptr<TPotrosniOsnovni> item);
    // Same number of items, each equal to the item at the same position.
    bool Equals(const Tpotrosni& other) const;

    // The band of an edge (TRubTrake), or none.
    TDuzni* GetTraka(int index) const;
    // Makes an item of the list the band (and a copy the default band) of an edge.
    void PutTraka(int index, TDuzni* band);

    // The first non-zero value of a parameter among the piece items of a
    // sub-category (-1: any); found when some item was asked.
    double GetPieceParam(int subCategory, const std::string& name, bool& found) const;
    // Lets the hardware catalogue fit every piece item (or only potr) to the parent's size.
    void SetAcceptableAccessories(TKomadni* potr);

private:
    TKastroObject* Fparent;
    std::vector<std::unique_ptr<TPotrosniOsnovni>> PotMatList;
    std::array<TDuzni*, 4> FTraka{};
    std::array<std::unique_ptr<TDuzni>, 4> FDefault;
};

} // namespace kastro

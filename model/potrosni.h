#pragma once
// The hardware list of a board, an element or the project: edge bands (length items)
// with the edges they are on, piece items (hinges, legs, screws) with catalogue
// parameters, and the band and default band of each of the four edges.

#include "catalogues/potdataobj.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class TKastroObject;
class TSideRenderingObject;
class Tpotrosni;
// A catalogue item as a hardware list holds it: the list keeps the item alive while it
// uses it, even after the catalogue let it go.
using TPotDataRef = std::shared_ptr<const TPotDataObj>;
// The reference of a catalogue item; none for none.
inline TPotDataRef RefOf(const TPotDataObj* item)
{
    return item ? TPotDataRef(item->weak_from_this().lock()) : nullptr;
}

class TPotrosniOsnovni {
public:
    TPotrosniOsnovni(TTipPotrosnog tip, TPotDataRef data) : Ftip(tip), fDataObj(std::move(data)) {}
    virtual ~TPotrosniOsnovni() = default;
    TTipPotrosnog Tip() const { return Ftip; }
    const TPotDataObj* Data() const { return fDataObj.get(); }
    const TPotDataRef& DataRef() const { return fDataObj; }
    virtual void SetData(TPotDataRef data);
    int Index() const { return fDataObj ? fDataObj->Index() : -1; }
    std::string Sifra() const { return fDataObj ? fDataObj->UserSifra() : std::string(); }
    std::string Naziv() const { return fDataObj ? fDataObj->GetNaziv() : std::string(); }
    // Same kind, same catalogue entry and the same active flag.
    bool Equals(const TPotrosniOsnovni& other) const;
    // A new item of the same kind for the same entry, not yet in any list.
    virtual std::unique_ptr<TPotrosniOsnovni> Novi() const = 0;
    virtual void Assign(const TPotrosniOsnovni& source);

    Tpotrosni* Parent() const { return Fparent; }
    bool Active = true;

private:
    friend class Tpotrosni;
    TTipPotrosnog Ftip;
    TPotDataRef fDataObj;
    Tpotrosni* Fparent = nullptr;
};

// Edge indexes of a band: 0 left, 1 right, 2 front, 3 back.
enum TRubTrake { rtLijeva, rtDesna, rtPrednja, rtZadnja };

class TDuzni : public TPotrosniOsnovni {
public:
    explicit TDuzni(TPotDataRef data = nullptr) : TPotrosniOsnovni(Duzni, std::move(data)) {}
    double GetDebljina() const { return Data() ? Data()->data->debljina : 0; }
    // Switching an edge to a different value tells the owning object to update.
    void SetStranica(int edge, bool value);
    void SetData(TPotDataRef data) override;
    std::unique_ptr<TPotrosniOsnovni> Novi() const override;
    void Assign(const TPotrosniOsnovni& source) override;
    // The decor: the material index sets both names from the material catalogue.
    int Matindex() const { return fMatindex; }
    void SetMatindex(int value);
    // The material index of the name (0 when unknown) and its short name.
    void SetMatName(std::string_view value);
    const std::string& MatName() const { return FMatName; }
    const std::string& SMatName() const { return shortname; }
    // The decor material's GUID; writing looks the material up by it.
    std::string MaterialUID() const;
    void SetMaterialUID(std::string_view guid);
    // The entry's code and price row for the band's decor at a width.
    std::string Getsifra(double sirina) const;
    const TCjPotobj* GetCjPot(double sirina) const;

    std::array<bool, 4> Fstranice{};

private:
    int fMatindex = 0;
    std::string FMatName = "F101";
    std::string shortname = "F101";
};

class TKomadni : public TPotrosniOsnovni {
public:
    explicit TKomadni(TPotDataRef data = nullptr);
    // The fitting's model leaves the object it hangs on.
    ~TKomadni() override;
    // The catalogue parameter by name (letter case ignored); 0 when missing.
    double PotParam(const std::string& name) const;
    // The stored quantity, or the entry's formula over the owning object's size.
    float Kolicina() const;
    float StoredKolicina() const { return FKolicina; }
    // Stores 0 for a value not above 0.
    void SetKolicina(float value) { FKolicina = value > 0 ? value : 0; }
    std::unique_ptr<TPotrosniOsnovni> Novi() const override;
    // Quantity, creator, entry (with its model) and active flag, and the model's
    // contents when both have one; not the discount.
    void Assign(const TPotrosniOsnovni& source) override;
    // A new entry brings its own model.
    void SetData(TPotDataRef data) override;
    bool HasModel() const { return Data() && !Data()->DPKSExtra().ModelFile.empty(); }
    // The entry's user price and unit; 0 and empty without an entry.
    double Cijena() const { return Data() ? Data()->UserCijena() : 0; }
    std::string Jmj() const { return Data() ? Data()->UserJmj() : std::string(); }
    // Quantity times price, less the discount in per cent.
    double Iznos() const { return Kolicina() * Cijena() * (1 - Rabat / 100); }
    // The fitting's 3D model, or none (no model file, or it could not be loaded).
    TSideRenderingObject* Model3D() const { return fModel; }

    int Creator = 0;
    double Rabat = 0;
    // The piece's own 3D model as the project file holds it (kept as text).
    std::string ModelText;

private:
    friend class Tpotrosni;
    // Loads the entry's model in place of the old one and hangs it on the list's
    // object.
    void LoadModel();
    void DropModel();

    // Hears of the model being freed with the object it hangs on.
    class ModelWatch;

    float FKolicina = 0;
    // Owned by the piece until it hangs on an object, then by that object.
    TSideRenderingObject* fModel = nullptr;
    std::unique_ptr<ModelWatch> fModelWatch;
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
    // Position of the item; 0 when it is not in the list.
    int GetIndex(const TPotrosniOsnovni* value) const;
    // Takes the item; returns its position.
    int Add(std::unique_ptr<TPotrosniOsnovni> item);
    // Same number of items, each equal to the item at the same position.
    bool Equals(const Tpotrosni& other) const;
    // Frees every item and every default band; clears the edge references.
    void ClearAll();
    // A copy of the source's items and default bands in place of this list's.
    void Assign(const Tpotrosni& source);
    // The same without clearing first: the source's items are appended.
    void AssignKomadni(const Tpotrosni& source);

    // Pieces (see each for how quantities merge). Unknown entries add nothing.
    int AddKomadni(int PotIndex, float komada);
    TKomadni* AddKomadniBySifra(int Acreator, const std::string& Asifra, float komada);
    TKomadni* AddKomadniByOznaka(const TPotDataRef& AData, float komada, int Acreator);
    void AddSet(const TPotDataObj& AData, float komada, int Acreator);
    void ReplaceKomadni(const TPotDataRef& NewK, float komada, TKomadni* OldK);
    void ReplaceKomadniByOznaka(const std::string& Oznaka, TKomadni* OldK);
    void ClearAddedFromCreator(int acreator);
    void RemoveItem(int index);
    void RemoveAItem(TPotrosniOsnovni* value);

    // The band of an edge (TRubTrake), or none.
    TDuzni* GetTraka(int index) const;
    TDuzni* GetDefault(int index) const;
    TDuzni* CurrentBand() const { return FDuzni; }
    // Makes an item of the list the band (and a copy the default band) of an edge.
    void PutTraka(int index, TDuzni* band);
    // stranica -1: all four edges. Result: position of the current band.
    int SetOldTraka(int stranica, int materijal);
    int SetTraka(int stranica, const TPotDataRef& Adata);
    // What SetTraka and removing the band again leave on an edge (0 to 3) that has no
    // band: a new default band of the entry in the board's decor, and no current band.
    void LeaveDefault(int index, const TPotDataRef& data);
    // The same with the default band given (a file's band comes with its own decor).
    void LeaveDefault(int index, std::unique_ptr<TDuzni> band);
    // Bands a board's edges with the catalogue band of that name or GUID.
    void KantirajRub(const std::vector<int>& Rub, const std::string& Atraka);
    void SetDekorTrake(int dekor);
    // Front-back and left-right kind letters, "A0 00"; empty when no edge is banded.
    std::string GetKantiranjeOznaka() const;

    // The first non-zero value of a parameter among the piece items of a
    // sub-category (-1: any); found when some item was asked.
    double GetPieceParam(int subCategory, const std::string& name, bool& found) const;
    // Lets the hardware catalogue fit every piece item (or only potr) to the parent's size.
    void SetAcceptableAccessories(TKomadni* potr);
    // An element variable changed: pieces whose entry has a replacement for the new
    // value take it.
    void OnVarChange(const std::string& VarName, const std::string& Varvalue);
    // An item's band or entry changed: the owning object updates.
    void UpdateParent();
    // Hangs a fitting's model on the list's object (nothing for the project's list or
    // a model that hangs elsewhere): it sits on a corner of the object and, on a
    // board, turns with the board's orientation.
    void InsertModel(TSideRenderingObject& aModel);
    // Makes the band (not an item of the list) the default band of an edge 0 to 3.
    void SetDefault(int index, std::unique_ptr<TDuzni> band);

private:
    // Runs the entry's on-add or on-delete script on the element that owns the list.
    void RunItemScript(const std::string& script) const;
    std::unique_ptr<TPotrosniOsnovni> Take(TPotrosniOsnovni* item);
    TKomadni* AppendPiece(const TPotDataRef& data, float komada, int creator);
    // AddSet, with the sets being expanded from the outermost on.
    void AddSetMembers(const TPotDataObj& AData, float komada, int Acreator,
                       std::vector<const TPotDataObj*>& expanding);
    // Adds komada; removes (and runs the on-delete script) when nothing is left.
    TKomadni* AddQuantity(TKomadni* piece, float komada);
    TDuzni* InsertBand(const TPotDataRef& data);
    // A default band of the entry in the decor of the board that owns the list.
    std::unique_ptr<TDuzni> NewDefaultBand(const TPotDataRef& data) const;
    void CopyItemsFrom(const Tpotrosni& source);

    TKastroObject* Fparent;
    TDuzni* FDuzni = nullptr;
    std::vector<std::unique_ptr<TPotrosniOsnovni>> PotMatList;
    std::array<TDuzni*, 4> FTraka{};
    std::array<std::unique_ptr<TDuzni>, 4> FDefault;
};

} // namespace kastro

#pragma once
// The hardware take-off: the hardware and consumables of a set of elements as length
// items (edge bands and goods sold by the metre, summed in millimetres per item,
// width and decor) and piece items (fittings, summed per catalogue item). The band
// list can also be rebuilt from a board take-off, so that it follows the cut pieces.

#include "model/potrosni.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TUtrosak;

// One consumed item.
struct TPdataRec {
    TPdataRec() = default;
    explicit TPdataRec(TPotDataRef aLink) : Link(std::move(aLink)) {}
    void AddKolicina(long double value) { fkomada += value; }

    long double fcijena = 0;   // stored unit price
    long double fkomada = 0;   // quantity of a piece item
    TPotDataRef Link;          // the catalogue item
    std::string MatName;       // decor name (an edge band's short name)
    std::string ShortName;
    std::int32_t sirina = 0;   // width in mm (an edge band's board thickness)
    std::int32_t duzina = 0;   // summed length in mm
    std::string Sifra;         // the item's code for its decor and width
};

class TpotList {
public:
    explicit TpotList(TPotDataRef VLink) : DataRec(std::move(VLink)) {}

    // 0 the width, 1 the length; else 0.
    double GetData(int index) const;
    // A width or length; the stored price follows the item's price for the decor and
    // width. Nothing without an item.
    void Setdata(int index, double value);
    // The quantity in pieces by the item's rule.
    long double GetPot() const;
    // Adds to the quantity and stores the item's user price.
    void SetPot(long double value);
    const std::string& Getname() const { return DataRec.MatName; }
    void Setname(const std::string& value) { DataRec.MatName = value; }
    // The unit price: a length item's price for its decor and width, a piece item's
    // user price, else the stored one.
    long double Getcj() const;
    // The length grows by value and, with the defaults' band oversize on, Akom times
    // the oversize; whole millimetres, halves to even.
    void AddDuzina(long double Akom, long double value);
    void AddKomada(long double Value) { DataRec.AddKolicina(Value); }
    const TPotDataObj* Item() const { return DataRec.Link.get(); }

    TPdataRec DataRec;
    bool Selected = false;
};

class TPotrosniUtrosak {
public:
    explicit TPotrosniUtrosak(bool aUseQuantity = false) : fUseQuantity(aUseQuantity) {}
    void ClearAll();

    // Each element but imports, walls, worktop and plinth runs and decorations, with
    // multiplier 1.
    void GenerirajPotroseno(const std::vector<TElement*>& Elementi);
    void GenerirajPotroseno(TElement* Element);
    void AddElement(TElement* el, long double Ekol);
    void AddPot(const Tpotrosni* value, long double Ekol);
    // A band on a board: one entry per item, board thickness and decor, one oversize
    // allowance per board.
    void AddDuzni(const TDuzni& Value, long double Ekol);
    void AddKomadni(const TKomadni& Value, long double Ekol);
    TpotList* FindD(const TPotDataObj* lnk, std::int32_t sir, const std::string& nam) const;
    TpotList* FindK(const TPotDataObj* lnk) const;
    void RemovePot(TpotList* value);
    // The band's length on its board: the width for each banded side 0 and 1, the
    // height for sides 2 and 3, whole millimetres.
    static long double GetDuzina(const TDuzni& Value);
    // The length items anew from the cut pieces of a board take-off: one oversize
    // allowance per piece and side; a split board's bands once, by its first part.
    void GenerirajPotrosniDuzniByTUtrosak(const TUtrosak& Value);

    double GetDuzniDuzina() const;
    double GetDuzniCijena() const;
    double GetKomadniKomada() const;
    double GetKomadniCijena() const;

    std::vector<std::unique_ptr<TpotList>> DuzniList;
    std::vector<std::unique_ptr<TpotList>> KomadniList;
    bool DontGetChild = false;
    bool fUseQuantity = false;

private:
    TpotList& NewBandEntry(const TPotDataRef& item, std::int32_t width, const std::string& name);
};

} // namespace kastro

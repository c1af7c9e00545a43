#pragma once
// Automatic joints: when a board is added to a cabinet it is joined to its
// neighbours by its role (bottom, shelf, front, back, ...). A maker names, for one
// role and one partner side, the joint macros the new board and its partner get;
// the program-wide list of makers is kept in System\Default.KDS.
//
// Roles 0..16: "Pod", "Strop", "Polica", "Fixna polica", "Prednje ojačanje",
// "Zadnje ojačanje", "Fronta", "Ledja", "Ladica", "Blenda", "Vertikalna pregrada",
// "Radna ploča", "Leđna maska", "Cokla", "Zidna letva", "Lijeva", "Desna".
// Partner sides 0..4: left, right, top, bottom, and 4 a joint of the board alone.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TKastroObject;
class TpocetniSpojevi;

constexpr int kDinaRoleCount = 17;
constexpr int kDinaSideCount = 5;
constexpr int kDinaSolo = 4;

extern const std::array<const char*, kDinaRoleCount> DinaRoleNames;
extern const std::array<const char*, kDinaSideCount> DinaSideNames;

// Which partner sides each role offers (the editor shows only those).
using TDinaSideTable = std::array<std::array<bool, kDinaSideCount>, kDinaRoleCount>;
const TDinaSideTable& DinaSideTable();

class tMakroSpojCustom {
public:
    // Does not add itself to the list.
    explicit tMakroSpojCustom(TpocetniSpojevi* Aparent) : Parent(Aparent) {}
    virtual ~tMakroSpojCustom() = default;
    tMakroSpojCustom(const tMakroSpojCustom&) = delete;
    tMakroSpojCustom& operator=(const tMakroSpojCustom&) = delete;
    virtual const char* ClassName() const { return "tMakroSpojCustom"; }

    // Leaves the list and is freed.
    void Delete();
    // Joins the new board t1 (to the partner t2, or found, or alone) in the cabinet;
    // nothing without t1 or the cabinet. The base joins t1 alone.
    virtual void MakeSpoj(TKastroObject* t1, TKastroObject* t2, TElement* towner);

    int Prvadaska = 0;
    int drugadaska = 0;
    std::string PrviMakro;
    std::string DrugiMakro;
    int TipSpoja = 0;
    int Offset = 0;
    bool Aktivan = false;
    TpocetniSpojevi* Parent;

protected:
    void JoinAlone(TKastroObject* t1, TElement* towner) const;
    void JoinBoth(TKastroObject* t1, TKastroObject* t2, TElement* towner) const;
};

class TpocetniSpojevi {
public:
    TpocetniSpojevi() = default;
    ~TpocetniSpojevi();
    TpocetniSpojevi(const TpocetniSpojevi&) = delete;
    TpocetniSpojevi& operator=(const TpocetniSpojevi&) = delete;

    void Ocisti();
    int Count() const { return int(fList.size()); }
    // None outside the list.
    tMakroSpojCustom* GetMSpoj(int index) const;
    // The makers of the role, in list order; none when the role has none.
    std::unique_ptr<std::vector<tMakroSpojCustom*>> GetSpojeviDaske(int index) const;
    // A new maker of the role's kind, appended.
    tMakroSpojCustom* NewDina(int index);
    // Takes the maker out of the list and frees it.
    void Remove(tMakroSpojCustom* maker);
    // Every maker of the role whose side is the given one joins the new board.
    void DINASpoji(int index, TKastroObject* t1, TKastroObject* t2, TElement* towner, int side) const;

    // Reads a .KDS file; a missing file changes nothing. A value that is no integer
    // ends the load with an error naming file, node and attribute, which is thrown;
    // the makers read before it stay.
    void Ucitaj(const std::string& fn);
    // Writes the makers to a .KDS file; false when it cannot be written.
    bool Spremi(const std::string& fn) const;

private:
    std::vector<std::unique_ptr<tMakroSpojCustom>> fList;
};

// The program-wide makers: empty until start-up loads System\Default.KDS.
TpocetniSpojevi& PocetniSpojevi();

} // namespace kastro

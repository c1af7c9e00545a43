#pragma once
// The default hardware of new boards and elements by their role: five start types
// (floor, floor corner, wall, wall corner, other), each a list of role entries with
// one hardware list per entry and a mapping from board role to entry. Stored as one
// JSON file in the System folder, or read from older per-type INI files (.ppm).

#include "model/hardwareroles.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class Tpotrosni;

constexpr int RoleCount = PoTopKolone + 1;
constexpr int StartTypeCount = 5;

struct TStartpotrosniType {
    // The older INI file this type was last read from (no folder).
    std::string MyFileName;
    std::int32_t MaxCount = 0;
    std::vector<std::unique_ptr<Tpotrosni>> TekPotrosni;
    // Entry names (the JSON keys) and the same translated (tree labels, INI sections).
    std::vector<std::string> TNazivDasaka, TNazZaPotPoDaskama;
    // Board orientation code per entry; -1: the entry takes no edge bands.
    std::vector<std::int8_t> TSmZaPotPoDaskama;
    std::array<std::int32_t, RoleCount> Mapings{};
};

using TPotArrayData = std::array<TStartpotrosniType, StartTypeCount>;

// What the default-hardware editor works on: the active start type and the entry
// picked in its tree (-1 none).
struct TPotrosniEditSelection {
    TStartpotrosniType* Active = nullptr;
    int SelectedIndex = -1;
    // The active type's list at the selected entry; none without one.
    Tpotrosni* SelectedList() const;
};
TPotrosniEditSelection& PotrosniEditSelection();

class TDefinicijaPotrosnog {
public:
    TDefinicijaPotrosnog();
    ~TDefinicijaPotrosnog();

    TPotArrayData PotArrayData;
    // The older INI file names, one per start type, from the program defaults.
    std::vector<std::string> TPotArrayFN;
    // The JSON file's name without folder.
    std::string MyFileName = "DefPotK4.ppc";

    // Builds the five start types empty.
    void INIt();
    // Makes start type 0..4 active (and the editor's); others are ignored.
    void SetActivPotrosni(std::uint8_t index);
    int ActiveIndex() const { return fActive; }
    TStartpotrosniType& TPoActiv() { return PotArrayData[std::size_t(fActive)]; }
    // The effective entry of the role in the active start type.
    int GetMapIndex(TNazPotTip role) const;
    Tpotrosni* GetTekPotrosni(TNazPotTip role) const;

    // The JSON file of that name in the System folder when it exists, else the
    // older INI files named in TPotArrayFN.
    void LoadDefauts(const std::string& fn);
    // Throw std::runtime_error when the file cannot be read or written.
    void LoadFile(const std::string& fn);
    void SaveFile(const std::string& fn);
    // Saves to the System folder and records the file name in the program defaults.
    void SaveAll();
    // Reads an older INI file into the active start type; errors end it silently.
    void LoadActivFile(const std::string& fn);

private:
    int fActive = 0;
};

// The program-wide store; none until it is made at start-up.
TDefinicijaPotrosnog* DefinicijaPotrosnog();
void SetDefinicijaPotrosnog(std::unique_ptr<TDefinicijaPotrosnog> store);

} // namespace kastro

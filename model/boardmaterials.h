#pragma once
// What a board asks of the materials catalogue: the material list by index, each
// material's kind, grain, categories, price rows and accompanying hardware, and the
// checks of a board against its material. The catalogue subsystem fills the entries
// at start-up; while it is not there boards store the material indexes they are
// given and no check runs.

#include <functional>
#include <optional>
#include <string>

namespace kastro {

class Tdaska;

// Material kinds the board reacts to; the catalogue has more.
enum class TMaterialKind { Other, Staklo, Fronte, Postforming };

struct TMaterialData {
    int Tip = 0;  // the catalogue's kind number
    TMaterialKind Kind = TMaterialKind::Other;
    bool God = true;  // has grain
    bool HorizontalniGod = false, VertikalniGod = false;
    int KategorijaCijene = 0, KategorijaStrojneObrade = 0, KategorijaPovrsinskeObrade = 0;
    // Accompanying hardware: name=quantity lines.
    std::string Potrosni;
};

struct TBoardMaterials {
    std::function<int()> Count;
    // The data of a material index; none outside the list.
    std::function<std::optional<TMaterialData>(int index)> Data;
    // Whether the material has a price row of that thickness.
    std::function<bool(int index, double thickness)> MatHaveDebljina;
    // Identity of a material in files: its UID and name; the index of a UID or a name
    // (-1 for none).
    std::function<std::string(int index)> Uid;
    std::function<std::string(int index)> Name;
    std::function<int(const std::string& uid)> IndexOfUid;
    std::function<int(const std::string& name)> IndexOfName;

    // The checks a board runs through (each may change the board): the material
    // against the board's thickness and sizes (returns the index to use); a proposed
    // thickness against the material (returns the thickness to use); the edge bands
    // against the thickness; the edge bands after a change of postforming or of the
    // surface-processing category (old and new states).
    std::function<int(Tdaska&, int index)> CheckBoardMaterial;
    std::function<double(Tdaska&, double thickness)> CheckThicknessAgainstMaterial;
    std::function<void(Tdaska&, double thickness)> CheckEdgeBandsForThickness;
    std::function<void(Tdaska&, bool wasPostformed, bool isPostformed)> ApplyPostformingEdges;
    std::function<void(Tdaska&, bool hadSurface, bool hasSurface)> AdjustEdgeBandsForMaterial;
    // The hardware a material brings: the items an earlier material added go, and a
    // piece item by catalogue code joins with its quantity; creator tells who added.
    std::function<void(Tdaska&, int creator)> RemoveHardwareOfCreator;
    std::function<void(Tdaska&, int creator, const std::string& code, float quantity)> AddHardwareByCode;
};

// The program-wide entries.
TBoardMaterials& BoardMaterials();
// The material count; 0 while no catalogue is there.
int BoardMaterialCount();
// The data of a material index; none outside the list or without a catalogue.
std::optional<TMaterialData> BoardMaterialData(int index);

// The thickness the materials window forces on boards that get a material (0 = none).
extern double ForcedMaterialThickness;

} // namespace kastro

#pragma once
// All hole groups of one board, in order: the entry through which the CNC writers,
// costing, dimensioning, reports, the element editor and the project files reach a
// board's holes, pockets and saw cuts. It also holds the list's variables (names its
// layouts' formulas may use) and the per-plane display settings of the hole-editing
// aid. The list is a hidden child of its board; the board's hole drawing shows it.

#include "foundation/variables.h"
#include "foundation/vectormath.h"
#include "render/originmarkers.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace kastro {

class TgrupaRupa;
class TGrupaList;
class Tdaska;

class TEditPlanes;

// The link from a hole-group list to the hole-plane editing aid attached to it, and
// the first pick names of the list's groups and holes.
class TDrawableRupa {
public:
    explicit TDrawableRupa(TGrupaList* Aowner) : FOwner(Aowner) {}
    // An attached aid loses its list with the list.
    ~TDrawableRupa();
    TDrawableRupa(const TDrawableRupa&) = delete;
    TDrawableRupa& operator=(const TDrawableRupa&) = delete;

    // The origin of every group's plane in the attached aid's unfolded picture, in
    // group order (metres); empty without an aid. Draws nothing.
    std::vector<Vec3f> EditDraw() const;

    TGrupaList* const FOwner;
    std::int32_t FgrupaNames = 100;
    std::int32_t FrupaNames = 100;
    TEditPlanes* Editor = nullptr;
};

// How the hole-editing aid shows each plane of the list's board; kept with the list
// so the aid shows it the same way when it comes back.
struct TPlaneAidSettings {
    TPlaneAidSettings()
    {
        PlaneColor.fill(12632256);
        ZeroOffset.fill(0.01f);
    }
    std::array<std::uint32_t, 6> PlaneColor;
    std::array<float, 6> ZeroOffset;
    int Plane1Rule = 5;
};

// Joints name their kinds from bit 24 on (see TObjectKinds).
constexpr TObjectKinds okGrupaList = 1u << 24;

class TGrupaList final : public TrenderProc {
public:
    static constexpr TObjectKinds kKind = okGrupaList;
    using TKindClass = TGrupaList;

    explicit TGrupaList(TFileWorker* aowner = nullptr);
    // Blocks of the class are recycled (see TBlockRecycler).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    ~TGrupaList() override;
    const char* ClassName() const override { return "TGrupaList"; }
    TObjectKinds Kinds() const override { return TrenderProc::Kinds() | kKind; }

    Tdaska* Board() const;
    TgrupaRupa* GetGrupa(int index) const;
    int GetCount() const;
    // A new group named NewName (or a unique "Grupa"), laid out by the kind, added.
    TgrupaRupa* NewGrupa(int tip, const std::string& NewName);
    void AddGrupa(TgrupaRupa* group);
    void RemoveGrupa(TgrupaRupa* group);
    void ClearGrupe();
    // Frees the groups joints made that no macro holder answers for.
    void ClearMakroGrupe();
    void RemoveLinks();
    void PoraviReaspored();
    void BuildPointerList(std::vector<TFileWorker*>& list) const;
    double CountBrojRupa();
    // The object numbered value when free groups count each hole and other groups
    // themselves; none when not found, with namcnt raised by the objects counted.
    TFileWorker* FindClick(int value, int& namcnt) const;
    // The board's value for a name outside the variables; 0 without a board.
    double GetOutVarValue(const std::string& Varname, bool& Found) const;
    // Gives every group the orientation.
    void UpdateOrjentacija(int aOrjentacija);

    // The hole file: the variables line, then one line per group.
    bool SaveKastroFile(const std::string& Fn) const;
    std::string GetKastroString() const;
    bool ReadKastroFile(const std::string& Fn, bool Areplace);
    void SetLoadKastroString(const std::string& S, bool Areplace);
    void SetLoadGrupaString(const std::string& S);
    void LoadXmlGrupa(pugi::xml_node Node);

    void Kopiraj(const TFileWorker& source) override;
    // The same; each copy shares its source group's link.
    void KopirajWithLinks(const TGrupaList& source);
    bool Equals(const TFileWorker* Obj) const override;
    void Render(TbaseRender* rci) override;

    // The variables, the aid's link and its settings are made on first use: few lists
    // of a project have them. The const reads give empty lists and defaults until then.
    Tvarijable& Varijable();
    const Tvarijable& Varijable() const;
    TDrawableRupa& Drawer();
    const TPlaneAidSettings& AidSettings() const;
    TPlaneAidSettings& EditAidSettings();
    bool Xmirror() const { return FxMirror; }
    bool Ymirror() const { return Fymirror; }
    // 0 X mirror, 1 Y mirror.
    void SetByIndex(int index, bool value);

    // Groups added place their origin on this board's reference corners (mm); without
    // one they have no origin source.
    void SetOriginBoard(Tdaska* board) { fOriginBoard = board; }

private:
    struct TRarelyUsed;
    TRarelyUsed& RarelyUsed();

    template <class Copy>
    void CopyFrom(const TGrupaList& source, Copy copyGroup);

    Tdaska* fOriginBoard = nullptr;
    std::unique_ptr<TRarelyUsed> fRare;
    bool FxMirror = false, Fymirror = false;
};

} // namespace kastro

#pragma once
// One drilled hole of a hole group: its own diameter and depth or its group's or its
// tool's, its position in the group, the design position a free layout turns, and the
// pocket or saw-cut solid that stands in for it on pocket and saw-cut groups.
// Lengths in millimetres; the 3D position (metres) is relative to the group.

#include "joints/drills.h"

#include <cstdint>
#include <string>

namespace pugi {
class xml_node;
}

namespace kastro {

class TGlPila;
class TGlPocket;
class Talat;
class TgrupaRupa;

enum TUseParent : std::uint8_t { UpSelf, UpParent, UPAlat };

// Takes a hole or group out of the program's selection (when the model has one).
void LeaveSelection(TFileWorker& object);

// Holes alive now (raised by each hole made, lowered by each freed).
int LiveHoleCount();

constexpr TObjectKinds okBrupa = 1u << 26;

class TBrupa : public TSimpleDrill {
public:
    static constexpr TObjectKinds kKind = okBrupa;
    using TKindClass = TBrupa;

    // A hole of the group (not yet added); a pocket solid when the group's layout is a pocket.
    explicit TBrupa(TgrupaRupa* aowner);
    // Blocks of the class are recycled (see TBlockRecycler).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    ~TBrupa() override;
    const char* ClassName() const override { return "TBrupa"; }
    TObjectKinds Kinds() const override { return TSimpleDrill::Kinds() | kKind; }

    TgrupaRupa* Grupa() const { return Fowner; }
    // Diameter rounded to two decimals, from the group, the tool or the hole itself.
    float GetFI() const;
    void SetFI(double value);
    // Depth: the board's size across the plane for a through hole.
    float GetZ() const;
    void SetZ(float value);
    // Store the coordinate and place that coordinate of the hole in 3D.
    void SetX(float value);
    void SetY(float value);
    // Design position; a change runs the group's layout.
    void SetNX(float value);
    void SetNY(float value);
    // Design position and position together, without a layout run.
    void SetDirectX(float value) { FNx = Fx = value; }
    void SetDirectY(float value) { FNy = Fy = value; }
    Talat* GetAlat() const;
    // Kept only in tool mode.
    void SetAlat(Talat* value);
    // Tool mode is refused without a tool of its own; the layout runs after any request.
    void SetUseParent(TUseParent value);
    int Index() const;

    TGlPocket* Pocket() const { return fpocket; }
    TGlPila* Pila() const { return fglpila; }
    // Gives the hole a saw-cut solid as its child (once).
    TGlPila& MakePila();

    bool Equals(const TFileWorker* Obj) const override;
    void Kopiraj(const TFileWorker& Source) override;
    void Render(TbaseRender* rci) override;
    void SetColor(Vec4f value) override;

    // Its entries of the group's text record and its "RUPA" element.
    std::string GetKastroSaveString() const;
    void SaveToXML(pugi::xml_node node) const;
    void LoadXmlRupa(pugi::xml_node node);

    // Values the layouts set directly; the two bytes first, to pack beside the drill's
    // last member.
    TUseParent FUseParent = UpParent;
    bool fProbojna = false;
    float Fx = 0, Fy = 0;
    float FDubina = 15;
    float FNx = 0, FNy = 0;
    float fTiltRoll = 0;
    double FFi = 8;

private:
    void RunLayout();

    Talat* Falat = nullptr;
    TgrupaRupa* Fowner;
    TGlPocket* fpocket = nullptr;  // a position child, freed with the hole
    TGlPila* fglpila = nullptr;    // a position child, freed with the hole
};

} // namespace kastro

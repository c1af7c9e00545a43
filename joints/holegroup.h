#pragma once
// A group of holes on one of the six planes of a board: its position (formulas for
// groups made by hand, numbers for those joints and the drill calculator made), its
// diameter, depth, tilt and roll, the layout that places its holes, and the link
// through which it may follow a partner group. The holes are its position children,
// so they are placed relative to the group's plane marker.
//
// Board planes: 0 and 1 the faces, 2 the edge at y = H, 3 at y = 0, 4 at x = 0,
// 5 at x = W; board space has x along the width W, y along the height H and z across
// the thickness.

#include "foundation/vectormath.h"
#include "joints/rasporedkinds.h"
#include "render/originmarkers.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace pugi {
class xml_node;
}

namespace kastro {

class TBrupa;
class TGrupaList;
class Talat;
class Tdaska;
class Tlink;

// Who made a group: by hand (stored with the project), a joint macro, the drill calculator.
enum TGroupCreator : int { crHand = 0, crMacro = 1, crDrillCalculator = 2 };

constexpr TObjectKinds okGrupaRupa = 1u << 25;

class TgrupaRupa : public TPlaneOriginRenderingObject {
public:
    static constexpr TObjectKinds kKind = okGrupaRupa;
    using TKindClass = TgrupaRupa;

    // A group of the list (owner, not yet added): diameter 10, depth 0, plane 0, no layout.
    explicit TgrupaRupa(TFileWorker* aowner = nullptr);
    // Blocks of the class are recycled (see TBlockRecycler).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    ~TgrupaRupa() override;
    const char* ClassName() const override { return "TgrupaRupa"; }
    TObjectKinds Kinds() const override { return TPlaneOriginRenderingObject::Kinds() | kKind; }

    TGrupaList* GrupaList() const;
    // The board of the group's list, or none.
    Tdaska* Board() const;
    // Deletes the group's link, then the group.
    void DeleteSelf();

    // Holes.
    void ClearRupe();
    TBrupa* NewRupa();
    void AddRupa(TBrupa* hole);
    void RemoveRupa(TBrupa* hole);
    TBrupa* GetRupa(int index) const;
    int GetCount() const;
    void BuildPointerList(std::vector<TFileWorker*>& list) const;
    // Runs an out-of-date every-n layout first.
    double CountBrojRupa();

    // Position: 0 X, 1 Y.
    float GetByIndex(int axis) const;
    void SetByIndex(int axis, float value);
    const std::string& PXF() const { return FPXF; }
    const std::string& PYF() const { return FPYF; }
    void SetPXF(const std::string& value);
    void SetPYF(const std::string& value);
    // Trailing digits cut; made unique in the list with 0, 1, 2, ...
    void SetName(const std::string& Value) override;
    // The name without the uniqueness rule.
    void SetDirectName(const std::string& value) { TPlaneOriginRenderingObject::SetName(value); }
    int Plane() const { return Fplane; }
    // Values outside 0..5 are ignored.
    void SetPlane(int value);
    float Fi() const { return FFi; }
    void SetFi(float value);
    float Dubina() const { return Fdubina; }
    void SetDubina(float value);
    void SetDrillAngle(float value);
    void SetZA(float value);
    void SetTiltRoll(float value);
    Talat* Alat() const { return Falat; }
    void SetAlat(Talat* value) { Falat = value; }

    Traspored* Raspored() const { return FRaspored; }
    // 0 free, 1 every n, 2 radius, 3 saw cut, 4 pocket; another kind leaves no layout.
    void SetRasporedTip(int tip);

    Tlink* Link() const { return Flink; }
    // The link that names this group (not owned).
    void SetLink(Tlink* value) { Flink = value; }

    // Points in board space: the group's, and a hole's with its depth.
    Vec3f GetCoordVec() const;
    Vec3f GetCoordRupaFromObject(const TBrupa* hole) const;
    Vec3f GetCoordRupaFromIndex(int index) const;
    // Places the holes in 3D; nothing while loading.
    void Update();

    void Render(TbaseRender* rci) override;
    void DrawAxis(TbaseRender* rci) override;
    bool Equals(const TFileWorker* Obj) const override;
    // The link, the creator object and the loading flag are not copied.
    void Kopiraj(const TFileWorker& Source) override;
    // The same, then shares the source's link.
    void KopirajWithLinks(const TgrupaRupa& source);

    // Both records are empty for a group without holes, unless it is a hand-made
    // layout: a count that gives no holes now may give them again.
    std::string GetKastroSaveString(bool solo) const;
    void SetKastroLoadString(const std::string& text);
    void SaveToXML(pugi::xml_node node) const;
    void LoadXmlGrupa(pugi::xml_node node);

    bool fLoading = false;
    float FFi = 10;
    float Fdubina = 0;
    std::string FPXF, FPYF;
    float Fx = 0, Fy = 0;
    int Fplane = 0;
    float FdrillAngle = 0;
    float FZA = 0;
    float fTiltRoll = 0;
    int FCreator = crHand;
    // The joint-macro holder that made the group (not owned).
    TFileWorker* FCreatorObj = nullptr;

private:
    bool HasRecord() const;
    // The value of the position formula, or of the partner for a linked axis.
    float FollowedOrFormula(int axis) const;

    // The layout of that kind, none when the group's is another.
    template <class Kind>
    Kind* LayoutOf(int tip) const
    {
        return FRaspored && FRaspored->Tip == tip ? static_cast<Kind*>(FRaspored) : nullptr;
    }

    Talat* Falat = nullptr;
    // The free layout, which nearly every group has, lives inside the group (one
    // allocation less per group); the larger kinds, each several times its size, are
    // made apart. FRaspored points at the kind held, none while it holds no layout.
    std::variant<std::monostate, TrasporedFree, std::unique_ptr<Traspored>> FLayout;
    Traspored* FRaspored = nullptr;
    Tlink* Flink = nullptr;
};

// Where group g lies when it follows partner a: its X (and Y) are set only for the
// axes the flags let follow; boards lying "Gore" have no mapping and set nothing.
void GetLinkedCoord(const TgrupaRupa& a, const TgrupaRupa& g, float& x, float& y);

} // namespace kastro

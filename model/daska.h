#pragma once
// The board: sizes, orientation, kind, material and the flags the model's common
// parts read. The board subsystem completes it.

#include "model/boardcorners.h"
#include "model/boardorientation.h"
#include "model/childelement.h"
#include "model/kastroobject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TCncSetupDaske;
class TElement;
class TFormula;
class TConnectivity;
class TKastroMesh;
class TOutlineInfo;
class TbaseRender;
class IBoardEdgeProcessing;
class Tefekt;
class TtockeSystem;

// Start and end of a board along each element axis (the start is not always the
// smaller value).
struct TDaskaBox {
    Vec3f start{}, end{};
};

class Tdaska : public TKastroObject {
public:
    static constexpr TObjectKinds kKind = okDaska;
    using TKindClass = Tdaska;

    explicit Tdaska(TFileWorker* aowner = nullptr);
    ~Tdaska() override;
    const char* ClassName() const override { return "Tdaska"; }
    TObjectKinds Kinds() const override { return TKastroObject::Kinds() | kKind; }

    // A new board under an element, a board or nothing at (x, y, z) with height,
    // width and thickness, millimetres: grey, without material, type 14, on its side.
    static Tdaska* CreateDaska(TKastroObject* parent, double x, double y, double z, double v, double s,
                               double de);
    // A new handle (type 7) on a board, or on an element: 50 x 100, facing front.
    static Tdaska* CreateRucka(TKastroObject* parent);
    // Copies another board; throws std::runtime_error for anything else.
    void Kopiraj(const TFileWorker& asource) override;
    // A new board under the same parent copied from this one. The parent lists it:
    // release it to keep it there; freeing it takes it out of the parent again.
    std::unique_ptr<TUndoable> NapraviDuplikat() override;
    void ForgetChild(TKastroObject* child) override;

    TSmjerDaske Smjer() const { return Fsmjer; }
    void SetSmjer(TSmjerDaske value);
    std::uint8_t TipDaske() const { return FtipDaske; }
    void SetTipDaske(std::uint8_t value);
    int TexIndex() const { return Ftexindex; }
    // Stores the material index without the assignment's consequences (a glued
    // layer takes its material, not the material's hardware or bands).
    void StoreTexIndex(int value) { Ftexindex = value; }
    int GetTexIndex() const { return Ftexindex; }
    // Assigns a material of the material list: the forced thickness, the material
    // check, grain, edge-band rules and the material's own hardware follow; an index
    // outside the list changes nothing.
    void SetTexIndex(int value);
    // Gives the edge bands of the flagged edges (left, right, front, back) the material
    // index; nothing for an index outside the material list.
    void SetKantTexindex(int value, const std::array<bool, 4>& edges);
    // The name setter under the name scripts call it by.
    void Rename(const std::string& value) { SetNaziv(value); }
    // Empties what the board holds beyond its placement: formulas, remarks, both
    // machining texts, hardware and curves.
    void ClearData();
    // The stored front type, or on a front element one taken by its opening.
    std::uint8_t GetTipFronte() const;
    // Windows colour value 0x00BBGGRR.
    int Boja() const { return FBoja; }
    void SetBoja(int value);
    Vec3f BojaRGB() const { return fBojaRGB; }

    // Start at one digit-led name gets "A"; a name the parent holds gets a number.
    void SetNaziv(const std::string& value) override;
    bool CheckNameExist(const std::string& name, const TKastroObject* ignoring = nullptr) const override;
    // On a handle the turn angle (index 1) turns it about Z.
    void SetKut(int index, double value) override;
    TDaskaBox GetBox() const;
    // Whether the element lets the board's width (param 0) or length (1) change.
    bool IsEditable(int param) const;

    // Sizes and position. Setters of a size ignore values at or below 0; the board
    // then asks its element to recalculate.
    void SetXPos(double value) override;
    void SetYPos(double value) override;
    void SetZPos(double value) override;
    void SetVisina(double value) override;
    void SetSirina(double value) override;
    // The thickness: a board has no depth of its own.
    void SetDubina(double value) override;
    void SetFvisina(double value) override;
    void SetFsirina(double value) override;
    void SetDebljina(double value) override;
    // The produced thickness of the CNC set-up when it is enabled and has layers.
    double GetDebljina() const override;
    using TKastroObject::MoveDelta;
    void MoveDelta(const Vec3f& aVector) override;
    // Grows the board by a world-axis delta split by its anchors.
    void DoChangeSize(const Vec3f& delta) override;

    // Formulas. Nothing is evaluated while recalculation is off.
    void SetFormula(int index, const std::string& value) override;
    // Clears the position and size formulas, not the angle formulas.
    void ClearFormule();
    // Applies the formulas with the caller's evaluator (the element's recalculation).
    void UpdateFormula(TFormula& caller);
    // The board's own recalculation with a fresh evaluator; not re-entered.
    void RecalcFormula(TKastroObject* caller) override;
    // The value of a board word in a formula; Found tells whether the word is one.
    double GetOutVarValue(const std::string& Varname, bool& Found);

    // Cutting sizes: with the oversize of the CNC set-up, or a size below the
    // defaults' minimum raised to their value.
    float GetCutWidth() const;
    float GetCutLength() const;
    // Made on first use.
    TCncSetupDaske& CncSetupDaske();
    // Copies the set-up; none frees the board's own.
    void SetCncSetupDaske(const TCncSetupDaske* value);
    bool HasCncSetupDaske() const { return bool(fCncSetupDaske); }
    bool NestingDoNotDrill() const;
    // Takes over an imported cut-out (points in metres in the board plane).
    void SetRupaFromImp(std::vector<Vec3f> data);
    const std::vector<Vec3f>& RupaFromImp() const { return rdata; }

    // Equal for part grouping (names, codes and remarks by the defaults).
    bool Equals(const TFileWorker* Obj) const override;

    std::vector<std::unique_ptr<Tefekt>>& Efekti() { return fEfekti; }
    const std::vector<std::unique_ptr<Tefekt>>& Efekti() const { return fEfekti; }
    static constexpr int CornerCount = 8;
    // Made on first use, which a reader of a board's corners may be.
    const std::array<TDRubPoint, CornerCount>& RubArray() const { return const_cast<Tdaska*>(this)->Corners(); }
    TPloha& Ploha() { return fPloha; }
    // The material check after a size, thickness or material change is skipped for
    // legs, handles and other fittings, for a board without element and in elements
    // of kinds that carry no board material.
    bool MaterialCheckExempt() const;
    // The handles on this board.
    Tchildelement& RuckeList() { return fRuckeList; }
    const Tchildelement& RuckeList() const { return fRuckeList; }

    // Marks the board and, recursively, the board it belongs to as changed.
    void SetChanged(bool value);
    bool Changed() const { return Fchanged; }
    // Index 0 RotiranGod (the mesh must turn its texture), 1 ZanemariGod.
    void SetGodFlag(int index, bool value);
    // A change recalculates the board's own formulas.
    void SetInheritFront(bool value);

    TElement* ParentElement() const;
    // (width, height, thickness).
    Vec3f GetDimVector() const override;
    Vec3f GetPointPosition(int index) const override;
    // Corner 0..7 placed by the board's angles and position, in the frame of its
    // top element.
    Vec3f Get3dPosition(int index) const;
    Vec3f GetXYZSizeVector() override;
    void TransformChanged() override;
    void RunUpdateKrivula() override;
    // The board's outline and inner curves.
    TtockeSystem& TockeIRupe() { return *fTockeIRupe; }
    // Puts another curve system in place of the board's and gives the old one back;
    // a null replacement changes nothing and gives back none.
    std::unique_ptr<TtockeSystem> ReplaceTockeIRupe(std::unique_ptr<TtockeSystem> system);
    // Its hole groups that no joint made, then its handles.
    void PutAllToList(std::vector<TFileWorker*>& list);
    // Visible, produced and with a usable parent; or production forced.
    bool GetCanBeUsed() const override;
    // Top of the board along Y: its Y plus the thickness.
    double TopY() const { return FyPos + Fdebljina; }

    bool RotiranGod = false;
    bool FZanemariGod = false;
    bool FProzirno = false;
    double FprojektiranaDebljina = 0;
    bool FinheritFront = false;
    bool Fixtex = false;
    // 0 and 1 produced (1 forced), 2 and above not produced.
    int ProizvodiSe = 0;
    // The order in which the four sides are edge-banded.
    std::array<int, 4> RedosljedKantiranja{};
    std::uint8_t FtipFronte = 0;
    Tdaska* Parentdaska = nullptr;
    std::string Primjedba;
    std::vector<std::string> PrimjedbaList;
    std::string MatName, matfolder;
    // The texture spans the whole board (glass and front materials).
    bool TexTo1 = false;
    bool Fpostform = false;
    // A divider: divider joints take only such boards as touching.
    bool Devider = false;
    // The board this one was first copied from.
    const Tdaska* Foriginal = nullptr;

    // --- Mesh and drawing (boardmesh.cpp, boarddrawing.cpp) ---
    // Marks the mesh for a rebuild at the next draw.
    void GeometryChanged();
    // Rebuilds the mesh now from the outline, curves, thickness and bands.
    void BuildGeometry();
    // Material slots: 0 the face, 1..4 the bands of sides 0..3.
    void ApplyMaterialIndices();
    // Carries out the deferred work; a board never built builds first.
    void UpdateMesh();
    // Made on first use; empty until the first build.
    TKastroMesh& RenderableMesh();
    void DrawDaska(TbaseRender* rci);
    void Render(TbaseRender* rci) override { DrawDaska(rci); }
    // The board's hole groups, in the wire-frame view only; hidden afterwards.
    void DrawDaskaRupe(TbaseRender* rci);
    // Edge lines from the line mesh, then the handles' (board handles only while
    // the scene draws handle lines). Nothing while the scene draws no boards.
    void LineDraw(TbaseRender* rci);
    // The same for the scene's line rendering, whatever the board switch; handles
    // are pick objects while the element puts names.
    void DoLineRender(TbaseRender* rci);
    // The eight corners as half-edges, each half picked as its corner; aMouseOver
    // is the corner under the mouse.
    void PointDraw(const void* aMouseOver, TbaseRender* rci);
    // The board when its corner numbered on from counter has the id, counter then
    // holding the corner's index 0..7; none (counter advanced by 8) otherwise.
    Tdaska* GetRubName(int id, int& counter);
    // Visible; in the wire-frame view with the setting on, also usable.
    bool CanDraw() const;
    // The box in scene units, local to the board: +Z facing front, -Z otherwise.
    void BoardBoundingBox(Vec3f& min, Vec3f& max) const;
    // The ray-test and selection boxes over the board's extent: in front of its
    // origin when it faces front, behind it otherwise.
    void UpdateBox() override;
    // The box, with the visible placed children in the board's frame.
    Aabb AxisAlignedBoundingBoxUnscaled(bool AIncludeChilden, bool AIncludeExtras) override;
    // Follows the board's geometry, visibility and placement, and its handles'.
    std::uint64_t ShapeStamp() override;
    // Shadow outline of the face mesh in the board's frame; none while invisible.
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters& parameters) override;
    // Adds the board and its handles to a silhouette taken in the board's frame.
    void AddToSilhouette(std::unique_ptr<TGLSilhouette>& sil, const TGLSilhouetteParameters& parameters);
    // The face mesh's triangles through toFrame, with the handles'; nothing while
    // invisible.
    void AddToConnectivity(TConnectivity& connectivity, const Mat4f& toFrame);
    // The outline style in use: the curve system's own when it uses it, else the
    // program's default.
    const TOutlineInfo& OutlineStyle();
    // Whether the board's element registers its boards for picking.
    bool PutsNames() const;
    // --- end mesh and drawing ---
    // The two machining-program texts as stored.
    std::array<std::string, 2> BProgram;

protected:
    void AdjustSideMarker(TSideRenderingObject& marker) override;
    // Showing or hiding a board reruns its element's joints and the drilling of the
    // whole cabinet.
    void VisibilityChanged() override;

private:
    // Frees the handles and rebuilds them as copies of the source's.
    void CopyHandles(const Tdaska& source);
    void CopyProductionData(const Tdaska& source);
    // Stores new values of position, sizes and angles (the formula results; NaN for
    // none); true when any position or size changed.
    bool ApplyFormulaResults(const std::array<double, FormulaCount>& values);
    // After a change of length or width: the curves follow unless the board has
    // effects (ratios new / old, 0 for a size that did not change).
    void ResizeCurves(double ratioV, double ratioS);
    // The parent element recalculates with this board as caller and checks collisions.
    void AskElementToRecalculate();
    void RecalcHandles();
    void RelayoutHoleGroups();
    void RunMaterialCheck();

    TSmjerDaske Fsmjer = VertFront;
    std::uint8_t FtipDaske = 14;
    int Ftexindex = -1;
    int FBoja = 0;
    Vec3f fBojaRGB{};
    bool Fchanged = true;
    std::unique_ptr<TtockeSystem> fTockeIRupe;
    Tchildelement fRuckeList{this};
    std::uint32_t fGeometryBuilds = 0;
    std::vector<std::unique_ptr<Tefekt>> fEfekti;
    std::unique_ptr<TCncSetupDaske> fCncSetupDaske;
    std::vector<Vec3f> rdata;
    // The corner objects, made on first use: only corner drawing and picking (on the
    // main thread) use them, and most boards never.
    std::array<TDRubPoint, CornerCount>& Corners();
    std::unique_ptr<std::array<TDRubPoint, CornerCount>> fRubArray;
    TPloha fPloha;
    double Oldvisina = 0, OldSirina = 0;
    // Shared so that the mesh type stays incomplete here.
    std::shared_ptr<TKastroMesh> fRenderableMesh;

public:
    // The edge processing of the board's sides, none until the joints subsystem sets
    // one; copies of the board take it along and equal boards have the same.
    IBoardEdgeProcessing* EdgeProcessing() const { return fObradaRuba.get(); }
    void SetEdgeProcessing(std::unique_ptr<IBoardEdgeProcessing> value);

private:
    bool SameEdgeProcessing(const Tdaska& other) const;
    std::unique_ptr<IBoardEdgeProcessing> fObradaRuba;
    void DrawEdgeLines(TbaseRender* rci, bool whateverTheBoardSwitch);
};

} // namespace kastro

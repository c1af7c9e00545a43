#pragma once
// The common base of boards and cabinets: name and code, position and three angles,
// sizes, the nine formulas, the hardware list, the anchor sides that decide how the
// object follows a resize of its parent, and the entry points of the recalculation.
// Positions and sizes are millimetres, angles degrees; the scene object is placed in
// metres.

#include "model/kastropositionobj.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kastro {

class IKastroMark;
class IKotaSystem;
class TEditableVarList;
class TOriginRenderingObject;
class TSideRenderingObject;
class Tpotrosni;

enum TNeedOperation : std::uint8_t { noNewGeometry = 1, noNewTexCoord = 2, noRotateTex = 4, noCollision = 8 };
using TNeedOperationSet = std::uint8_t;

enum TCAnchorKind : std::uint8_t { acLijevo, acDolje, acNaprijed, acDesno, acGore, acOtraga };
using TCAnchorset = std::uint8_t;  // bit k set when kind k is in the set
constexpr TCAnchorset AnchorBit(TCAnchorKind k) { return TCAnchorset(1u << k); }
constexpr TCAnchorset DefaultAnchorset = AnchorBit(acLijevo) | AnchorBit(acDolje) | AnchorBit(acNaprijed);

// The bit-mask form of an anchor set in files (only kinds 0 to 5).
int AnchorSetToInt(TCAnchorset set);
TCAnchorset IntToAnchorSet(int value);

// The text without every character that is not a letter, a digit, a blank, "." or "_".
std::string CleanObjectName(const std::string& text);
// Whether two object names are equal ignoring letter case.
bool SameObjectName(std::string_view a, std::string_view b);

// The model's object kinds (see KindCast).
constexpr TObjectKinds okKastroObject = 1u << 16;
constexpr TObjectKinds okDaska = 1u << 17;
constexpr TObjectKinds okElement = 1u << 18;

// Formula indexes.
enum TFormulaIndex { fiX, fiY, fiZ, fiH, fiS, fiD, fiKX, fiKY, fiKZ };
constexpr int FormulaCount = 9;

class TKastroObject : public TKastroPositionObj {
public:
    static constexpr TObjectKinds kKind = okKastroObject;
    using TKindClass = TKastroObject;

    explicit TKastroObject(TFileWorker* aowner = nullptr);
    ~TKastroObject() override;
    const char* ClassName() const override { return "TKastroObject"; }
    TObjectKinds Kinds() const override { return TKastroPositionObj::Kinds() | kKind; }

    // The base copy, the anchor set, IgnoreCollision and the custom fields.
    void Kopiraj(const TFileWorker& asource) override;
    // Sizes within 0.00001 (per field), equal hardware lists and the same Vrsta.
    bool Equals(const TFileWorker* Obj) const override;

    // Names.
    const std::string& Naziv() const { return Fnaziv; }
    virtual void SetNaziv(const std::string& value);
    // Stores a name the program makes itself exactly as given (a glued layer's
    // "Ploca_1/3"), past the character rule of names users type.
    void StoreGeneratedName(const std::string& value) { StoreNaziv(value); }
    // Deletes the object (and what it holds); the name leaves the formulas of the
    // parent first when asked, and every joint naming the object or anything it holds
    // is deleted at once (a plain free only lets go of it). During a recalculation the
    // object leaves its parent at once and is freed when the recalculation ends.
    virtual void Obrisi(bool removeFromFormulas);
    // Takes a child out of the object's own lists (not out of the scene).
    virtual void ForgetChild(TKastroObject* child) {}
    // Whether the object goes to production: it and all its parents are visible.
    virtual bool GetCanBeUsed() const;
    // The first steps of renaming shared by elements and boards: "A" before a name of
    // at least minLengthForA characters that starts with a digit; none when that is
    // the current name; then cleaned, and without its trailing digits when the
    // parent already has it (all-digit names keep theirs unless cutAllDigits).
    // `free` tells that the parent, if any, was asked and has no part of the name
    // returned, so that callers need not ask again.
    std::optional<std::string> BaseNameFor(const std::string& value, std::size_t minLengthForA,
                                           bool cutAllDigits, bool& free) const;
    // Whether one of the object's own parts other than `ignoring` has that name
    // (letter case ignored); a part being renamed passes itself.
    virtual bool CheckNameExist(const std::string& name, const TKastroObject* ignoring = nullptr) const
    {
        return false;
    }
    // The first of base, base + first, base + first + 1, ... that none of the parts
    // other than `ignoring` has (an empty base counts as taken when emptyTaken).
    virtual std::string FreeChildName(const std::string& base, int first, const TKastroObject* ignoring,
                                      bool emptyTaken);
    // One of the object's parts took another name.
    virtual void ChildRenamed(const TKastroObject& child) {}
    const std::string& CleanSifra() const { return Fsifra; }
    void SetCleanSifra(const std::string& value) { Fsifra = value; }
    virtual std::string GetSifra() const;  // the stored code expanded (codetemplate.cpp)
    bool Artikl() const { return Fartikl; }
    void SetArtikl(bool v) { Fartikl = v; }
    int Vrsta() const { return Fvrsta; }
    void SetVrsta(int v) { Fvrsta = v; }

    // Position, angles and sizes. The setters store and raise TransformChanged;
    // limits, locks and recalculation are added by the subclasses.
    double XPos() const { return FXpos; }
    double YPos() const { return FyPos; }
    double ZPos() const { return FzPos; }
    virtual void SetXPos(double value);
    virtual void SetYPos(double value);
    virtual void SetZPos(double value);
    // Index 0 XKut, 1 Kut, 2 ZKut.
    double GetKut(int index) const;
    virtual void SetKut(int index, double value);
    double XKut() const { return FXKut; }
    double Kut() const { return FKut; }
    double ZKut() const { return Fzkut; }

    double Visina() const { return FFvisina; }
    double Sirina() const { return FFsirina; }
    double Dubina() const { return FFdubina; }
    virtual void SetVisina(double value) { SetFvisina(value); }
    virtual void SetSirina(double value) { SetFsirina(value); }
    virtual void SetDubina(double value) { SetFdubina(value); }
    virtual void SetFvisina(double value) { StoreSize(FFvisina, value); }
    virtual void SetFsirina(double value) { StoreSize(FFsirina, value); }
    virtual void SetFdubina(double value) { StoreSize(FFdubina, value); }
    // A formula's value through the setter of its index (TFormulaIndex).
    void ApplyFormulaValue(int index, double value);
    virtual double GetDebljina() const { return Fdebljina; }
    virtual void SetDebljina(double value) { StoreSize(Fdebljina, value); }

    // Formulas by index (0..8); index 7 is stored in the last field (ky).
    virtual std::string GetFormula(int index) const;
    virtual void SetFormula(int index, const std::string& value);
    // Stores a formula text without evaluating it.
    void SetFormulaText(int index, const std::string& value) { FormulaField(index) = value; }
    // Whether the formula of that index (0..8) holds text, without copying it.
    bool HasFormula(int index) const { return !FormulaField(index).empty(); }

    float Kolicina() const { return fKolicina; }
    virtual void SetKolicina(float value) { fKolicina = value; }

    // Placement.
    void Move(float x, float y, float z) override;
    void Move(const Vec3f& aVector) override { Move(aVector.x, aVector.y, aVector.z); }
    void Move(const Vec4f& aVector) override { Move(aVector.x, aVector.y, aVector.z); }
    void MoveDelta(double x, double y, double z) override { MoveDelta(Vec3f{float(x), float(y), float(z)}); }
    void MoveDelta(const Vec3f& aVector) override;
    void MoveDelta(const Vec4f& aVector) override { MoveDelta(aVector.xyz()); }
    Vec3f getPositionVector() override { return {float(FXpos), float(FyPos), float(FzPos)}; }
    Vec3f VecPolozaj() { return getPositionVector(); }
    Vec3f getSizeVector() override { return GetDimVector(); }
    Vec3f getSVDSizeVector() { return GetDimVector(); }
    Vec3f getAngleVector() override { return {float(FXKut), float(FKut), float(Fzkut)}; }
    // Writes the three angles directly, without setters or recalculation.
    void SetAngleVector(const Vec3f& aVector) override;
    void setSizeVector(const Vec3f& avalue) override;
    // (width, height, depth).
    virtual Vec3f GetDimVector() const;
    // Adds the positions of the parent elements below the top one.
    void ConvertToWorld(Vec3f& vector) const;
    TKastroObject* ParentObject() const;
    TKastroObject* TopParent();

    // Recalculation.
    // The object that already waits, or none; queues the top object otherwise.
    TKastroObject* RecalcFromTop();
    virtual void RunPredMacro() {}
    virtual void DoThredRecalcFormula(TKastroObject* caller) {}
    virtual void RunPostEvent() {}
    virtual void RunPostMacro() {}
    virtual void RunUpdateKrivula() {}
    virtual void RecalcFormula(TKastroObject* caller) {}
    virtual void UpdateAnchored() {}
    void RunDecideManager(TKastroObject* sender) {}
    virtual void NeadUpdate(TKastroObject* sender) {}
    // Splits a parent's size change by the anchor set into a move and a resize.
    virtual void DoChangeSize(const Vec3f& delta);

    // Formulas and variables.
    double DoCalcSingleFormula(const std::string& Value);
    virtual double FindVariableByName(const std::string& Avalue, bool& found);
    // Clears the position and size formulas that refer to a deleted or renamed part.
    virtual void RemoveFromFormula(const std::string& value, TKastroObject* caller,
                                   const std::vector<TKastroObject*>& excludeList);
    // Clears those of the object's own six position and size formulas that refer to
    // the part: the name starts the formula or follows an operator, and ends it or
    // is followed by ".".
    void RemoveFromOwnFormulas(const std::string& value);
    // The value behind a "PARAM..." formula word from the piece items.
    double GetHardwareParam(const std::string& name, bool& found) const;

    // Queries; a board answers for its element.
    int GetBojaKorpusa() const;
    int GetBojaFronte() const;
    // The representative front board, or none.
    TKastroObject* JednaFronta() const;
    int InhertedFrontCount() const;
    int BokCount() const;
    // The name of the element's catalogue model; empty for "-1" or an unknown one.
    std::string ModelName() const;
    // Stores the identifier of the catalogue model of that name, "-1" for none.
    void SetModelName(const std::string& value);
    // The model's label as a number; 0 for none.
    int ModelAsInteger() const;
    std::string getNamePath(const std::string& adelimit, std::uint8_t atip) const;
    // The parent's label text and "." (empty without a parent or its label).
    std::string GetParentMarkText() const;
    bool HaveCustomFielsds() const;
    TEditableVarList& CustomFields();
    // Made on first use and added to the children (so it is drawn and moved with
    // the object); none while the drilling subsystem is not there.
    TOriginRenderingObject* DrillListCollection();
    TOriginRenderingObject* ExistingDrillListCollection() const { return FDrillListCollection; }
    // The label, made on first use; none while the label subsystem is not there.
    IKastroMark* MArk();
    IKastroMark* ExistingMark() const { return FMArk.get(); }
    // The dimension system, made on first use; none while the dimension subsystem
    // is not there.
    IKotaSystem* KotaSystem();
    IKotaSystem* ExistingKotaSystem() const { return FKotaSystem.get(); }
    // The dimension rows follow the source's (the copy's objects exist already).
    void CopyKota(const TKastroObject& source);

    void TransformChanged() override;
    // Forgets a drill collection freed elsewhere.
    void FreeNotify(TCFreeNotification* object) override;
    virtual void UpdateBox();
    void Render(TbaseRender* rci) override;
    // Sets Pickable of every board-side marker child.
    void EnableModelSelect(bool aEnabled);

    Tpotrosni* Potrosni() const { return Fpotmat.get(); }
    TCAnchorset Anchorset() const { return fCAnchorset; }
    void SetAnchorset(TCAnchorset value) { fCAnchorset = value; }
    TNeedOperationSet NeedOperations() const { return fNeedOperations; }
    void SetNeedOperations(TNeedOperationSet value) { fNeedOperations = value; }
    bool IgnoreCollision() const { return fIgnoreCollision; }
    void SetIgnoreCollision(bool v) { fIgnoreCollision = v; }
    bool ShowExploded() const { return FshowExploded; }
    void SetShowExploded(bool value);
    Vec3f ExplodeDaska() const { return fExplodeDaska; }
    void SetExplodeDaska(const Vec3f& value);

    int Error = 0;
    int SelectUID = 0;
    int ExplodeKamera = 0;
    std::bitset<256> MoguceOtvaranje;
    Vec3f fOldSize{};
    bool Fkopiranje = false;
    bool Loading = false;
    bool BlockPostEvent = false;
    std::array<int, 3> ExplodeStrength{};
    bool CheckAfterKut = false;
    int Tempcnt = 0;
    bool EntryPoint = false;
    bool fIncalc = false;

protected:
    // Sets the name and tells the parent, whose name index follows it.
    void StoreNaziv(const std::string& value);
    // Places the scene object at the position (metres), plus the exploded offset.
    void UpdateScenePosition();
    void StoreSize(double& field, double value);
    void StorePosition(double& field, double value);
    std::string& FormulaField(int index);
    const std::string& FormulaField(int index) const;
    // The three angles and the position fields, stored as they are.
    void CopyPlacement(const TKastroObject& source);
    // The label follows the source's: made and copied when the source has one,
    // freed when it has none.
    void CopyMark(const TKastroObject& source);
    // Whether the parent is copying itself: it marks the whole copied tree's
    // transformation changed when it ends, so its parts need not on the way.
    bool ParentCopying() const;
    // A parent's size change split by the anchor set into (move, resize).
    std::pair<Vec3f, Vec3f> SplitSizeChange(const Vec3f& delta) const;
    // Lets a board turn its side markers with its orientation.
    virtual void AdjustSideMarker(TSideRenderingObject& marker) {}

    TNeedOperationSet fNeedOperations = 0;
    std::string Fnaziv;
    double FXKut = 0, Fzkut = 0, FKut = 0;
    double FXpos = 0, FyPos = 0, FzPos = 0;
    bool Fartikl = false;
    std::string Fsifra;
    double FFvisina = 0, Fdebljina = 0, FFdubina = 0, FFsirina = 0;
    Vec3f fExplodeDaska{};
    std::unique_ptr<Tpotrosni> Fpotmat;
    bool FshowExploded = false;
    int Fvrsta = 0;
    std::unique_ptr<TEditableVarList> FcustomFields;
    TOriginRenderingObject* FDrillListCollection = nullptr;  // a child of this object
    std::unique_ptr<IKastroMark> FMArk;
    std::unique_ptr<IKotaSystem> FKotaSystem;
    TCAnchorset fCAnchorset = DefaultAnchorset;
    bool fIgnoreCollision = false;
    float fKolicina = 1;
    // X, Y, Z, H, S, D, kx, kz, ky in declaration order.
    std::array<std::string, FormulaCount> FFormulas;

public:
    // Records of the object that belong to subsystems not in this build, kept as the
    // project file held them (by record name) so that saving loses nothing; copies
    // take them along.
    std::vector<std::pair<std::string, std::string>> KeptRecords;
};

} // namespace kastro

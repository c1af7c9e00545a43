#pragma once
// The cabinet: an element with boards and child elements, its kind, wall, model and
// variables. This holds what the model's common parts call; the element subsystem
// completes it.

#include "model/childelement.h"
#include "model/elementformats.h"
#include "model/kastroobject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kastro {

class TChildNameIndex;
class TElementHolder;
class TConnectivity;
class TEventManager;
class TVarToKalk;
class TdodatnaProdaja;
class TXyzLimiter;
struct TDimensionSteps;
class TParsedNumberList;
class TKomadni;
class TbaseRender;
class Tvarijable;
struct TJointRequest;

// An element's box in millimetres.
struct TElementBox {
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0, MinZ = 0, MaxZ = 0;
};

// A rectangle inside an element: the origin's position and the size, millimetres.
struct TelementClientRect {
    Vec3f position;
    Vec3f size;
};

enum TTipElementa : std::uint8_t {
    MojElement, Import, PC, PK, VC, VK, LA, VRE, RP, VRZ, PRO, LAM, TEZid, CAparat, ERuckica,
    Ekolona, Enogica, Esudoper, Emaska, ECokla, EZl, EBocnaPloha, Estropna, EPodna, EDekor
};

// The display names of the kinds, in the order of TTipElementa (translated where shown).
extern const std::array<const char*, 25> TipElementaNames;

class TElement : public TKastroObject {
public:
    static constexpr TObjectKinds kKind = okElement;
    using TKindClass = TElement;
    TObjectKinds Kinds() const override { return TKastroObject::Kinds() | kKind; }

    // A new element of kind MojElement placed under the owner: an element takes it
    // into its child list; a board of a front element (VRE) hands it to that element;
    // any other board hangs it in its handle list.
    explicit TElement(TFileWorker* aowner = nullptr);
    // CreateParented: under the parent with height and thickness, on wall row 0,
    // without code.
    TElement(TFileWorker* aparent, double v, double de);
    ~TElement() override;
    const char* ClassName() const override { return "TElement"; }
    // An element of the registered class of that exact name under the owner; none
    // for a name that is not registered.
    static TElement* CreateFromClassName(const std::string& className, TFileWorker* aowner);
    static void RegisterElementFormat(const std::string& className, TElementClass elementClass);
    // The virtual constructor of the class registry: a new element of this class.
    virtual TElement* CreateParented(TFileWorker* aparent, double v, double de) const;

    // Position, sizes and thickness in millimetres.
    void Initialize(double x, double y, double z, double v, double s, double d, double de);

    Tchildelement& ElmList() { return *fElmList; }
    Tchildelement& ChildDaska() { return *fChildDaska; }
    const Tchildelement& ElmList() const { return *fElmList; }
    const Tchildelement& ChildDaska() const { return *fChildDaska; }
    void AddElement(TElement* child);
    // Put another list (variables) in place of the element's own and give the old
    // one back to the caller; a null replacement changes nothing and gives back none.
    std::unique_ptr<Tchildelement> ReplaceChildDaska(std::unique_ptr<Tchildelement> list);
    std::unique_ptr<Tchildelement> ReplaceElmList(std::unique_ptr<Tchildelement> list);
    std::unique_ptr<Tvarijable> ReplaceVarijable(std::unique_ptr<Tvarijable> list);
    void AddDaska(Tdaska* board);
    // Shelf (board type 2) and door (board type 1).
    void AddPolice(Tdaska* board);
    void AddVrata(Tdaska* board);
    // The plinth "CKL": as wide as the element at (0, 0, -thickness), facing front.
    Tdaska* AddPrednju(double visina, double debljina);
    // A round leg at (x, 0, -z), the radius as its width.
    Tdaska* Addnogicu(const std::string& name, double x, double z, double visina, double radius);
    // Appends the element under its own name made unique among its new siblings.
    void InsertChildElement(TElement* element);
    // A board or child element of that name (letter case ignored).
    bool CheckNameExist(const std::string& name, const TKastroObject* ignoring = nullptr) const override;
    // The boards and child elements by name.
    const TChildNameIndex& ChildNames() const { return *fNames; }
    std::string FreeChildName(const std::string& base, int first, const TKastroObject* ignoring,
                              bool emptyTaken) override;
    void ChildRenamed(const TKastroObject& child) override;
    // Renames the old name to the new one in every formula of the boards, the objects
    // hanging on them and the child elements.
    void RenameFormula(const std::string& oldName, const std::string& newName);
    void SetNaziv(const std::string& value) override;
    // Marks the element and, while changes are recorded, its parent elements.
    void SetChanged(bool value);
    bool Changed() const { return Fchanged; }

    // Stores the kind; the lamp kind keeps a light as the element's scene child.
    void SetTipElementa(TTipElementa value);
    TPositonObject* GLLightSource() const { return fGLLightSource; }
    // 1 for an element with a parent, else the number of pieces.
    int GetQuantity() const { return Parent() ? 1 : Quantity; }
    // Passes the quantity to every board and child element.
    void SetKolicina(float value) override;
    // Store the new password when the old one matches the current exactly.
    bool SetNewEditPassword(const std::string& oldPassword, const std::string& newPassword);
    bool SetNewLockPassword(const std::string& oldPassword, const std::string& newPassword);
    const std::string& LockPassWord() const { return FLockPassWord; }
    const std::string& LockWindowPass() const { return FLockWindowPass; }
    // Copies another element with its whole subtree; child elements keep their
    // class. Throws std::runtime_error for anything but an element.
    void Kopiraj(const TFileWorker& asource) override;
    // Replaces the content by another element's, without the class's own copy.
    virtual void Zamjeni(const TElement& source);
    // A new top element of the same class copied from this one.
    std::unique_ptr<TUndoable> NapraviDuplikat() override;
    // The same copy, typed.
    std::unique_ptr<TElement> DuplicateElement();
    void ForgetChild(TKastroObject* child) override;
    // A top element leaves its project first, so the project never holds it freed.
    void Obrisi(bool removeFromFormulas) override;

    // Extra data of a subclass kept in the element's record; none for an element.
    virtual std::string SaveDataToString() const { return {}; }
    virtual void LoadDataFromString(const std::string& data) {}

    // The inner rectangle that the element's parts size themselves from (formula words
    // CLRX, CLRY, CLRW, CLRH): reset first, so a front re-places its handles.
    const TelementClientRect& ElementClientRect();
    void SetElementClientRect(const TelementClientRect& value) { felementClientRect = value; }
    // The whole box at (0, 0, 0); subclasses whose parts take room compute their own.
    virtual void ResetClientRect();

    // Opening directions; none (-1) for an element.
    virtual int GetOtvaranje() const { return -1; }
    // Front type of a front element: that of its last door board; 0 otherwise.
    virtual int GetOtvaranjeFronte() const;

    // The flat index list that link files address objects by, depth first: each
    // board followed by its own hole groups and handles, then each child element
    // followed by its list.
    void MakeListForIndex(std::vector<TFileWorker*>& list);
    // -1 for an object outside the tree.
    int GetMyObjectIndex(const TFileWorker* object);
    // None for an index outside the list (negative or past the end).
    TFileWorker* GetMyObject(int index);
    // The usable boards other than legs (types 5, 6) and handles (7), then each child
    // element's; nothing from an element that is not usable.
    void CollectDaske(std::vector<Tdaska*>& list);
    // The hole groups of the boards other than legs, then each child element's.
    void CollectGrupeRupa(std::vector<TFileWorker*>& list);
    // The side board (VertBok) with the smallest X (ld 0) or largest X (ld 1); else
    // the first child element's, skipping drawers; none without one.
    Tdaska* GetBocnaDaska(int ld);
    // The accessories among the piece items of the element, its usable boards and
    // what hangs on them, and its visible child elements (without dummies there).
    void GetAccessoriesList(std::vector<TKomadni*>& list, bool includeDummies = false);
    // The joints of the element's links, then each child element's.
    void CollectMacros(std::vector<TFileWorker*>& list);
    // Whether the element or a child element holds a link.
    bool GetImaMakro() const;

    // Joints held by this element between r1 and r2, with the macro files
    // "Makro/" + m1 and + m2 of the program folder; nothing unless one of them is a
    // board or an element. The variables of each side may be set by position from
    // comma text, or (from macro texts) entered by the user.
    void MakeSpoj(TKastroObject* r1, TKastroObject* r2, const std::string& m1, const std::string& m2);
    void MakeSpojSetVars(TKastroObject* r1, TKastroObject* r2, const std::string& m1, const std::string& m2,
                         const std::string& avar1, const std::string& avar2);
    void MakeSpojSetEditVars(TKastroObject* r1, TKastroObject* r2, const std::string& m1, const std::string& m2,
                             bool aedit1, bool aedit2);
    // Deletes the joints of that macro (those touching KogaSpaja when it is given).
    void DeleteSpoj(const std::string& Macroname, TKastroObject* KogaSpaja = nullptr);
    // Deletes every link, then runs the joint main pass.
    void DestroyLinks();
    // The cut-out of an imported model (the given element's, or the first child's
    // that has one) reaches the horizontal boards below it, of this element and of
    // each child element.
    void GetRupaFromImp(TElement* model = nullptr);
    // The child elements' .3d1 models make their textures again at their next draw.
    void ClearImpMaps();

    // The lowest top of a horizontal board above prevY and below the height; the
    // height when none.
    double GetNextHorY(double prevY) const;
    // Where free space begins above the selected horizontal boards and child elements.
    double GetMinHorY() const;

    Vec3f GetPointPosition(int index) const override;
    // A point of the element's frame in the frame of its top element.
    Vec3f Get3dPosition(Vec3f point) const;
    Vec3f GetXYZSizeVector() override { return GetDimVector(); }
    void TransformChanged() override;

    void RecalcFormula(TKastroObject* caller) override;
    void RunPredMacro() override;
    void RunPostMacro() override;
    // After the element or a board inside it was shown or hidden: both joint passes of
    // the element's tree, then the drilling of its whole root cabinet; nothing while
    // the element is being read.
    void RerunJointsAndDrilling();
    void RunPostEvent() override;
    void RunUpdateKrivula() override;
    double FindVariableByName(const std::string& Avalue, bool& found) override;
    void RemoveFromFormula(const std::string& value, TKastroObject* caller,
                           const std::vector<TKastroObject*>& excludeList) override;

    Tvarijable& Varijable() { return *fVarijable; }

    // --- Drawing, bounds and collisions (elementdrawing.cpp, elementcollisions.cpp) ---
    // The solid pass: boards one by one, child elements whole; an appliance while
    // appliances are hidden draws nothing and keeps its changed mark.
    void Redraw(TbaseRender* rci);
    // A renderer drawing its objects draws the element's solid pass.
    void Render(TbaseRender* rci) override { Redraw(rci); }
    // From a box of zeros, so that it always holds the element's origin.
    TElementBox GetBox() const;
    // False for the excluded element; else the box test, then the nearest board or
    // child element hit replaces coord.
    bool IntersectRay(const Vec4f& origin, const Vec4f& dir, Vec4f& coord, TBasicRenderingObject* invoker) override;
    // The inverse of the element's placement applied to a matrix.
    Mat4f DrawPositionAndAngleNegative(const Mat4f& m) const;
    // The edge-line pass: the boards' edges and holes, child elements' own pass, and
    // for a top element while element boxes are shown, its box.
    void DoLineRender(TbaseRender* rci);
    // Board outlines in the element's line colours while outlines are shown; a top
    // element's box while element boxes are shown.
    void LineDraw(TbaseRender* rci);
    // For a visible element that is no imported model: outlines of the boards other
    // than round legs in one colour, through the visible child elements.
    void OutlineDraw(TbaseRender* rci, const Vec4f& colour);
    // Corner points of the visible boards other than round legs and plain boards;
    // nothing while a bitmap is drawn or for an imported element.
    void PointDraw(const void* aMouseOver, TbaseRender* rci);
    // The board owning corner point id, numbered on from counter over the visible
    // boards other than round legs and then the child elements; counter then holds
    // the corner's index.
    Tdaska* GetRubName(int id, int& counter);
    // The element's box as twelve lines; nothing while invisible or picking.
    void Drawbox(TbaseRender* rci);
    // Lowest Z in metres: the imported model's, else the box's.
    double GetMinZ() const;
    // From (0, 0, 0) to (width, height, -depth) in metres, with the visible placed
    // children in the element's frame.
    Aabb AxisAlignedBoundingBoxUnscaled(bool AIncludeChilden, bool AIncludeExtras) override;
    // Follows the shapes and places of the boards and child elements.
    std::uint64_t ShapeStamp() override;
    // Shadow outline of the boards, child elements and model in the element's frame.
    std::unique_ptr<TGLSilhouette> GenerateSilhouette(const TGLSilhouetteParameters& parameters) override;
    void AddToSilhouette(std::unique_ptr<TGLSilhouette>& sil, const TGLSilhouetteParameters& parameters);
    void AddToConnectivity(TConnectivity& connectivity, const Mat4f& toFrame);
    // Selected, imported-model, child or top-element line colour.
    Vec4f LineColour() const;
    // Marks the top element for a collision test.
    void CollisionCheck();
    // Runs a marked test over the visible boards of the visible elements; colliding
    // boards show their boxes while collisions are shown.
    void DoCollisionCheck();
    // --- end drawing, bounds and collisions ---

    TTipElementa TipElementa = MojElement;
    float SirinaOfset = 0, DubinaOfset = 0;
    // Wall row: 10000 to 10007 the rows of the four walls, 10008 the floor.
    int ZidIndex = 10008;
    int IndexOnWall = -1;
    float FiksnaCijena = 0;
    std::uint8_t TipIzracunaCijene = 0;
    bool Printable = true, PrintableChildren = true;
    bool LockPos = false, Editable = true, Locked = false, Putnames = false;
    int TipKutnog = 0, SmjerKutnog = 0;
    std::string ImportName;
    int Quantity = 1;
    std::string Opis, Napomena, TempLabela;
    int MinVisina = 0, MinSirina = 0, MinDubina = 0;
    int MaxVisina = 0, MaxSirina = 0, MaxDubina = 0;
    int KorakV = 1, KorakS = 1, KorakD = 1;
    bool VKorakOn = true, SKorakOn = true, DKorakOn = true;
    bool LockV = false, LockS = false, LockD = false, LockN = false;
    int DefVisina = 0, DefDubina = 0, DefSirina = 0;
    bool RecordChanges = true;
    // A model identifier of the model catalogue, "-1" for none.
    std::string Model = "-1";
    bool FixniModel = false, DekorModelaOnly = false;
    bool PromjeniVisinu = true, PromjeniVisinuKodUcitavanja = true, PromjeniY = true;
    int PolozajUcitanog = 0;
    bool PribrojiV_NStandardu = false, HibridniIzracun = false;
    bool JaviPorukuOZaokruzenojDimenziji = true, ZabraniEditVarijabli = false, DrawFaceWiev = false;
    double InternaVisinaNogica = 0;
    bool Destroying = false;


    // ---- Formulas, recalculation, sizes, built-in variables, events and price ----
    // (elementrecalc.cpp, elementsizes.cpp, elementvariables.cpp, elementevents.cpp,
    // elementprice.cpp)

    // The whole subtree's formulas, run by the recalculation queue.
    void DoThredRecalcFormula(TKastroObject* caller) override;
    // This child element's own nine formulas, evaluated in its parent's context.
    void RecalcOwnFormula();
    // Stores the text and, while recalculation is on, applies its value at once.
    void SetFormula(int index, const std::string& value) override;

    // Sizes: the public setters check the range, round and recalculate; the F
    // setters only round to the step or the allowed list and store.
    void SetVisina(double value) override;
    void SetSirina(double value) override;
    void SetDubina(double value) override;
    void SetFvisina(double value) override;
    void SetFsirina(double value) override;
    void SetFdubina(double value) override;
    // The thickness of an element is its depth.
    void SetDebljina(double value) override { SetDubina(value); }
    // The width rounded to the width step or list, without limits or errors.
    double IzracunajNovuSirinu(double value);
    // Axis 0 width, 1 height, 2 depth.
    double GetMinAxis(int axis);
    double GetMaxAxis(int axis);
    // The size differs from its standard size: 0 height, 1 width, 2 depth.
    bool GetIsChanged(int index);
    bool IsVChanged() { return GetIsChanged(0); }
    bool IsSChanged() { return GetIsChanged(1); }
    bool IsDChanged() { return GetIsChanged(2); }
    // The message of the last size error with the limits; clears the error.
    std::string GetLastError();
    void ShowLastErrorMsg();
    // Allowed sizes per axis (0 widths, 1 heights, 2 depths).
    TXyzLimiter& LimitDimenzije();
    // The allowed values of a size (1 height, 2 width, 3 depth): its stepped range and
    // its typed list.
    TDimensionSteps DimensionSteps(int dimension);
    // The text of the allowed heights, widths and depths.
    void SetVString(const std::string& value);
    void SetSString(const std::string& value);
    void SetDString(const std::string& value);

    void SetXPos(double value) override;
    void SetYPos(double value) override;
    void SetZPos(double value) override;
    using TKastroObject::MoveDelta;
    void MoveDelta(const Vec3f& aVector) override;
    void SetKut(int index, double value) override;
    void SetZidIndex(int value);
    void SetOfset(int index, double value);
    // The leg height: taller standing cabinets or higher wall cabinets.
    void SetInternaVisinaNogica(double value);
    void UpdateAnchored() override;

    // Built-in variables and variable access.
    double GetOutVarValue(const std::string& name, bool& found);
    double GetTranslateVarValue(const std::string& name, bool& found);
    double GetVarValue(const std::string& text);
    double GetVararrayValue(const std::vector<std::string>& names);
    double GetVarValueSelf(const std::string& text);
    std::string GetVarValueAsString(const std::string& name);
    void SetVarValue(const std::string& name, double value);
    void AddNewVar(const std::string& text);
    void OnVarChange(const std::string& name, double value);

    // Script events, the manager made on first use; none while it was never made.
    TEventManager& Events();
    const TEventManager* FindEvents() const { return fEvents.get(); }

    // Price.
    // Whether a price script is set; asking makes no event list.
    bool HasPriceEvent() const;
    float GetCijenaE();
    void SetCijenaE(float value);
    float GetEventPrice();

    int FerrorNum = 0;
    int REFRESH_COUNT = 0;

private:
    // Applies a value from the element's own formula through the F setters.
    void ApplyOwnValue(int index, double value);
    // The allowed sizes of the axis (0 widths, 1 heights, 2 depths); none while no
    // list was ever set.
    TParsedNumberList* SizeList(int axis);
    // Rounds a size to its step or list (error numbers of that axis) for SetF*.
    void RoundSize(int axis, double& value);
    // Stores a position coordinate and has the parent recalculate.
    void SetPosition(double& field, double value);
    bool SizeLocked(int axis) const;
    void SetSize(int axis, double value);
    std::shared_ptr<TEventManager> fEvents;
    std::shared_ptr<TXyzLimiter> fLimitDimenzije;
    // ---- end of formulas, recalculation, sizes, built-in variables, events and price ----

protected:
    std::string FLockPassWord, FLockWindowPass;
    // Showing or hiding the element reruns its joints and drilling.
    void VisibilityChanged() override;

private:
    void CopyIdentity(const TElement& source);
    void CopyContent(const TElement& source);
    // Joints need one side that is a board or an element.
    void MakeJoint(const TJointRequest& request);
    // Moves the element into the list its owner gives it.
    void PlaceUnderOwner(TFileWorker* aowner);

    bool Fchanged = false;
    TelementClientRect felementClientRect;
    TPositonObject* fGLLightSource = nullptr;  // a scene child of this element
    // Before the lists: it outlives them.
    std::unique_ptr<TChildNameIndex> fNames;
    std::unique_ptr<Tchildelement> fElmList, fChildDaska;
    std::unique_ptr<Tvarijable> fVarijable;

public:
    // ---- Project, wall row and costing variables (elementproject.cpp) ----
    // The project of a top element; none for a child element and outside a project.
    TElementHolder* ParentHolder = nullptr;
    // The position in its wall's row of the project; -1 outside a project.
    int GetIndexOnWall() const;
    // The cost rows handed to costing, over the element's names; made on first use.
    TVarToKalk& FormuleToKalk();
    // None while the element has no cost rows.
    TVarToKalk* FindFormuleToKalk() const { return fFormuleToKalk.get(); }

    // The element's extra sales (free lines of goods or work); made on first use.
    TdodatnaProdaja& DodatnaProdaja();
    TdodatnaProdaja* FindDodatnaProdaja() const { return fDodatnaProdaja.get(); }

private:
    // A copy of the source's cost rows, or none when it has none.
    void CopyFormuleToKalk(const TElement& source);
    // A copy of the source's extra sales in place of the element's own.
    void CopyDodatnaProdaja(const TElement& source);
    std::unique_ptr<TVarToKalk> fFormuleToKalk;
    std::unique_ptr<TdodatnaProdaja> fDodatnaProdaja;
};

// Element classes of their own name in files; they add nothing to the element.
class TSummedElement : public TElement {
public:
    using TElement::TElement;
    const char* ClassName() const override { return "TSummedElement"; }
    TElement* CreateParented(TFileWorker* aparent, double v, double de) const override
    {
        return new TSummedElement(aparent, v, de);
    }
};

// The base of the front and handle element classes.
class TElementEx : public TElement {
public:
    using TElement::TElement;
    const char* ClassName() const override { return "TElementEx"; }
    TElement* CreateParented(TFileWorker* aparent, double v, double de) const override
    {
        return new TElementEx(aparent, v, de);
    }
};

// True when the element has no edit password or the one typed (once per run) matches
// it, letter case ignored.
bool CheckElementPassword(const TElement& element);

// Appends the visible boards of the element and its child elements, unless the
// element's kind has its bit set in typeMask; nothing for an invisible element.
void CollectVisibleDaske(TElement* element, std::vector<Tdaska*>* list, int typeMask);
// Hides the collision boxes of the element, its boards and all child elements.
void HideCollisionBoxes(TElement& element);

} // namespace kastro

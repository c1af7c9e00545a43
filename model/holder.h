#pragma once
// The open project: it owns the top elements and keeps the tree, the walls, the
// renderer, the undo list, the selection, the element count and the project rules in
// step whenever one is added, removed, moved or grouped.

#include "foundation/projectinfo.h"
#include "foundation/shiftstate.h"
#include "foundation/undo.h"
#include "foundation/vectormath.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kastro {

class IMoveAndSnap;
class IProjectCameraPath;
class IPlacementDirrection;
class IProjectDescription;
class IProjectTree;
class TElement;
class TKastroObject;
class TListaZidova;
class TProject_Creator;
class TUndoable;
class TVarToKalk;
class TbaseRender;
class TdodatnaProdaja;
class Tpotrosni;
class Tselection;

using TBrojElemenata = std::function<void(int count)>;

// Where a move in the top-element order takes elements.
enum class TOrderMove { ToTop, Up, Down, ToBottom };

class TElementHolder : public IProjectInfo {
public:
    // The full project of a project window; St may be none.
    explicit TElementHolder(IProjectTree* St);
    // The light holder of manual input: elements, walls, description and leg height
    // only. Undo, selection, moves and tree operations do nothing on it.
    static std::unique_ptr<TElementHolder> CreateZaRucniUnos();
    ~TElementHolder() override;
    TElementHolder(const TElementHolder&) = delete;
    TElementHolder& operator=(const TElementHolder&) = delete;

    // Adding and removing top elements (the holder owns them).
    void DodajElement(TElement* ELM, bool KeepPosition = false);
    void InsertLoadElement(TElement* ELM);
    // Deletes a top element as a restorable undo step (freed when undo is off).
    void ObrisiZadani(TElement* ELM);
    // Takes a top element out without freeing it; objects that are not elements are ignored.
    void RemoveZadani(TKastroObject* ELM);
    // Takes a top element out of the list, the walls, the selection, the tree and the
    // recalculation queue; the caller frees it. False when the project does not hold it.
    bool TakeOutElement(TElement* ELM);
    // True when the element is one of the project's top elements or lies inside one;
    // false once it has been deleted, taken back or taken out.
    bool Holds(TElement& element) const;
    void AddToUndoList(Toperation UnodType, int OnWhat);
    TElement* GetClone();

    // Selection.
    void SelectAll();
    void DeSelect();
    void SelectObrnuto();
    void SelectTipElm(std::uint32_t typeMask);
    void PostaviDimenzije();
    TKastroObject* GetSelected(int value) const;
    int SelectedCount() const;
    // The selection when it holds anything, else the top elements.
    std::vector<TKastroObject*> SelEctedElementList() const;
    bool CanPaste() const;
    void setMasterSelect();
    // Becomes CurrentHolder and the project the helpers below the model ask.
    void MakeCurrent();

    // Moving and collisions.
    bool Move(TKastroObject* e, Vec3f& Mouse, double x, double y, double z, TShiftState Shift);
    void StartMove();
    void EndMove();
    void AutosnapSetup(double distance);
    bool CheckIntersect(TElement* e);
    void RedoCollisionTest();
    void SetCollisionColor(const Vec4f& acolor);
    // True when the element turned by NewAng lies partly outside the room; PutInside
    // moves it in.
    bool CheckIsOutside(TElement* e, float NewAng, bool PutInside);

    void GroupSelected();
    void UnGroupSelected();
    void RefreshTree();
    // Moves those of the objects that are top elements in the top-element order (the
    // order the project is saved in), keeping their own order, and rebuilds the tree.
    void MoveInOrder(const std::vector<TKastroObject*>& which, TOrderMove move);
    void NeadRefresh(TKastroObject* Aobject);
    void BeginUpdate() { fUpdating = true; }
    void EndUpdate();
    // Any change of the project: walls, count, and (outside a batch) the queue, the
    // project rules and the collision test.
    void ElementChg();
    void ExecuteElementChg();

    void Setvisina_Nogica(const std::vector<TElement*>* aList, float value);
    float getVisina_Nogica() const { return Fvisina_Nogica; }
    // Nearest top element hit by the ray; coord is left alone without a hit.
    TElement* RayHit(const Vec4f& origin, const Vec4f& dir, Vec4f& coord);
    std::vector<std::string> ListaModela() const;
    void SetModel(const std::string& NewModelName, int FTip);
    void kopiraj(const TElementHolder& source);
    void SetBaseRender(TbaseRender* value);
    TbaseRender* BaseRender() const { return fbaseRender; }

    // Prices and customer data.
    void LoadCijene();
    double GetCijena(TElement& Aelement) const;
    double GetCijenaPoSifri(TElement& Aelement) const;
    double GetCijenaIzTablice(TElement& Aelement) const;
    void FillCreatorData(const std::vector<std::string>* data);
    TProject_Creator& Creator() { return *FCreator; }
    void SetCreator(const TProject_Creator& value);
    std::vector<std::string>& ListaCijena() { return FlistaCijena; }

    // IProjectInfo, for the helpers below the model.
    double WallAngle(int wall) const override;
    std::string WallPrefix(int wall) const override;
    std::string WorkOrderNumber() const override;
    std::vector<TElement*> TopElements() const override { return Elementi; }

    const std::vector<TElement*>& Elements() const { return Elementi; }
    Tselection* Selekcija() const { return Fselekcija.get(); }
    TUndo* Undo() const { return UndoSystem.get(); }
    TListaZidova& ListaZidova() const { return *FListaZidova; }
    IProjectDescription* ProjectOpisData() const { return FProjectOpisData.get(); }
    Tpotrosni* Potrosni() const { return Fpotmat.get(); }
    // The project's other sales: free rows of goods or work sold with it.
    TdodatnaProdaja& DodatnaProdaja() const { return *FdodatnaProdaja; }
    IMoveAndSnap* MoveAndSnap() const { return FMoveAndSnap.get(); }
    // The drawing planes (ProjectServices().NewPlaneCollection), or none.
    TFileWorker* Planes() const { return FPlanes.get(); }
    // The camera path (ProjectServices().NewCameraPath), or none.
    IProjectCameraPath* APath() const { return FAPath.get(); }
    // Every top element's cost rows become a copy of the template.
    void AddKVarsToAll(const TVarToKalk& Kvars);
    IProjectTree* Stablo() const { return fStablo; }
    TElement* LastTop() const { return FlastTop; }
    TElement* LastLow() const { return FlastLow; }

    int Slaganje = 0;  // 0 lined up along the walls, 1 free placement
    int Setup_id = -1;
    bool TrebaSjena = false;
    bool Izmjena = false;
    bool Saved = true;
    std::string ProjectName;
    TBrojElemenata BrojElemenata;
    std::function<void(TKastroObject*)> OnNeadRefresh;
    // Project records of subsystems not in this build (wall order, drawing planes),
    // kept as the project file held them by record name.
    std::vector<std::pair<std::string, std::string>> KeptRecords;

private:
    struct Light {};
    explicit TElementHolder(Light);
    void AddToList(TElement* e);
    void RemoveFromList(TElement* e);
    void ForgetLastPlaced(TElement* E);
    void Place(TElement* ELM);
    void TellCount();
    void UndoRemoveAdded(TUndoable* object);
    void UndoRestoreDeleted(TUndoable* object);

    bool fUpdating = false;
    TbaseRender* fbaseRender = nullptr;
    IProjectTree* fStablo = nullptr;
    std::unique_ptr<TUndo> UndoSystem;
    std::unique_ptr<Tselection> Fselekcija;
    std::vector<std::string> FlistaCijena;
    std::unique_ptr<IProjectDescription> FProjectOpisData;
    TElement* FlastTop = nullptr;
    TElement* FlastLow = nullptr;
    std::unique_ptr<TProject_Creator> FCreator;
    std::vector<TElement*> Elementi;
    std::unique_ptr<TListaZidova> FListaZidova;
    std::unique_ptr<Tpotrosni> Fpotmat;
    float Fvisina_Nogica = 0;
    std::unique_ptr<IMoveAndSnap> FMoveAndSnap;
    std::unique_ptr<TFileWorker> FPlanes;
    std::unique_ptr<IProjectCameraPath> FAPath;
    std::unique_ptr<TdodatnaProdaja> FdodatnaProdaja;
};

// The holder of the open project window, or none.
extern TElementHolder* CurrentHolder;
// The selection that commands act on.
extern Tselection* CurrentSelection;
// True while a dropped element that keeps its position is inserted.
extern bool SkipAutoPlace;

// Bit of an element kind in a kind set.
constexpr std::uint32_t TipBit(int tip) { return 1u << tip; }
// The lower kinds (0 to 3, 13 and 15): what LastLow remembers.
bool IsLowerType(int tip);

} // namespace kastro

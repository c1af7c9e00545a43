#pragma once
// The selected objects of a project (top elements) or of the element editor (boards
// and child elements), and what is done to them as a group: copy and paste, clone,
// delete, grid moves, align, push, equal spacing, grouping and rotation. Observers
// hear of every selection change with {obSelect}.

#include "foundation/observer.h"
#include "foundation/partcodes.h"
#include "foundation/persistent.h"
#include "foundation/vectormath.h"

#include <vector>

namespace kastro {

class IProjectTree;
class TElement;
class TElementHolder;
class TKastroObject;
class Tdaska;

// Grid step of selection moves in millimetres.
extern int MoveStep;
// Size (width, height, depth) remembered by ZapamtiDimenzije.
extern Vec3f RememberedSize;

class Tselection : public TOwnedOnChangePersistent, public IObservable {
public:
    explicit Tselection(TFileWorker* aOwner = nullptr);
    ~Tselection() override;
    const char* ClassName() const override { return "Tselection"; }

    // Toggles P; the tree highlights the only selected object.
    void AddToList(TKastroObject* P, IProjectTree* stablo);
    // True when P had been selected (or P is none).
    bool RemoveFromList(TKastroObject* P, IProjectTree* stablo);
    void SelectOne(TKastroObject* P, IProjectTree* stablo);
    void SetSelect(TKastroObject* P, bool select);
    void ClearList(IProjectTree* stablo);
    void ClearAcc() { xacc = yacc = zacc = 0; }
    void SelectAll(const std::vector<TKastroObject*>& L, IProjectTree* stablo);
    void SelectObrnuto(const std::vector<TKastroObject*>& l, IProjectTree* stablo);
    void SelectTipElm(std::uint32_t typeMask, const std::vector<TKastroObject*>& l, IProjectTree* stablo);
    int HaveCoSelected() const { return int(SelectList.size()); }
    bool CanPaste() const { return !CopyList.empty(); }
    const std::vector<TKastroObject*>& Items() const { return SelectList; }
    int Count() const { return int(SelectList.size()); }

    void RegisterObserver(IObserver* aObsever) override;
    void UnRegisterObserver(IObserver* aObsever) override;
    void NotifyObserver(const void* sender, TobserverData& aData, Toperatoins aOperation) override;

    bool ZapamtiDimenzije();
    bool PostaviDimenzije();

    // Copy and paste through an in-memory list of references.
    void CopyProc();
    void PasteProc(TElementHolder& into);
    void PasteProc(TElement& into, IProjectTree* stablo);
    TKastroObject* CloneProc(TElementHolder* holder, IProjectTree* stablo);
    // Boards are always deleted; elements only when obrisi is set.
    void DeleteProc(TElementHolder* into, IProjectTree* stablo, bool obrisi);

    // Grid move of obj (none: every selected object) by MoveStep.
    void Move(TKastroObject* obj, double x, double y, double z);
    void Movaj(TKastroObject* obj, double x, double y, double z);

    // Reference: the first selected object.
    void TopAlign();
    void BottomAlign();
    void Centery();
    void LeftAlign();
    void RightAlign();
    void CenterX();
    void BackAlign();
    void FrontAlign();
    void CenterZ();
    void PrisloniLjevo();
    void Prislonidesno();
    void PrisloniGore();
    void PrisloniDolje();
    void PrisloniNaprjed();
    void PrisloniNazad();
    void JednakiRazmak();
    void RotateAngle(int angle);

    // Grouping inside an element (the editor): Master's selected children.
    // A new group "Grupa" under Master holding copies of the selected objects.
    TElement* GroupSelected(TElement& Master);
    // The same, moving the selected objects themselves into the group.
    TElement* GroupSelectedKeepOriginals(TElement& Master);
    // Dissolves every selected group into Master.
    void ReazbijGrupu(TElement& Master);
    void ReazbijGrupuKeepOriginals(TElement& Master);
    Vec3f GetMinXyz();
    Vec3f GetMaxSelXyz();

    // Clears the nine formulas of the boards (the selected ones for none) and of the
    // boards hanging on them.
    void ClearFDaska(const std::vector<TKastroObject*>* li);
    // Clears the six position and size formulas of the element and its child
    // elements, and the formulas of their boards.
    void ClearFElm(TElement& E);
    // The part codes of the visible selected boards and of the visible boards in the
    // visible selected elements.
    Ttexset GetSelType() const;

    void FreeNotify(TCFreeNotification* object) override;

private:
    void Tell();
    void UpdateTreeHighlight(IProjectTree* stablo);
    void Forget(TKastroObject* P);
    template <class Op>
    void ForOthers(Op op);
    // The empty group under Master spanning the selection; the offset moves an
    // object from Master's frame into the group's.
    TElement* NewGroup(TElement& Master, Vec3f& offset);
    void Dissolve(TElement& Master, bool keepOriginals);

    float xacc = 0, yacc = 0, zacc = 0;
    std::vector<TKastroObject*> SelectList;
    std::vector<TKastroObject*> CopyList;
    std::vector<IObserver*> FObserverlist;
};

// The part codes of a board, whether shown or not.
Ttexset BoardPartCodes(const Tdaska& board);

} // namespace kastro

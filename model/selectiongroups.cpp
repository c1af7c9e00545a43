// Grouping and dissolving selected parts of an element, clearing their formulas and
// the part codes of what is selected.

#include "model/daska.h"
#include "model/element.h"
#include "model/objectboxes.h"
#include "model/projectservices.h"
#include "model/recalcqueue.h"
#include "model/selection.h"
#include "foundation/plangeometry.h"
#include "foundation/settings.h"

#include <algorithm>

namespace kastro {

namespace {

// ClearFormulas counts from index 0, so with this count an element loses formulas 0 to 5 and keeps
// what it holds from index 6 on. Boards are cleared with FormulaCount instead.
constexpr int PositionAndSizeFormulas = 6;

// An element goes straight to rotateBox. Other objects try RotEBox first, and rotateBox fills the
// box only when that returns false.
TPlanBox ExtentsOf(TKastroObject& object)
{
    TPlanBox box;
    if (dynamic_cast<TElement*>(&object))
        rotateBox(object, box);
    else if (!RotEBox(object, box))
        rotateBox(object, box);
    return box;
}

void ClearFormulas(TKastroObject& object, int count)
{
    for (int i = 0; i < count; ++i)
        object.SetFormulaText(i, "");
}

// Moves a board or child element, with its scene node, out of its element into another.
void MoveInto(TKastroObject& part, TElement& to)
{
    // The part leaves its old parent before it is listed in the new one. Dissolve relies on this:
    // its loops take item 0 until the list is empty, so a part still listed in the old element
    // would keep them running forever.
    if (TKastroObject* from = part.ParentObject()) {
        from->ForgetChild(&part);
        from->RemoveChild(&part);
    }
    // The new container owns it: the old one may be freed before the part is.
    part.SetOwner(&to);
    if (auto* board = dynamic_cast<Tdaska*>(&part))
        to.AddDaska(board);
    else if (auto* element = dynamic_cast<TElement*>(&part))
        to.AddElement(element);
}

void AddBoardTypes(const Tdaska& board, Ttexset& set)
{
    if (board.Visible())
        set |= BoardPartCodes(board);
}

void AddElementTypes(const TElement& element, Ttexset& set)
{
    // A hidden element hides its whole subtree: visible boards and child elements inside it add no
    // codes either.
    if (!element.Visible())
        return;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (const Tdaska* board = element.ChildDaska().GetDaska(i))
            AddBoardTypes(*board, set);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const TElement* child = element.ElmList().GetElement(i))
            AddElementTypes(*child, set);
}

} // namespace

// The codes depend on where the board sits as well as on the board itself, looking up at most two
// levels. A board in a VRE element whose parent is an LA element sets InDrawerDoor, and one
// directly in an LA element sets InDrawer. Without a parent element both stay false.
Ttexset BoardPartCodes(const Tdaska& board)
{
    const TElement* element = board.ParentElement();
    TPartCodeSource source;
    source.BoardKind = board.TipDaske();
    source.Smjer = board.Smjer();
    source.FrontType = board.GetTipFronte();
    source.InDrawer = element && element->TipElementa == LA;
    const auto* parentOfElement = element ? dynamic_cast<const TElement*>(element->ParentObject()) : nullptr;
    source.InDrawerDoor = element && element->TipElementa == VRE && parentOfElement && parentOfElement->TipElementa == LA;
    Ttexset own;
    GetBoardTypeSet(source, own);
    return own;
}

// X and Z come from the rotated box, but Y is the object's own YPos. An empty selection returns
// the starting value 99999 on each axis, so callers have to rule that out first.
Vec3f Tselection::GetMinXyz()
{
    Vec3f mn{99999, 99999, 99999};
    for (TKastroObject* p : SelectList) {
        const TPlanBox box = ExtentsOf(*p);
        mn = {std::min(mn.x, box.MinX), std::min(mn.y, float(p->YPos())), std::min(mn.z, box.MinZ)};
    }
    return mn;
}

Vec3f Tselection::GetMaxSelXyz()
{
    Vec3f mx{-99999, -99999, -99999};
    for (TKastroObject* p : SelectList) {
        const TPlanBox box = ExtentsOf(*p);
        // The top of an element is its position plus its height, in step with the YPos used for
        // the minimum. Other objects take the top of their box.
        const float top = dynamic_cast<TElement*>(p) ? float(p->YPos() + p->Visina()) : box.MaxY;
        mx = {std::max(mx.x, box.MaxX), std::max(mx.y, top), std::max(mx.z, box.MaxZ)};
    }
    return mx;
}

// Must run before any part moves, because the group's place and size are measured from the
// selection as it stands.
TElement* Tselection::NewGroup(TElement& Master, Vec3f& offset)
{
    const Vec3f mn = GetMinXyz(), mx = GetMaxSelXyz();
    auto* group = new TElement(&Master);
    group->Initialize(mn.x, mn.y, mx.z, mx.y - mn.y, mx.x - mn.x, mx.z - mn.z, 18);
    group->SetNaziv("Grupa");
    // The offset turns positions in Master into positions in the group, whose Z origin is the
    // largest Z of the selection. For parts from Z 100 to 400 the depth passed is 300; with Dubina
    // returning it, the Z offset is -(300 + 100) = -400, so the face at 400 lands on 0.
    offset = {-float(group->XPos()), -float(group->YPos()), -float(group->Dubina() + mn.z)};
    return group;
}

// Fills the new group with copies and leaves the selected objects where they are.
// GroupSelectedKeepOriginals moves the objects themselves instead. An empty selection makes no
// group and returns null.
TElement* Tselection::GroupSelected(TElement& Master)
{
    if (SelectList.empty())
        return nullptr;
    Vec3f offset;
    TElement* group = NewGroup(Master, offset);
    // The parts keep their places: their formulas are not applied in the new group.
    const TRecalcSwitch off(false);
    for (TKastroObject* p : SelectList) {
        TKastroObject* copy = nullptr;
        if (auto* element = dynamic_cast<TElement*>(p)) {
            copy = element->CreateParented(group, element->Visina(), element->GetDebljina());
            copy->Kopiraj(*element);
        } else if (auto* board = dynamic_cast<Tdaska*>(p)) {
            // The ones are only starting values for a new board; Kopiraj then takes over the data
            // of the source.
            copy = Tdaska::CreateDaska(group, 1, 1, 1, 1, 1, 1);
            copy->Kopiraj(*board);
        }
        // A selected object that is neither an element nor a board has no copy, so there is
        // nothing to move.
        if (copy)
            copy->MoveDelta(offset);
    }
    return group;
}

TElement* Tselection::GroupSelectedKeepOriginals(TElement& Master)
{
    if (SelectList.empty())
        return nullptr;
    Vec3f offset;
    TElement* group = NewGroup(Master, offset);
    const TRecalcSwitch off(false);
    for (TKastroObject* p : SelectList) {
        // This test has to come before MoveInto, which would take any other kind of object out of
        // its parent and then add it to no list.
        if (!dynamic_cast<Tdaska*>(p) && !dynamic_cast<TElement*>(p))
            continue;
        MoveInto(*p, *group);
        p->MoveDelta(offset);
    }
    // The joints are regrouped once all parts are in the group, while recalculation is still off.
    // The hook is optional and receives the whole selection, including objects the loop passed
    // over.
    if (const auto& regroup = ProjectServices().RegroupJoints)
        regroup(Master, *group, SelectList);
    return group;
}

void Tselection::Dissolve(TElement& Master, bool keepOriginals)
{
    const auto& services = ProjectServices();
    // Without keepOriginals the formulas are always cleared. With it they go only if the setting
    // asks for it, and a missing configuration keeps them.
    const bool clearFormulas = !keepOriginals || (WConfig && WConfig->RemoveFormulaOnGroup);
    // Loops over a copy of the list, because Forget in the body can take entries out of the
    // selection.
    for (TKastroObject* p : std::vector<TKastroObject*>(SelectList)) {
        auto* C = dynamic_cast<TElement*>(p);
        if (!C || C->ParentObject() != &Master)
            continue;
        // Joints and formula references are settled while the group is still complete and in its
        // place. Dissolving with keepOriginals hands the joints to Master, otherwise they are
        // deleted.
        if (!keepOriginals) {
            Master.RemoveFromFormula(C->Naziv(), nullptr, {});
            if (services.DeleteJointsWith)
                services.DeleteJointsWith(Master, *C);
        } else if (services.MoveAllJoints) {
            services.MoveAllJoints(*C, Master);
        }
        RecalcEnabled = false;
        // Parts are placed relative to their group, so adding the group's position keeps them
        // where they were: a board at 20 in a group at 500 ends at 520 in Master. It is read here
        // because the group is freed below.
        const Vec3f shift = C->getPositionVector();
        // Each pass moves item 0 out and the next one takes its place. Counting an index upwards
        // would skip every second board.
        while (C->ChildDaska().Count() > 0) {
            Tdaska* board = C->ChildDaska().GetDaska(0);
            if (!keepOriginals)
                C->RemoveFromFormula(board->Naziv(), nullptr, {});
            if (clearFormulas)
                ClearFormulas(*board, FormulaCount);
            MoveInto(*board, Master);
            board->MoveDelta(shift);
        }
        while (C->ElmList().Count() > 0) {
            TElement* child = C->ElmList().GetElement(0);
            if (!keepOriginals)
                C->RemoveFromFormula(child->Naziv(), nullptr, {});
            if (clearFormulas)
                ClearFormulas(*child, PositionAndSizeFormulas);
            MoveInto(*child, Master);
            child->MoveDelta(shift);
        }
        RecalcEnabled = true;
        Master.ElmList().Remove(C);
        // Out of the copied objects too: a paste must not reach the freed group.
        Forget(C);
        C->RemoveNotification(this);
        delete C;
    }
    // Emptied without deselect notifications.
    for (TKastroObject* p : SelectList)
        if (std::find(CopyList.begin(), CopyList.end(), p) == CopyList.end())
            p->RemoveNotification(this);
    // Objects also held in CopyList kept their notification, because that list still points to
    // them and must learn when one is freed.
    SelectList.clear();
}

void Tselection::ReazbijGrupu(TElement& Master)
{
    Dissolve(Master, false);
}

void Tselection::ReazbijGrupuKeepOriginals(TElement& Master)
{
    Dissolve(Master, true);
}

// A null list means the current selection, while an empty list means no boards at all. Each board
// passes its handles back through this method, so those that are boards are cleared too, with any
// handles of their own.
void Tselection::ClearFDaska(const std::vector<TKastroObject*>* li)
{
    for (TKastroObject* p : li ? *li : SelectList) {
        auto* board = dynamic_cast<Tdaska*>(p);
        if (!board)
            continue;
        ClearFormulas(*board, FormulaCount);
        std::vector<TKastroObject*> handles;
        for (int i = 0; i < board->RuckeList().Count(); ++i)
            handles.push_back(board->RuckeList().Item(i));
        ClearFDaska(&handles);
    }
}

// Clears the element, then its boards with their handles, then each child element in the same way
// down the tree.
void Tselection::ClearFElm(TElement& E)
{
    ClearFormulas(E, PositionAndSizeFormulas);
    std::vector<TKastroObject*> boards;
    for (int i = 0; i < E.ChildDaska().Count(); ++i)
        boards.push_back(E.ChildDaska().Item(i));
    ClearFDaska(&boards);
    for (int i = 0; i < E.ElmList().Count(); ++i)
        if (TElement* child = E.ElmList().GetElement(i))
            ClearFElm(*child);
}

// Collects the union over the selection, so a code shared by several boards counts once. Selected
// objects of other kinds add nothing.
Ttexset Tselection::GetSelType() const
{
    Ttexset set;
    for (TKastroObject* p : SelectList) {
        if (auto* board = dynamic_cast<Tdaska*>(p))
            AddBoardTypes(*board, set);
        else if (auto* element = dynamic_cast<TElement*>(p))
            AddElementTypes(*element, set);
    }
    return set;
}

} // namespace kastro

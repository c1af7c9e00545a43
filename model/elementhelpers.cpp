/*
 * Answers questions about the model tree by walking it: upwards through the parents for the root
 * element and the summed angles, downwards through boards and child elements for finding a board
 * or switching fronts. Classes are told apart with dynamic_cast, so a null or foreign object ends
 * in null, zero or no action. The wall alignment depends on the global ActiveWall.
 */
#include "model/elementhelpers.h"

#include "foundation/activewall.h"
#include "model/daska.h"
#include "model/element.h"

namespace kastro {

namespace {

// The ranges [a0, a1] and [b0, b1] share more than a point.
bool RangesOverlap(double a0, double a1, double b0, double b1)
{
    // Strict comparisons leave out mere contact: 0 to 18 and 18 to 36 do not overlap, 0 to 18 and
    // 17 to 36 do.
    return a0 < b1 && b0 < a1;
}

bool IsHiddenFrontType(std::uint8_t type)
{
    return (type >= 1 && type <= 4) || type == 6 || type == 7;
}

void SetFrontsVisible(bool visible, TKastroObject& object)
{
    if (auto* board = dynamic_cast<Tdaska*>(&object)) {
        if (board->TipDaske() == 1 && IsHiddenFrontType(board->GetTipFronte()))
            board->SetVisible(visible);
        // A board ends the descent, whether or not it was a front.
        return;
    }
    auto* element = dynamic_cast<TElement*>(&object);
    if (!element || element->TipElementa == Import)
        return;
    // A door element is switched through its own flag, and its children keep theirs.
    if (element->TipElementa == VRE) {
        element->SetVisible(visible);
        return;
    }
    for (const Tchildelement* list : {&element->ChildDaska(), &element->ElmList()})
        for (int i = 0; i < list->Count(); ++i)
            if (TKastroObject* child = list->Item(i))
                SetFrontsVisible(visible, *child);
}

} // namespace

TElement* GetRootElement(TKastroObject* object)
{
    TKastroObject* start = dynamic_cast<TElement*>(object);
    if (!start)
        if (auto* board = dynamic_cast<Tdaska*>(object))
            start = board->ParentElement();
    // The search for the top starts at the board's element, so a board without one gives null.
    return start ? dynamic_cast<TElement*>(start->TopParent()) : nullptr;
}

Vec3f GetAbsoluteAngles(const TFileWorker* object)
{
    Vec3f sum;
    for (auto* o = dynamic_cast<const TKastroObject*>(object); o; o = o->ParentObject())
        sum = sum + Vec3f{float(o->XKut()), float(o->Kut()), float(o->ZKut())};
    return sum;
}

Tdaska* FindBoardOfTypes(const TBoardKindSet& kinds, int n, TElement* element, int& counter)
{
    if (!element)
        return nullptr;
    // The shared counter makes the numbering run on across elements: with n = 3 and two matches
    // among the own boards, the first child is entered at 2 and its first match is returned.
    for (int i = 0; i < element->ChildDaska().Count(); ++i)
        if (Tdaska* board = element->ChildDaska().GetDaska(i); board && kinds.test(board->TipDaske()))
            if (++counter == n)
                return board;
    for (int i = 0; i < element->ElmList().Count(); ++i)
        if (Tdaska* found = FindBoardOfTypes(kinds, n, element->ElmList().GetElement(i), counter))
            return found;
    return nullptr;
}

void SetFrontsVisible(bool visible, const std::vector<TKastroObject*>& objects)
{
    for (TKastroObject* object : objects)
        if (object)
            SetFrontsVisible(visible, *object);
}

void AlignElementTopToHeight(TElement* element)
{
    // YPos is the lower edge: for a top height of 2100 and a Visina of 700 the element goes to
    // 1400.
    if (element && IsUpperWallRow(ActiveWall))
        element->SetYPos(UpperRowTopHeight - element->Visina());
}

bool BoardFitsInOpening(const Tdaska& board, const TKastroObject& opening)
{
    return RangesOverlap(board.YPos(), board.YPos() + board.GetDebljina(), opening.YPos(),
                         opening.YPos() + opening.Visina()) &&
           RangesOverlap(board.XPos(), board.XPos() + board.Visina(), opening.XPos(),
                         opening.XPos() + opening.Sirina()) &&
           board.Sirina() >= opening.Dubina();
}

} // namespace kastro

/*
 * Answers questions about an element tree and makes small changes to it. The three board counts
 * share one recursive walk, CountBoards, which is given a board test and a test of which objects
 * to enter. Hole groups, second programs, joint deletion and event running are reached through
 * hooks in TreeServices() and ModelServices(). While a hook is unset, its question is answered
 * with no and its action does nothing.
 */
#include "model/elementactions.h"

#include "foundation/edgebandreduction.h"
#include "foundation/variables.h"
#include "model/basecurve.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "model/tockesystem.h"
#include "model/treeservices.h"

#include <cmath>

namespace kastro {

namespace {

bool Ask(const std::function<bool(const Tdaska&)>& question, const Tdaska& board)
{
    // Calling an empty std::function throws, so an unset hook has to be caught first and counts as
    // "no".
    return question && question(board);
}

bool HasHoleGroups(Tdaska& board)
{
    return Ask(TreeServices().HasHoleGroups, board);
}

// The outline curve is marked for CNC.
bool HasCncCurve(Tdaska& board)
{
    const TtockeSystem& curves = board.TockeIRupe();
    // The count is checked first because curve 0 exists only when the list is not empty.
    return curves.CurveCount() > 0 && curves.Curve(0)->DoCNC();
}

bool IsMachined(Tdaska& board)
{
    return HasHoleGroups(board) || HasCncCurve(board) || Ask(TreeServices().HasSecondProgram, board);
}

bool IsVisible(const TKastroObject& object) { return object.Visible(); }
bool IsUsable(const TKastroObject& object) { return object.CanBeUsed(); }

// Boards passing both tests, then the same count of each child element passing the
// element test.
int CountBoards(const TElement& element, bool (*counts)(Tdaska&), bool (*takes)(const TKastroObject&))
{
    int count = 0;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (Tdaska* board = element.ChildDaska().GetDaska(i); board && takes(*board) && counts(*board))
            ++count;
    // A child failing the element test is left out with its whole subtree. Two counted boards plus
    // a visible child with three give 5; hide that child and the result is 2, even if its own
    // boards are visible.
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const TElement* child = element.ElmList().GetElement(i); child && takes(*child))
            count += CountBoards(*child, counts, takes);
    return count;
}

} // namespace

std::string GetDaskaNamePath(const TKastroObject* object, const std::string& delimiter, int tip)
{
    if (!object)
        return {};
    if (tip != 2)
        return object->getNamePath(delimiter, std::uint8_t(tip));
    std::string path;
    // Walks upwards and puts each step in front, so only the topmost ancestor goes without a
    // delimiter. With "/" and three ancestors the text grows from "/Parent" to "/Parent/Parent"
    // and ends as "Parent/Parent/Parent"; an object without a parent gives an empty text.
    for (const TKastroObject* o = object->ParentObject(); o; o = o->ParentObject())
        path = o->ParentObject() ? delimiter + "Parent" + path : "Parent" + path;
    return path;
}

bool IsDrawerPart(const TElement* element)
{
    if (!element)
        return false;
    if (element->TipElementa == LA)
        return true;
    // Nested door elements climb until another type is met. A missing or non-element parent casts
    // to null, which the first test turns into false.
    return element->TipElementa == VRE && IsDrawerPart(dynamic_cast<const TElement*>(element->ParentObject()));
}

bool ObrisiSpoj(TKastroObject* first, TKastroObject* second)
{
    const auto& remove = TreeServices().DeleteJointsBetween;
    if (!first || !second || !remove)
        return false;
    // Both calls must run, one for each object's list, so the results are added; joining them with
    // || would skip the second after a hit in the first.
    const int deleted = remove(*first, *first, *second);
    return deleted + remove(*second, *first, *second) > 0;
}

void RunElementEvent(TElement* element, int eventNumber)
{
    if (element && eventNumber > 0)
        if (const auto& run = ModelServices().RunEvent)
            run(*element, TElementEvent(eventNumber));
}

int CountMachinedBoards(const TElement& element)
{
    return CountBoards(element, IsMachined, IsVisible);
}

int CountDrilledBoards(const TElement& element)
{
    return CountBoards(element, HasHoleGroups, IsVisible);
}

int CountCncCurveBoards(const TElement& element)
{
    return CountBoards(element, HasCncCurve, IsUsable);
}

bool AddCenteredChildElement(TElement* parent, TElement* child)
{
    if (!parent || !child)
        return false;
    parent->AddElement(child);
    child->Varijable().Add("WTH=1");
    // nearbyint rounds halves to even.
    child->SetYPos(parent->Visina() - child->Visina() + 38);
    // Half the difference in width: 600 and 450 give 75.
    child->SetXPos(std::nearbyint((parent->Sirina() - child->Sirina()) / 2));
    // The subtraction is turned round because depth runs towards negative Z: a parent 560 deep and
    // a child 300 deep give -130, so the child spans -130 to -430 within 0 to -560.
    child->SetZPos(std::nearbyint((child->Dubina() - parent->Dubina()) / 2));
    if (parent->TipElementa == PK && parent->TipKutnog == 0)
        child->SetKut(1, 45);
    return false;
}

float GetEdgeBandReduction(int side, const Tdaska& board)
{
    // A board without Potrosni or without a band here passes false and 0 on. The side also indexes
    // Fstranice, so it must stay within 0 to 3.
    const TDuzni* band = board.Potrosni() ? board.Potrosni()->GetTraka(side) : nullptr;
    return EdgeBandReduction(band && band->Fstranice[std::size_t(side)], band ? float(band->GetDebljina()) : 0);
}

} // namespace kastro

// Queries of boards and elements over an element's boards and child elements.
#include "foundation/numtext.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"

namespace kastro {

namespace {

// The element a query runs on: the object itself or a board's element.
const TElement* QueryElement(const TKastroObject& object)
{
    if (const auto* element = dynamic_cast<const TElement*>(&object))
        return element;
    // Null when the parent is not an element; the queries then give their empty answer.
    return dynamic_cast<const TElement*>(object.ParentObject());
}

// The first answer other than -1 of the child elements, in order.
template <class Query>
int FirstOfChildren(const TElement& element, Query query)
{
    // A child answering -1 does not end the search; its next sibling is asked.
    for (int i = 0; i < element.ElmList().Count(); ++i)
        if (const int value = query(*element.ElmList().GetElement(i)); value != -1)
            return value;
    return -1;
}

bool IsCountedFront(std::uint8_t frontType)
{
    return (frontType >= 1 && frontType <= 4) || frontType == 6 || frontType == 7;
}

// The count of child boards with the property, through all child elements.
template <class Test>
int CountBoards(const TElement& element, Test test)
{
    int count = 0;
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (test(*element.ChildDaska().GetDaska(i)))
            ++count;
    // The test is handed down unchanged, so boards at any depth are counted.
    for (int i = 0; i < element.ElmList().Count(); ++i)
        count += CountBoards(*element.ElmList().GetElement(i), test);
    return count;
}

} // namespace

int TKastroObject::GetBojaKorpusa() const
{
    // Asked of a board, this answers for the board's whole element.
    const TElement* element = QueryElement(*this);
    if (!element)
        return -1;
    int found = -1;
    for (int i = 0; i < element->ChildDaska().Count(); ++i) {
        const Tdaska& board = *element->ChildDaska().GetDaska(i);
        // There is no early exit: of several horizontal boards of type 0, the last one's index is
        // kept.
        if (board.TipDaske() == 0 && board.Smjer() == Horiz)
            found = board.TexIndex();
    }
    if (found != -1)
        return found;
    // Reached only when the element's own boards gave no index; each child repeats the same search
    // on its own boards first.
    return FirstOfChildren(*element, [](const TElement& e) { return e.GetBojaKorpusa(); });
}

int TKastroObject::GetBojaFronte() const
{
    const TElement* element = QueryElement(*this);
    if (!element)
        return -1;
    const TTipElementa kind = element->TipElementa;
    // Elements of these kinds give no front colour, and their children are not searched either.
    // Since the children are asked through this same method, such a child is passed over and the
    // search goes on with its sibling.
    if (kind == Import || (kind >= RP && kind <= ERuckica) || (kind >= Enogica && kind <= EDekor))
        return -1;
    for (int i = 0; i < element->ChildDaska().Count(); ++i) {
        const Tdaska& board = *element->ChildDaska().GetDaska(i);
        // Here the first matching board decides, unlike the carcass colour, where the last one
        // does.
        if (board.TipDaske() == 1 && board.GetTipFronte() != 0)
            return board.TexIndex();
    }
    return FirstOfChildren(*element, [](const TElement& e) { return e.GetBojaFronte(); });
}

TKastroObject* TKastroObject::JednaFronta() const
{
    // A board of type 1 is its own answer whatever its front type; the front type filter below
    // applies only to an element's boards.
    if (const auto* board = dynamic_cast<const Tdaska*>(this))
        return board->TipDaske() == 1 ? const_cast<Tdaska*>(board) : nullptr;
    const auto* element = dynamic_cast<const TElement*>(this);
    if (!element)
        return nullptr;
    Tdaska* last = nullptr;
    int count = 0;
    bool sameType = true;
    for (int i = 0; i < element->ChildDaska().Count(); ++i) {
        Tdaska* board = element->ChildDaska().GetDaska(i);
        if (board->TipDaske() != 1 || !IsCountedFront(board->GetTipFronte()))
            continue;
        // Comparing each front with the one before is enough: types 1, 1, 2 clear the flag at the
        // third, and nothing sets it again.
        if (last && last->GetTipFronte() != board->GetTipFronte())
            sameType = false;
        last = board;
        ++count;
    }
    // Child elements matter only when the element has no counted front itself. They are tried from
    // last to first, only those of kind VRE, and the first that yields a front wins.
    if (count == 0) {
        for (int i = element->ElmList().Count() - 1; i >= 0; --i) {
            const TElement& child = *element->ElmList().GetElement(i);
            if (child.TipElementa == VRE)
                if (TKastroObject* front = child.JednaFronta())
                    return front;
        }
        return nullptr;
    }
    // Several fronts of one type are represented by the last of them; mixed types give null, and
    // the children are not tried then.
    return count == 1 || sameType ? last : nullptr;
}

int TKastroObject::InhertedFrontCount() const
{
    const TElement* element = QueryElement(*this);
    return element ? CountBoards(*element, [](const Tdaska& b) { return b.FinheritFront; }) : 0;
}

int TKastroObject::BokCount() const
{
    const TElement* element = QueryElement(*this);
    return element ? CountBoards(*element, [](const Tdaska& b) { return b.TipDaske() == 15; }) : 0;
}

std::string TKastroObject::ModelName() const
{
    const TElement* element = QueryElement(*this);
    const auto& lookup = ModelServices().ModelName;
    // A model of "-1" stands for none, so the catalogue is not asked.
    if (!element || element->Model == "-1" || !lookup)
        return {};
    return lookup(element->Model).value_or(std::string());
}

void TKastroObject::SetModelName(const std::string& value)
{
    // Set through a board, this changes the model of the element that holds it.
    auto* element = const_cast<TElement*>(QueryElement(*this));
    if (!element)
        return;
    const auto& lookup = ModelServices().ModelIdByName;
    // An unknown name, or no catalogue entry to ask, clears the model to "-1" and does not keep
    // the old one.
    element->Model = lookup ? lookup(value).value_or("-1") : "-1";
}

int TKastroObject::ModelAsInteger() const
{
    const TElement* element = QueryElement(*this);
    const auto& lookup = ModelServices().ModelLabel;
    if (!element || element->Model == "-1" || !lookup)
        return 0;
    long long label = 0;
    const auto text = lookup(element->Model);
    // A model without a label and a label that is not a number both give 0, the same as having no
    // model.
    return text && TextToInt(*text, label) ? int(label) : 0;
}

void CollectVisibleDaske(TElement* element, std::vector<Tdaska*>* list, int typeMask)
{
    // A hidden element ends the walk here, so its visible boards and children are left out too.
    // Boards are appended to the list; what it already holds stays.
    if (!element || !list || !element->Visible())
        return;
    // Bit n of the mask leaves out elements of kind n with everything below them: a mask of 8
    // skips kind 3. Kinds from 32 up have no bit in the mask, so they are never left out, and the
    // test before the shift keeps it within the width of an int.
    if (element->TipElementa < 32 && (typeMask & (1 << element->TipElementa)))
        return;
    for (int i = 0; i < element->ChildDaska().Count(); ++i)
        if (Tdaska* board = element->ChildDaska().GetDaska(i); board->Visible())
            list->push_back(board);
    for (int i = 0; i < element->ElmList().Count(); ++i)
        CollectVisibleDaske(element->ElmList().GetElement(i), list, typeMask);
}

void HideCollisionBoxes(TElement& element)
{
    // Visibility of the element or board itself is not looked at, so boxes inside hidden branches
    // are switched off as well. Objects without a box are passed over.
    if (TGlCube* box = element.FindBox())
        box->SetVisible(false);
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (TGlCube* box = element.ChildDaska().GetDaska(i)->FindBox())
            box->SetVisible(false);
    for (int i = 0; i < element.ElmList().Count(); ++i)
        HideCollisionBoxes(*element.ElmList().GetElement(i));
}

} // namespace kastro

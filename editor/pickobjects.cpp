/*
 * Finds the object behind a pick number by walking the element's tree and counting along. A single
 * counter is passed by reference through boards, hole groups and child elements, down into nested
 * elements. The order of the walk and its visibility tests decide which number an object gets, so
 * they must stay in step with the pass that hands out the numbers.
 */
#include "editor/pickobjects.h"

#include "joints/grupalist.h"
#include "joints/holemodel.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/scenedrawswitches.h"
#include "render/glhelpers.h"

namespace kastro {

namespace {

// Declared ahead because the board and child searches call it and it calls them.
TFileWorker* FindNumbered(TElement& element, int number, int& counter);

// A board takes the current number and its handles the following ones. With two plain handles the
// first board is 0, the handles are 1 and 2, and the next board is 3.
TFileWorker* FindOnBoards(TElement& element, int number, int& counter)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska* board = element.ChildDaska().GetDaska(i);
        if (!board)
            continue;
        if (counter == number)
            return board;
        for (int h = 0; h < board->RuckeList().Count(); ++h) {
            TKastroObject* handle = board->RuckeList().Item(h);
            if (++counter == number)
                return handle;
            auto* handleElement = dynamic_cast<TElement*>(handle);
            // A handle on a hidden board still uses up its number, but the contents of a hidden
            // handle or board are not counted.
            if (handleElement && board->Visible() && handleElement->Visible())
                if (TFileWorker* found = FindNumbered(*handleElement, number, counter))
                    return found;
        }
        ++counter;
    }
    return nullptr;
}

TFileWorker* FindInHoleGroups(TElement& element, int number, int& counter)
{
    // Leaves the counter untouched when hole groups are not shown, so the child elements then
    // follow directly after the boards.
    if (!SceneDrawSwitches().WireFrameView || DrawFilled)
        return nullptr;
    for (int i = 0; i < element.ChildDaska().Count(); ++i) {
        Tdaska* board = element.ChildDaska().GetDaska(i);
        if (!board || !board->Visible())
            continue;
        if (const TGrupaList* groups = FindListaRupa(*board))
            if (TFileWorker* found = groups->FindClick(number, counter))
                return found;
    }
    return nullptr;
}

TFileWorker* FindInChildren(TElement& element, int number, int& counter)
{
    for (int i = 0; i < element.ElmList().Count(); ++i) {
        TElement* child = element.ElmList().GetElement(i);
        if (!child)
            continue;
        if (counter == number)
            return child;
        // A hidden child keeps its own number while its contents take none.
        if (child->Visible())
            if (TFileWorker* found = FindNumbered(*child, number, counter))
                return found;
        ++counter;
    }
    return nullptr;
}

TFileWorker* FindNumbered(TElement& element, int number, int& counter)
{
    if (TFileWorker* found = FindOnBoards(element, number, counter))
        return found;
    if (TFileWorker* found = FindInHoleGroups(element, number, counter))
        return found;
    return FindInChildren(element, number, counter);
}

} // namespace

TFileWorker* ObjectForPickNumber(TElement& element, int number)
{
    if (number < 0)
        return nullptr;
    int counter = 0;
    return FindNumbered(element, number, counter);
}

} // namespace kastro

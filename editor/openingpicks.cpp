/*
 * Steps through the bound picks of an opening, one click per call. FirstPickState gives the
 * starting state; PickOpeningBound then stores the object in the shared MinMaxObj and returns the
 * state for the next click.
 */
#include "editor/openingpicks.h"

#include "editor/clickcommands.h"
#include "model/innerbox.h"

namespace kastro {

int InsertPickKind = 0;

namespace {

// The insert kind after whose bound of that state the picks end.
bool EndsAfter(int state, int insertKind)
{
    switch (state) {
    case eccPickLeft: return insertKind == 101;
    case eccPickRight: return insertKind == 103;
    case eccPickBottom: return insertKind == 102;
    default: return true;
    }
}

} // namespace

std::string BoundPrompt(int state, int insertKind)
{
    static const char* const bounds[] = {"lijevu granicu", "desnu granicu", "donju granicu", "gornju granicu"};
    if (state < eccPickLeft || state > eccPickTop)
        return {};
    // The index relies on the four pick states being consecutive, in the order of the texts.
    std::string text = std::string("Odaberi\n") + bounds[state - eccPickLeft];
    if (insertKind == 0)
        text += " svjetlog otvora";
    return text;
}

int FirstPickState(int insertKind)
{
    return insertKind == 102 || insertKind == 104 ? eccPickBottom : eccPickLeft;
}

TBoundPick PickOpeningBound(int state, int insertKind, TKastroObject* object)
{
    switch (state) {
    case eccPickLeft: MinMaxObj.Left = object; break;
    case eccPickRight: MinMaxObj.Right = object; break;
    case eccPickBottom: MinMaxObj.Bottom = object; break;
    case eccPickTop: MinMaxObj.Top = object; break;
    // An unknown state stores nothing and returns state 0 with finished still false, unlike a
    // completed pick.
    default: return {};
    }
    if (EndsAfter(state, insertKind))
        return {0, true};
    // Kind 103 goes 25, 26 and ends; kind 104 goes 27, 28 and ends.
    return {state + 1, false};
}

} // namespace kastro

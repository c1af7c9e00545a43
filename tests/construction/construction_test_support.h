#pragma once
// What the shelf, drawer and dialog tests share: a board found by name and the
// opening of a factory carcass picked as a user picks it.

#include "model/daska.h"
#include "model/element.h"

#include <string>

namespace kastro::carcasstest {

inline Tdaska* BoardNamed(TElement& element, const std::string& name)
{
    for (int i = 0; i < element.ChildDaska().Count(); ++i)
        if (element.ChildDaska().Item(i)->Naziv() == name)
            return element.ChildDaska().GetDaska(i);
    return nullptr;
}

// Selects the sides, the bottom and the top, so that measuring finds the opening.
inline void SelectOpening(TElement& carcass)
{
    for (const char* name : {"BL", "BD", "Podnica", "Plafon"})
        if (Tdaska* board = BoardNamed(carcass, name))
            board->SetSelected(true);
}

} // namespace kastro::carcasstest

#pragma once
// A board 600 wide, 720 high and 18 thick with its hole-group list, and a catcher of
// the messages the hole model shows.

#include "foundation/useralerts.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "model/daska.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

struct HoleBoard {
    explicit HoleBoard(TSmjerDaske orientation = VertFront)
    {
        board->SetSmjer(orientation);
    }
    std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, 720, 600, 18)};
    TGrupaList& list = ListaRupa(*board);
};

struct CaughtMessages {
    CaughtMessages() { SetMessageHandler([this](const std::string& text) { texts.push_back(text); }); }
    ~CaughtMessages() { SetMessageHandler({}); }
    std::vector<std::string> texts;
};

} // namespace kastro

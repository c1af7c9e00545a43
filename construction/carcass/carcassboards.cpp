/*
 * Creates and equips carcass boards, passing joints and default hardware to services registered
 * elsewhere. AddBoard applies material before hardware, and the joint helpers all go through
 * JoinBoard, where an unregistered service makes the call do nothing.
 */
#include "construction/carcass/carcassboards.h"

#include "foundation/defaultdata.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"
#include "model/potrosni.h"

namespace kastro {

Tdaska* AddBoard(TElement& element, const std::string& name, const TBoardKind& kind, double x, double y, double z,
                 double v, double s, double de)
{
    Tdaska* board = Tdaska::CreateDaska(&element, x, y, z, v, s, de);
    board->SetNaziv(name);
    board->SetTipDaske(kind.Type);
    board->SetSmjer(kind.Smjer);
    // The sign test must precede the cast, which would turn -1 into a huge index.
    if (kind.Slot >= 0)
        SetBoardMaterial(*board, ProgramDefaults.DefElmTex[std::size_t(kind.Slot)]);
    if (kind.Hardware >= 0)
        GiveDefaultHardware(&element, board, kind.Hardware);
    return board;
}

void SetBoardMaterial(Tdaska& board, int material)
{
    board.SetTexIndex(material);
    // The decor is read back from the board, so the index has to be set first.
    board.Potrosni()->SetDekorTrake(board.TexIndex());
}

void SetFormulas(TKastroObject& object, std::initializer_list<std::pair<int, std::string>> formulas)
{
    for (const auto& [index, text] : formulas)
        object.SetFormula(index, text);
}

bool AutomaticJointsExist()
{
    // Tells whether a joint maker is registered, not whether any joint has been made.
    return bool(ModelServices().DINASpoji);
}

void JoinBoard(int role, TKastroObject* board, TKastroObject* partner, TElement* owner, int side)
{
    if (const auto& join = ModelServices().DINASpoji)
        join(role, board, partner, owner, side);
}

void JoinBetweenSides(int role, TKastroObject* board, TKastroObject* left, TKastroObject* right, TElement* owner)
{
    // One role serves all three calls; the side number tells them apart.
    JoinBoard(role, board, left, owner, 0);
    JoinBoard(role, board, right, owner, 1);
    JoinBoard(role, board, nullptr, owner, 4);
}

void GiveDefaultHardware(TElement* owner, TKastroObject* object, int role)
{
    if (const auto& give = ModelServices().DodajPotrosni)
        give(owner, object, role);
}

} // namespace kastro

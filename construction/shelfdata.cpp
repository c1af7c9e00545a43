/*
 * Moves a shelf's board between its element and fDetached without changing the board's address.
 * fdaska points to the board in both states, and fUsed tells which one holds it.
 */
#include "construction/shelfdata.h"

#include "construction/openingservices.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"

namespace kastro {

TPolicaData::TPolicaData(TElement* parent, bool fixna, double uvucena, double debljina)
    : Fixna(fixna), Uvucena(uvucena), Debljina(debljina), fParent(parent),
      fdaska(Tdaska::CreateDaska(parent, 0, 0, 0, 250, 250, debljina))
{
    if (parent)
        parent->AddDaska(fdaska);
}

TPolicaData::~TPolicaData()
{
    if (!fUsed)
        Remove();
}

void TPolicaData::Remove()
{
    if (!fdaska)
        return;
    // A detached board is deleted through its holder, one in the element through Obrisi. Clearing
    // fdaska afterwards makes a second call, or the destructor, do nothing.
    if (fDetached)
        fDetached.reset();
    else
        fdaska->Obrisi(true);
    fdaska = nullptr;
}

void ClearBoardFittings(Tdaska& board)
{
    board.Potrosni()->ClearAll();
    if (const auto& kill = OpeningServices().KillBoardLinks)
        kill(board);
}

void TPolicaData::SetUsed(bool value)
{
    if (value == fUsed || !fdaska)
        return;
    fUsed = value;
    if (value) {
        // The holder lets go first, so the board never has two owners.
        fDetached.release();
        fdaska->SetOwner(fParent);
        if (fParent)
            fParent->AddDaska(fdaska);
        return;
    }
    ClearBoardFittings(*fdaska);
    if (TKastroObject* parent = fdaska->ParentObject()) {
        // The parent must drop the board before fDetached takes it over.
        parent->ForgetChild(fdaska);
        parent->RemoveChild(fdaska);
        fdaska->SetParent(nullptr);
    }
    fdaska->SetOwner(nullptr);
    fDetached.reset(fdaska);
}

void TPolicaData::SetVariableName(const std::string& value)
{
    if (value == fVariableName)
        return;
    // One step of history is kept: after A, B and C the old name is B.
    foldVarName = fVariableName;
    fVariableName = value;
}

} // namespace kastro

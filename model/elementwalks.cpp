// Walks over an element's tree: the flat index list, the collectors and the
// queries for side boards and free heights.
#include "model/daska.h"
#include "model/element.h"
#include "model/modelservices.h"

#include <algorithm>
#include <cmath>

namespace kastro {

// Flattens the tree in preorder: each board followed by what PutAllToList adds for it, then each
// child followed by its own subtree. The element itself is not added. GetMyObjectIndex and
// GetMyObject both rebuild this list, so an index loses its meaning once parts are added, removed
// or reordered.
void TElement::MakeListForIndex(std::vector<TFileWorker*>& list)
{
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        list.push_back(board);
        board->PutAllToList(list);
    }
    for (int i = 0; i < fElmList->Count(); ++i) {
        TElement* child = fElmList->GetElement(i);
        list.push_back(child);
        child->MakeListForIndex(list);
    }
}

int TElement::GetMyObjectIndex(const TFileWorker* object)
{
    std::vector<TFileWorker*> list;
    MakeListForIndex(list);
    const auto it = std::find(list.begin(), list.end(), object);
    return it == list.end() ? -1 : int(it - list.begin());
}

TFileWorker* TElement::GetMyObject(int index)
{
    std::vector<TFileWorker*> list;
    MakeListForIndex(list);
    // An index of -1, as GetMyObjectIndex gives for an absent object, comes back as null.
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

namespace {

bool IsLeg(const Tdaska& board)
{
    return board.TipDaske() == 5 || board.TipDaske() == 6;
}

} // namespace

void TElement::CollectDaske(std::vector<Tdaska*>& list)
{
    // An element that cannot be used takes its whole subtree out of the collection.
    if (!GetCanBeUsed())
        return;
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        if (board->GetCanBeUsed() && !IsLeg(*board) && board->TipDaske() != 7)
            list.push_back(board);
    }
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->GetElement(i)->CollectDaske(list);
}

void TElement::CollectGrupeRupa(std::vector<TFileWorker*>& list)
{
    if (const auto& groups = ModelServices().AppendHoleGroups)
        for (int i = 0; i < fChildDaska->Count(); ++i)
            if (Tdaska* board = fChildDaska->GetDaska(i); !IsLeg(*board))
                groups(*board, list);
    for (int i = 0; i < fElmList->Count(); ++i)
        fElmList->GetElement(i)->CollectGrupeRupa(list);
}

Tdaska* TElement::GetBocnaDaska(int ld)
{
    // An ld of 0 looks for the smallest x position, any other value for the largest.
    Tdaska* best = nullptr;
    double bestX = ld == 0 ? 9999999 : -9999999;
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        Tdaska* board = fChildDaska->GetDaska(i);
        if (board->Smjer() != VertBok)
            continue;
        if (ld == 0 ? board->XPos() < bestX : board->XPos() > bestX) {
            best = board;
            bestX = std::round(board->XPos());
        }
    }
    // Children are asked only when the element has no VertBok board of its own. The first child
    // that yields one ends the search, without comparing positions between children.
    for (int i = 0; !best && i < fElmList->Count(); ++i)
        if (TElement* child = fElmList->GetElement(i); child->TipElementa != LA)
            best = child->GetBocnaDaska(ld);
    return best;
}

// With a height of 720 and horizontal boards topping at 100 and 400, a prevY of 100 gives 400 and
// a prevY of 400 gives 720. Feeding the result back in thus steps upward to the element's height.
double TElement::GetNextHorY(double prevY) const
{
    double result = FFvisina;
    for (int i = 0; i < fChildDaska->Count(); ++i) {
        const Tdaska* board = fChildDaska->GetDaska(i);
        const double top = board->TopY();
        if (board->Smjer() == Horiz && top > prevY && top < FFvisina)
            result = std::min(result, top);
    }
    return result;
}

double TElement::GetMinHorY() const
{
    // Three passes whose order matters: the lowest horizontal top, raised to the highest selected
    // horizontal board, then to the highest top of a selected child. With tops at 18 and 350, the
    // latter selected, and a selected child from 300 to 500, r goes 18, 350, 500.
    double r = FFvisina;
    for (int i = 0; i < fChildDaska->Count(); ++i)
        if (const Tdaska* board = fChildDaska->GetDaska(i); board->Smjer() == Horiz && board->TopY() < r)
            r = board->TopY();
    for (int i = 0; i < fChildDaska->Count(); ++i)
        if (const Tdaska* board = fChildDaska->GetDaska(i);
            board->Smjer() == Horiz && board->Selected() && board->TopY() >= r)
            r = board->TopY();
    for (int i = 0; i < fElmList->Count(); ++i)
        if (const TElement* child = fElmList->GetElement(i);
            child->Selected() && child->YPos() + child->Visina() >= r)
            r = child->YPos() + child->Visina();
    return r;
}

} // namespace kastro

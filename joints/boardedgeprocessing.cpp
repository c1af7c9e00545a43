/*
 * Stores and compares the edge definitions chosen for a board's sides. Reads go through GetObrada,
 * which locks the weak reference, so the emptiness and equality tests see the definitions as they
 * are at that moment. ObradaRuba creates the object in the board's slot when FindObradaRuba finds
 * none there.
 */
#include "joints/boardedgeprocessing.h"

#include "joints/edgeprocessinglist.h"
#include "model/daska.h"

namespace kastro {

Tobrada* TObradaRuba::GetObrada(int side) const
{
    if (side < 0 || side >= static_cast<int>(sides_.size()))
        return nullptr;
    // The list that owns the definition keeps it alive beyond this lock.
    return sides_[side].lock().get();
}

void TObradaRuba::SetObrada(int side, Tobrada* obrada)
{
    if (side < 0 || side >= static_cast<int>(sides_.size()))
        return;
    sides_[side] = obrada ? obrada->weak_from_this() : std::weak_ptr<Tobrada>();
}

bool TObradaRuba::Equals(const TObradaRuba* other) const
{
    if (!other)
        return false;
    // Comparing the resolved pointers makes a side whose definition was deleted equal to one that
    // was never set.
    for (int side = 0; side < static_cast<int>(sides_.size()); ++side)
        if (GetObrada(side) != other->GetObrada(side))
            return false;
    return true;
}

std::unique_ptr<IBoardEdgeProcessing> TObradaRuba::CopyFor(Tdaska& board) const
{
    auto copy = std::make_unique<TObradaRuba>(&board);
    // Kopiraj takes the sides alone, so the copy keeps the new board as its parent.
    copy->Kopiraj(*this);
    return copy;
}

bool TObradaRuba::IsEmpty() const
{
    for (int side = 0; side < static_cast<int>(sides_.size()); ++side)
        if (GetObrada(side))
            return false;
    return true;
}

bool TObradaRuba::SameAs(const IBoardEdgeProcessing& other) const
{
    // Another implementation of the interface casts to null, which Equals answers with false.
    return Equals(dynamic_cast<const TObradaRuba*>(&other));
}

TObradaRuba* FindObradaRuba(const Tdaska& board)
{
    // The cast is unchecked: the slot must hold a TObradaRuba or nothing.
    return static_cast<TObradaRuba*>(board.EdgeProcessing());
}

TObradaRuba& ObradaRuba(Tdaska& board)
{
    if (TObradaRuba* existing = FindObradaRuba(board))
        return *existing;
    auto made = std::make_unique<TObradaRuba>(&board);
    // Taken before the move, which leaves `made` null.
    TObradaRuba& result = *made;
    board.SetEdgeProcessing(std::move(made));
    return result;
}

} // namespace kastro

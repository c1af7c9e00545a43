#include "joints/boardedgeprocessing.h"

#include "joints/edgeprocessinglist.h"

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
    for (int side = 0; side < static_cast<int>(sides_.size()); ++side)
        if (GetObrada(side) != other->GetObrada(side))
            return false;
    return true;
}

} // namespace kastro

/*
 * Keeps the points and offset polylines of one side and manages its link to an edge operation,
 * which it may own or share. SetEdgeOperation releases the old operation, deleting it only if this
 * side is its owner, then registers with the new one. FreeNotify drops the pointer when a
 * registered operation goes away first.
 */
#include "construction/edgegeometry/tedge.h"

#include <algorithm>
#include <utility>

namespace kastro {

Tedge::Tedge(TFileWorker* aOwner) : TOwnedOnChangePersistent(aOwner) {}

Tedge::~Tedge()
{
    ReleaseEdgeOperation();
}

void Tedge::ReleaseEdgeOperation()
{
    // The pointer is cleared before the delete, so a notification arriving meanwhile finds nothing
    // to match.
    TEdgeOperation* op = std::exchange(fEdgeOperation, nullptr);
    if (!op)
        return;
    op->RemoveNotification(this);
    if (op->Owner() == this)
        delete op;
}

void Tedge::SetEdgeOperation(TEdgeOperation* value)
{
    if (value == fEdgeOperation)
        return;
    ReleaseEdgeOperation();
    fEdgeOperation = value;
    if (value)
        value->AddNotification(this);
}

void Tedge::OwnEdgeOperation(std::unique_ptr<TEdgeOperation> value)
{
    if (value)
        value->SetOwner(this);
    SetEdgeOperation(value.release());
}

void Tedge::FreeNotify(TCFreeNotification* object)
{
    if (object == fEdgeOperation)
        fEdgeOperation = nullptr;
    TOwnedOnChangePersistent::FreeNotify(object);
}

int Tedge::GetDirection()
{
    // The points (0,0), (1,0), (1,1) sum to 0 + 1 = 1 and give -1; fewer than two points sum to 0
    // and give 1.
    double s = 0;
    for (std::size_t i = 0; i + 1 < fvecl.size(); ++i)
        s += double(fvecl[i].x) * fvecl[i + 1].y - double(fvecl[i + 1].x) * fvecl[i].y;
    fdirrection = s <= 0 ? 1 : -1;
    return fdirrection;
}

void Tedge::SetCW()
{
    if (GetDirection() == 1)
        Reverse();
}

void Tedge::Reverse()
{
    std::reverse(fvecl.begin(), fvecl.end());
}

void Tedge::ReverseOffsets()
{
    for (TAffineVectorList& level : fOffset)
        std::reverse(level.begin(), level.end());
}

const TAffineVectorList* Tedge::OffsetAt(TOffsetPosition position) const
{
    if (fOffset.empty())
        return nullptr;
    return position == teFirst ? &fOffset.front() : &fOffset.back();
}

void Tedge::GetOffsetPoints(TAffineVectorList& vecl, TOffsetPosition aPosition) const
{
    vecl.clear();
    for (const TAffineVectorList& level : fOffset)
        if (!level.empty())
            vecl.push_back(aPosition == teFirst ? level.front() : level.back());
}

} // namespace kastro

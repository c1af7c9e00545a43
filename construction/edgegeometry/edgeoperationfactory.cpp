/*
 * Turns an operation kind into a new object of the matching class, with a range check in front for
 * plain numbers.
 */
#include "construction/edgegeometry/curvedoperations.h"
#include "construction/edgegeometry/edgeoperation.h"
#include "construction/edgegeometry/radiusoperations.h"

namespace kastro {

std::unique_ptr<TEdgeOperation> CreateEdgeOperation(TEdgeOperationType kind)
{
    switch (kind) {
    case eoRadius: return std::make_unique<TEdgeRadius>();
    case eoHalfRadius: return std::make_unique<TEdgeHalfRadius>();
    case eoFullRadius: return std::make_unique<TEdgeFullRadius>();
    case eoGerung: return std::make_unique<TEdgeGerung>();
    case eoEdgeCurve: return std::make_unique<TCurvedEdgeOperation>();
    case eoSurfaceCurve: return std::make_unique<TCurvedSurfaceOperation>();
    }
    // Reached when kind holds a value that is not one of the enumerators.
    return nullptr;
}

std::unique_ptr<TEdgeOperation> NewEdgeOperation(std::int32_t kind)
{
    // Kinds come from stored records: anything outside the known range makes nothing.
    if (kind < eoRadius || kind > eoSurfaceCurve)
        return nullptr;
    // The cast relies on the enumerators being contiguous, with eoRadius first and eoSurfaceCurve
    // last: 5 gives a TCurvedSurfaceOperation, 6 has already returned null.
    return CreateEdgeOperation(static_cast<TEdgeOperationType>(kind));
}

} // namespace kastro

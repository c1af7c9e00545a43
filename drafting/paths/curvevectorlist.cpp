/*
 * Copies points through the source's VectorList(), so a source that makes them on demand does so
 * first.
 */
#include "drafting/paths/curvevectorlist.h"

namespace kastro {

void TCurveVectorList::Kopiraj(const TFileWorker& asource)
{
    if (const auto* source = dynamic_cast<const TCurveVectorList*>(&asource))
        FvectorList = source->VectorList();
}

} // namespace kastro

/*
 * Turns an index within a segment into one in the curve's output list, giving null outside the
 * segment or without a curve.
 */
#include "model/segment.h"

#include "model/rubnetocke.h"

namespace kastro {

TTocka* TSegment::gettocka(int index) const
{
    return index >= 0 && index < fCount && fparent ? fparent->GetTocka(fFirst + index) : nullptr;
}

TTocka* TSegment::ParentTocka() const
{
    const int index = fparent ? fparent->IndexOfSegment(this) : -1;
    return index < 0 ? nullptr : fparent->GetMainTocka(index);
}

} // namespace kastro

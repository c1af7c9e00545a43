/*
 * Derives one edge's correction from the milling settings in ProgramDefaults; fixed milling 1 with
 * band 2 gives -1.
 */
#include "foundation/edgebandreduction.h"

#include "foundation/defaultdata.h"

namespace kastro {

float EdgeBandReduction(bool bandOnEdge, float bandThickness)
{
    const TFreza& milling = ProgramDefaults.FrezaData;
    if (milling.Freza || !bandOnEdge)
        return 0;
    const float base = milling.FixnaFreza ? milling.KolikoFrezaFixno : 0;
    return base - bandThickness;
}

} // namespace kastro

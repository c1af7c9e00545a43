/*
 * Answers two lookups on element numbers.
 */
#include "foundation/elementkinds.h"

#include "foundation/nametables.h"
#include "foundation/texthelpers.h"

namespace kastro {

bool IsInsideKind(int elementKind)
{
    return elementKind == 13 || elementKind == 14 || elementKind == 16 || elementKind == 17;
}

std::string GetApplianceName(int modelNumber)
{
    // The test is above zero, so a result of 0 also gives the fallback name.
    const int line = IndexOfObjectValue(ElementIdKinds, modelNumber);
    return line > 0 ? ElementIdKinds[line] : "aparat";
}

} // namespace kastro

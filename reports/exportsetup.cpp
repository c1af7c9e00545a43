/*
 * Sets the default layout: columns in their own order, commas between, a semicolon last.
 */
#include "reports/exportsetup.h"

namespace kastro {

TExportLayout::TExportLayout()
{
    for (int i = 0; i < kExportPositions; ++i) {
        Redosljed[std::size_t(i)] = i;
        Delimiter[std::size_t(i)] = i + 1 < kExportPositions ? "," : ";";
        Sirina[std::size_t(i)] = 150;
    }
}

} // namespace kastro

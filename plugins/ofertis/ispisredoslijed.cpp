/*
 * Flattens headings and grids into one list of print bands, driven by the grids: headings left
 * over once the grids run out get no band.
 */
#include "plugins/ofertis/ispisredoslijed.h"

#include <algorithm>

namespace kastro::ofertis {

std::vector<TIspisTraka> IspisRedoslijed(const std::vector<int>& headingNumbers, const std::vector<int>& gridRows)
{
    std::vector<TIspisTraka> bands;
    if (headingNumbers.empty())
        return bands;
    const int headings = static_cast<int>(headingNumbers.size());
    const int grids = static_cast<int>(gridRows.size());
    int heading = 0;
    int grid = 0;
    bool fixed = false;
    while (grid < grids) {
        if (heading < headings) {
            fixed = headingNumbers[heading] == kFixedHeading;
            bands.push_back({TIspisTraka::Naslov, heading, -1, -1});
            ++heading;
        } else {
            bands.push_back({TIspisTraka::Naslov, headings - 1, -1, -1});
        }
        // Headings {0, -2} with grids of {3, 2, 4} rows give heading 0, 3 + 2 rows, heading 1, 4
        // rows, then the closing band.
        const int last = std::min(grids, grid + (fixed ? 1 : 2));
        for (; grid < last; ++grid)
            for (int row = 0; row < gridRows[grid]; ++row)
                bands.push_back({TIspisTraka::Red, -1, grid, row});
    }
    bands.push_back({TIspisTraka::Kraj});
    return bands;
}

} // namespace kastro::ofertis

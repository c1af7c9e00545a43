// The printout's walk over the document window's headings and grids.
#include "plugins/ofertis/ispisredoslijed.h"

#include <gmock/gmock.h>

namespace kastro::ofertis {
namespace {

// "H1" a heading band, "2.0" row 0 of grid 2, "E" the closing band.
std::string PrintWalkText(const std::vector<int>& headings, const std::vector<int>& rows)
{
    std::string text;
    for (const TIspisTraka& band : IspisRedoslijed(headings, rows)) {
        if (!text.empty())
            text += ' ';
        if (band.vrsta == TIspisTraka::Naslov)
            text += "H" + std::to_string(band.naslov);
        else if (band.vrsta == TIspisTraka::Red)
            text += std::to_string(band.tablica) + "." + std::to_string(band.red);
        else
            text += "E";
    }
    return text;
}

TEST(IspisRedoslijed, HeadingsTakeTheirGridsInBuildingOrder)
{
    struct Case {
        std::vector<int> headings, rows;
        const char* walk;
    };
    const Case cases[] = {
        // Two host groups (cost and correction grid each), then the fixed panel's two
        // headings with one grid each.
        {{0, 1, kFixedHeading, kFixedHeading},
         {2, 3, 2, 2, 2, 3},
         "H0 0.0 0.1 1.0 1.1 1.2 H1 2.0 2.1 3.0 3.1 H2 4.0 4.1 H3 5.0 5.1 5.2 E"},
        // A group heading after the fixed ones takes its two grids again.
        {{0, kFixedHeading, kFixedHeading, 0}, {1, 2, 2, 3, 2, 2}, "H0 0.0 1.0 1.1 H1 2.0 2.1 H2 3.0 3.1 3.2 H3 4.0 4.1 5.0 5.1 E"},
        // Grids left over print under the last heading's text.
        {{kFixedHeading}, {1, 1}, "H0 0.0 H0 1.0 E"},
        {{0}, {}, "E"},
        {{}, {2, 2}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintWalkText(c.headings, c.rows), c.walk);
}

} // namespace
} // namespace kastro::ofertis

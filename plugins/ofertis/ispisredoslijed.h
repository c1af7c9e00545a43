#pragma once
// The order in which the offer printout walks the document window's headings and
// grids: each group heading is followed by every row of its cost grid (the header row
// too) and then of its correction grid; each heading of the fixed panel (number -2)
// by the rows of its one grid. Headings and grids pair up in the order given: the
// document window gives them top to bottom, as it shows them.

#include <vector>

namespace kastro::ofertis {

// A heading of the document window as the printout sees it: the group's index, or -2
// for the two headings of the fixed panel.
inline constexpr int kFixedHeading = -2;

struct TIspisTraka {
    enum Vrsta { Naslov, Red, Kraj };
    Vrsta vrsta;
    int naslov = -1;   // the heading a heading band shows
    int tablica = -1;  // the grid a row band comes from
    int red = -1;      // and its row
    bool operator==(const TIspisTraka&) const = default;
};

// The heading bands, row bands and the closing band in printing order; nothing when
// there is no heading. After the headings run out, further grids print under the last
// heading's text.
std::vector<TIspisTraka> IspisRedoslijed(const std::vector<int>& headingNumbers, const std::vector<int>& gridRows);

} // namespace kastro::ofertis

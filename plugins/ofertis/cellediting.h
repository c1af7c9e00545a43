#pragma once
// The editing rules of the offer document's grids, apart from the grids themselves:
// which typed keys reach a cell, what a stored cell changes in its cost line, what
// the cell editor opens with, and the placeholders of the document title.

#include "costing/kalkdata.h"

#include <string>

namespace kastro::ofertis {

// What the grid is for: 0 a host group's cost grid, 1 a correction grid, 2 the extra
// group's grid or a cost grid added in the window, 3 the total grid.
enum TOfferGridRole : int { RoleHostCosts = 0, RoleCorrections = 1, RoleAddedCosts = 2, RoleTotals = 3 };

// Where a key is typed.
struct TOfferCell {
    int role = RoleHostCosts;
    int row = 0;
    int column = 0;
    bool lastRow = false;
    const TTrosak* line = nullptr;  // the row's cost line, none for a group or total row
    std::string editorText;         // what the cell editor holds before the key
};

inline constexpr char kOfferBackspace = '\b';
inline constexpr char kOfferEnter = '\r';

// The key the cell receives (a "," typed becomes "."), or 0 when it is dropped.
char FilterOfferKey(const TOfferCell& cell, char key);

// Stores an edited cell into its line: description and unit (host lines only),
// quantity and unit price (parsed with "."; 0 when no number). False when nothing
// was stored.
bool StoreOfferCell(TTrosak* line, int column, const std::string& text);

// What the cell editor opens with: quantity and unit price to the cent where that reads
// back as the stored 32-bit value, else in the shortest form that does (empty where the
// line's rule does not use them); any other cell its shown text.
std::string OfferCellEditText(const TTrosak* line, int column, const std::string& shown);

// Replaces every occurrence of the placeholder in the text; the values put in are not
// searched again.
std::string ZamijeniOznaku(std::string text, const std::string& placeholder, const std::string& value);

} // namespace kastro::ofertis

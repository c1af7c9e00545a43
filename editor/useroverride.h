#pragma once
// The user's own code, name, unit and price of one catalogue hardware item, side by
// side with the catalogue's: the texts of the override dialog, and writing or
// removing the override (kept in UserPot.dat for every user of the computer).

#include <array>
#include <string>

namespace kastro {

class TPotDataObj;
class TPotrosniData;

// 4 rows (code, name, unit, price) by 3 columns (label, catalogue, user), read as
// [column * 4 + row].
using TPotData = std::array<std::string, 12>;
constexpr int PotDataIndex(int column, int row) { return column * 4 + row; }
TPotData PotDataOf(const TPotDataObj& item);

// Stores the user column as the item's override (made when it has none), saves the
// list and refreshes the groups' names. False, with nothing changed and a message,
// when the price is not a number.
bool AcceptUserOverride(TPotDataObj& item, TPotrosniData& catalogue, const TPotData& data);
// Removes the item's override, saves and refreshes; false when it has none.
bool DeleteUserOverride(TPotDataObj& item, TPotrosniData& catalogue);

} // namespace kastro

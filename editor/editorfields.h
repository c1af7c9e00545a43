#pragma once
// The rules of the element editor's property fields, apart from the window: the rows
// of the board-type list, the key filter and reading of number fields, and which
// names a board or an element may take.

#include <optional>
#include <string>

namespace kastro {

// The board-type list holds the fixed kinds 0 to 18 in rows of the same number, then
// the kinds read from TipDaske.dat (kind 100 in row 19, 101 in row 20, ...).
constexpr int kFixedBoardTypeRows = 19;
constexpr int kFirstListedBoardType = 100;

// The row that shows a board type; -1 for a type that has no row (19 to 99).
int BoardTypeRow(int type);
// The board type a row stands for.
int BoardTypeOfRow(int row);
// The rows "ne koristi se" (6 and 7) cannot be chosen.
bool BoardTypeRowUsable(int row);

// Element types that the type box cannot set: "Aparat", "Fronta elementa" and
// "Ruckica" come from their own commands.
bool ElementTypeRowUsable(int row);

// The key filter of a number field over its text (without the selected part): the
// character to insert, or 0 when the key is refused. Digits, "-" and Backspace pass;
// "," and "." become the decimal point unless the text holds one already or the
// program has no decimals.
char NumberFieldKey(const std::string& text, char key, int decimalCount);

// The value of a number field: "," or "." as the decimal separator, rounded to the
// decimal count; none when the text is not a number.
std::optional<double> ReadNumberField(const std::string& text, int decimalCount);

// Names of boards and elements: not empty and not starting with a digit.
bool ValidObjectName(const std::string& name);
// The element name field refuses '"', "," and ";".
bool ElementNameKeyAllowed(char key);

} // namespace kastro

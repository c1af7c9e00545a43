#pragma once
// Numbers typed into the accessory, equipment and override grids and into the quantity
// fields: what a text converts to, the texts shown for amounts, and which keys the
// quantity fields accept. A text that does not convert leaves the edited value as it
// was; TakeNumber says so to the user.

#include <optional>
#include <string>

namespace kastro {

// A whole number, plain digits with an optional sign; none otherwise.
std::optional<long long> IntegerEntry(const std::string& text);
// A number with "." as the decimal separator; none otherwise.
std::optional<double> NumberEntry(const std::string& text);
// A price: the thousands separators are skipped and an empty text is 0; none otherwise.
std::optional<double> PriceEntry(const std::string& text);
// The value, or a message naming the text when there is none (the caller keeps its
// old value).
template <class T>
bool TakeNumber(const std::optional<T>& entry, const std::string& text, T& value);
// The message TakeNumber shows.
std::string NotANumberMessage(const std::string& text);

// Prices in lists: thousands separators, two decimals, at most `significant` digits.
std::string PriceText(double value, int significant = 6);
// The price PriceText shows, for totals that add up to the listed prices.
double PriceValue(double value, int significant = 6);
// Grid amounts: "%6.2f".
std::string AmountText(double value);

// The equipment pick's quantity field: digits, Backspace, Enter and one ".".
bool AcceptPickQuantityKey(const std::string& current, char key);
// The quantity that field gives: its number, 0 when it is none ("", ".").
float PickQuantity(const std::string& text);

} // namespace kastro

#pragma once
// Lists of whole numbers typed by users or kept in settings: comma lists of model
// numbers, typed lists of allowed sizes, and the allowed values of one dimension of
// an element.

#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class StringList;

// True when the trimmed list is empty or "0"; otherwise whether the comma text holds
// the number's decimal form as one of its items.
bool IsInCommaList(int number, std::string_view list);

// One element per item of the comma text: its integer value, or 0 when it is not one.
// A text without items leaves the array as it was.
void StrToIntArray(std::string_view commaText, std::vector<int>& values);

// Reads a typed list of whole numbers: items are separated by a blank followed by a
// digit, and every other character of an item is dropped ("10,20" is 1020, "10, 20"
// is 10 and 20). Appends what converts; false when an item was empty or too big.
bool ParseNumberList(std::string_view text, std::vector<int>& values);

// The size limits of one dimension of an element.
struct TDimensionSteps {
    int Min = 0, Max = 0, Step = 0;
    bool StepOn = false;
    std::string Explicit; // typed list of allowed values
};

// Stepped values from Min while they do not exceed Max (step above 1, Min above 0,
// Max at least Min, the step switch on); else the typed values when the switch is off;
// else none.
std::vector<int> DimensionStepValues(const TDimensionSteps& steps);
// The values as lines; nothing for a missing list.
void FillDimensionSteps(const TDimensionSteps& steps, StringList* lines);
// The values joined by ",", with a carriage return after every fourth one's comma.
std::string GetDimensionStepsText(const TDimensionSteps& steps);

} // namespace kastro

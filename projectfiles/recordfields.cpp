/*
 * Reads values from the items of one split record by position. The number readers build on Field,
 * so a missing or malformed item throws ProjectFileError naming its index, while the flag and name
 * readers accept a short record and return a default.
 */
#include "projectfiles/recordfields.h"

#include "foundation/numtext.h"
#include "foundation/stringlist.h"
#include "foundation/textnumbers.h"

#include <cstdint>
#include <stdexcept>

namespace kastro {

// The reference points into the record and lasts only as long as its items stay unchanged.
const std::string& Field(const TItems& items, std::size_t index)
{
    if (index >= items.size())
        throw ProjectFileError("the record has " + std::to_string(items.size()) + " items, field " +
                               std::to_string(index) + " is missing");
    return items[index];
}

int IntField(const TItems& items, std::size_t index)
{
    int value = 0;
    const std::string& text = Field(items, index);
    if (!TextToInt(text, value))
        throw ProjectFileError("field " + std::to_string(index) + ": '" + text + "' is not a whole number");
    return value;
}

double RealField(const TItems& items, std::size_t index)
{
    const std::string& text = Field(items, index);
    try {
        return StrToFloatAnySeparator(text);
    } catch (const std::invalid_argument&) {
        throw ProjectFileError("field " + std::to_string(index) + ": '" + text + "' is not a number");
    }
}

// Only the exact lower-case word counts; "True" or a missing item gives false.
bool IsTrue(const TItems& items, std::size_t index)
{
    return index < items.size() && items[index] == "true";
}

bool IsTrueCapital(const TItems& items, std::size_t index)
{
    return index < items.size() && items[index] == "True";
}

// The record must have at least two items; exactly two leave an empty list to join.
std::string RestAsCommaText(const TItems& items)
{
    return JoinCommaText(TItems(items.begin() + 2, items.end()));
}

// The placeholder stands only for a missing item; an empty one is returned empty.
std::string NameOrUnknown(const TItems& items, std::size_t index)
{
    return index < items.size() ? items[index] : "??? Nepoznat naziv ???";
}

} // namespace kastro

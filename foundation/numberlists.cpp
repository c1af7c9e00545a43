/*
 * Turns typed or stored number lists into integers and back into text. For the sizes of a
 * dimension, DimensionStepValues either counts from Min to Max or hands the typed text to
 * ParseNumberList, and the two functions after it only lay out what it returns.
 */
#include "foundation/numberlists.h"

#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/textnumbers.h"

#include <climits>

namespace kastro {

bool IsInCommaList(int number, std::string_view list)
{
    const std::string_view trimmed = TrimSpaces(list);
    if (trimmed.empty() || trimmed == "0")
        return true;
    // The comparison is on text, so an item written 07 does not match 7.
    const std::string wanted = std::to_string(number);
    for (const std::string& item : SplitCommaText(list))
        if (item == wanted)
            return true;
    return false;
}

void StrToIntArray(std::string_view commaText, std::vector<int>& values)
{
    const std::vector<std::string> items = SplitCommaText(commaText);
    // Returning before the clear is what keeps the old values.
    if (items.empty())
        return;
    values.clear();
    for (const std::string& item : items)
        values.push_back(StrToIntOrZero(item));
}

namespace {
bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view SkipLeadingBlanks(std::string_view s)
{
    const size_t start = s.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : s.substr(start);
}
} // namespace

bool ParseNumberList(std::string_view text, std::vector<int>& values)
{
    std::vector<std::string> items;
    std::string_view rest = SkipLeadingBlanks(text);
    while (!rest.empty()) {
        size_t end = rest.size();
        // A blank before anything but a digit stays inside the item, so "10 mm 20" still gives 10
        // and 20.
        for (size_t i = 0; i + 1 < rest.size(); ++i)
            if (rest[i] == ' ' && IsDecimalDigit(rest[i + 1])) {
                end = i + 1;
                break;
            }
        std::string item;
        for (char c : rest.substr(0, end))
            if (IsDecimalDigit(c))
                item += c;
        items.push_back(std::move(item));
        rest = SkipLeadingBlanks(rest.substr(end));
    }
    bool ok = true;
    for (std::string& item : items) {
        const size_t firstDigit = item.find_first_not_of('0');
        // Leading zeros go first so that the length test counts real digits; 000 keeps one 0. At
        // most ten digits then reach stoll, which a long long always holds.
        if (!item.empty())
            item.erase(0, firstDigit == std::string::npos ? item.size() - 1 : firstDigit);
        if (item.empty() || item.size() > 10 || std::stoll(item) > INT_MAX) {
            ok = false;
            continue;
        }
        values.push_back(static_cast<int>(std::stoll(item)));
    }
    return ok;
}

std::vector<int> DimensionStepValues(const TDimensionSteps& steps)
{
    std::vector<int> values;
    if (steps.Step > 1 && steps.Min > 0 && steps.Max >= steps.Min && steps.StepOn) {
        // The counter is wider than int so that a Max near INT_MAX cannot overflow it. Min 100,
        // Max 350 and Step 100 give 100, 200, 300.
        for (long long v = steps.Min; v <= steps.Max; v += steps.Step)
            values.push_back(static_cast<int>(v));
    } else if (!steps.Explicit.empty() && !steps.StepOn) {
        // One bad item discards the whole list, including the numbers already appended.
        if (!ParseNumberList(steps.Explicit, values))
            values.clear();
    }
    return values;
}

void FillDimensionSteps(const TDimensionSteps& steps, StringList* lines)
{
    if (!lines)
        return;
    lines->Clear();
    for (int v : DimensionStepValues(steps))
        lines->Add(std::to_string(v));
}

std::string GetDimensionStepsText(const TDimensionSteps& steps)
{
    const std::vector<int> values = DimensionStepValues(steps);
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        text += std::to_string(values[i]);
        if (i + 1 < values.size())
            text += ',';
        // Exactly four values end in a carriage return with no comma before it.
        if ((i + 1) % 4 == 0)
            text += '\r';
    }
    return text;
}

} // namespace kastro

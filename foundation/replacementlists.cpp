/*
 * Works on comma lists of model numbers for sink and appliance replacements, taking the limits
 * from WConfig.
 */
#include "foundation/replacementlists.h"

#include "foundation/settings.h"
#include "foundation/stringlist.h"

#include <algorithm>

namespace kastro {

std::string ReplacementFilter(int kind, const std::string& text)
{
    const bool sinks = kind == kSinkKind;
    // Without settings the filter is empty, so appliances are then as unrestricted as sinks.
    std::string filter = sinks || !WConfig ? std::string() : WConfig->DozvoljenaZamjenaAparata;
    const bool limited = WConfig && (sinks ? WConfig->LimitSink : WConfig->LimitCaparat);
    if (limited)
        filter = text.empty() ? "-1" : text;
    return filter;
}

std::string ReplacementEntryText(const std::string& name, const std::string& code)
{
    return code.empty() ? name : name + ", " + code;
}

void RemoveListedIds(std::string& commaText, const std::vector<int>& candidateModelNumbers)
{
    std::vector<std::string> items = SplitCommaText(commaText);
    for (int number : candidateModelNumbers) {
        // One copy goes per candidate: "5,5,7" with candidate 5 becomes "5,7". A number not in the
        // list changes nothing.
        const auto it = std::find(items.begin(), items.end(), std::to_string(number));
        if (it != items.end())
            items.erase(it);
    }
    commaText = JoinCommaText(items);
}

} // namespace kastro

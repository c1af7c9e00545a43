#pragma once
// Sinks and appliances an element may swap for others: which model numbers a
// replacement list allows, how a candidate is listed, and taking listed ones out.

#include <string>
#include <vector>

namespace kastro {

constexpr int kApplianceKind = 13, kSinkKind = 17;

// The comma list of model numbers candidates of that kind must be in: empty (all) for
// sinks, the settings' allowed appliance replacements for appliances; when the
// settings limit that kind (LimitSink, LimitCaparat) the given text instead, or "-1"
// (none) when it is empty.
std::string ReplacementFilter(int kind, const std::string& text);

// "name, code", or the name alone when the code is empty.
std::string ReplacementEntryText(const std::string& name, const std::string& code);

// For each candidate's model number, in order, removes the first equal item of the
// comma text; the text is written back as comma text.
void RemoveListedIds(std::string& commaText, const std::vector<int>& candidateModelNumbers);

} // namespace kastro

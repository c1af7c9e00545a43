#pragma once
// What the costing windows need of the reports: building the accessories list into the
// spreadsheet template, printing the offer through a report template, and replacing
// the elements of one model by another. The reports fill these at start-up; an empty
// entry does nothing.

#include <functional>
#include <string>
#include <vector>

namespace kastro {

class TElement;
class TElementHolder;
class Tmodel;

struct TCostingWindowHooks {
    // The accessories of the elements into the spreadsheet template (a full path).
    std::function<void(TElementHolder& holder, const std::vector<TElement*>& elements, const std::string& templateFile)>
        BuildAcc;
    // The offer through a report template of the templates folder.
    std::function<void(TElementHolder& holder, const std::string& reportFile)> PonudaPrint;
    // The project's elements of `former` are made in `replacement` for the kinds of
    // the bit set (1 floor, 2 wall, 4 column, 8 other).
    std::function<void(TElementHolder& holder, Tmodel* former, int kinds, Tmodel* replacement)> ZamjenaPoModelu;
};

TCostingWindowHooks& CostingWindowHooks();

// A value of Kastro.ini outside the settings object's own keys; the fallback without
// settings or key.
int KastroIniInteger(const std::string& section, const std::string& key, int fallback);
std::string KastroIniString(const std::string& section, const std::string& key, const std::string& fallback);
// Writes one such value into Kastro.ini, leaving every other line; nothing without settings.
void KastroIniWriteInteger(const std::string& section, const std::string& key, int value);

} // namespace kastro

#pragma once
// The shipped element library as the program's own builders make it: every entry is
// built in a project of its own (carcass builder, door, shelf and drawer builders,
// the element editor's corner door, worktop and plinth adders), its doors get
// hinges, and it is saved alone through the project writer, which is how element
// files (.E3D) are laid out. Needs a started program: catalogues, defaults, joints
// and construction services registered.

#include <filesystem>
#include <string>
#include <vector>

namespace kastro {
class TElement;
class TElementHolder;
} // namespace kastro

namespace kastro::shipped {

struct TLibraryEntry {
    std::string Folder;  // under ELMsav
    std::string Name;    // the element's name and its file's bare name
    bool QuickInsert;    // also a ready-made element of System/PreDefElm
};

// A base cabinet of the defaults' height and depth with a shelf and one or two doors,
// made by the builders in `holder` as the library's base cabinets are.
TElement* BuildBaseCabinet(TElementHolder& holder, float width);

// Every element the library ships, in the order the browser shows them.
const std::vector<TLibraryEntry>& ShippedLibrary();

// Adds shelves across the element's opening through the shelf builder, fixed ones
// when asked.
void AddShelves(TElement& element, int count, bool fixed = false);

// Builds the entry and writes it to `file` (made with its folders).
void WriteLibraryElement(const TLibraryEntry& entry, const std::filesystem::path& file);

} // namespace kastro::shipped

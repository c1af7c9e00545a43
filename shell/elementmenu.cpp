/*
 * Walks a library folder recursively and returns it as a tree of menu entries. ElementMenuEntries
 * picks folder and mask by mode, sets the folder as the library's base and lets Fill descend with
 * paths relative to it.
 */
#include "shell/elementmenu.h"

#include "shell/elementlibrary.h"
#include "shell/programfolders.h"

namespace kastro {

namespace {

// Folders nested deeper than this (a link looping back, say) are listed empty.
constexpr int kMaxFolderDepth = 16;

void Fill(const TElement_LoadFromDisk& library, const std::string& folder, const std::string& mask,
          std::vector<TElementMenuEntry>& entries, int depth)
{
    for (const TLibraryEntry& found : library.FileList(folder, mask)) {
        TElementMenuEntry entry;
        entry.IsFolder = found.IsFolder();
        if (entry.IsFolder) {
            entry.Caption = found.Name;
            entry.Path = folder + found.Name + "\\";
            // The top folder is depth 0, so a folder found at depth 16 still gets its entry, but
            // its children stay empty.
            if (depth < kMaxFolderDepth)
                Fill(library, entry.Path, mask, entry.Children, depth + 1);
        } else {
            // Cuts at the last dot only: "a.b.e3d" becomes "a.b".
            entry.Caption = found.Name.substr(0, found.Name.find_last_of('.'));
            entry.Path = folder + found.Name;
        }
        entries.push_back(std::move(entry));
    }
}

} // namespace

std::string ElementMenuFolder(int mode)
{
    return mode == ApplianceModelsMenu ? ModelFolder : ElementLibFolder;
}

std::vector<TElementMenuEntry> ElementMenuEntries(int mode)
{
    std::vector<TElementMenuEntry> entries;
    const std::string folder = ElementMenuFolder(mode);
    if (folder.empty())
        return entries;
    TElement_LoadFromDisk library;
    library.Set_BaseFolder(folder);
    Fill(library, "", mode == ApplianceModelsMenu ? "*.3d1" : "*.e3d", entries, 0);
    return entries;
}

} // namespace kastro

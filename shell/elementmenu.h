#pragma once
// The library folders as menus: each folder becomes a submenu mirroring its
// subfolders, each file of the kind an entry named without its extension. Mode 0
// lists the element files (.e3d) of the element library, mode 1 the appliance models
// (.3d1) of the model folder.

#include <string>
#include <vector>

namespace kastro {

enum TElementMenuMode : int { ElementFilesMenu = 0, ApplianceModelsMenu = 1 };

struct TElementMenuEntry {
    std::string Caption;
    // From the mode's folder, "\" between folders: a file with its extension, a
    // folder with a closing "\".
    std::string Path;
    bool IsFolder = false;
    std::vector<TElementMenuEntry> Children;  // a folder's entries, files first
};

// The mode's folder (the element library or the model folder), ending with "/".
std::string ElementMenuFolder(int mode);
// The entries of the mode's folder; none when it is missing.
std::vector<TElementMenuEntry> ElementMenuEntries(int mode);

} // namespace kastro

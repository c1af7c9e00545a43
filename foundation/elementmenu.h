#pragma once
// The library folders as menus. Mode 0 lists the element files (.e3d) of the element
// library, mode 1 the appliance models (.3d1) of the model folder. Without the model
// catalogue each subfolder becomes a submenu (its subfolders first, then its files);
// the top folder's own files are not listed. With the catalogue (mode 0) the menu is
// the project's work models, their used element kinds and each kind's items, an item
// holding the files of its library folder. A file entry is named without its
// extension; only files of exactly the mode's extension (any letter case) are listed.

#include <functional>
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
    int Tag = 0;  // 1 for a kind item of the model catalogue
    std::vector<TElementMenuEntry> Children;  // a folder's entries, subfolders first
};

// The model catalogue's part of the library menu: the work models, each with its used
// kinds and their item names. The catalogue (above foundation) registers the source;
// none, or an empty answer, means the catalogue is not in use.
struct TMenuModelKind {
    std::string Name;
    std::vector<std::string> Items;
};
struct TMenuWorkModel {
    std::string Text;
    std::vector<TMenuModelKind> Kinds;
};
using TMenuModelSource = std::function<std::vector<TMenuWorkModel>()>;
TMenuModelSource& ElementMenuModelSource();

class TElementMenu {
public:
    // Empties the menu and fills it for the mode.
    static void TGetElmMenu(std::vector<TElementMenuEntry>& menu, int mode);

    // The folder and extension of the mode; both empty for another mode.
    void SetExt(int mode);
    // Each subfolder of the folder as a submenu with its own subfolders and files.
    void TGetMenuFolders(std::vector<TElementMenuEntry>& menu, const std::string& folder);
    // The folder's files of the extension; nothing for a missing folder.
    void TGetMenuFiles(const std::string& folder, std::vector<TElementMenuEntry>& menu) const;

    std::string Ext;
    std::string FMaster;
    int Fmode = 0;

private:
    void BuildFolders(std::vector<TElementMenuEntry>& menu, const std::string& relative,
                      std::vector<std::string>& onPath);
    void BuildModels(std::vector<TElementMenuEntry>& menu, const std::vector<TMenuWorkModel>& models) const;
};

// The mode's folder (the element library or the model folder), ending with "/".
std::string ElementMenuFolder(int mode);
// The menu of the mode (TElementMenu::TGetElmMenu).
std::vector<TElementMenuEntry> ElementMenuEntries(int mode);

} // namespace kastro

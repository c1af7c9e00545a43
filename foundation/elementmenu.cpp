/*
 * Builds menu trees from the library folders on disk or, for element files, from the work models
 * of a registered source. TGetElmMenu sets up a local TElementMenu through SetExt, then hands over
 * to BuildModels when the source gave models and to TGetMenuFolders otherwise. Both routes collect
 * their files with TGetMenuFiles. FMaster is the root on disk, while entry paths stay relative to
 * it with "\" and pass through SlashPath before each disk access.
 */
#include "foundation/elementmenu.h"

#include "foundation/textcase.h"
#include "foundation/programfolders.h"

#include <algorithm>
#include <filesystem>

namespace kastro {

namespace {

namespace fs = std::filesystem;

// The folder's entries in name order (letter case ignored); none when it cannot be read.
std::vector<fs::directory_entry> Listing(const std::string& folder)
{
    std::vector<fs::directory_entry> entries;
    // The error_code forms keep an unreadable folder from throwing; an error part way ends the
    // loop and keeps the entries read so far.
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error))
        entries.push_back(*it);
    // Names that differ only in letter case compare equal, and the stable sort leaves them in the
    // order the directory gave.
    std::stable_sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
        return UpperUtf8(a.path().filename().string()) < UpperUtf8(b.path().filename().string());
    });
    return entries;
}

std::string LowerAscii(std::string text)
{
    // Only A to Z change, so the bytes of multi-byte UTF-8 letters pass through intact.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

std::string SlashPath(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace

TMenuModelSource& ElementMenuModelSource()
{
    // Built on the first call, so a source can be registered even during static initialisation.
    static TMenuModelSource source;
    return source;
}

std::string ElementMenuFolder(int mode)
{
    return mode == ApplianceModelsMenu ? ModelFolder : ElementLibFolder;
}

void TElementMenu::SetExt(int mode)
{
    Fmode = mode;
    // Cleared first so that a reused object keeps nothing of its former mode; TGetElmMenu takes an
    // empty FMaster as the sign to stop.
    FMaster.clear();
    Ext.clear();
    if (mode == ElementFilesMenu || mode == ApplianceModelsMenu) {
        FMaster = ElementMenuFolder(mode);
        Ext = mode == ElementFilesMenu ? "e3d" : "3d1";
    }
}

void TElementMenu::TGetMenuFiles(const std::string& folder, std::vector<TElementMenuEntry>& menu) const
{
    if (Ext.empty())
        return;
    // extension() includes the dot, so the wanted text needs one too. In mode 0 "Door.E3D" matches
    // ".e3d" and becomes the caption "Door" with its path ending in "Door.E3D".
    const std::string wanted = "." + LowerAscii(Ext);
    std::error_code error;
    for (const fs::directory_entry& entry : Listing(FMaster + SlashPath(folder))) {
        const fs::path& path = entry.path();
        if (entry.is_directory(error) || LowerAscii(path.extension().string()) != wanted)
            continue;
        TElementMenuEntry file;
        file.Caption = path.stem().string();
        // No separator is added here, so the folder must be empty or already end with "\".
        file.Path = folder + path.filename().string();
        menu.push_back(std::move(file));
    }
}

void TElementMenu::BuildFolders(std::vector<TElementMenuEntry>& menu, const std::string& relative,
                                std::vector<std::string>& onPath)
{
    std::error_code error;
    for (const fs::directory_entry& entry : Listing(FMaster + SlashPath(relative))) {
        if (!entry.is_directory(error))
            continue;
        // A folder already on the path (through a link) is listed, not entered again.
        const std::string real = fs::weakly_canonical(entry.path(), error).string();
        TElementMenuEntry sub;
        sub.Caption = entry.path().filename().string();
        sub.Path = relative + sub.Caption + "\\";
        sub.IsFolder = true;
        // onPath holds only the folders from the start down to this one, not all visited ones. A
        // folder reached by two separate branches is therefore expanded in both, while a link back
        // to a parent ends there.
        if (std::find(onPath.begin(), onPath.end(), real) == onPath.end()) {
            onPath.push_back(real);
            BuildFolders(sub.Children, sub.Path, onPath);
            TGetMenuFiles(sub.Path, sub.Children);
            onPath.pop_back();
        }
        menu.push_back(std::move(sub));
    }
}

void TElementMenu::TGetMenuFolders(std::vector<TElementMenuEntry>& menu, const std::string& folder)
{
    std::error_code error;
    // The starting folder goes on the path first, so a link back to it is not entered either.
    std::vector<std::string> onPath{fs::weakly_canonical(FMaster + SlashPath(folder), error).string()};
    BuildFolders(menu, folder, onPath);
}

void TElementMenu::BuildModels(std::vector<TElementMenuEntry>& menu, const std::vector<TMenuWorkModel>& models) const
{
    for (const TMenuWorkModel& model : models) {
        if (model.Kinds.empty())
            continue;
        TElementMenuEntry modelEntry{model.Text, "", true, 0, {}};
        for (const TMenuModelKind& kind : model.Kinds) {
            if (kind.Items.empty())
                continue;
            TElementMenuEntry kindEntry{kind.Name, "", true, 0, {}};
            for (const std::string& item : kind.Items) {
                // An item "K60" gets the path "K60\" and the files of that folder under FMaster;
                // if the folder is missing, the item stays with no children.
                TElementMenuEntry itemEntry{item, item + "\\", true, 1, {}};
                TGetMenuFiles(itemEntry.Path, itemEntry.Children);
                kindEntry.Children.push_back(std::move(itemEntry));
            }
            modelEntry.Children.push_back(std::move(kindEntry));
        }
        menu.push_back(std::move(modelEntry));
    }
}

void TElementMenu::TGetElmMenu(std::vector<TElementMenuEntry>& menu, int mode)
{
    menu.clear();
    TElementMenu build;
    build.SetExt(mode);
    if (build.FMaster.empty())
        return;
    const TMenuModelSource& source = ElementMenuModelSource();
    std::vector<TMenuWorkModel> models;
    // An unset source tests false and must not be called, since an empty std::function throws.
    if (mode == ElementFilesMenu && source)
        models = source();
    if (!models.empty())
        build.BuildModels(menu, models);
    else
        build.TGetMenuFolders(menu, "");
}

std::vector<TElementMenuEntry> ElementMenuEntries(int mode)
{
    std::vector<TElementMenuEntry> entries;
    TElementMenu::TGetElmMenu(entries, mode);
    return entries;
}

} // namespace kastro

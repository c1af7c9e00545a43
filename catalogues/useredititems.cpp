#include "catalogues/dodatnaprodaja.h"

#include "foundation/desktopfolders.h"
#include "foundation/useralerts.h"

#include <exception>
#include <filesystem>

namespace kastro {

namespace fs = std::filesystem;

TUserEditRedItemList::TUserEditRedItemList(TPotrosniData* owner)
    : fOwner(owner), fAppFolder(GetSpecialFolderPath(kFolderCommonAppData) + "/Kastro/Potrosni/")
{
}

void TUserEditRedItemList::DoLoad()
{
    const fs::path file = fs::path(fAppFolder) / FfileName;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return;
    try {
        LoadFromFile(file.string());
    } catch (const std::exception&) {
        // A damaged file leaves what could be read.
    }
    LinkRows();
}

bool TUserEditRedItemList::DoSave()
{
    std::error_code ec;
    if (!fs::is_directory(fAppFolder, ec) && !fs::create_directories(fAppFolder, ec)) {
        ShowMessage("New directory add failed with error : " + std::to_string(ec.value()));
        return false;
    }
    // Called from the override window: a file that cannot be written is told to the
    // user, it must not end the program.
    try {
        SaveToFile((fs::path(fAppFolder) / FfileName).string());
    } catch (const std::exception& e) {
        ShowMessage(e.what());
        return false;
    }
    return true;
}

} // namespace kastro

#include "catalogues/dodatnaprodaja.h"

#include "foundation/desktopfolders.h"
#include "foundation/useralerts.h"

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

void TUserEditRedItemList::DoSave()
{
    std::error_code ec;
    if (!fs::is_directory(fAppFolder, ec) && !fs::create_directories(fAppFolder, ec)) {
        ShowMessage("New directory add failed with error : " + std::to_string(ec.value()));
        return;
    }
    SaveToFile((fs::path(fAppFolder) / FfileName).string());
}

} // namespace kastro

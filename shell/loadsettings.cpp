/*
 * Builds the program-wide settings object, has it read its file, then copies out the values that
 * drawing code keeps elsewhere. The copies come last because they would otherwise carry the values
 * from before the read.
 */
#include "shell/loadsettings.h"

#include "foundation/folders.h"
#include "foundation/paths.h"
#include "foundation/settings.h"
#include "render/boxobjects.h"
#include "render/texturebumpmode.h"

#include <filesystem>

namespace kastro {

void LoadSettings()
{
    // The file's own spelling on disk, whatever its letter case.
    const std::string fileName =
        std::filesystem::path(FindPathNoCase(SystemFolder, "Kastro.ini")).filename().string();
    WConfig = std::make_unique<TKastroSettings>(fileName, SystemFolder);
    WConfig->PlocaFolder = ProgramFolder;
    WConfig->ReadIniFile();
    BoardTextureBumpMode = WConfig->BumpMode;
    SetDefaultBoundingBoxColor(static_cast<unsigned>(WConfig->CollisionBoxColor), WConfig->CollisionBoxTransparency);
}

} // namespace kastro

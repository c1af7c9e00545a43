/*
 * Checks that LoadSettings reads KASTRO.INI below the program folder into WConfig and passes
 * values on to the drawing code, and that a second load without the file brings the defaults back.
 */
#include "foundation/folders.h"
#include "foundation/settings.h"
#include "render/boxobjects.h"
#include "render/texturebumpmode.h"
#include "shell/loadsettings.h"
#include "tempfolder.h"

#include <filesystem>

namespace kastro {
namespace {

TEST(LoadSettings, ReadsKastroIniAndHandsOnTheDrawingSettings)
{
    testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "System");
    folder.Write("System/KASTRO.INI",
                 "[Main]\r\nBumpMode=2\r\n[Collision]\r\nCollisionBoxColor=65280\r\nCollisionBoxTransparency=0.25\r\n");
    // SetProgramFolders changes globals that other tests share, so both are saved and put back at
    // the end.
    const std::string savedProgram = ProgramFolder, savedSystem = SystemFolder;
    SetProgramFolders(folder.path().string());

    LoadSettings();
    ASSERT_TRUE(WConfig);
    EXPECT_EQ(WConfig->BumpMode, 2);
    EXPECT_EQ(WConfig->PlocaFolder, ProgramFolder);
    EXPECT_EQ(BoardTextureBumpMode, 2);
    const Vec4f colour = DefaultBoundingBoxColor();
    // 65280 is 0x00FF00 with red in the low byte: red 0, green 255, which becomes 1. The
    // transparency goes into w unchanged.
    EXPECT_FLOAT_EQ(colour.x, 0);
    EXPECT_FLOAT_EQ(colour.y, 1);
    EXPECT_FLOAT_EQ(colour.w, 0.25f);

    // Without a file the defaults hold: red boxes, fully opaque.
    std::filesystem::remove(folder / "System/KASTRO.INI");
    LoadSettings();
    EXPECT_EQ(BoardTextureBumpMode, 0);
    EXPECT_FLOAT_EQ(DefaultBoundingBoxColor().x, 1);
    EXPECT_FLOAT_EQ(DefaultBoundingBoxColor().w, 1);

    WConfig.reset();
    ProgramFolder = savedProgram;
    SystemFolder = savedSystem;
}

} // namespace
} // namespace kastro

/*
 * Opens the program's one material catalogue from a temporary program folder, checks its root
 * folder and the rendering context created with it, then frees both and frees again to show that a
 * second call is harmless.
 */
#include "catalogues/ui/materialcatalogueowner.h"

#include "catalogues/matcatalogue.h"
#include "render/glcontext.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kastro {
namespace {

TEST(ProgramMaterialCatalogue, OpensTheElmTexRootOfTheProgramFolderAndIsFreedOnce)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto program = std::filesystem::temp_directory_path() / ("matowner-" + std::to_string(getpid()));
    std::filesystem::create_directories(program / "ElmTex" / "Iveral");
    OpenProgramMaterialCatalogue(program.string() + "/");
    ASSERT_NE(ProgramMaterijal(), nullptr);
    EXPECT_EQ(ProgramMaterijal()->MasterFolder, (program / "ElmTex").string() + "/");
    // Under a window system the views get a resource context to share lists with.
    if (QGuiApplication::platformName() != "offscreen") {
        // Skipped on the offscreen platform, where no such context is expected.
        ASSERT_NE(ResourceContext(), nullptr);
        EXPECT_TRUE(ResourceContext()->IsValid());
        EXPECT_NE(ResourceRC(), nullptr);
    }
    FreeProgramMaterialCatalogue();
    EXPECT_EQ(ProgramMaterijal(), nullptr);
    EXPECT_EQ(ResourceContext(), nullptr);
    FreeProgramMaterialCatalogue();  // nothing open: nothing happens
    std::filesystem::remove_all(program);
}

} // namespace
} // namespace kastro

#include "catalogues/ui/materialcatalogueowner.h"

#include "catalogues/matcatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kastro {
namespace {

TEST(ProgramMaterialCatalogue, OpensTheElmTexRootOfTheProgramFolderAndIsFreedOnce)
{
    const auto program = std::filesystem::temp_directory_path() / ("matowner-" + std::to_string(getpid()));
    std::filesystem::create_directories(program / "ElmTex" / "Iveral");
    OpenProgramMaterialCatalogue(program.string() + "/");
    ASSERT_NE(ProgramMaterijal(), nullptr);
    EXPECT_EQ(ProgramMaterijal()->MasterFolder, (program / "ElmTex").string() + "/");
    FreeProgramMaterialCatalogue();
    EXPECT_EQ(ProgramMaterijal(), nullptr);
    FreeProgramMaterialCatalogue();  // nothing open: nothing happens
    std::filesystem::remove_all(program);
}

} // namespace
} // namespace kastro

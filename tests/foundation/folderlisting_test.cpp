/*
 * Checks the services that look things up in files and folders: listings, image search, version
 * texts, value names, info documents, special folders and font names. Most tests build a small
 * tree in a temporary folder and compare what is found there. The program folders are globals, so
 * tests that depend on them use ProgramFolderFixture, which points them at that tree and restores
 * them afterwards. The settings object and the environment variables are process-wide too, and the
 * tests that use them handle them on their own.
 */
#include "foundation/folderlisting.h"
#include "foundation/folders.h"
#include "foundation/fontnames.h"
#include "foundation/infodocuments.h"
#include "foundation/settings.h"
#include "foundation/desktopfolders.h"
#include "foundation/varvaluenames.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

using namespace kastro;
using Names = std::vector<std::string>;

namespace {
// A program folder of its own for one test; the previous folders come back after.
class ProgramFolderFixture : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolders(dir.Folder()); }
    void TearDown() override
    {
        ProgramFolder = saved_[0];
        SystemFolder = saved_[1];
        ElmTexFolder = saved_[2];
        AltElmTexFolder = saved_[3];
        ConfigFolder = saved_[4];
    }
    test::TempDir dir;

private:
    // Filled while the fixture is constructed, before SetUp changes the globals. The order has to
    // match the indexes used in TearDown.
    const std::string saved_[5] = {ProgramFolder, SystemFolder, ElmTexFolder, AltElmTexFolder, ConfigFolder};
};

TEST(FolderListing, ListsAndSearchesWithoutChangingTheCurrentFolder)
{
    test::TempDir dir;
    test::WriteBytes(dir.File("b.KMK"), "");
    test::WriteBytes(dir.File("a.kmk"), "");
    test::WriteBytes(dir.File("c.txt"), "");
    test::WriteBytes(dir.File("Sub/Deep/Target.Dat"), "x");
    // A folder whose name ends in the extension must show up among the subfolders and not among
    // the files.
    std::filesystem::create_directories(dir.File("Empty.kmk"));
    const auto cwd = std::filesystem::current_path();

    // The extension matches in either case and is cut off the returned names, which come back
    // sorted.
    EXPECT_EQ(GetFilesByExtension(dir.Folder(), "kmk"), (Names{"a", "b"}));
    EXPECT_EQ(GetSubfolders(dir.Folder()), (Names{"Empty.kmk", "Sub"}));
    EXPECT_EQ(GetFilesOfFolder(dir.Folder(), "KMK"), (Names{dir.File("a.kmk"), dir.File("b.KMK")}));
    // This variant leaves its result in the global FileList.
    ListFilesByExtension(dir.Folder(), "kmk");
    EXPECT_EQ(FileList, (Names{"a", "b"}));
    // The search goes down through subfolders and ignores case, but returns the path as spelled on
    // disk.
    EXPECT_EQ(LocateFileInFolder(dir.Folder(), "target.dat"), dir.File("Sub/Deep/Target.Dat"));
    EXPECT_EQ(LocateFileInFolder(dir.Folder(), "none.dat"), "");
    EXPECT_EQ(std::filesystem::current_path(), cwd);

    // A missing folder must empty the list, or the names from the previous call would pass for its
    // content.
    ListFilesByExtension(dir.File("missing"), "kmk");
    EXPECT_TRUE(FileList.empty());
    EXPECT_TRUE(GetSubfolders(dir.File("missing")).empty());
    EXPECT_TRUE(GetFilesByExtension(dir.File("missing"), "kmk").empty());
}

TEST_F(ProgramFolderFixture, ImageFilesAreFoundInOrder)
{
    std::string path = "unchanged";
    FindImageFile("Ruckice", "r1.png", path);
    // When nothing is found the path stays as it was, so a caller can set a fallback beforehand.
    EXPECT_EQ(path, "unchanged");
    test::WriteBytes(dir.File("img/r1.png"), "x");
    FindImageFile("Ruckice", "r1.png", path);
    EXPECT_EQ(path, dir.File("img/r1.png"));
    // Both files exist from here on, and the one in the group's folder under ElmTex comes before
    // the one in img.
    test::WriteBytes(dir.File("ElmTex/Ruckice/r1.png"), "x");
    FindImageFile("Ruckice", "r1.png", path);
    EXPECT_EQ(path, dir.File("ElmTex/Ruckice/r1.png"));
}

TEST_F(ProgramFolderFixture, OwnProgramsReportTheBuildVersion)
{
    // Both files hold the same single byte, so it is the name and not the content that decides
    // which one gets a version.
    test::WriteBytes(dir.File("kastro"), "x");
    test::WriteBytes(dir.File("other"), "x");
    EXPECT_FALSE(GetFileVersionText(dir.File("kastro")).empty());
    EXPECT_EQ(GetFileVersionText(dir.File("other")), "");
    EXPECT_EQ(GetFileVersionText(dir.File("missing")), "");
}

TEST_F(ProgramFolderFixture, VarValueNamesSkipTheFieldKeys)
{
    EXPECT_EQ(ReadVarValueName("BOJA", 1), "NAN");
    // Bijela and Snijeg share the value 1, and the first one is returned. TIP also has the value 2
    // but is a field key, so looking up 2 gives Crna.
    test::WriteBytes(dir.File("Config/VarValues.dat"),
                     "[BOJA]\r\nCAPTION=Boja\r\nTIP=2\r\nBijela=1\r\nSnijeg=1\r\nCrna=2\r\n[BAD]\r\nX=y\r\n");
    SetProgramFolders(dir.Folder());
    EXPECT_EQ(ReadVarValueName("boja", 1), "Bijela");
    EXPECT_EQ(ReadVarValueName("BOJA", 2), "Crna");
    EXPECT_EQ(ReadVarValueName("BOJA", 3), "NAN");
    EXPECT_EQ(ReadVarValueName("NONE", 1), "NAN");
    // A value that is not a number raises an exception, unlike a missing section or value, which
    // gives "NAN".
    EXPECT_THROW(ReadVarValueName("BAD", 1), std::invalid_argument);
}

TEST_F(ProgramFolderFixture, InfoDocumentsLocalListedAndOnline)
{
    WConfig = std::make_unique<TKastroSettings>("Kastro.ini", dir.Folder());
    WConfig->InfoEnabled = true;
    WConfig->OnlineInfo = "";
    // WEB leads to a web address and counts without a local file, LOC names a file in the info
    // folder, and PLAIN is not listed but is found by its own file name.
    test::WriteBytes(dir.File("info/info.txt"), "WEB=www.example.com/a.html\r\nLOC=local.pdf\r\n");
    test::WriteBytes(dir.File("info/local.pdf"), "x");
    test::WriteBytes(dir.File("info/PLAIN.html"), "x");
    EXPECT_TRUE(HasInfoDocument("WEB"));
    EXPECT_TRUE(HasInfoDocument("LOC"));
    EXPECT_TRUE(HasInfoDocument("PLAIN"));
    EXPECT_FALSE(HasInfoDocument("MISSING"));
    WConfig->OnlineInfo = "https://docs.example.com/";
    // With an online address set, a name found neither in the list nor on disk counts as having a
    // document.
    EXPECT_TRUE(HasInfoDocument("MISSING"));
    WConfig->InfoEnabled = false;
    EXPECT_FALSE(HasInfoDocument("LOC"));
    // Puts the global back to empty and also covers the call without settings, which has to answer
    // false.
    WConfig.reset();
    EXPECT_FALSE(HasInfoDocument("LOC"));
}

TEST(SpecialFolders, DocumentsAndDataFollowTheXdgSettings)
{
    test::TempDir home;
    // Copied because changing the variable may invalidate the text that getenv returned.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.Folder().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_DATA_HOME");
    // Without a user-dirs.dirs file the default name under the home folder is used.
    EXPECT_EQ(GetSpecialFolderPath(kFolderDocuments), home.Folder() + "/Documents");
    EXPECT_EQ(GetSpecialFolderPath(kFolderCommonAppData), home.Folder() + "/.local/share");
    // The $HOME inside the value has to be expanded before the path is returned.
    test::WriteBytes(home.File(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Dokumenti\"\n");
    EXPECT_EQ(GetSpecialFolderPath(kFolderDocuments), home.Folder() + "/Dokumenti");
    // A folder number that is not known gives an empty path.
    EXPECT_EQ(GetSpecialFolderPath(7), "");
    EXPECT_EQ(GetTempFolder().back(), '/');
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(FontNames, AppendsFamiliesWithoutRepeatingANeighbour)
{
    std::vector<std::string> names{"Keep"};
    GetFontNames(names);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "Keep");
    // Starts at 2 because names[0] is the caller's entry and takes no part in the order of the
    // appended ones. Strictly less checks both the sorting and the absence of repeats.
    for (size_t i = 2; i < names.size(); ++i)
        EXPECT_LT(names[i - 1], names[i]);
}

} // namespace

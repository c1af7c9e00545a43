/*
 * Checks the element library on disk: listing by mask, listing folders, refusing writes and
 * loading through a reader. The fixture fills a temporary folder with four empty files and two
 * subfolders and makes it the base folder, so the expected counts rest on that set. The reader is
 * installed outside the library object, so the loading test puts nullptr back before its local
 * reader is destroyed.
 */
#include "fakeproject.h"
#include "tempfolder.h"

#include "model/elementlibrary.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kastro {
namespace {

using testing::TempFolder;

// Keeps the order of the list, so callers can check sorting as well as content.
std::vector<std::string> Names(const TLibraryList& list, bool folders)
{
    std::vector<std::string> names;
    for (const auto& entry : list)
        if (entry.IsFolder() == folders)
            names.push_back(entry.Name);
    return names;
}

class ElementLibraryTest : public ::testing::Test {
protected:
    ElementLibraryTest()
    {
        for (const char* file : {"B.e3d", "a.E3D", "x.txt", "c.dae"})
            folder.Write(file, "");
        for (const char* sub : {"Z", "m"})
            std::filesystem::create_directory(folder.path() / sub);
        library.Set_BaseFolder(folder.path().string() + "/");
    }
    TempFolder folder;
    TElement_LoadFromDisk library;
};

TEST_F(ElementLibraryTest, FilesByMaskSortedWithoutCaseThenFolders)
{
    // The mask ignores case and filters files only: B.e3d and a.E3D pass, x.txt and c.dae drop
    // out, and both folders follow. A sort by bytes would put B before a and Z before m.
    const TLibraryList list = library.FileList("", "*.e3d");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Name, "a.E3D");
    EXPECT_EQ(list[1].Name, "B.e3d");
    EXPECT_EQ(list[2].Name, "m");
    EXPECT_EQ(list[3].Name, "Z");
    EXPECT_FALSE(list[1].IsFolder());
    EXPECT_EQ(list[2].Folder, &library);

    EXPECT_EQ(Names(library.FileList("", "*.3d1;*.DAE;*.obj"), false), std::vector<std::string>{"c.dae"});
    EXPECT_TRUE(library.FileList("nema/", "*.e3d").empty());
}

TEST_F(ElementLibraryTest, FolderListNeedsABaseFolderAndLeavesTheCurrentFolderAlone)
{
    const auto before = std::filesystem::current_path();
    const auto folders = library.Get_FolderList("", "");
    ASSERT_TRUE(folders);
    auto names = Names(*folders, true);
    // Sorting by bytes puts Z before m and frees the check from the order in which the folders
    // were listed.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Z", "m"}));
    EXPECT_TRUE(Names(*folders, false).empty());
    EXPECT_EQ(std::filesystem::current_path(), before);

    // With a mask the list holds files too: two matching files and two folders.
    EXPECT_EQ(library.Get_FolderList("", "*.e3d")->size(), 4u);

    TElement_LoadFromDisk empty;
    EXPECT_FALSE(empty.Get_FolderList("", ""));
    EXPECT_FALSE(empty.Get_FolderList("", "*.e3d"));
}

TEST_F(ElementLibraryTest, WritesAreRefusedAndNothingIsCreated)
{
    const int files = folder.FileCount();
    EXPECT_FALSE(library.SaveFile(folder / "novi.e3d", "TYPE=2"));
    EXPECT_FALSE(library.MakeNewFolder("Novo"));
    EXPECT_FALSE(library.Rename(0, "B.e3d", "C.e3d"));
    EXPECT_FALSE(library.isFileExists("B.e3d", 0));
    EXPECT_FALSE(library.PosaljiUpitZaNarudbu("B.e3d", "1", "d"));
    EXPECT_TRUE(library.ReadOnly(nullptr));
    EXPECT_EQ(folder.FileCount(), files);
}

TEST_F(ElementLibraryTest, LoadingGoesThroughTheInstalledReader)
{
    EXPECT_EQ(library.LoadFile(folder / "B.e3d", "", 0), nullptr); // no reader yet
    testing::FakeReader reader;
    SetElementReader(&reader);
    EXPECT_NE(library.LoadFile(folder / "B.e3d", "", 0), nullptr);
    EXPECT_NE(library.LoadFile("c.dae", folder.path().string() + "/", 1), nullptr);
    // FakeReader would make an element for this name, so the null comes from the library itself,
    // and the file count stays at two.
    EXPECT_EQ(library.LoadFile(folder / "B.e3d", "", 2), nullptr);
    EXPECT_EQ(reader.files.size(), 2u);
    // The browser joins its paths with "\".
    library.LoadFile(folder.path().string() + "\\m\\d.e3d", "m\\", 0);
    // Backslashes have become slashes, and the folder argument is not added to a path that already
    // holds it. The fake appends the mode after the bar.
    EXPECT_EQ(reader.files.back(), folder.path().string() + "/m/d.e3d|0");
    SetElementReader(nullptr);
}

} // namespace
} // namespace kastro

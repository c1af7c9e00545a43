// The library menus: folders as submenus, files of the mode's extension, folders
// named "User" and links back up the tree, and the model catalogue's menu.
#include "foundation/elementmenu.h"

#include "foundation/programfolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

namespace fs = std::filesystem;

struct ElementMenuFolderFixture : ::testing::Test {
    ElementMenuFolderFixture()
    {
        saved = ElementLibFolder;
        ElementLibFolder = folder.path().toStdString() + "/ELMsav/";
        fs::create_directories(ElementLibFolder);
    }
    ~ElementMenuFolderFixture() override
    {
        ElementLibFolder = saved;
        ElementMenuModelSource() = nullptr;
    }
    void File(const std::string& relative)
    {
        const fs::path path = fs::path(ElementLibFolder) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "e3d";
    }
    QTemporaryDir folder;
    std::string saved;
};

// "Caption" for a file, "Caption[children]" for a folder (tag 1 as "*").
std::string MenuText(const std::vector<TElementMenuEntry>& entries)
{
    std::string text;
    for (const TElementMenuEntry& e : entries) {
        if (!text.empty())
            text += ",";
        text += e.Caption + (e.Tag == 1 ? "*" : "");
        if (e.IsFolder)
            text += "[" + MenuText(e.Children) + "]";
    }
    return text;
}

TEST_F(ElementMenuFolderFixture, FoldersBecomeSubmenusOfTheirElementFiles)
{
    File("K/D/A.e3d");
    File("K/D/b.E3D");
    File("K/D/x.e3d.bak");
    File("K/D/slika.png");
    File("K/c.e3d");
    File("vrh.e3d");  // the top folder's own files are not listed
    const std::vector<TElementMenuEntry> menu = ElementMenuEntries(ElementFilesMenu);
    EXPECT_EQ(MenuText(menu), "K[D[A,b],c]");
    EXPECT_EQ(menu[0].Children[0].Children[1].Path, "K\\D\\b.E3D");
}

TEST_F(ElementMenuFolderFixture, UserFolderAndLinksBackUpAreListedOnce)
{
    File("User/moj.e3d");
    File("K/a.e3d");
    fs::create_directory_symlink(fs::path(ElementLibFolder) / "K", fs::path(ElementLibFolder) / "K" / "natrag");
    EXPECT_EQ(MenuText(ElementMenuEntries(ElementFilesMenu)), "K[natrag[],a],User[moj]");
}

TEST_F(ElementMenuFolderFixture, ModelCatalogueListsModelsKindsAndItemFiles)
{
    File("Donji/A.e3d");
    File("Donji/Dublje/B.e3d");  // deeper folders of an item are not listed
    ElementMenuModelSource() = [] {
        return std::vector<TMenuWorkModel>{{"Bijeli", {{"Donji elementi", {"Donji"}}, {"Prazno", {}}}},
                                           {"Bez vrsta", {}}};
    };
    EXPECT_EQ(MenuText(ElementMenuEntries(ElementFilesMenu)), "Bijeli[Donji elementi[Donji*[A]]]");
    // Appliance models never use the catalogue.
    EXPECT_EQ(MenuText(ElementMenuEntries(ApplianceModelsMenu)), "");
}

} // namespace
} // namespace kastro

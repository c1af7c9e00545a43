/*
 * Checks how the materials of a catalogue group are listed, filtered, searched and placed as
 * thumbnails. Each test starts from an empty catalogue, makes a group, adds materials under the
 * index that NovaGrupa returned, and then passes the group itself, fetched with GetFolderMat, to
 * the function under test. Price rows carry most of the weight: their thickness, active flag and
 * code decide what is listed or found. The strip test also writes a picture file, because coverage
 * is judged from the strip on disk.
 */
#include "catalogues/materiallisting.h"

#include "catalogues/matcatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

// A catalogue over an empty scratch folder, with groups and materials made here.
class MaterialListingTest : public ::testing::Test {
protected:
    MaterialListingTest()
    {
        std::filesystem::create_directories(root);
        catalogue = std::make_unique<Tmaterijal>(root.string() + "/");
    }
    ~MaterialListingTest() override
    {
        // Without this reset the member would be destroyed after the destructor body, when its
        // folder is already gone.
        catalogue.reset();
        std::filesystem::remove_all(root);
    }

    // Makes one price row per thickness, each with the same active flag and code; an empty list
    // leaves the material without rows. The entry stays with the catalogue, so callers do not
    // delete it.
    TMatTex* AddListingMaterial(int group, const std::string& name, std::initializer_list<float> thicknesses,
                                bool active = true, const std::string& code = "")
    {
        TMatTex* entry = catalogue->NoviMaterijal(group, name + ".jpg", Iveral, name + ".jpg");
        entry->Materijal().Naziv = name;
        for (float t : thicknesses) {
            TCjDimData* row = entry->Materijal().CijeneIDimenzije().AddNewCjDimData();
            row->debljina = t;
            row->Aktivan = active;
            row->sifra = code;
        }
        return entry;
    }

    // The process id keeps parallel runs apart. Tests in one process reuse the name, which is why
    // the destructor empties it.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("matlisting-" + std::to_string(getpid()));
    std::unique_ptr<Tmaterijal> catalogue;
};

std::vector<std::string> ListingNames(const std::vector<TMatTex*>& list)
{
    std::vector<std::string> names;
    for (const TMatTex* m : list)
        names.push_back(m->Materijal().Naziv);
    return names;
}

TEST_F(MaterialListingTest, GroupsWhoseNameBeginsWithDollarAreNoTabs)
{
    for (const char* name : {"Iveral", "$Skriveno", "Ploče$2", "$"})
        catalogue->NovaGrupa(name);
    // The dollar sign counts only in first place, so "Ploče$2" stays and a lone "$" goes.
    EXPECT_EQ(MaterialGroupTabNames(*catalogue), (std::vector<std::string>{"Iveral", "Ploče$2"}));
}

TEST_F(MaterialListingTest, TheHintListsFilledFieldsTheGroupAndEveryPriceRow)
{
    const int g = catalogue->NovaGrupa("Iveral");
    TMatTex* oak = AddListingMaterial(g, "Hrast", {18.4f, 25}, true, "H-1");
    oak->Materijal().Proizvodjac = "Egger";
    oak->Materijal().dodatnopolje2 = "mat";
    // The thickness is shown in whole millimetres, 18.4 as 18, and empty fields leave no blank
    // line.
    EXPECT_EQ(MaterialHintText(*oak), "Hrast\nEgger\nmat\nIveral\n\nŠifra, Debljina:\n    H-1 18\n    H-1 25");
    TMatTex* bare = AddListingMaterial(g, "Bijela", {});
    EXPECT_EQ(MaterialHintText(*bare), "Bijela\nIveral\n") << "no rows: no header";
}

TEST_F(MaterialListingTest, ThicknessFilterAndActiveRows)
{
    const int g = catalogue->NovaGrupa("G");
    AddListingMaterial(g, "A", {18, 25});
    AddListingMaterial(g, "B", {16});
    AddListingMaterial(g, "C", {18.2f});
    AddListingMaterial(g, "D", {18}, false);
    AddListingMaterial(g, "E", {});
    const Tmatdata& group = *catalogue->GetFolderMat(g);
    // C's 18.2 mm counts as 18. D has the thickness too, but its row is inactive.
    EXPECT_EQ(ListingNames(ListedGroupMaterials(group, 18)), (std::vector<std::string>{"A", "C"}));
    // Thickness 0 means any, yet D and E stay out because neither has an active row.
    EXPECT_EQ(ListingNames(ListedGroupMaterials(group, 0)), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ListingNames(ListedGroupMaterials(group, 0, [](const TMaterijalObj& m) { return m.Naziv != "B"; })),
              (std::vector<std::string>{"A", "C"}));
    // Padding to three digits makes text order equal numeric order; 18 appears once although A and
    // C both have it.
    EXPECT_EQ(GroupThicknessTexts(group), (std::vector<std::string>{"016", "018", "025"}));
    EXPECT_EQ(GroupThicknessTexts(group, {}, [](int t) { return t < 20; }),
              (std::vector<std::string>{"016", "018"}));
    EXPECT_EQ(ThicknessButtonCaption(18), " 18 ");
    EXPECT_EQ(ThicknessButtonCaption(0), " 0 ");
}

TEST_F(MaterialListingTest, SearchStartsAtThreeCharactersAndFindsRowsByCode)
{
    const int g = catalogue->NovaGrupa("G");
    const int h = catalogue->NovaGrupa("H");
    AddListingMaterial(g, "Hrast", {18});
    AddListingMaterial(h, "Bukva", {18, 36}, true, "BK-77");
    const std::vector<const Tmatdata*> groups{catalogue->GetFolderMat(g), catalogue->GetFolderMat(h)};

    // "hr" would match Hrast, so the empty result comes from the length alone.
    EXPECT_TRUE(SearchMaterials(groups, "hr").empty());
    EXPECT_EQ(MaterialSearchLook("hr", 0), TMaterialSearchLook::Inactive);
    const auto byName = SearchMaterials(groups, "hra");
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0].Caption, "Hrast");
    // A hit on the material's name has no row; a hit by code is captioned with name, code and
    // thickness.
    EXPECT_EQ(byName[0].Row, nullptr);
    EXPECT_EQ(MaterialSearchLook("hra", byName.size()), TMaterialSearchLook::Hits);
    const auto byCode = SearchMaterials(groups, "bk-7");
    // Both rows of Bukva carry BK-77, but one hit comes back, for the first row, 18 mm.
    ASSERT_EQ(byCode.size(), 1u);
    EXPECT_EQ(byCode[0].Caption, "Bukva/BK-77/18");
    EXPECT_TRUE(SearchMaterials(groups, "abc").empty());
    EXPECT_EQ(MaterialSearchLook("abc", 0), TMaterialSearchLook::NoHits);
}

TEST_F(MaterialListingTest, ThumbnailPlaces)
{
    int x = 0, y = 0;
    // The refusals: too narrow, too low, and no items at all.
    EXPECT_FALSE(MaterialItemPosition(0, 3, 100, 300, x, y));
    EXPECT_FALSE(MaterialItemPosition(0, 3, 300, 110, x, y));
    EXPECT_FALSE(MaterialItemPosition(0, 0, 300, 300, x, y));
    ASSERT_TRUE(MaterialItemPosition(3, 5, 340, 300, x, y));  // 340 / 110 rounds to 3 columns
    // Places start at 15 and step 110 across and 100 down. With 3 columns, item 3 opens the second
    // row at 15 and 15 + 100; item 2 sits at 15 + 2 * 110 = 235.
    EXPECT_EQ(x, 15);
    EXPECT_EQ(y, 115);
    ASSERT_TRUE(MaterialItemPosition(2, 5, 340, 300, x, y));
    EXPECT_EQ(x, 235);
    EXPECT_EQ(y, 15);
}

TEST_F(MaterialListingTest, AStripWithTooFewTilesDoesNotCoverTheGroup)
{
    const int g = catalogue->NovaGrupa("G");
    for (const char* name : {"A", "B", "C"})
        AddListingMaterial(g, name, {18});
    const Tmatdata& group = *catalogue->GetFolderMat(g);
    EXPECT_FALSE(ThumbnailStripCoversGroup(group));
    // A 24-bit BMP of 128 x 64 pixels: two tiles.
    const auto writeStrip = [&](int width) {
        // An ofstream does not create missing folders.
        std::filesystem::create_directories(root / "G");
        std::ofstream out(ThumbnailStripFile(group), std::ios::binary);
        // BMP rows are padded to a multiple of 4 bytes. 128 * 3 = 384 and 192 * 3 = 576 already
        // are, so no padding is written; another width might need it.
        const int rowBytes = width * 3, size = 54 + rowBytes * 64;
        // BMP stores its numbers low byte first, whatever the machine's own order.
        auto le = [&](std::uint32_t v, int n) {
            for (int i = 0; i < n; ++i)
                out.put(char((v >> (8 * i)) & 0xFF));
        };
        out << "BM";
        le(std::uint32_t(size), 4); le(0, 4); le(54, 4); le(40, 4); le(std::uint32_t(width), 4); le(64, 4);
        le(1, 2); le(24, 2); le(0, 4); le(std::uint32_t(rowBytes * 64), 4); le(0, 4); le(0, 4); le(0, 4); le(0, 4);
        out << std::string(std::size_t(rowBytes * 64), '\x7f');
    };
    writeStrip(128);
    EXPECT_EQ(ThumbnailStripTiles(ThumbnailStripFile(group)), 2);
    // 128 / 64 gives two tiles for three materials; 192 / 64 gives the third.
    EXPECT_FALSE(ThumbnailStripCoversGroup(group));
    writeStrip(192);
    EXPECT_TRUE(ThumbnailStripCoversGroup(group));
}

} // namespace
} // namespace kastro

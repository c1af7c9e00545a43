/*
 * Tests the classification lists: how free ids are given out, how CSV lines are imported or
 * refused, and how the lists and an item's extra data survive saving and loading. The fixture
 * gives a test its own temporary folder and collects the reported messages, so exact texts and
 * their order can be compared.
 */
#include "catalogues/hardwareclassification.h"
#include "foundation/useralerts.h"
#include "tests/support/classification.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

class Classification : public ::testing::Test {
protected:
    Classification() : dir(fs::temp_directory_path() / ("kastro_dpks_" + std::to_string(::getpid())))
    {
        fs::create_directories(dir);
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~Classification() override
    {
        // The handler captures this, so it is removed before the fixture's members are destroyed.
        SetMessageHandler({});
        fs::remove_all(dir);
    }
    std::string Csv(const std::string& text)
    {
        const std::string file = (dir / "import.csv").string();
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned. A second call overwrites the same file.
        std::ofstream(file) << text;
        return file;
    }

    fs::path dir;
    std::vector<std::string> messages;
};

TEST_F(Classification, NewEntriesTakeTheLowestFreeId)
{
    TProizvodjacGroupList list;
    // The ids 0, 1 and 3 leave a gap at 2. The first Make fills it, and the next one gets 4.
    for (int id : {0, 1, 3})
        test::AddGroup(list, id, "E" + std::to_string(id));
    EXPECT_EQ(list.Make()->Id(), 2);
    EXPECT_EQ(list.Make()->Id(), 4);
    EXPECT_EQ(list.GetNameFromId(-1), "");
    EXPECT_EQ(list.GetNameFromId(3), "E3");
    EXPECT_EQ(list.IndexOfName("e1"), 1);
    EXPECT_EQ(list.getBasicGroup(9), nullptr);
}

TEST_F(Classification, ImportsLinesAndReportsEachBadOne)
{
    TProizvodjacGroupList list;
    // The blank line is passed over silently. 5;Beta repeats an id and 7; has no name, so both are
    // refused with a message that quotes the line. Gamma has no id and gets 0, the lowest free
    // one, which leaves 1 for Delta.
    list.ImportFromCSV(Csv("5;Alpha\n\n5;Beta\n;Gamma\n7;\nx;Delta\n"), ';');
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetNameFromId(5), "Alpha");
    EXPECT_EQ(list.GetNameFromId(0), "Gamma");
    EXPECT_EQ(list.GetNameFromId(1), "Delta"); // a non-number id counts as none
    EXPECT_EQ(messages, (std::vector<std::string>{"Id več postoji\n5;Beta", "Nema naziva\n7;"}));
    // A file that does not exist leaves the entries as they were.
    list.ImportFromCSV((dir / "missing.csv").string(), ';');
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(Classification, ImportsSubcategoriesIntoTheirCategory)
{
    TPotCategoryGroupList categories;
    auto& hinges = test::AddGroup<TPotCategory>(categories, 1, "Hinges");
    // The fields are category id, subcategory id and name. Category 7 does not exist and is
    // reported, the line with only 1 is skipped without a message, and Corner, having no id, gets
    // 0.
    categories.ImportSubCategoyFromCSV(Csv("1;4;Flat\n7;1;Delta\n1\n1;;Corner\n"), ';');
    EXPECT_EQ(messages, std::vector<std::string>{"Nema ID kategorije !!!\n7;1;Delta"});
    ASSERT_EQ(hinges.SubCategoryList().Count(), 2);
    EXPECT_EQ(hinges.SubCategoryList().GetNameFromId(4), "Flat");
    EXPECT_EQ(hinges.SubCategoryList().GetNameFromId(0), "Corner");
    auto* flat = static_cast<TPotSubCategory*>(hinges.SubCategoryList().GetId(4));
    EXPECT_EQ(flat->PotCategory(), &hinges);
}

TEST_F(Classification, RoundTripsAndAddsThePredefinedCategoriesOnLoad)
{
    TDPKS saved;
    test::AddGroup(saved.Dobavljaci(), 2, "Okovi d.o.o.");
    test::AddGroup(saved.Proizvodjaci(), 10, "Blum");
    // 9000 is also the id of a predefined category, stored here under a name of the user's own.
    auto& handles = test::AddGroup<TPotCategory>(saved.Categoryes(), 9000, "Moje ručke");
    test::AddGroup(handles.SubCategoryList(), 3, "Metalne");
    EXPECT_EQ(saved.Categoryes().Count(), 1); // never loaded: nothing predefined
    const std::string file = (dir / "TDPKS.dkps").string();
    saved.SaveToFile(file);

    TDPKS loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(loaded.Dobavljaci().GetNameFromId(2), "Okovi d.o.o.");
    EXPECT_EQ(loaded.Proizvodjaci().GetNameFromId(10), "Blum");
    // Loading adds only the predefined category that is absent, 9001; the stored 9000 keeps its
    // own name.
    ASSERT_EQ(loaded.Categoryes().Count(), 2);
    EXPECT_EQ(loaded.Categoryes().GetNameFromId(9000), "Moje ručke");
    EXPECT_EQ(loaded.Categoryes().GetNameFromId(9001), "Nogice");
    TPotCategory* category = loaded.Categoryes().CategoryOfId(9000);
    EXPECT_EQ(category->SubCategoryList().GetNameFromId(3), "Metalne");
    // The link back to the parent must be rebuilt on load and point to the loaded category.
    EXPECT_EQ(static_cast<TPotSubCategory*>(category->SubCategoryList().GetId(3))->PotCategory(), category);
    EXPECT_EQ(loaded.getData(2), &loaded.Categoryes());
    EXPECT_EQ(loaded.getData(3), nullptr);

    TDPKS empty;
    // Even a set saved empty receives the predefined categories on load, here with the default
    // name.
    empty.LoadFromString(TDPKS().SaveToString());
    EXPECT_EQ(empty.Categoryes().GetNameFromId(9000), "Ručkice");
}

TEST_F(Classification, AListOfAnotherRevisionLoadsNoEntries)
{
    TProizvodjacGroupList list;
    test::AddGroup(list, 1, "One");
    std::string hex = list.SaveToString();
    // "GrpLst" is followed by the list mark and its revision, a one-byte integer: make it 1.
    const std::size_t at = hex.find("4772704C7374") + 12 + 4;
    // Guards the offset: 12 digits cover the six letters of GrpLst and 4 more the two bytes before
    // the revision's value. If the layout shifts, the test stops here instead of altering some
    // other byte.
    ASSERT_EQ(hex.substr(at, 2), "00");
    hex.replace(at, 2, "01");
    list.LoadFromString(hex);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(Classification, ExtraDataRoundTripsAsAString)
{
    TDPKSExtraData data;
    EXPECT_EQ(data.Dobavljac, -1);
    data.Dobavljac = 1;
    data.Proizvodjac = 2;
    data.Category = 3;
    data.Subcategory = 4;
    data.Tezina = 1.25;
    data.SifraDobavljaca = "D1";
    data.SifraProizvodjaca = "P1";
    data.ModelFile = "m.3d1";
    data.ElementFile = "e.E3D";
    data.Pakiranje = 50;
    TDPKSExtraData read;
    read.LoadFromString(data.SaveToString());
    // Comparing the saved strings covers the fields that reach the stream. A field missing from
    // both strings would go unnoticed, hence the direct checks below.
    EXPECT_EQ(read.SaveToString(), data.SaveToString());
    EXPECT_EQ(read.Subcategory, 4);
    EXPECT_EQ(read.ElementFile, "e.E3D");
    EXPECT_EQ(read.Pakiranje, 50);
}

} // namespace
} // namespace kastro

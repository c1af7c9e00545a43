// The material list: keys, every lookup with its answer for a missing material, the
// texture repeat of meshes, the bump decision and the materials window's search.

#include "catalogues/mattexlist.h"

#include "render/texturebumpmode.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

// Entries with a picture and, when given, a UID.
class MatTexListLookups : public testing::Test {
protected:
    // Two entries share a name, one picture has a folder and capitals, and another has two dots.
    // Each feeds a different lookup below.
    MatTexListLookups()
    {
        Add("Bijela", "", "Teksture\\BIJELA_01.jpg");
        Add("Hrast", "0123456789abcdef0123456789abcdef", "hrast.2.png");
        Add("Bijela", "", "druga.bmp");
    }
    TMatTex* Add(const std::string& name, const std::string& uid, const std::string& picture)
    {
        auto* entry = new TMatTex("Grupa");
        entry->Materijal().Naziv = name;
        entry->Materijal().PicFile = picture;
        // The UID is set before the entry is filed, because the key is made at filing.
        entry->SetUID(uid);  // an empty text keeps the generated one
        // The list owns the entry from here on, until Extract hands it out.
        list.Add(entry);
        return entry;
    }
    TMatTexList list;
};

TEST_F(MatTexListLookups, KeysAreUidsOrPictureStemsAndEveryMissAnswersAsTheCallersExpect)
{
    // Insert files an entry under its picture stem whatever its UID.
    auto* inserted = new TMatTex("Grupa");
    inserted->Materijal().PicFile = "Orah.jpg";
    // Inserting at 0 moves the others up by one: the first Bijela is now 1, Hrast 2 and the second
    // Bijela 3.
    list.Insert(inserted, 0);
    EXPECT_EQ(list.GetNameFromId(0), "Orah");
    EXPECT_EQ(list.GetNameFromId(2), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(list.GetIdFromName("0123456789ABCDEF0123456789ABCDEF", false), 2) << "keys ignore letter case";
    EXPECT_EQ(list.GetIdFromName("orah", false), 0);

    // The answers are worked out while the array is filled, so they describe the list before the
    // changes further down. Misses differ: a flag chooses between -1 and 0, while a map name
    // answers 0, which cannot be told from a hit on the first entry.
    struct Case {
        const char* what;
        int got, expected;
    } cases[] = {
        {"unknown key", list.GetIdFromName("Nema", false), -1},
        {"unknown key, first key's id", list.GetIdFromName("Nema", true), 0},
        {"UID exactly", list.GetIdFromUID("0123456789abcdef0123456789abcdef", false), 2},
        {"UID in other letters", list.GetIdFromUID("0123456789ABCDEF0123456789ABCDEF", false), -1},
        {"unknown UID, prevented", list.GetIdFromUID("x", true), 0},
        {"first of two names", list.GetIdFromShortName("Bijela"), 1},
        {"unknown name", list.GetIdFromShortName("Nema"), -1},
        {"map name, letter case ignored", list.GetMatFromMapName("bijela_01"), 1},
        {"map name up to the first dot", list.GetMatFromMapName("HRAST"), 2},
        {"unknown map name", list.GetMatFromMapName("nema"), 0},
        {"record's id", list.GetMatid(&list.GetMatTex(3)->Materijal()), 3},
        {"foreign record", list.GetMatid(nullptr), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    const int count = list.Count();
    // The two nearest ids outside the list. Names fall back to a fixed text and pointers to null.
    for (int id : {-1, count}) {
        EXPECT_EQ(list.GetNameFromId(id), "F101") << id;
        EXPECT_EQ(list.GetShortNameFromId(id), "F101") << id;
        EXPECT_EQ(list.GetNameFromId1(id), "F101") << id;
        EXPECT_EQ(list.GetMatTex(id), nullptr) << id;
        EXPECT_EQ(list.GetMatData(id), nullptr) << id;
    }
    // 0 comes back although there is no entry 0, so this answer is not proof of a valid id.
    EXPECT_EQ(TMatTexList().GetIdFromName("x", true), 0) << "an empty list";

    // A UID changed after filing is still found, and the list forgets a taken entry.
    list.GetMatTex(3)->SetUID("novi");
    EXPECT_EQ(list.GetIdFromUID("novi", false), 3);
    // Ownership passes to the caller, and the entry's key has to leave the list with it.
    std::unique_ptr<TMatTex> taken = list.Extract(list.GetMatTex(2));
    EXPECT_EQ(list.GetIdFromName("0123456789abcdef0123456789abcdef", false), -1);
    EXPECT_EQ(list.Count(), count - 1);
}

TEST_F(MatTexListLookups, ScriptFunctionsReadTheProgramList)
{
    // The program list is shared, so it is emptied before use to make this entry id 0, and again
    // afterwards so that nothing leaks into other tests.
    Materijali().Clear();
    auto* entry = new TMatTex("");
    entry->SetUID("ametal");
    Materijali().Add(entry);
    EXPECT_EQ(GetMaterijalId("AMETAL"), 0);
    // An unknown name gives 0, the same as the real hit above.
    EXPECT_EQ(GetMaterijalId("nema"), 0);
    EXPECT_EQ(GetMaterijalData(0), &entry->Materijal());
    EXPECT_EQ(GetMaterijalData(1), nullptr);
    Materijali().Clear();
}

TEST(MatTexEntry, RepeatFactorsAndTheBumpDecision)
{
    TMatTex glass("");
    glass.Materijal().Tip = Staklo;
    float tX = 0, tY = 0;
    // Starts as true so that the false below must have been written by the call.
    bool bump = true;
    glass.GetTexRepeatFactor(600, 2000, tX, tY, bump);
    // Glass repeats by the size asked for: 1000 / 600 is about 1.67 and 1000 / 2000 is 0.5.
    EXPECT_FLOAT_EQ(tX, 1000.0f / 600);
    EXPECT_FLOAT_EQ(tY, 1000.0f / 2000);
    EXPECT_FALSE(bump);
    glass.Materijal().Tip = Iveral;
    glass.Materijal().TexX = 2500;
    glass.GetTexRepeatFactor(600, 2000, tX, tY, bump);
    // A board uses its texture size instead: 2500 / 1000 = 2.5, whatever the width of 600.
    EXPECT_FLOAT_EQ(tX, 2.5f);
    EXPECT_FLOAT_EQ(tY, 2.0f);

    TMatTex board("");
    TCjDimData* row = board.Materijal().CijeneIDimenzije().AddNewCjDimData();
    row->sirina = 600;
    row->duzina = 2000;
    row->BumpImage = "n.png";
    // Another global, saved so that later tests find it unchanged.
    const int savedMode = BoardTextureBumpMode;
    BoardTextureBumpMode = 0;
    EXPECT_TRUE(board.DoIHaveBumpMap(600, 2000));
    EXPECT_FALSE(board.DoIHaveBumpMap(600, 2001)) << "only a row of exactly that size";
    board.Materijal().AddonData.refpic = "m.png";
    EXPECT_TRUE(board.DoIHaveBumpMap(0, 0)) << "the material-wide map";
    // A negative size is refused even though the material-wide map is set.
    EXPECT_FALSE(board.DoIHaveBumpMap(-1, 0));
    BoardTextureBumpMode = -1;
    EXPECT_FALSE(board.DoIHaveBumpMap(600, 2000));
    // With the mode at -1 the name is empty too, although both the row and the material have a
    // map.
    EXPECT_EQ(board.GetNormalMapName(600, 2000), "");
    BoardTextureBumpMode = savedMode;

    board.Replace("");
    EXPECT_TRUE(board.Refresh);
    board.ReplaceBump("drugi.png", true);
    EXPECT_EQ(board.Materijal().AddonData.refpic, "m.png") << "a row's map is not the material's";
}

TEST(MatTexEntry, FilterMatchesWordsInFieldOrderThenRowCodesAndTheThickness)
{
    TMatTex entry("");
    TMaterijalObj& m = entry.Materijal();
    m.Naziv = "Hrast natur";
    m.Proizvodjac = "Egger";
    TCjDimData* thin = m.CijeneIDimenzije().AddNewCjDimData();
    thin->debljina = 18;
    thin->sifra = "H1145-18";
    TCjDimData* thick = m.CijeneIDimenzije().AddNewCjDimData();
    thick->debljina = 38;
    thick->sifra = "H1145-38";
    // The spaces around "hrast" and its small letters must not prevent a match with "Hrast natur".
    const std::vector<std::string> include = {" hrast ", "egger"}, exclude = {"bukva"}, excludeHit = {"natur"};
    const std::vector<std::string> codes = {"h1145"}, empty;
    // The lists replace the text when given, which is why "ignored" does no harm. Row codes are
    // tried after the material's own fields: "1145" occurs in both codes, and the first row is
    // returned. A thickness of 0 means any, and a match by thickness alone names no row.
    struct Case {
        const char* what;
        std::string text;
        const std::vector<std::string>*in, *out;
        int thickness;
        bool passes;
        TFileWorker* returned;
    } cases[] = {
        {"text in the name", "natur", nullptr, nullptr, 0, true, nullptr},
        {"text nowhere", "bukva", nullptr, nullptr, 0, false, nullptr},
        {"every wanted word, no unwanted one", "ignored", &include, &exclude, 0, true, nullptr},
        {"an unwanted word", "", &include, &excludeHit, 0, false, nullptr},
        {"a row code names the first row", "1145", nullptr, nullptr, 0, true, thin},
        {"wanted row code", "", &codes, &empty, 0, true, thin},
        {"no row of that thickness", "hrast", nullptr, nullptr, 25, false, nullptr},
        {"a row of that thickness", "", nullptr, nullptr, 38, true, nullptr},
    };
    for (const Case& c : cases) {
        TFilterInfo info;
        info.Text = c.text;
        info.IncludeTextList = c.in;
        info.ExcludeTextList = c.out;
        info.Debljina = c.thickness;
        // Preset to the entry, so a null afterwards shows that FilterCompare cleared it.
        info.returnValue = &entry;
        EXPECT_EQ(entry.FilterCompare(info), c.passes) << c.what;
        EXPECT_EQ(info.returnValue, c.returned) << c.what;
    }
}

} // namespace
} // namespace kastro

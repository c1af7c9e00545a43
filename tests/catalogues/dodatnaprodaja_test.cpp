/*
 * Tests the extra-sales list, the parameter list and the file of user-edited rows. They pin down
 * the price arithmetic, what a copy appends, the text and stream forms of parameters, and how
 * saving and loading cope with missing folders, damaged files and targets that cannot be written.
 * The file tests work in temporary folders named after the process id, so parallel runs do not
 * collide.
 */
#include "catalogues/dodatnaprodaja.h"
#include "catalogues/potparametri.h"
#include "foundation/useralerts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kastro {
namespace {

namespace fs = std::filesystem;

// A price of 100 less 15 percent is 85 a piece, and three pieces make 255. The second row has a
// price of 7 but quantity 0, so the total stays at 255.
TEST(DodatnaProdaja, AmountsFollowPriceDiscountAndQuantity)
{
    TdodatnaProdaja list;
    EXPECT_EQ(list.GetIznos(), 0);
    TredDodatneProdaje* row = list.NoviRed();
    row->cijena = 100;
    row->rabat = 15;
    row->kolicina = 3;
    EXPECT_DOUBLE_EQ(row->GetJedinicnaCijena(), 85);
    EXPECT_DOUBLE_EQ(row->GetIznos(), 255);
    list.NoviRed()->cijena = 7; // quantity 0
    EXPECT_DOUBLE_EQ(list.GetIznos(), 255);
    // An index past the end and a null row must both be ignored: the two rows are still there
    // afterwards.
    list.ObrisiRed(5);
    list.ObrisiRed(nullptr);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.getindexReda(row), 0);
    EXPECT_EQ(list.GetRed(2), nullptr);
}

TEST(DodatnaProdaja, CopyAppendsEveryFieldOfTheSourceRows)
{
    TdodatnaProdaja source;
    // The rows differ on purpose: only row 1 has an empty Opis and only row 2 has a GUID, so a
    // skipped or misplaced field shows up.
    for (int i = 0; i < 3; ++i) {
        TredDodatneProdaje* row = source.NoviRed();
        row->Sifra = "S" + std::to_string(i);
        row->Opis = i == 1 ? "" : "Rad";
        row->jmj = "kom";
        row->GUID = i == 2 ? "{G}" : "";
        row->cijena = 10.5 * i;
        row->kolicina = i;
        row->rabat = 5;
    }
    TdodatnaProdaja target;
    // The two blank rows stay in front, so source rows 0 to 2 land at 2 to 4. Target row 4 is
    // therefore source row 2, with the price 10.5 * 2 = 21, and the blank rows add nothing to the
    // total.
    target.NoviRed();
    target.NoviRed();
    target.kopiraj(source);
    ASSERT_EQ(target.GetCount(), 5);
    EXPECT_EQ(target.GetRed(4)->Sifra, "S2");
    EXPECT_EQ(target.GetRed(4)->GUID, "{G}");
    EXPECT_EQ(target.GetRed(3)->Opis, "");
    EXPECT_DOUBLE_EQ(target.GetRed(4)->cijena, 21);
    EXPECT_DOUBLE_EQ(target.GetIznos(), source.GetIznos());
}

TEST(Parametri, CommaTextStreamAndRenaming)
{
    TparameterList list;
    // The entry with an empty name is dropped, which leaves two. Lookup ignores case, and the text
    // x, not being a number, reads as 0.
    list.SetCommaText("a=1.5,b=x,=3");
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_FLOAT_EQ(list.ParametarByName("A")->Value(), 1.5f);
    EXPECT_EQ(list.ParametarByName("b")->Value(), 0);

    TParametar* a = list.ParametarByName("a");
    a->SetName("Visina");
    EXPECT_EQ(list.ParametarByName("visina"), a);
    EXPECT_EQ(list.ParametarByName("a"), nullptr);
    list.getParametar(1)->SetDescription("opis");

    TparameterList read;
    // Loading replaces the content: with this entry still present the count below would be 3.
    read.Dodaj("stale", 1);
    read.LoadFromString(list.SaveToString());
    ASSERT_EQ(read.Count(), 2u);
    EXPECT_FLOAT_EQ(read.ParametarByName("Visina")->Value(), 1.5f);
    EXPECT_EQ(read.ParametarByName("b")->Description(), "opis");
    EXPECT_EQ(read.ParametarByName("b")->Value(), 0);

    // A parameter of value 0 without a description stores its name only.
    TParametar bare;
    bare.SetName("n");
    // The stream is hex text with two digits to a byte, so the D, s and c of a tag appear as 44,
    // 73 and 63.
    const std::string hex = bare.SaveToString();
    EXPECT_EQ(hex.find("447363"), std::string::npos); // no "Dsc"
    EXPECT_EQ(hex.find("56616C"), std::string::npos);    // no "Val"

    TparameterList copy;
    // Kopiraj appends where LoadFromString replaces: one entry of its own and two copied ones make
    // three.
    copy.Dodaj("x", 2);
    copy.Kopiraj(read);
    EXPECT_EQ(copy.Count(), 3u);
}

TEST(UserOverrides, SaveCreatesTheFolderAndLoadReadsItBack)
{
    const fs::path dir = fs::temp_directory_path() / ("kastro_userpot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    TUserEditRedItemList saved(nullptr);
    EXPECT_EQ(saved.FileName(), "UserPot.dat");
    // Neither this folder nor its parent exists yet, so DoSave has to create the whole path.
    saved.SetAppFolder((dir / "Kastro/Potrosni/").string());
    TredDodatneProdaje* row = saved.NoviRed();
    row->GUID = "{A}";
    row->Opis = "Šarka";
    saved.DoSave();

    TUserEditRedItemList loaded(nullptr);
    loaded.SetAppFolder(saved.AppFolder());
    loaded.DoLoad();
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(loaded.GetRed(0)->Opis, "Šarka");

    // A damaged file is ignored.
    std::ofstream(dir / "Kastro/Potrosni/UserPot.dat") << "garbage";
    TUserEditRedItemList damaged(nullptr);
    damaged.SetAppFolder(saved.AppFolder());
    damaged.DoLoad();
    EXPECT_EQ(damaged.GetCount(), 0);

    // A folder that cannot be made is reported and nothing is written.
    std::vector<std::string> messages;
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    TUserEditRedItemList blocked(nullptr);
    // UserPot.dat is a regular file by now, so no folder can be created beneath it.
    blocked.SetAppFolder((dir / "Kastro/Potrosni/UserPot.dat/sub/").string());
    blocked.DoSave();
    // The handler refers to the local vector, so it must be removed before the test returns.
    SetMessageHandler({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("New directory add failed with error : ", 0), 0u);
    fs::remove_all(dir);
}

// The override window saves on every accept; a file it cannot write must come back
// as a refusal the user is told of, not as an exception through the window.
TEST(UserOverrides, AFileThatCannotBeWrittenIsReportedAndRefused)
{
    const fs::path dir = fs::temp_directory_path() / ("kastro_userpot_ro_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "UserPot.dat"); // a folder where the file must go
    std::vector<std::string> messages;
    SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    TUserEditRedItemList list(nullptr);
    list.SetAppFolder(dir.string() + "/");
    list.NoviRed()->GUID = "{A}";
    // Starts as true, so the check for false below proves that DoSave itself returned the refusal.
    bool saved = true;
    EXPECT_NO_THROW(saved = list.DoSave());
    SetMessageHandler({});
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("UserPot.dat"), std::string::npos) << messages[0];

    // With the blocking folder gone, the same list must save: a refusal leaves no lasting state
    // behind.
    fs::remove_all(dir);
    EXPECT_TRUE(list.DoSave()) << "a folder that can be made and a file that can be written";
    fs::remove_all(dir);
}

} // namespace
} // namespace kastro

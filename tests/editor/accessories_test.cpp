// The accessories' decisions without windows: the project total, who holds an
// accessory and what the user may change, the groups a pick offers and its search,
// typed numbers, and the user's overrides of catalogue items.
#include "editor/accessories.h"
#include "editor/numberentry.h"
#include "editor/useroverride.h"

#include "catalogues/potrosnidata.h"
#include "foundation/numformat.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"
#include "tests/support/hardware.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kastro {
namespace {

// A catalogue piece of that name, code and price, accessory unless said.
TPotDataRef AccessoryItem(const std::string& name, const std::string& code, double price, bool accessory = true)
{
    // The price belongs to a row of the item. The first row is used if the item has one, otherwise
    // one is made.
    TPotDataHandle item = test::Item(Komadni, name, code);
    item->data->Acessories = accessory;
    TCjPotobj* row = item->data->Count() > 0 ? item->data->GetSirdata(0) : item->data->NewItem();
    row->cijena = price;
    return test::AddItem(std::move(item));
}

// Creator says who put the piece in: in these tests 2 stands for the user's own and 0 for one the
// user may not change. The returned pointer is taken before the list becomes the owner.
TKomadni* AddPiece(Tpotrosni& list, const TPotDataRef& item, float quantity, int creator = 0)
{
    auto piece = std::make_unique<TKomadni>(item);
    piece->SetKolicina(quantity);
    piece->Creator = creator;
    TKomadni* added = piece.get();
    list.Add(std::move(piece));
    return added;
}

// The catalogue is shared by the whole program, so it is emptied on both sides of a test and no
// item leaks into the next one.
class AccessoryCatalogue : public testing::Test {
protected:
    AccessoryCatalogue() { PotrosniData().ClearAll(); }
    ~AccessoryCatalogue() override { PotrosniData().ClearAll(); }
};

// The dummy piece costs 1000 and must not show in the sum. The project's three hinges have a
// rebate of 50 percent: 30 becomes 15, and 100 + 20 + 10 + 15 + 7 = 152. A null element in the
// list and a null project are passed over.
TEST_F(AccessoryCatalogue, TheTotalAddsCabinetsAccessoriesProjectHardwareAndOtherRows)
{
    const TPotDataRef hinge = AccessoryItem("Sarka", "S1", 10);
    const TPotDataRef dummy = AccessoryItem("Prazno", "P1", 1000);
    const_cast<TPotDataObj*>(dummy.get())->data->Fdummy = true;
    TElement cabinet;
    cabinet.SetCijenaE(100);
    AddPiece(*cabinet.Potrosni(), hinge, 2);
    AddPiece(*cabinet.Potrosni(), dummy, 1);
    auto* child = new TElement(&cabinet);
    AddPiece(*child->Potrosni(), hinge, 1);
    Tpotrosni project;
    AddPiece(project, hinge, 3)->Rabat = 50;

    // 100 + 2 x 10 + 10 (the child's) + 3 x 10 less half + 7 other.
    EXPECT_DOUBLE_EQ(AccessoriesTotal({&cabinet, nullptr}, &project, 7, true), 152);
    // With the last argument false the total is 0, whatever the lists hold.
    EXPECT_DOUBLE_EQ(AccessoriesTotal({&cabinet}, &project, 7, false), 0);
    EXPECT_DOUBLE_EQ(AccessoriesTotal({}, nullptr, 0, true), 0);
}

// Adding 12.34 ten thousand times in single precision would drift visibly, as floats near 123400
// are almost 0.008 apart. The sum must stay within a millionth.
TEST_F(AccessoryCatalogue, ALargeTotalIsExactToTheCent)
{
    const TPotDataRef screw = AccessoryItem("Vijak", "V1", 12.34);
    Tpotrosni project;
    for (int i = 0; i < 10000; ++i)
        AddPiece(project, screw, 1);
    const double total = AccessoriesTotal({}, &project, 0, true);
    EXPECT_EQ(FloatFixed(total, 2), "123400.00");
    EXPECT_NEAR(total, 123400, 1e-6);
}

// The holder of a piece on a board is the element the board belongs to, not the board. The row
// name gets that element's name in front when it is not the top one. A piece the user built in can
// still have a fixed quantity, when its item is counted by a side.
TEST_F(AccessoryCatalogue, AChildsAccessoryNamesItsCabinetAndOnlyUserPiecesChange)
{
    const TPotDataRef hinge = AccessoryItem("Sarka", "S1", 10);
    TPotDataHandle sided = test::Item(Komadni, "Letva", "L1");
    // Makes the quantity follow from a side, which is what closes it to typing below.
    sided->data->FCalcSide = pcsSir;
    const TPotDataRef byWidth = test::AddItem(std::move(sided));
    TElement top;
    top.SetNaziv("Donji");
    auto* child = new TElement(&top);
    child->SetNaziv("Ladica");
    Tdaska* board = Tdaska::CreateDaska(child, 0, 0, 0, 700, 500, 18);
    TKomadni* own = AddPiece(*top.Potrosni(), hinge, 1, 2);
    TKomadni* onBoard = AddPiece(*board->Potrosni(), hinge, 1, 0);
    TKomadni* counted = AddPiece(*top.Potrosni(), byWidth, 1, 2);

    EXPECT_EQ(AccessoryHolder(*own), &top);
    EXPECT_EQ(AccessoryHolder(*onBoard), child);
    EXPECT_EQ(AccessoryRowName(*own, top), "Sarka");
    EXPECT_EQ(AccessoryRowName(*onBoard, top), "Ladica/Sarka");
    EXPECT_TRUE(UserBuiltIn(*own) && QuantityEditable(*own));
    EXPECT_FALSE(UserBuiltIn(*onBoard) || QuantityEditable(*onBoard));
    EXPECT_TRUE(UserBuiltIn(*counted));
    EXPECT_FALSE(QuantityEditable(*counted));
}

// A pick for an element offers both kinds of visible groups, one for the project just those with
// TipGrupe 1. The search looks in names and codes and tells capitals apart: "SLAV" finds the tap
// by name and "slav" nothing, while "ab" finds the hinge by its code "abc", once for each group it
// is in.
TEST_F(AccessoryCatalogue, PicksOfferGroupsByKindAndSearchLetterCaseCounting)
{
    TListaGrupaPotrosnog& groups = PotrosniData().ListaGrupaPotrosnog();
    TGrupaPostrosnog* element = groups.NapraviNovuGrupu("Okovi");
    TGrupaPostrosnog* project = groups.NapraviNovuGrupu("Oprema");
    project->TipGrupe = 1;
    TGrupaPostrosnog* hidden = groups.NapraviNovuGrupu("Skriveno");
    hidden->TipGrupe = 1;
    hidden->Visible = false;
    auto* tap = const_cast<TPotDataObj*>(AccessoryItem("SLAVINA", "SL-1", 50).get());
    auto* hinge = const_cast<TPotDataObj*>(AccessoryItem("Sarka", "abc", 5).get());
    element->AddNewPotrosni(hinge);
    project->AddNewPotrosni(tap);
    project->AddNewPotrosni(hinge);

    EXPECT_EQ(OfferedGroups(groups, gtElement), (std::vector<TGrupaPostrosnog*>{element, project}));
    EXPECT_EQ(OfferedGroups(groups, gtProject), (std::vector<TGrupaPostrosnog*>{project}));

    const std::vector<TArticle> all = SearchListOf(OfferedGroups(groups, gtElement));
    ASSERT_EQ(all.size(), 3u);  // the hinge of both groups twice
    const auto found = [&all](const std::string& text) {
        std::vector<std::string> names;
        for (const TArticle& a : SearchArticles(all, text))
            names.push_back(a.first);
        return names;
    };
    EXPECT_EQ(found("SLAV"), std::vector<std::string>{"SLAVINA"});
    EXPECT_TRUE(found("slav").empty());
    EXPECT_EQ(found("SL-"), std::vector<std::string>{"SLAVINA"});  // by code
    EXPECT_EQ(found("ab"), (std::vector<std::string>{"Sarka", "Sarka"}));
    EXPECT_TRUE(found("zzz").empty());
    // The groups hang on the shared catalogue data, so the test takes its own out again.
    groups.ObrisiGrupu(element);
    groups.ObrisiGrupu(project);
    groups.ObrisiGrupu(hidden);
}

// The cabinet itself comes first, then its children. Child a has a group list too, but an empty
// one, and is left out.
TEST_F(AccessoryCatalogue, OnlyCabinetsWithAccessoryGroupsAreOfferedForBuildingIn)
{
    TListaGrupaPotrosnog withGroup(&PotrosniData()), empty(&PotrosniData());
    withGroup.NapraviNovuGrupu("Okovi");
    TElement top;
    auto* a = new TElement(&top);
    auto* b = new TElement(&top);
    EXPECT_TRUE(BuildInTargets(top).empty());  // nothing wired: nothing offered
    AccessoryGroupsLink().GroupsOf = [&](TElement& e) { return &e == b || &e == &top ? &withGroup : &empty; };
    EXPECT_EQ(BuildInTargets(top), (std::vector<TElement*>{&top, b}));
    (void)a;
    // The function holds references to locals of this test and must not outlive them.
    AccessoryGroupsLink().GroupsOf = nullptr;
}

// The decimal sign is a point. A comma is refused in a plain number but accepted as thousands
// separator in a price. Empty text is no number, yet a price of 0.
TEST(NumberEntries, TextsConvertOrKeepTheOldValueWithAMessage)
{
    EXPECT_EQ(IntegerEntry("12"), 12);
    EXPECT_FALSE(IntegerEntry("1.5"));
    EXPECT_FALSE(IntegerEntry("abc"));
    EXPECT_EQ(NumberEntry("2.5"), 2.5);
    EXPECT_FALSE(NumberEntry("2,5"));
    EXPECT_FALSE(NumberEntry(""));
    EXPECT_EQ(PriceEntry("1,234.50"), 1234.5);
    EXPECT_EQ(PriceEntry(""), 0);
    EXPECT_FALSE(PriceEntry("12a"));

    std::vector<std::string> messages;
    SetMessageHandler([&messages](const std::string& m) { messages.push_back(m); });
    double value = 7;
    // A failed entry leaves the value at 7 and gives a message that quotes the text; the good
    // entry after it gives none, hence one message in all.
    EXPECT_FALSE(TakeNumber(NumberEntry("x1"), "x1", value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(TakeNumber(NumberEntry("3"), "3", value));
    EXPECT_EQ(value, 3);
    // The handler writes into a local vector, so it is taken out before the vector goes.
    SetMessageHandler(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("x1"), std::string::npos);
}

// The filter looks at the text typed so far: a point is accepted once, a comma or letter not at
// all, and backspace passes so that typing can be corrected. A lone point can still be typed and
// counts as 0.
TEST(NumberEntries, QuantityFieldsFilterTheirKeys)
{
    EXPECT_TRUE(AcceptPickQuantityKey("", '7'));
    EXPECT_TRUE(AcceptPickQuantityKey("1", '.'));
    EXPECT_FALSE(AcceptPickQuantityKey("1.", '.'));
    EXPECT_FALSE(AcceptPickQuantityKey("1", ','));
    EXPECT_FALSE(AcceptPickQuantityKey("1", 'a'));
    EXPECT_TRUE(AcceptPickQuantityKey("1", '\b'));
    EXPECT_EQ(PickQuantity("."), 0);
    EXPECT_EQ(PickQuantity(""), 0);
    EXPECT_EQ(PickQuantity("2.5"), 2.5f);

    // Without a second argument the price is rounded to whole units and still printed with two
    // decimals; with 10 the half stays. Amounts are padded with blanks to six characters.
    EXPECT_EQ(PriceText(123456.789), "123,457.00");
    EXPECT_EQ(PriceText(1234.5, 10), "1,234.50");
    EXPECT_EQ(AmountText(2), "  2.00");
}

// One item of the catalogue in one group, with the overrides written to a folder of this test's
// own.
class UserOverrideFile : public AccessoryCatalogue {
protected:
    UserOverrideFile()
    {
        // The process number keeps test runs at the same time apart, and clearing the folder first
        // removes what an earlier run with that number may have left.
        folder = std::filesystem::temp_directory_path() / ("kastro-userpot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        PotrosniData().UserEditRedItemList().SetAppFolder(folder.string());
        item = const_cast<TPotDataObj*>(AccessoryItem("Sarka", "S1", 10).get());
        item->data->Fjmj = "kom";
        group = PotrosniData().ListaGrupaPotrosnog().NapraviNovuGrupu("Okovi");
        group->AddNewPotrosni(item);
    }
    // This body runs before the base class empties the catalogue, so the group and the override
    // rows go while the item they refer to still exists.
    ~UserOverrideFile() override
    {
        PotrosniData().ListaGrupaPotrosnog().ObrisiGrupu(group);
        PotrosniData().UserEditRedItemList().Ocisti();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
    TPotDataObj* item = nullptr;
    TGrupaPostrosnog* group = nullptr;
};

// Row 1 of the data holds the catalogue's values and row 2 the user's; the columns are code, name,
// unit and price. An override accepted with row 2 empty is still made and written, but its blank
// texts and its price of 0 mean that the catalogue's value counts.
TEST_F(UserOverrideFile, AcceptingUnchangedMakesAnEmptyOverrideThatFallsBackToTheCatalogue)
{
    TPotData data = PotDataOf(*item);
    EXPECT_EQ(data[PotDataIndex(1, 0)], "S1");
    EXPECT_EQ(data[PotDataIndex(1, 2)], "kom");
    EXPECT_EQ(data[PotDataIndex(1, 3)], "10.00");
    EXPECT_EQ(data[PotDataIndex(2, 1)], "");
    ASSERT_TRUE(AcceptUserOverride(*item, PotrosniData(), data));
    ASSERT_NE(item->UserDataRed(), nullptr);
    EXPECT_EQ(item->UserDataRed()->GUID, item->GUID());
    EXPECT_EQ(item->UserDataRed()->cijena, 0);
    EXPECT_EQ(item->UserNaziv(), "Sarka");
    EXPECT_EQ(item->UserSifra(), "S1");
    EXPECT_EQ(item->UserCijena(), 10);
    EXPECT_TRUE(std::filesystem::exists(folder / "UserPot.dat"));
}

TEST_F(UserOverrideFile, AnOverrideShowsEverywhereRoundTripsAndDeletingRestoresTheCatalogue)
{
    TPotData data = PotDataOf(*item);
    data[PotDataIndex(2, 0)] = "MOJA";
    data[PotDataIndex(2, 1)] = "Moja sarka";
    // Typed as the price is shown, with its thousands separator, and read back as 1250.5.
    data[PotDataIndex(2, 3)] = "1,250.50";
    ASSERT_TRUE(AcceptUserOverride(*item, PotrosniData(), data));
    EXPECT_EQ(item->UserNaziv(), "Moja sarka");
    EXPECT_EQ(item->UserSifra(), "MOJA");
    EXPECT_EQ(item->UserCijena(), 1250.5);
    EXPECT_EQ(group->Text(0), "Moja sarka");
    EXPECT_EQ(PotDataOf(*item)[PotDataIndex(2, 3)], "1,250.50");

    // UserPot.dat read again links its row to the item.
    TredDodatneProdaje* written = item->UserDataRed();
    {
        // Loading links the item to a row of this second list, which goes at the end of the block.
        // The item must get its former row back before that, or it would be left pointing at a row
        // of a list that is gone.
        TUserEditRedItemList reread(&PotrosniData());
        reread.SetAppFolder(folder.string());
        reread.DoLoad();
        ASSERT_EQ(reread.GetCount(), 1);
        EXPECT_EQ(reread.GetRed(0)->Opis, "Moja sarka");
        EXPECT_EQ(reread.GetRed(0)->cijena, 1250.5);
        EXPECT_EQ(item->UserDataRed(), reread.GetRed(0));
        item->SetUserDataRed(written);
    }

    // Deleting removes the row from the list and from the item, so the group shows the catalogue's
    // name again. A second delete finds no override and returns false.
    ASSERT_TRUE(DeleteUserOverride(*item, PotrosniData()));
    EXPECT_EQ(item->UserDataRed(), nullptr);
    EXPECT_EQ(PotrosniData().UserEditRedItemList().GetCount(), 0);
    EXPECT_EQ(item->UserNaziv(), "Sarka");
    EXPECT_EQ(item->UserCijena(), 10);
    EXPECT_EQ(group->Text(0), "Sarka");
    EXPECT_FALSE(DeleteUserOverride(*item, PotrosniData()));
}

// One unreadable field refuses the whole entry: the valid new name is not taken either, the item
// gets no override and no file is written. The user gets one message.
TEST_F(UserOverrideFile, APriceThatIsNoNumberChangesNothing)
{
    std::vector<std::string> messages;
    SetMessageHandler([&messages](const std::string& m) { messages.push_back(m); });
    TPotData data = PotDataOf(*item);
    data[PotDataIndex(2, 1)] = "Nova";
    data[PotDataIndex(2, 3)] = "deset";
    EXPECT_FALSE(AcceptUserOverride(*item, PotrosniData(), data));
    SetMessageHandler(nullptr);
    EXPECT_EQ(item->UserDataRed(), nullptr);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "UserPot.dat"));
}

} // namespace
} // namespace kastro

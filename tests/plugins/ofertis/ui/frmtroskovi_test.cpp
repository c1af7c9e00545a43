// The cost and correction item windows: the lists window with its pages, the entry
// window's rules and checks, and the picker.
#include "plugins/ofertis/ui/frmtroskovi.h"
#include "plugins/ofertis/ui/frmtroskovipopis.h"
#include "plugins/ofertis/ui/frmtroskoviunos.h"

#include "ofertiswindowfixture.h"
#include "foundation/useralerts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <utility>

namespace kastro::ofertis {
namespace {

using testing::OfertisWindowFolders;

// The window's Unos hook stands in for the entry window, so Dodaj runs without a modal loop. Each
// change is then checked in the call's list, in the list widget or in the saved file.
TEST(ItemWindows, ListsWindowKeepsBothListsAndTheirFiles)
{
    OfertisWindowFolders program;
    TOfertisCall call;
    // The folder given here is the one the saved correction list is read back from below.
    call.Pokreni(nullptr, -1, program.folders.PutPodataka);
    TfrmTroskovi window(call, TfrmTroskovi::StranicaKorekcije);
    for (const char* name : {"PageControl1", "ListTroskovi", "ListKorekcije", "btnDodajT", "btnPromijeniT",
                             "btnObrisiT", "btnDodajK", "btnPromijeniK", "btnObrisiK", "btnIzlazT"})
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(window.findChild<QTabWidget*>("PageControl1")->currentIndex(), 1);

    // A new correction item is entered as kind 2 and saved; a cancelled one leaves nothing.
    int kind = -1;
    window.Unos = [&](TTrosak& item) {
        // The type is read before any field is filled in, so it is the one Dodaj gave the new
        // item.
        kind = item.TipTroska();
        item.SetOpis("Popust");
        item.SetNacobr(TobPosto);
        item.SetKolicina(10);
        item.SetJedMj("%");
        return int(QDialog::Accepted);
    };
    window.Dodaj(TfrmTroskovi::StranicaKorekcije);
    EXPECT_EQ(kind, TrKorekt);
    ASSERT_EQ(call.Korekcije.Count(), 1);
    window.Unos = [](TTrosak&) { return int(QDialog::Rejected); };
    // The cancelled item goes to the other page, so the cost list must stay empty while the
    // correction list keeps its one item.
    window.Dodaj(TfrmTroskovi::StranicaTroskovi);
    EXPECT_EQ(call.Troskovi.Count(), 0);

    QTreeWidget* list = window.findChild<QTreeWidget*>("ListKorekcije");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "%");
    EXPECT_EQ(list->topLevelItem(0)->text(2), "10.00");
    EXPECT_EQ(list->topLevelItem(0)->text(3), "") << "a percentage shows no unit price";
    EXPECT_EQ(list->topLevelItem(0)->text(4), "postotak");
    // Loading into a fresh group proves that Dodaj wrote the file itself, without a separate save
    // step.
    Tgrupa saved;
    saved.LoadFromFile(program.folders.PutPodataka + kKorekcijeFile);
    ASSERT_EQ(saved.Count(), 1);
    EXPECT_EQ(saved.GetTrosak(0)->Opis(), "Popust");

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testing::SaveWindowShot(window, "frmTroskovi");

    // The row is made current first because ObrisiStavku is told only the page, not which item to
    // delete.
    list->setCurrentItem(list->topLevelItem(0));
    window.ObrisiStavku(TfrmTroskovi::StranicaKorekcije);
    EXPECT_EQ(call.Korekcije.Count(), 0);
    EXPECT_EQ(list->topLevelItemCount(), 0);
}

// Runs the entry window without a host and collects its alerts in messages instead of showing
// them, so a refused Prihvati can be checked by its text.
class EntryWindow : public ::testing::Test {
protected:
    EntryWindow() { SetMessageHandler([this](const std::string& text) { messages.push_back(text); }); }
    // The handler holds a pointer to this fixture and outlives it unless taken away. The
    // destructor's body runs before the members are destroyed, so messages still exists until the
    // handler is gone.
    ~EntryWindow() override { SetMessageHandler({}); }

    // findChild gives null unless both name and type match, and the tests use most results
    // unchecked, so both must agree with the window's controls.
    template <typename T>
    T* Control(const char* name) { return window.findChild<T*>(name); }

    TfrmTroskoviUnos window;
    std::vector<std::string> messages;
};

TEST_F(EntryWindow, CorrectionItemsGetTheirCaptionAndThreeRules)
{
    TTrosak item(nullptr);
    // The type must be set before Postavi, which picks the caption and the number of rules from
    // it: three here, two for a cost item.
    item.SetTipTroska(TrKorekt);
    window.Postavi(item);
    EXPECT_EQ(window.windowTitle(), "Unos korekcijskih parametara");
    EXPECT_EQ(Control<QLabel>("LabelOpis")->text(), "Opis parametra:");
    EXPECT_EQ(Control<QComboBox>("ComboNacin")->count(), 3);

    // "%" typed into the unit chooses the percentage.
    QTest::keyClicks(Control<QLineEdit>("EditJedMj"), "%");
    // The box's index is compared with the rule constant itself, so the order of the entries must
    // follow the constants' values.
    EXPECT_EQ(Control<QComboBox>("ComboNacin")->currentIndex(), TobPosto);
    EXPECT_FALSE(Control<QLineEdit>("EditCijena")->isEnabled());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testing::SaveWindowShot(window, "frmTroskoviUnos");
}

// One window goes through typing, the refused accepts and the fixed amount in turn; each stage
// builds on the fields the one before left.
TEST_F(EntryWindow, RulesTypingAndAcceptChecks)
{
    TTrosak item(nullptr);
    item.SetTipTroska(TrTrosak);
    window.Postavi(item);
    EXPECT_EQ(window.windowTitle(), "Unos troškova");
    QComboBox* rule = Control<QComboBox>("ComboNacin");
    EXPECT_EQ(rule->count(), 2);

    QLineEdit* unit = Control<QLineEdit>("EditJedMj");
    QLineEdit* quantity = Control<QLineEdit>("EditKolicina");
    QLineEdit* price = Control<QLineEdit>("EditCijena");
    unit->clear();
    QTest::keyClicks(unit, "%m");
    EXPECT_EQ(unit->text(), "m") << "a cost item's unit takes no %";
    quantity->clear();
    // The second "." and the "x" are dropped key by key: "1.5" stays, then "2" makes it "1.52".
    QTest::keyClicks(quantity, "1.5.x2");
    EXPECT_EQ(quantity->text(), "1.52");
    // The copy already holds the typed quantity although Prihvati has not been called yet.
    EXPECT_FLOAT_EQ(window.Kopija().Kolicina(), 1.52f);

    // Checks in order: description, unit, quantity, unit price.
    Control<QLineEdit>("EditOpis")->clear();
    EXPECT_FALSE(window.Prihvati());
    QTest::keyClicks(Control<QLineEdit>("EditOpis"), "Prijevoz");
    unit->clear();
    EXPECT_FALSE(window.Prihvati());
    QTest::keyClicks(unit, "km");
    quantity->clear();
    EXPECT_FALSE(window.Prihvati());
    QTest::keyClicks(quantity, "3");
    price->clear();
    EXPECT_FALSE(window.Prihvati());
    // Exactly four messages for four refused calls: each Prihvati stops at the first check that
    // fails.
    EXPECT_THAT(messages, ::testing::ElementsAre("Nepotpuni podaci! Morate unijeti opis!",
                                                 "Nepotpuni podaci! Morate unijeti jedinicu mjere!",
                                                 "Nepotpuni podaci! Morate unijeti količinu!",
                                                 "Nepotpuni podaci! Morate unijeti jediničnu cijenu!"));

    // A fixed amount empties and disables the quantity and sets the unit "fix".
    rule->setCurrentIndex(TobFix);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent
    // by hand.
    emit rule->activated(TobFix);
    EXPECT_TRUE(quantity->text().isEmpty());
    EXPECT_FALSE(quantity->isEnabled());
    EXPECT_EQ(unit->text(), "fix");
    QTest::keyClicks(price, "25");
    // The quantity is still empty, which was refused above, but a fixed amount is accepted without
    // one.
    EXPECT_TRUE(window.Prihvati());
    EXPECT_EQ(window.Kopija().Nacobr(), TobFix);
    EXPECT_EQ(window.Kopija().Opis(), "Prijevoz");
}

// The fields show their numbers with "," between thousands: changing a digit of such a
// number changes the item, as it does below a thousand.
TEST_F(EntryWindow, NumbersOverAThousandTakeTheirEditedDigits)
{
    TTrosak item(nullptr);
    item.SetTipTroska(TrTrosak);
    item.SetOpis("Montaža");
    item.SetJedMj("h");
    item.SetKolicina(1200);
    item.SetJedCijena(1500);
    window.Postavi(item);
    // Only the first entry is spelled std::pair: the list's element type is deduced from it, and
    // the second entry's braces then convert to that type.
    for (const auto& [name, typed] : {std::pair{"EditCijena", "6"}, {"EditKolicina", "3"}}) {
        QLineEdit* field = Control<QLineEdit>(name);
        ASSERT_EQ(field->text().left(2), "1,") << name;
        // The position counts the comma: in "1,500" the cursor stands after the 5, Backspace
        // leaves "1,00" and typing 6 gives "1,600". The quantity goes from "1,200" to "1,300" the
        // same way.
        field->setCursorPosition(3); // after the hundreds digit
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, typed);
        EXPECT_EQ(field->text().left(4), QString("1,") + typed + "0") << name;
    }
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    testing::SaveWindowShot(window, "frmTroskoviUnos-tisuce");
    EXPECT_TRUE(window.Prihvati());
    EXPECT_FLOAT_EQ(window.Kopija().JedCijena(), 1600.0f);
    EXPECT_FLOAT_EQ(window.Kopija().Kolicina(), 1300.0f);
}

TEST(ItemPicker, EmptyListCannotBeConfirmed)
{
    TfrmTroskoviPopis picker;
    Tgrupa empty;
    picker.NapuniListu(empty);
    EXPECT_FALSE(picker.findChild<QPushButton*>("btnPrihvati")->isEnabled());
    EXPECT_EQ(picker.Odabrani(), nullptr);
    EXPECT_EQ(picker.GetTrosak(nullptr), nullptr);

    Tgrupa items;
    items.AddNew().SetOpis("Montaža");
    // The same picker is filled again, so the button must come back on after the empty list turned
    // it off.
    picker.NapuniListu(items);
    EXPECT_TRUE(picker.findChild<QPushButton*>("btnPrihvati")->isEnabled());
    // The pointers are compared, not the contents: the picker hands back the list's own item, so
    // it is valid only as long as that list keeps it.
    EXPECT_EQ(picker.Odabrani(), items.GetTrosak(0)) << "the first item is selected";
}

} // namespace
} // namespace kastro::ofertis

// The accessory, equipment, other-sale and override windows: controls by name, what
// each edit does to the model, the pick docked below the grids, and the totals.
#include "editor/ui/editopremaform.h"
#include "editor/ui/editostaloform.h"
#include "editor/ui/elementaccessorieseditform.h"
#include "editor/ui/oadbiraccessoriaform.h"
#include "editor/ui/odaberiopremuform.h"
#include "editor/ui/usercustompotrosnieditform.h"

#include "catalogues/dodatnaprodaja.h"
#include "catalogues/potrosnidata.h"
#include "editor/accessories.h"
#include "foundation/settings.h"
#include "foundation/ui/tipkapanel.h"
#include "foundation/useralerts.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/holder.h"
#include "model/modelservices.h"
#include "model/potrosni.h"
#include "tests/support/hardware.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace kastro {
namespace {

// The window is shown before it is captured. A failed save is recorded without ending the test
// that called it.
void SaveAccessoryShot(QWidget& window, const char* name)
{
    window.show();
    EXPECT_TRUE(SaveScreenshot(window, QString(name) + ".png"));
}

// A catalogue with a hinge, a tap and a piece too big for any cabinet, two groups
// (an element group and a project group), and the settings that show prices.
class AccessoryWindows : public testing::Test {
protected:
    // Settings, catalogue, service hooks and message handler are all program-wide. Each test gets
    // them set up anew, so it can switch a setting off without affecting the next one.
    AccessoryWindows()
    {
        WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
        WConfig->ZavShowCjene = WConfig->ZavShowRabat = WConfig->ZavShowElemente = true;
        WConfig->ZavEditElementOpis = WConfig->ZavEditElementNapomena = true;
        // The catalogue may still hold items from other tests, which would upset the group and
        // article counts.
        PotrosniData().ClearAll();
        hinge = Item("Sarka", "S1", 10);
        tap = Item("SLAVINA", "SL1", 50);
        big = Item("Ormar sudoper", "BIG", 5);
        okovi = Groups().NapraviNovuGrupu("Okovi");
        okovi->Editable = true;
        oprema = Groups().NapraviNovuGrupu("Oprema");
        // Type 1 makes this the project group, the one offered when the pick is set to gtProject.
        // The other group keeps its default type and serves the elements.
        oprema->TipGrupe = 1;
        for (TPotDataObj* item : {hinge, big})
            okovi->AddNewPotrosni(item);
        oprema->AddNewPotrosni(tap);
        // Stands in for the real fitting by dimensions: a piece is inactive exactly when its code
        // is BIG, so the tests need no cabinet sizes.
        ModelServices().FitAccessory = [](TKomadni& piece, const Vec3f&) {
            piece.Active = piece.Data()->data->oznakaP != "BIG";
        };
        // Every element gets the same groups, whichever one is asked about.
        AccessoryGroupsLink().GroupsOf = [this](TElement&) { return &Groups(); };
        // Messages are collected here, so tests can check both their number and their text.
        SetMessageHandler([this](const std::string& m) { messages.push_back(m); });
    }
    ~AccessoryWindows() override
    {
        // The handlers capture this fixture, so they are taken away before it is destroyed. The
        // groups go before the catalogue items they refer to.
        SetMessageHandler(nullptr);
        AccessoryGroupsLink().GroupsOf = nullptr;
        ModelServices().FitAccessory = CatalogueFitAccessory;
        Groups().ObrisiGrupu(okovi);
        Groups().ObrisiGrupu(oprema);
        PotrosniData().ClearAll();
        WConfig.reset();
    }
    static TListaGrupaPotrosnog& Groups() { return PotrosniData().ListaGrupaPotrosnog(); }
    // The price belongs to a size row, so one is made when the new item has none. The returned
    // pointer does not own the item and holds only until the catalogue is cleared.
    static TPotDataObj* Item(const std::string& name, const std::string& code, double price)
    {
        TPotDataHandle item = test::Item(Komadni, name, code);
        item->data->Acessories = true;
        (item->data->Count() > 0 ? item->data->GetSirdata(0) : item->data->NewItem())->cijena = price;
        return const_cast<TPotDataObj*>(test::AddItem(std::move(item)).get());
    }
    // Creator 2 is what the pick window gives to pieces the user adds; pieces made with 0 are the
    // ones the accessory tree locks.
    static TKomadni* Piece(Tpotrosni& list, TPotDataObj* item, float quantity, int creator)
    {
        return list.AddKomadniByOznaka(RefOf(item), quantity, creator);
    }

    TPotDataObj *hinge, *tap, *big;
    TGrupaPostrosnog *okovi, *oprema;
    std::vector<std::string> messages;
};

TEST_F(AccessoryWindows, OtherRowsStartAtZeroAndKeepValuesThatDoNotConvert)
{
    TdodatnaProdaja rows;
    TEditOstaloForm form;
    int changes = 0;
    form.OnChange = [&changes](QWidget*) { ++changes; };
    form.SetDodatnaProdaja(&rows);
    for (const char* name : {"VTS", "ToolBar1"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.Iznos(), 0);
    // Adding an empty row does not count as a change; the counter is still 0 after it.
    form.acDodaj->trigger();
    ASSERT_EQ(form.VTS->topLevelItemCount(), 1);
    for (int column = 4; column < 8; ++column)
        EXPECT_EQ(form.VTS->topLevelItem(0)->text(column).trimmed(), "0.00") << column;
    EXPECT_EQ(changes, 0);

    form.EditCell(0, 2, "Prijevoz");
    form.EditCell(0, 4, "2");
    form.EditCell(0, 5, "150.5");
    // Columns 4, 5 and 6 are quantity, price and discount in percent: 2 x 150.5 = 301, less 10 %
    // is 270.9.
    form.EditCell(0, 6, "10");
    EXPECT_EQ(changes, 4);
    EXPECT_DOUBLE_EQ(form.Iznos(), 270.9);
    // Text that is no number leaves the model at 2, gives one message and fires no change. The
    // cell is written back from the model, so the wrong text does not stay on screen.
    form.EditCell(0, 4, "dva");
    EXPECT_EQ(rows.GetRed(0)->kolicina, 2);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(form.VTS->topLevelItem(0)->text(4).trimmed(), "2.00");
    EXPECT_EQ(form.VTS->topLevelItem(0)->text(7).trimmed(), "270.90");

    // This mode hides the discount but keeps the total, which still has the discount taken off.
    form.SetVIMode(viuTool);
    EXPECT_TRUE(form.VTS->isColumnHidden(6));
    EXPECT_FALSE(form.VTS->isColumnHidden(7));
    SaveAccessoryShot(form, "editostaloform");
    // Deleting depends on a selected row, so the action goes off again once the last row is gone.
    form.VTS->setCurrentItem(form.VTS->topLevelItem(0));
    EXPECT_TRUE(form.acObrisi->isEnabled());
    form.acObrisi->trigger();
    EXPECT_EQ(rows.GetCount(), 0);
    EXPECT_FALSE(form.acObrisi->isEnabled());
}

TEST_F(AccessoryWindows, ThePickOffersGroupsSearchesAndAddsOnePieceForTheSameItem)
{
    TElement cabinet;
    cabinet.SetNaziv("Donji");
    // Made on the heap because Zavrsi() ends in a deferred deletion of the window.
    TOdaberiOpremuForm& pick = *new TOdaberiOpremuForm;
    int added = 0;
    pick.OnDodaj = [&added](QWidget*) { ++added; };
    pick.SetTarget(cabinet.Potrosni());
    pick.TargetName = "Donji";
    pick.SetListaGrupaPotrosnog(&Groups());
    for (const char* name : {"Panel1", "lbGrupa", "lbArtikl", "Edit1", "Edit2", "Edit3", "Image1", "BitBtn1", "BitBtn2"})
        EXPECT_NE(pick.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_NE(pick.findChild<QAction*>("ShowPdf"), nullptr);
    EXPECT_NE(pick.findChild<QAction*>("acCustomizeData"), nullptr);
    EXPECT_EQ(pick.lbGrupa->count(), 2);  // element groups: every visible one
    EXPECT_EQ(pick.SelectedItem(), big);  // "Ormar sudoper" sorts first
    EXPECT_EQ(pick.Edit2->text(), "5.00");
    EXPECT_TRUE(pick.acCustomizeData->isEnabled());

    pick.ChooseArticle(1);
    EXPECT_EQ(pick.SelectedItem(), hinge);
    // The second call finds the same item in the target and raises its quantity from 1 to 2
    // instead of adding a row.
    pick.Dodaj();
    pick.Dodaj();
    ASSERT_EQ(cabinet.Potrosni()->Count(), 1);
    auto* piece = dynamic_cast<TKomadni*>(cabinet.Potrosni()->GetItem(0));
    EXPECT_EQ(piece->Kolicina(), 2);
    EXPECT_EQ(piece->Creator, 2);

    // Too big: named in the message and taken out again, yet OnDodaj fires.
    pick.ChooseArticle(0);
    pick.Dodaj();
    EXPECT_EQ(cabinet.Potrosni()->Count(), 1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Ormar sudoper ne odgovara po dimenzijana u element Donji !!!");
    // All three calls are counted, the refused one included, so a listener cannot take the event
    // as proof that a piece was added.
    EXPECT_EQ(added, 3);

    pick.Edit1->setText(".");
    // Setting the text from code does not emit this signal, so it is sent by hand. A lone point is
    // no number and reads as 0.
    pick.Edit1->editingFinished();
    EXPECT_EQ(pick.UpisKol(), 0);

    // The search heeds upper and lower case, so "slav" does not find SLAVINA. While there is text,
    // the group list is off and the search crosses groups: the tap is found although it is in the
    // second one.
    pick.Edit3->setText("slav");
    EXPECT_FALSE(pick.lbGrupa->isEnabled());
    EXPECT_EQ(pick.lbArtikl->count(), 0);
    EXPECT_EQ(pick.SelectedItem(), nullptr);
    pick.Edit3->setText("SLAV");
    ASSERT_EQ(pick.lbArtikl->count(), 1);
    EXPECT_EQ(pick.SelectedItem(), tap);
    pick.Edit3->clear();
    EXPECT_TRUE(pick.lbGrupa->isEnabled());
    SaveAccessoryShot(pick, "odaberiopremuform");

    pick.SetGroupType(gtProject);
    // The list is handed over again after the type changes, and now only the project group is
    // left.
    pick.SetListaGrupaPotrosnog(&Groups());
    EXPECT_EQ(pick.lbGrupa->count(), 1);
    EXPECT_EQ(pick.SelectedItem(), tap);
    pick.Zavrsi();
    // No event loop runs here, so the deferred deletion is carried out by hand while the cabinet
    // and the counter still exist.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AccessoryWindows, WithoutPricesThePickHidesItsPrice)
{
    // Switched off before the window is made, so the window is built without prices.
    WConfig->ZavShowCjene = false;
    TOdaberiOpremuForm* pick = new TOdaberiOpremuForm;
    // In a window that is not shown every child reports itself invisible, so without this the
    // checks would pass whatever the setting.
    pick->show();
    EXPECT_FALSE(pick->Edit2->isVisible());
    EXPECT_FALSE(pick->PriceLabel->isVisible());
    delete pick;
}

TEST_F(AccessoryWindows, TheEquipmentListDocksThePickAndEditsQuantities)
{
    Tpotrosni project;
    Piece(project, tap, 2, 2);
    TEditOpremaForm list;
    int changes = 0;
    QWidget* movedTo = nullptr;
    list.OnChange = [&changes](QWidget*) { ++changes; };
    list.OnMoveToView = [&movedTo](QWidget* w) { movedTo = w; };
    list.SetTarget(&project);
    // A target alone is not enough: with no groups to pick from, adding stays off.
    EXPECT_FALSE(list.acDodaj->isEnabled());  // no source yet
    list.SetSource(&Groups());
    EXPECT_DOUBLE_EQ(list.Iznos(), 100);
    EXPECT_EQ(list.VTS->topLevelItem(0)->text(2), "SLAVINA");

    // 3 x 50 = 150, less 10 % is 135. The failed discount after it changes neither the model nor
    // the change count.
    list.EditCell(0, 4, "3");
    list.EditCell(0, 6, "10");
    EXPECT_DOUBLE_EQ(list.Iznos(), 135);
    list.EditCell(0, 6, "x");
    EXPECT_DOUBLE_EQ(dynamic_cast<TKomadni*>(project.GetItem(0))->Rabat, 10);
    EXPECT_EQ(changes, 2);

    // A known starting height makes the growth measurable: docking the pick adds exactly the
    // height of its panel.
    list.resize(600, 200);
    list.acDodaj->trigger();
    ASSERT_NE(list.Pick(), nullptr);
    EXPECT_EQ(list.Pick()->GroupType(), gtProject);
    EXPECT_EQ(list.BottomPanel->height(), list.Pick()->Panel1->height());
    EXPECT_EQ(list.height(), 200 + list.Pick()->Panel1->height());
    EXPECT_FALSE(list.acDodaj->isEnabled());
    // The list hands itself to this callback when it grows, so its host can bring it into view.
    EXPECT_EQ(movedTo, &list);
    // The only project item is the tap already listed, so its quantity rises and the row count
    // stays at 1, yet a change is reported.
    list.Pick()->Dodaj();
    EXPECT_EQ(list.VTS->topLevelItemCount(), 1);
    EXPECT_EQ(changes, 3);
    SaveAccessoryShot(list, "editopremaform");
    const int openHeight = list.height();
    list.Pick()->Zavrsi();
    // Closing only posts the deletion. Once it is carried out, the list forgets the pick, folds
    // the panel and allows adding again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(list.Pick(), nullptr);
    EXPECT_EQ(list.BottomPanel->height(), 0);
    EXPECT_LT(list.height(), openHeight);
    EXPECT_TRUE(list.acDodaj->isEnabled());

    list.SetVIMode(vioTool);
    EXPECT_TRUE(list.VTS->isColumnHidden(5) && list.VTS->isColumnHidden(6) && list.VTS->isColumnHidden(7));
}

TEST_F(AccessoryWindows, TheAccessoryTreeShowsHoldersAndGuardsWhatTheUserDidNotBuildIn)
{
    TElement top;
    top.SetNaziv("Donji");
    top.SetCijenaE(300);
    auto* child = new TElement(&top);
    child->SetNaziv("Ladica");
    // Three pieces cover the cases: one added by the user, one in the drawer the user did not add,
    // and one that does not fit.
    TKomadni* mine = Piece(*top.Potrosni(), hinge, 2, 2);
    Piece(*child->Potrosni(), hinge, 1, 0);
    Piece(*top.Potrosni(), big, 1, 0);
    TElementAccessoriesEditForm tree;
    int changes = 0;
    tree.OnChange = [&changes](QWidget*) { ++changes; };
    tree.SetElmList({&top});
    for (const char* name : {"VTS", "btnDodaj", "BottomPanel", "ToolBar1"})
        EXPECT_NE(tree.findChild<QWidget*>(name), nullptr) << name;

    QTreeWidgetItem* row = tree.VTS->topLevelItem(0);
    EXPECT_TRUE(row->font(0).bold());
    EXPECT_EQ(row->text(5), "300.00");
    // Pieces of the drawer are not nested: they follow the cabinet's own pieces in one flat level,
    // with the path to their holder before the name.
    ASSERT_EQ(row->childCount(), 3);
    EXPECT_EQ(row->child(0)->text(2), "Sarka");
    EXPECT_EQ(row->child(1)->text(2), "Ormar sudoper");
    // Red marks the piece that the fixture's fitting makes inactive.
    EXPECT_EQ(row->child(1)->foreground(2).color(), QColor(Qt::red));
    EXPECT_EQ(row->child(2)->text(2), "Ladica/Sarka");
    // The quantity can be edited on the user's own piece but not on the one with creator 0. The
    // cabinet row allows its text because the fixture turned that setting on.
    EXPECT_TRUE(tree.CanEdit(row->child(0), 4));
    EXPECT_FALSE(tree.CanEdit(row->child(2), 4));
    EXPECT_TRUE(tree.CanEdit(row, 2));

    tree.EditCell(row->child(0), 4, ".");
    EXPECT_EQ(mine->Kolicina(), 2);
    EXPECT_EQ(messages.size(), 1u);
    // Rows are looked up afresh from here on, so the test does not depend on row pointers
    // surviving an edit.
    tree.EditCell(tree.VTS->topLevelItem(0)->child(0), 4, "5");
    EXPECT_EQ(mine->Kolicina(), 5);

    tree.VTS->setCurrentItem(tree.VTS->topLevelItem(0)->child(2));
    EXPECT_FALSE(tree.acObrisi->isEnabled());
    tree.VTS->setCurrentItem(tree.VTS->topLevelItem(0)->child(0));
    ASSERT_TRUE(tree.acObrisi->isEnabled());
    // This removes the piece that mine points to, so that pointer is not used again.
    tree.acObrisi->trigger();
    EXPECT_EQ(tree.VTS->topLevelItem(0)->childCount(), 2);

    tree.VTS->setCurrentItem(tree.VTS->topLevelItem(0));
    EXPECT_TRUE(tree.acDodaj->isEnabled());
    ASSERT_NE(tree.btnDodaj->menu(), nullptr);
    EXPECT_EQ(tree.btnDodaj->menu()->actions().size(), 2);  // the cabinet and its drawer
    tree.ShowOdabir();
    ASSERT_NE(tree.Pick(), nullptr);
    // The pick aims at the holder of the selected row, here the cabinet itself. Adding is off
    // while the pick is open, so a second one cannot be started.
    EXPECT_EQ(tree.Pick()->Target(), top.Potrosni());
    EXPECT_FALSE(tree.acDodaj->isEnabled());
    SaveAccessoryShot(tree, "elementaccessorieseditform");
    // Only a lower bound, so the test does not fix how many times one action reports.
    EXPECT_GE(changes, 3);
}

TEST_F(AccessoryWindows, ASummedCabinetsTextsAndAGeneratedDescriptionStayReadOnly)
{
    TSummedElement summed;
    TElement generated;
    generated.Opis = "#{NAZIV}";
    TElementAccessoriesEditForm tree;
    // Both text settings are on in the fixture and a plain cabinet allows column 2, so the refusal
    // comes from the summed element itself.
    tree.SetElmList({&summed});
    EXPECT_FALSE(tree.CanEdit(tree.VTS->topLevelItem(0), 2));
    EXPECT_FALSE(tree.CanEdit(tree.VTS->topLevelItem(0), 3));
    WConfig->ZavEditElementNapomena = false;
    tree.SetElmList({&generated});
    EXPECT_FALSE(tree.CanEdit(tree.VTS->topLevelItem(0), 3));
}

TEST_F(AccessoryWindows, TheDialogShowsOnlyTheCabinetsWithThePickOpen)
{
    TElement top;
    top.SetNaziv("Donji");
    TOadbirAccessoriaForm form;
    form.RunOdabir1({&top});
    // isHidden tells whether a widget was hidden on purpose, so it also works while the window
    // around it is not shown.
    EXPECT_TRUE(form.tpOprema->isHidden());
    EXPECT_TRUE(form.tpOstalo->isHidden());
    EXPECT_FALSE(form.tpElementi->isHidden());
    EXPECT_EQ(form.tpElementi->height(), 400);
    ASSERT_NE(form.ElementAccessoriesEditForm(), nullptr);
    ASSERT_NE(form.ElementAccessoriesEditForm()->Pick(), nullptr);
    EXPECT_EQ(form.ElementAccessoriesEditForm()->SelItem(), &top);
    // The section for other sales is not only hidden here: its form is never made, so callers must
    // expect null.
    EXPECT_EQ(form.EditOstaloForm(), nullptr);
    SaveAccessoryShot(form, "oadbiraccessoriaform-dialog");
}

TEST_F(AccessoryWindows, TheDockedWindowPricesEverythingEvenWithoutItsCabinetSection)
{
    TElementHolder holder{nullptr};
    TElement top;
    top.SetCijenaE(100);
    Piece(*top.Potrosni(), hinge, 1, 2);
    Piece(*holder.Potrosni(), tap, 1, 2);
    TdodatnaProdaja other;
    TredDodatneProdaje* transport = other.NoviRed();
    transport->kolicina = 1;
    transport->cijena = 40;
    // Without this setting the section for cabinets is hidden and gets no form, but the cabinets
    // still count in the total.
    WConfig->ZavShowElemente = false;
    QWidget host;
    host.resize(700, 700);
    int changes = 0;
    TOadbirAccessoriaForm* form = TOadbirAccessoriaForm::ShowAccessoriesParented(
        host, &holder, &other, {&top}, [&changes](QWidget*) { ++changes; });
    EXPECT_TRUE(form->tpElementi->isHidden());
    EXPECT_EQ(form->ElementAccessoriesEditForm(), nullptr);
    // The cabinet's own price, its hinge, the project's tap and the transport row add up to 200.
    EXPECT_DOUBLE_EQ(form->GetCijena(), 100 + 10 + 50 + 40);
    EXPECT_EQ(form->height(), form->tpOprema->height() + form->tpOstalo->height() + 4);
    form->EditOstaloForm()->EditCell(0, 4, "2");
    // An edit inside a section reaches the listener of the whole window once. The transport
    // becomes 2 x 40 = 80, which makes the total 240.
    EXPECT_EQ(changes, 1);
    EXPECT_DOUBLE_EQ(form->GetCijena(), 240);
    host.show();
    EXPECT_TRUE(SaveScreenshot(host, "oadbiraccessoriaform-docked.png"));
    // The setting is read at each call, so the total drops to 0 in a window that is already open.
    WConfig->ZavShowCjene = false;
    EXPECT_EQ(form->GetCijena(), 0);
}

TEST_F(AccessoryWindows, TheOverrideDialogStoresAndDeletesTheUsersTexts)
{
    // The process number keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("kastro-override-" + std::to_string(::getpid()));
    PotrosniData().UserEditRedItemList().SetAppFolder(folder.string());
    TUserCustomPotrosniEditForm form;
    form.SetPotrosniData(&PotrosniData());
    form.SetPotDataObj(hinge);
    for (const char* name : {"VTS", "btnPrihvati", "btnObrisi", "btnOdustani"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.VTS->topLevelItem(1)->text(1), "Sarka");
    EXPECT_TRUE(form.VTS->topLevelItem(1)->font(2).bold());
    // Typing into the cell is imitated by setting its text; the form copies it to the data at the
    // same column and row.
    form.VTS->topLevelItem(1)->setText(2, "Moja sarka");
    EXPECT_EQ(form.PotData()[PotDataIndex(2, 1)], "Moja sarka");
    form.EditUserText(3, "x12");
    // Accepting is all or nothing: the bad price in row 3 also keeps the valid name from being
    // stored, and the item has no user data at all.
    form.Prihvati();
    EXPECT_EQ(form.result(), 0);  // stays open: the price is no number
    EXPECT_EQ(hinge->UserDataRed(), nullptr);
    form.EditUserText(3, "12");
    form.Prihvati();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(hinge->UserNaziv(), "Moja sarka");
    EXPECT_EQ(hinge->UserCijena(), 12);
    SaveAccessoryShot(form, "usercustompotrosnieditform");

    // A second window shows that the texts are kept with the item and not in the first form.
    // Deleting them brings the catalogue name back.
    TUserCustomPotrosniEditForm again;
    again.SetPotrosniData(&PotrosniData());
    again.SetPotDataObj(hinge);
    EXPECT_EQ(again.VTS->topLevelItem(1)->text(2), "Moja sarka");
    again.Obrisi();
    EXPECT_EQ(hinge->UserDataRed(), nullptr);
    EXPECT_EQ(hinge->UserNaziv(), "Sarka");
    // The list is program-wide, so the overrides are emptied before the folder is removed and none
    // reach a later test.
    PotrosniData().UserEditRedItemList().Ocisti();
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace kastro

// The element's hardware tree and the default hardware per role, the hardware search
// with a quantity, and the graphics set-up on the property grid.
#include "editor/ui/editpotrosnog.h"
#include "editor/ui/graphicsetupform.h"

#include "catalogues/potrosnidata.h"
#include "editor/ui/cvirtualpropertytree.h"
#include "foundation/defaultdata.h"
#include "foundation/settings.h"
#include "joints/defaulthardware.h"
#include "joints/ui/generalfiltereditorform.h"
#include "joints/ui/potrosnisearchform.h"
#include "joints/ui/potrosnitree.h"
#include "model/daska.h"
#include "model/element.h"
#include "model/potrosni.h"
#include "render/contextbuffer.h"
#include "tests/support/hardware.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace kastro {
namespace {

// Exercises the hardware tree, the hardware search and the graphics set-up window, with dialogs
// either replaced by callbacks or steered by timers. The tree has two uses: PrepareSolo lists one
// cabinet with its boards and children, and ShowFormParented edits the default hardware for each
// role. Both work on program-wide state, namely the item catalogue, the current selection and the
// default store, which the fixtures fill and clear around each test. The graphics tests follow a
// context buffer and close the window when the view it belongs to goes.
void SaveHardwareShot(QWidget& window, const char* name)
{
    window.resize(420, 480);
    window.show();
    EXPECT_TRUE(SaveScreenshot(window, QString(name) + ".png"));
}

// Gives each test a catalogue with exactly two items, a hinge and a leg. Tests compare item
// addresses with these references to see which item a piece uses.
class HardwareTreeWindow : public testing::Test {
protected:
    HardwareTreeWindow()
    {
        // The catalogue is shared by the whole program, so anything an earlier test left in it is
        // removed first.
        PotrosniData().ClearAll();
        hinge = RefOf(test::AddItem(test::Item(Komadni, "Sarka", "S1")).get());
        leg = RefOf(test::AddItem(test::Item(Komadni, "Noga", "N1")).get());
    }
    ~HardwareTreeWindow() override
    {
        // The selection is program-wide too and is emptied before the catalogue, so it carries
        // nothing over to the next test.
        PotrosniEditSelection() = {};
        PotrosniData().ClearAll();
    }
    TPotDataRef hinge, leg;
};

TEST_F(HardwareTreeWindow, ACabinetWithoutHardwareStillShowsTheRoot)
{
    TEditPotrosnog window;
    // No cabinet gives false, whereas an empty cabinet gives true and a tree with just its root.
    EXPECT_FALSE(window.PrepareSolo(nullptr));
    TElement empty;
    empty.SetNaziv("Prazan");
    ASSERT_TRUE(window.PrepareSolo(&empty));
    ASSERT_EQ(window.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(window.TreeView1->topLevelItem(0)->text(0), "Potrošni materijal");
    // The role tabs and the load button belong to the default hardware and are hidden for a single
    // cabinet.
    EXPECT_TRUE(window.TabControl1->isHidden());
    EXPECT_TRUE(window.btnUcitaj->isHidden());
}

TEST_F(HardwareTreeWindow, ListsTheCabinetsBoardsAndChildrenWithMisfitsInBold)
{
    TElement top;
    top.SetNaziv("Donji");
    Tdaska* side = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 500, 18);
    side->SetNaziv("Bok");
    side->Potrosni()->AddKomadniByOznaka(hinge, 2, 0);
    TKomadni* misfit = top.Potrosni()->AddKomadniByOznaka(leg, 4, 0);
    // Marks the piece as one that does not fit, which the tree shows in bold.
    misfit->Active = false;
    // The drawer is created under the cabinet and is not deleted by the test.
    auto* drawer = new TElement(&top);
    drawer->SetNaziv("Ladica");

    TEditPotrosnog window;
    std::vector<std::pair<TPotDataObj*, float>> searches;
    // Stands in for the search window. Both arguments go in and out: they arrive with the current
    // piece and leave with the chosen one, and true means accepted. The incoming values are
    // recorded so the test can check what the tree passed on.
    window.Search = [&](TPotDataObj*& item, float& quantity) {
        searches.emplace_back(item, quantity);
        item = const_cast<TPotDataObj*>(hinge.get());
        quantity = 3;
        return true;
    };
    ASSERT_TRUE(window.PrepareSolo(&top));
    QTreeWidgetItem* root = window.TreeView1->topLevelItem(0);
    ASSERT_GE(root->childCount(), 3);
    QTreeWidgetItem* own = root->child(0);
    EXPECT_EQ(own->text(0), "Donji Potrošni materijal");
    EXPECT_EQ(own->child(0)->text(0), "Noga 4");
    EXPECT_TRUE(own->child(0)->font(0).bold());
    QTreeWidgetItem* board = root->child(1);
    EXPECT_EQ(board->text(0), "Bok");
    EXPECT_FALSE(board->child(0)->font(0).bold());
    // Taken from the end, because the child cabinets come after the cabinet's own hardware and its
    // boards.
    EXPECT_EQ(root->child(root->childCount() - 1)->text(0), "Ladica");
    SaveHardwareShot(window, "editpotrosnog-element");

    // A right click selects without replacing; a left click replaces.
    window.NodeClicked(board->child(0), Qt::RightButton);
    EXPECT_TRUE(searches.empty());
    // The right click has made the board's list the current one, which the menu commands then work
    // on.
    EXPECT_EQ(window.Apot, side->Potrosni());
    window.UpdatePopup();
    window.NodeClicked(board, Qt::RightButton);
    window.UpdatePopup();
    // Edge bands can be added to a board but not to the cabinet's own list, so the menu has to be
    // updated after each selection.
    EXPECT_TRUE(window.PopupMenu1->findChild<QAction*>("miDodajKant")->isEnabled());
    window.NodeClicked(own, Qt::RightButton);
    window.UpdatePopup();
    EXPECT_FALSE(window.PopupMenu1->findChild<QAction*>("miDodajKant")->isEnabled());
    EXPECT_TRUE(window.PopupMenu1->findChild<QAction*>("miDodajPotrosni")->isEnabled());
    window.NodeClicked(own->child(0), Qt::LeftButton);
    ASSERT_EQ(searches.size(), 1u);
    // The search was offered the present piece, the leg with quantity 4, as its starting point.
    EXPECT_EQ(searches[0].first, leg.get());
    EXPECT_EQ(searches[0].second, 4);
    // The piece is fetched from the list again, so the check does not depend on the old object
    // surviving the replacement.
    auto* replaced = dynamic_cast<TKomadni*>(top.Potrosni()->GetItem(0));
    EXPECT_EQ(replaced->Data(), hinge.get());
    EXPECT_EQ(replaced->Kolicina(), 3);
    EXPECT_EQ(own->child(0)->text(0), "Sarka 3");

    // Adding a piece by the search.
    window.NodeClicked(board, Qt::RightButton);
    window.DodajPotrosni();
    // The board already has two of these hinges and the search returns three more. The same item
    // is merged into one entry, so the count stays 1 and the quantity becomes 2 + 3 = 5.
    EXPECT_EQ(side->Potrosni()->Count(), 1);
    EXPECT_EQ(dynamic_cast<TKomadni*>(side->Potrosni()->GetItem(0))->Kolicina(), 5);
    EXPECT_EQ(board->child(0)->text(0), "Sarka 5");
}

// A board's edge bands come under one node, "KANT" and the board's edge-banding code,
// each band under it by the band item's name.
TEST_F(HardwareTreeWindow, EdgeBandsShowTheBandingCodeAndEachBandsName)
{
    auto band = test::Item(Duzni, "ABS traka 2 mm", "T2");
    // Set while the item is still owned here, since the next line moves it into the catalogue.
    band->data->TipDuznog = 1;
    const TPotDataRef abs = test::AddItem(Duzni, std::move(band));
    TElement top;
    Tdaska* front = Tdaska::CreateDaska(&top, 0, 0, 0, 700, 500, 18);
    front->SetNaziv("Fronta");
    front->Potrosni()->SetTraka(rtPrednja, abs);
    // The band is put on the front side and that side is then flagged on the band as well.
    front->Potrosni()->GetTraka(rtPrednja)->Fstranice[rtPrednja] = true;
    TEditPotrosnog window;
    ASSERT_TRUE(window.PrepareSolo(&top));
    // The board lies below the root, so the search has to go through all levels.
    const QList<QTreeWidgetItem*> boards = window.TreeView1->findItems("Fronta", Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(boards.size(), 1);
    QTreeWidgetItem* board = boards.front();
    ASSERT_EQ(board->childCount(), 1);
    QTreeWidgetItem* kant = board->child(0);
    EXPECT_EQ(kant->text(0), "KANT A0 00");
    ASSERT_EQ(kant->childCount(), 1);
    EXPECT_EQ(kant->child(0)->text(0), "ABS traka 2 mm");
}

TEST_F(HardwareTreeWindow, CancellingTheReplacementLeavesThePiece)
{
    TElement top;
    top.Potrosni()->AddKomadniByOznaka(leg, 4, 0);
    TEditPotrosnog window;
    // Acts like a cancelled search, which clears both arguments and returns false. The tree must
    // look at the return value before it uses them, or the piece would lose its item.
    window.Search = [](TPotDataObj*& item, float& quantity) {
        item = nullptr;
        quantity = 0;
        return false;
    };
    window.PrepareSolo(&top);
    window.NodeClicked(window.TreeView1->topLevelItem(0)->child(0)->child(0), Qt::LeftButton);
    EXPECT_EQ(dynamic_cast<TKomadni*>(top.Potrosni()->GetItem(0))->Data(), leg.get());
}

// Adds a default store and a scratch folder to the catalogue. The base constructor runs first, so
// the items exist before the store is made. On the way out the order turns round, and the store
// goes before the catalogue is cleared.
class DefaultHardwareWindow : public HardwareTreeWindow {
protected:
    DefaultHardwareWindow()
    {
        auto store = std::make_unique<TDefinicijaPotrosnog>();
        store->SetActivPotrosni(0);
        SetDefinicijaPotrosnog(std::move(store));
        // The process number keeps test runs at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("kastro-ppc-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~DefaultHardwareWindow() override
    {
        SetDefinicijaPotrosnog(nullptr);
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(DefaultHardwareWindow, RolesWithoutOrientationGetNoBandsAndFilesRoundTrip)
{
    TDefinicijaPotrosnog& store = *DefinicijaPotrosnog();
    // The host is declared first, so the window is destroyed before it. A host that has become the
    // parent then has no stack object left to delete.
    QWidget host;
    TEditPotrosnog window;
    std::vector<std::string> bandDialogs;
    // Records the name of the role instead of opening a dialog, so an empty list proves that none
    // was asked for.
    window.BandDialog = [&](Tpotrosni*, int, const std::string& name) { bandDialogs.push_back(name); };
    window.ShowFormParented(host);
    for (const char* name : {"TabControl1", "StaticText1", "btnUcitaj", "btnSpremi", "TreeView1"})
        EXPECT_NE(window.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(window.TabControl1->count(), 5);
    EXPECT_EQ(window.StaticText1->text().toStdString(), store.MyFileName);
    QTreeWidgetItem* root = window.TreeView1->topLevelItem(0);
    TStartpotrosniType& active = store.TPoActiv();
    // The roles are searched and not fixed by number: a negative orientation marks a role that
    // cannot take bands. The last match of each sort is kept, and a -1 left over stops the test at
    // the assertions.
    int withOrientation = -1, without = -1;
    for (int i = 0; i < int(active.TSmZaPotPoDaskama.size()); ++i)
        (active.TSmZaPotPoDaskama[std::size_t(i)] < 0 ? without : withOrientation) = i;
    ASSERT_GE(without, 0);
    ASSERT_GE(withOrientation, 0);

    window.NodeClicked(root->child(without), Qt::RightButton);
    // The nodes under the root follow the order of the roles, so the node's place is also the
    // selected index.
    EXPECT_EQ(PotrosniEditSelection().SelectedIndex, without);
    window.DodajKant();
    EXPECT_TRUE(bandDialogs.empty());
    window.NodeClicked(root->child(withOrientation), Qt::RightButton);
    window.DodajKant();
    EXPECT_EQ(bandDialogs, std::vector<std::string>{active.TNazZaPotPoDaskama[std::size_t(withOrientation)]});

    active.TekPotrosni[std::size_t(withOrientation)]->AddKomadniByOznaka(hinge, 2, 0);
    const std::string file = (folder / "Moj.ppc").string();
    window.SaveDefinitions(file);
    // The label and the program defaults keep the bare file name without its folder.
    EXPECT_EQ(window.StaticText1->text(), "Moj.ppc");
    EXPECT_EQ(ProgramDefaults.PotFileNamePPC, "Moj.ppc");
    // Emptied so that the hinge found afterwards can only come from the file.
    active.TekPotrosni[std::size_t(withOrientation)]->ClearAll();
    window.LoadDefinitions(file);
    // Asked from the store again after loading, so the test does not rely on the earlier
    // reference.
    Tpotrosni& loaded = *store.TPoActiv().TekPotrosni[std::size_t(withOrientation)];
    ASSERT_EQ(loaded.Count(), 1);
    // The same address means that the loaded piece was tied to the item in the catalogue and not
    // to a new one.
    EXPECT_EQ(loaded.GetItem(0)->Data(), hinge.get());
    SaveHardwareShot(window, "editpotrosnog-defaults");
}

TEST_F(DefaultHardwareWindow, ReplacingWithNoListAndNoCurrentRoleDoesNothing)
{
    Tpotrosni loose;
    TKomadni* piece = loose.AddKomadniByOznaka(leg, 1, 0);
    QWidget host;
    TEditPotrosnog window;
    // This search always accepts, so an unchanged piece cannot be put down to a cancelled search.
    window.Search = [this](TPotDataObj*& item, float& quantity) {
        item = const_cast<TPotDataObj*>(hinge.get());
        quantity = 2;
        return true;
    };
    window.ShowFormParented(host);
    // A node that holds the piece but no list above it, and no current role.
    auto* stray = new QTreeWidgetItem(window.TreeView1);
    // Of the three links only the piece is set, so a click finds something to replace but no list
    // to replace it in.
    SetPotrosniNode(*stray, {nullptr, piece, nullptr});
    // With no role selected there is no default list to fall back on either.
    PotrosniEditSelection().SelectedIndex = -1;
    window.NodeClicked(stray, Qt::LeftButton);
    EXPECT_EQ(piece->Data(), leg.get());
    EXPECT_EQ(loose.Count(), 1);
}

TEST_F(HardwareTreeWindow, TheSearchCancelsToNothingAndTakesADecimalComma)
{
    // The number of decimals is a program-wide setting. The old value is kept here and put back at
    // the end.
    const int decimals = std::exchange(ProgramDefaults.DefProjekt.BrojDecimala, 3);
    TPotrosniSearchForm& window = TPotrosniSearchForm::Instance();
    EXPECT_EQ(window.objectName(), "PotrosniSearchForm");
    EXPECT_EQ(window.width(), 800);
    TPotDataObj* item = const_cast<TPotDataObj*>(leg.get());
    float quantity = 4;
    // Runs inside the modal loop of the first call below. The window must open with the present
    // quantity, shown as "4" without decimals, and with the item's name in the search field.
    QTimer::singleShot(0, [&window] {
        EXPECT_EQ(window.kolEdit->text(), "4");
        EXPECT_EQ(window.fGeneralFilterEditorForm->SearchField()->text(), "Noga");
        EXPECT_TRUE(SaveScreenshot(window, "potrosnisearchform.png"));
        window.btnOdustani->click();
    });
    EXPECT_FALSE(TPotrosniSearchForm::OdaberiPotrosni(item, quantity));
    // Cancelling clears both arguments, so a caller has to keep its own copy if it still needs the
    // old item.
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(quantity, 0);

    QTimer::singleShot(0, [&window] {
        window.kolEdit->clear();
        // The comma becomes a point and the second separator is refused, so "2,5," gives "2.5".
        QTest::keyClicks(window.kolEdit, "2,5,");
        EXPECT_EQ(window.kolEdit->text(), "2.5");
        window.btnPrihvati->click();
    });
    EXPECT_TRUE(TPotrosniSearchForm::OdaberiPotrosni(item, quantity));
    EXPECT_FLOAT_EQ(quantity, 2.5f);
    // The window is a single shared instance and is freed here, so it does not outlive the test.
    TPotrosniSearchForm::FreeInstance();
    ProgramDefaults.DefProjekt.BrojDecimala = decimals;
}

TEST(GraphicSetupWindow, AntialiasingAndVsyncGoIntoTheBufferAndTheSettings)
{
    // The form writes its choices to the program-wide settings, so they have to exist before a row
    // is changed.
    WConfig = std::make_unique<TKastroSettings>("unused.ini", "./");
    // The context defaults are changed by the form too, so a copy is kept to restore them at the
    // end.
    const TContextDefaults saved = ContextDefaults();
    QObject viewer;
    TContextBuffer buffer(&viewer);
    // Starting with vsync on makes the row read "Da" and gives the later toggle a known direction.
    buffer.SetVSync(vsmSync);
    TGraphicSetupForm form;
    form.SetContextBuffer(nullptr);
    EXPECT_EQ(form.PropCount(), 0);
    form.SetContextBuffer(&buffer);
    for (const char* name : {"VTS", "BottomPanel", "btnOK"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    std::vector<TPropertyDataBase*> rows;
    for (TPropertyDataBase* row : form.VTS->AllRows())
        if (!form.VTS->IsCategory(row))
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->FpropertyName, "Antialias");
    EXPECT_EQ(rows[1]->Fvalue, "Da");
    // The rows hang under categories, so Qt needs the parent index along with the row number to
    // tell whether one is hidden.
    EXPECT_TRUE(form.VTS->isRowHidden(form.VTS->IndexOf(rows[2]).row(), form.VTS->IndexOf(rows[2]).parent()));

    // One choice has to reach three places: the buffer in use, the stored settings as the number
    // 4, and the defaults for contexts.
    form.VTS->ChooseInList(*rows[0], aa4x);
    EXPECT_EQ(buffer.AntiAliasing(), aa4x);
    EXPECT_EQ(WConfig->FSAA, 4);
    EXPECT_EQ(ContextDefaults().AntiAliasing, aa4x);
    EXPECT_EQ(rows[0]->Fvalue, "aa4x");
    // The row shows vsync as a yes or no, so the toggle turns vsmSync into vsmNoSync and the text
    // into "Ne".
    form.VTS->ToggleCheck(*rows[1]);
    EXPECT_EQ(buffer.VSync(), vsmNoSync);
    EXPECT_FALSE(WConfig->Vsync);
    EXPECT_EQ(rows[1]->Fvalue, "Ne");
    // Option 1 takes away the bottom panel and option 0 brings it back for the picture.
    form.SetShowOptions(1);
    EXPECT_TRUE(form.BottomPanel->isHidden());
    form.SetShowOptions(0);
    SaveHardwareShot(form, "graphicsetupform");
    ContextDefaults() = saved;
    WConfig.reset();
}

TEST(GraphicSetupWindow, OneWindowAtATimeAndNoneWithoutABuffer)
{
    // With no buffer the call does nothing, so there is no window to find.
    ShowGraphicSetup(nullptr, nullptr);
    EXPECT_EQ(GraphicSetupForm(), nullptr);
    QObject viewer;
    TContextBuffer buffer(&viewer);
    ShowGraphicSetup(&buffer, &viewer);
    TGraphicSetupForm* first = GraphicSetupForm();
    ASSERT_NE(first, nullptr);
    ShowGraphicSetup(&buffer, &viewer);
    // The second call reuses the open window and does not make another.
    EXPECT_EQ(GraphicSetupForm(), first);
    delete first;
    // Deleting the window from outside must also clear the shared pointer, or the next call would
    // use a dead window.
    EXPECT_EQ(GraphicSetupForm(), nullptr);
}

// The window follows the view it was last opened on: the earlier view may go, the
// last one takes the window with it.
TEST(GraphicSetupWindow, ClosesWhenTheViewOfItsBufferGoes)
{
    // The views are held by pointers so that each can be destroyed at a chosen moment.
    auto earlier = std::make_unique<QObject>();
    TContextBuffer earlierBuffer(earlier.get());
    auto viewer = std::make_unique<QObject>();
    auto buffer = std::make_unique<TContextBuffer>(viewer.get());
    ShowGraphicSetup(&earlierBuffer, earlier.get());
    // Opening again moves the same window to the second buffer, and with it to the second view.
    ShowGraphicSetup(buffer.get(), viewer.get());
    QPointer<TGraphicSetupForm> form = GraphicSetupForm();
    earlier.reset();
    // Carries out any deletion that the first view's end may have posted. The window must survive
    // this, since it now follows the other view.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->ContextBuffer(), buffer.get());
    buffer.reset();
    viewer.reset();
    // The window lets go of the buffer and its rows at once but is itself still alive here,
    // because its deletion is only posted.
    EXPECT_EQ(form->ContextBuffer(), nullptr);
    EXPECT_EQ(form->PropCount(), 0);
    // Now the posted deletion runs, and both the guarded pointer and the shared one become null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(GraphicSetupForm(), nullptr);
}

} // namespace
} // namespace kastro

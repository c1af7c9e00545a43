// The main window follows what the user does in the shipped program: its properties
// panel shows the chosen element with its sizes and nothing once the element is
// deleted or the project closed, and the 3D view shows a material picked in the
// materials window as soon as it is picked. However an element leaves the project
// while the panel, the tree, the wall list and the CNC preview show it, none of them
// reaches it afterwards.

#include "shippedprogram.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/ui/form5.h"
#include "cnc/ui/cncpreview.h"
#include "drafting/ui/walllistform.h"
#include "model/scripmenu.h"
#include "projectfiles/ui/elmloader.h"
#include "scripting/scripthostservices.h"
#include "foundation/settings.h"
#include "drafting/ui/rendersurfaceform.h"
#include "foundation/ui/formulaedit.h"
#include "foundation/ui/integeredit.h"
#include "render/ui/glpanel12.h"
#include "scene/scene.h"
#include "scene/renderablelightsources.h"
#include "scene/ui/simplelighteditform.h"
#include "scene/ui/stepslider.h"
#include "scene/ui/sunpositionform.h"

#include <QCheckBox>
#include "model/daska.h"
#include "model/holder.h"
#include "shell/ui/form1.h"
#include "shell/ui/form2.h"
#include "shell/ui/opanel.h"
#include "support/screenshot.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QTreeWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <fstream>

namespace kastro::shipped {
namespace {

class ShippedMainWindow : public ShippedProgram {
protected:
    // The panel's edits, each with its name for failures.
    std::vector<QLineEdit*> PanelEdits()
    {
        TForm1& m = Main();
        return {m.imee, m.Edit5, m.vedite, m.sedite, m.duedite, m.XFedite, m.YFedite, m.ZFedite, m.Kutedite};
    }
    void ExpectEmptyPanel(const std::string& when)
    {
        EXPECT_FALSE(Main().ebox->isEnabled()) << when;
        for (QLineEdit* edit : PanelEdits())
            EXPECT_EQ(edit->text().toStdString(), "") << when << ": " << edit->objectName().toStdString();
    }

    void Trigger(const char* command)
    {
        QAction* action = Main().findChild<QAction*>(command);
        ASSERT_TRUE(action) << command;
        action->trigger();
        RecalcList.WaitFor();
        QApplication::processEvents();
    }
    // The element's node in "Stablo" clicked as a user clicks it.
    void ClickInTree(const QString& name)
    {
        QTreeWidget& tree = *Main().TreeView1;
        const QList<QTreeWidgetItem*> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        tree.scrollToItem(found.front());
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(found.front()).center());
        QApplication::processEvents();
    }
    // "Ucitaj element", the library folder and file chosen, "Učitaj": the element inserted.
    TElement* LoadThroughBrowser(const QString& kind, const QString& name)
    {
        Trigger("open2");
        TElmLoader* browser = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* b = dynamic_cast<TElmLoader*>(window); b && b->isVisible())
                browser = b;
        EXPECT_TRUE(browser);
        if (!browser)
            return nullptr;
        const std::size_t before = CurrentHolder->Elements().size();
        ChooseInBrowser(*browser, kind, name);
        browser->close();
        QApplication::processEvents();
        EXPECT_EQ(CurrentHolder->Elements().size(), before + 1);
        return CurrentHolder->Elements().size() == before + 1 ? CurrentHolder->Elements().back() : nullptr;
    }
    static void ChooseInBrowser(TElmLoader& browser, const QString& kind, const QString& name)
    {
        const auto open = [&browser](const QString& text) {
            const QList<QListWidgetItem*> rows = browser.FileList()->findItems(text, Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1) << text.toStdString();
            browser.FileList()->setCurrentItem(rows.front());
            browser.OpenRow(browser.FileList()->row(rows.front()));
        };
        browser.PathList()->itemClicked(browser.PathList()->item(0));
        open(kind);
        open(name);
        browser.findChild<QPushButton*>("btnUcitaj")->click();
        RecalcList.WaitFor();
    }
    // The context menu of the project window over the selection, and one of its entries.
    QAction* PopupEntry(const char* name)
    {
        TForm2& window = *Main().ProjectWindow();
        window.PopupMenu1Popup();
        return window.PopupMenu1->findChild<QAction*>(name);
    }
};

// The ways an element leaves the project.
enum class Removal { UndoInsert, UndoInsertAfterUndoneDelete, TreeDelete, WallListDelete, ScriptDelete, Replace, Close };

struct TRemovalCase {
    const char* name;
    Removal how;
};

// A kitchen of Donji 600 and Donji 400, and Donji 300 inserted through the library
// browser. Donji 300 is clicked in "Stablo" (the properties panel shows it) and the
// CNC preview is opened on it; then it leaves the project one way. The panel shows
// nothing (or, where the element stays, the element as it is now), a width typed into
// it changes nothing that is gone, and the tree, the wall list and the preview go on
// working: the next element clicked in the tree is shown.
class ShippedRemoval : public ShippedMainWindow, public ::testing::WithParamInterface<TRemovalCase> {};

TEST_P(ShippedRemoval, LeavesNoWindowHoldingTheElement)
{
    const TRemovalCase& c = GetParam();
    Start();
    ASSERT_TRUE(Place("Donji/Donji 600.E3D", 0));
    TElement* kept = Place("Donji/Donji 400.E3D", 600);
    ASSERT_TRUE(kept);
    TElement* shown = LoadThroughBrowser("Donji", "Donji 300");
    ASSERT_TRUE(shown);
    ClickInTree("Donji 300");
    ASSERT_EQ(Main().sedite->text(), "300");
    QAction* preview = PopupEntry("miCncPreview");
    ASSERT_TRUE(preview && preview->isEnabled());
    preview->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(CncPreview());
    ASSERT_EQ(CncPreview()->Element(), shown);

    bool stays = false;
    switch (c.how) {
    case Removal::UndoInsert: Trigger("Vrati1"); break;
    case Removal::UndoInsertAfterUndoneDelete:
        Trigger("Izbrisi1");
        Trigger("Vrati1");
        ASSERT_EQ(CurrentHolder->Elements().back(), shown);
        ClickInTree("Donji 300");
        ASSERT_EQ(Main().sedite->text(), "300");
        Trigger("Vrati1");
        break;
    case Removal::TreeDelete: Trigger("Izbrisi1"); break;
    case Removal::WallListDelete: {
        auto* list = Main().findChild<TWallListForm*>();
        ASSERT_TRUE(list);
        list->SetSellWall(shown->ZidIndex);
        int row = 0;
        while (row < list->StringGrid1->rowCount() && list->ElementOfRow(row) != shown)
            ++row;
        ASSERT_LT(row, list->StringGrid1->rowCount());
        Main().SelectElement(false, nullptr);
        QTest::mouseClick(list->StringGrid1->viewport(), Qt::LeftButton, {},
                          list->StringGrid1->visualItemRect(list->StringGrid1->item(row, 0)).center());
        QApplication::processEvents();
        ASSERT_EQ(Main().sedite->text(), "300");
        Trigger("Izbrisi1");
        break;
    }
    case Removal::ScriptDelete: {
        const std::string scripts = ScriptHostServices().ScriptFolder();
        fs::create_directories(scripts);
        std::ofstream(scripts + "obrisi.kps")
            << "var h: TElementHolder; begin h := TElementHolder(E.ParentHolder); h.ObrisiZadani(E); end.";
        Scriptmenu(*shown).NewMi("Obriši ovaj", "obrisi.kps");
        QAction* entry = nullptr;
        PopupEntry("miCncPreview");
        for (QAction* action : Main().ProjectWindow()->PopupMenu1->findChildren<QAction*>())
            if (action->text() == "Obriši ovaj")
                entry = action;
        ASSERT_TRUE(entry);
        entry->trigger();
        RecalcList.WaitFor();
        QApplication::processEvents();
        break;
    }
    case Removal::Replace: {
        stays = true;
        QAction* replace = PopupEntry("miZamjenielement");
        ASSERT_TRUE(replace && replace->isEnabled());
        OnShippedModalOf("kastro::TElmLoader", [](QWidget* browser) {
            ChooseInBrowser(*static_cast<TElmLoader*>(browser), "Donji", "Donji 500");
            if (browser->isVisible())
                browser->close();
        });
        replace->trigger();
        RecalcList.WaitFor();
        QApplication::processEvents();
        break;
    }
    case Removal::Close:
        CurrentHolder->Saved = true;
        Trigger("Zatvori1");
        break;
    }
    const bool open = Main().ProjectWindow();
    if (open && !stays) {
        ASSERT_EQ(std::count(CurrentHolder->Elements().begin(), CurrentHolder->Elements().end(), shown), 0);
        ExpectEmptyPanel("after the removal");
        EXPECT_TRUE(Main().TreeView1->selectedItems().isEmpty()) << "the tree highlights nothing unselected";
        EXPECT_FALSE(CncPreview()) << "the preview lets go of the element";
    } else if (open) {
        EXPECT_EQ(Main().sedite->text().toDouble(), shown->Sirina());
        EXPECT_EQ(Main().imee->text().toStdString(), shown->Naziv());
    } else {
        ExpectEmptyPanel("closed");
    }

    // 500 typed into "Širina" and Enter, as in the report; a disabled panel takes no
    // keys, so the edit then comes as the keys would bring it.
    std::vector<double> widths;
    if (open)
        for (TElement* e : CurrentHolder->Elements())
            widths.push_back(e->Sirina());
    QLineEdit& width = *Main().sedite;
    if (width.isEnabled()) {
        width.setFocus();
        width.selectAll();
        QTest::keyClicks(&width, "500");
        QTest::keyClick(&width, Qt::Key_Return);
    } else {
        width.setText("500");
        width.setModified(true);
        emit width.editingFinished();
    }
    RecalcList.WaitFor();
    QApplication::processEvents();
    if (open && !stays) {
        std::vector<double> after;
        for (TElement* e : CurrentHolder->Elements())
            after.push_back(e->Sirina());
        EXPECT_EQ(after, widths) << "nothing selected, nothing changed";
        EXPECT_EQ(Main().sedite->text(), "");
        if (c.how == Removal::UndoInsert) {
            Main().findChild<QScrollArea*>("ScrollBox1")->ensureWidgetVisible(Main().sedite);
            QApplication::processEvents();
            EXPECT_TRUE(SaveScreenshot(Main().stool->grab().toImage(), "shipped_undo_insert_panel.png"));
        }
    }

    // The windows used again: the preview refreshed, the wall list drawn, the next
    // element chosen in the tree shown.
    if (TCnCPreview* cnc = CncPreview()) {
        if (QAction* refresh = cnc->findChild<QAction*>("acRefresh"))
            refresh->trigger();
        QApplication::processEvents();
    }
    if (auto* list = Main().findChild<TWallListForm*>()) {
        list->grab();
        for (int row = 0; row < list->StringGrid1->rowCount() && !stays; ++row) {
            EXPECT_NE(list->ElementOfRow(row), shown);
            EXPECT_NE(list->StringGrid1->item(row, 0)->text(), "Donji 300") << "row " << row;
        }
    }
    if (open) {
        ClickInTree("Donji 400");
        EXPECT_EQ(Main().sedite->text(), "400");
        EXPECT_TRUE(Main().ebox->isEnabled());
    }
}

// A script of the context menu takes the cabinet's first child element into an
// element of its own and frees it: the tree, the panel and the CNC preview let go of
// the child, and the cabinet goes on working in them.
TEST_F(ShippedMainWindow, AChildElementAScriptTakesOutAndFreesLeavesNoWindowHoldingIt)
{
    Start();
    TElement* cabinet = LoadThroughBrowser("Donji", "Donji 300");
    ASSERT_TRUE(cabinet);
    const int children = cabinet->ElmList().Count();
    ASSERT_GT(children, 0);
    ClickInTree("Donji 300");
    QAction* preview = PopupEntry("miCncPreview");
    ASSERT_TRUE(preview && preview->isEnabled());
    preview->trigger();
    QApplication::processEvents();

    const std::string scripts = ScriptHostServices().ScriptFolder();
    fs::create_directories(scripts);
    std::ofstream(scripts + "izvadi.kps") << "var n: TElement; begin n := TElement.Create(nil); "
                                              "n.AddElement(E.ElmList.Element[0]); n.Free; end.";
    Scriptmenu(*cabinet).NewMi("Izvadi prvi", "izvadi.kps");
    PopupEntry("miCncPreview");
    QAction* entry = nullptr;
    for (QAction* action : Main().ProjectWindow()->PopupMenu1->findChildren<QAction*>())
        if (action->text() == "Izvadi prvi")
            entry = action;
    ASSERT_TRUE(entry);
    entry->trigger();
    RecalcList.WaitFor();
    QApplication::processEvents();
    ASSERT_EQ(cabinet->ElmList().Count(), children - 1);

    // The windows used again: the tree clicked, the preview refreshed, a width typed.
    ClickInTree("Donji 300");
    if (TCnCPreview* cnc = CncPreview())
        if (QAction* refresh = cnc->findChild<QAction*>("acRefresh"))
            refresh->trigger();
    QApplication::processEvents();
    QLineEdit& width = *Main().sedite;
    ASSERT_EQ(width.text(), "300");
    width.setFocus();
    width.selectAll();
    QTest::keyClicks(&width, "400");
    QTest::keyClick(&width, Qt::Key_Return);
    RecalcList.WaitFor();
    QApplication::processEvents();
    EXPECT_EQ(cabinet->Sirina(), 400);
}

TEST_F(ShippedMainWindow, ThePropertiesPanelShowsNothingForADeletedElementOrAClosedProject)
{
    Start();
    TElement* cabinet = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(cabinet);
    Main().SelectElement(false, cabinet);
    EXPECT_EQ(Main().sedite->text(), "600");
    EXPECT_EQ(Main().imee->text().toStdString(), cabinet->Naziv());
    EXPECT_TRUE(Main().ebox->isEnabled());
    Main().findChild<QAction*>("Izbrisi1")->trigger();
    RecalcList.WaitFor();
    QApplication::processEvents();
    ASSERT_TRUE(CurrentHolder->Elements().empty());
    ExpectEmptyPanel("deleted");

    TElement* second = Place("Donji/Donji 400.E3D");
    ASSERT_TRUE(second);
    Main().SelectElement(false, second);
    EXPECT_EQ(Main().sedite->text(), "400");
    // "Sve" shows no one element, but the panel still edits the whole selection.
    Main().findChild<QAction*>("Sve1")->trigger();
    EXPECT_EQ(Main().sedite->text(), "");
    EXPECT_TRUE(Main().ebox->isEnabled());
    CurrentHolder->Saved = true;
    Main().findChild<QAction*>("Zatvori1")->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(Main().ProjectWindow());
    ExpectEmptyPanel("closed");
}

INSTANTIATE_TEST_SUITE_P(Removals, ShippedRemoval,
                         ::testing::Values(TRemovalCase{"UndoOfItsInsert", Removal::UndoInsert},
                                           TRemovalCase{"UndoOfItsInsertAfterItsDeleteWasUndone",
                                                        Removal::UndoInsertAfterUndoneDelete},
                                           TRemovalCase{"DeletedAfterAClickInTheTree", Removal::TreeDelete},
                                           TRemovalCase{"DeletedAfterAClickInTheWallList", Removal::WallListDelete},
                                           TRemovalCase{"DeletedByAScriptOfItsContextMenu", Removal::ScriptDelete},
                                           TRemovalCase{"ReplacedByAnotherLibraryElement", Removal::Replace},
                                           TRemovalCase{"ProjectClosed", Removal::Close}),
                         [](const ::testing::TestParamInfo<TRemovalCase>& info) { return std::string(info.param.name); });

// "Radna ploha" over a run of base cabinets 2800 mm long: the panel shows the new
// worktop at the length it has once it is chosen, and the cabinet chosen before until
// then.
TEST_F(ShippedMainWindow, ThePropertiesPanelShowsANewWorktopsLength)
{
    Start();
    ASSERT_TRUE(PlaceRun({"Donji/Donji 600.E3D", "Donji/Sudoper 800.E3D", "Donji/Ladicar 600.E3D",
                          "Donji/Donji 800.E3D"}));
    Main().SelectElement(false, CurrentHolder->Elements().front());
    Main().findChild<QAction*>("RadnaPloha1")->trigger();
    RecalcList.WaitFor();
    QApplication::processEvents();
    EXPECT_EQ(Main().sedite->text(), "600");
    TElement* worktop = nullptr;
    for (TElement* e : CurrentHolder->Elements())
        if (e->TipElementa == RP)
            worktop = e;
    ASSERT_TRUE(worktop);
    ASSERT_EQ(worktop->Sirina(), 2800);
    Main().SelectElement(false, worktop);
    EXPECT_EQ(Main().sedite->text(), "2800");
    EXPECT_EQ(Main().vedite->text().toDouble(), worktop->Visina());
    EXPECT_EQ(Main().duedite->text().toDouble(), worktop->Dubina());
}

// A decor picked in the materials window for the chosen cabinet: the 3D view draws the
// cabinet in it at once, as a fresh frame of the view shows it.
TEST_F(ShippedMainWindow, TheThreeDViewRedrawsAtOnceWhenAMaterialIsPicked)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL views need a window system";
    Start();
    TElement* cabinet = Place("Donji/Donji 600.E3D", 1000);
    ASSERT_TRUE(cabinet);
    Main().SelectElement(false, cabinet);
    TOPanel& view = *Main().ProjectWindow()->Panel1;
    ASSERT_TRUE(view.isVisible());
    int draws = 0;
    const auto draw = view.OnDraw;
    view.OnDraw = [&draws, draw](TOPanel& panel) {
        ++draws;
        draw(panel);
    };
    const int walnut = Materijali().GetIdFromShortName("Orah");
    ASSERT_GT(walnut, 0);
    Main().findChild<QAction*>("PromjenaUzoraka1")->trigger();
    QApplication::processEvents();
    TForm5* materials = TForm5::Instance();
    ASSERT_TRUE(materials);
    QApplication::processEvents();
    const int before = draws;
    // Walnut for the carcass and the fronts, as ticked in the window's viewer.
    materials->Mjenjamtex = {1, 2};
    // Not asked which of the cabinet's boards take it: a question's window would draw
    // the view while it is open.
    ASSERT_TRUE(WConfig);
    const bool asks = WConfig->PitajKojuFrontuFarbam;
    WConfig->PitajKojuFrontuFarbam = false;
    materials->SetTex(walnut, -1);
    EXPECT_GT(draws, before) << "the 3D view is drawn again at once";
    int painted = 0;
    for (int i = 0; i < cabinet->ChildDaska().Count(); ++i)
        painted += cabinet->ChildDaska().GetDaska(i)->GetTexIndex() == walnut;
    EXPECT_GT(painted, 0);
    const QImage shown = view.CreateSnapShotBitmap();
    EXPECT_TRUE(SaveScreenshot(shown, "shipped_material_picked_3d.png"));
    RecalcList.WaitFor();
    QApplication::processEvents();
    view.OnDraw = draw;
    WConfig->PitajKojuFrontuFarbam = asks;
}

// The project's saved state follows only its changes: a read or saved project stays
// saved through view switches and clicks into the panes, a moved element marks it
// changed. The title names the file throughout, and the status bar's recalculation
// panel shows "*" whenever its queue is idle, changed or not.
TEST_F(ShippedMainWindow, OnlyAChangeOfTheProjectMarksItChanged)
{
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "the GL views need a window system";
    Start();
    Main().show();
    TElement* cabinet = Place("Donji/Donji 600.E3D", 1000);
    ASSERT_TRUE(cabinet);
    SaveAndReopen("projekt.S3D");
    const std::string file = (folder / "projekt.S3D").string();
    QApplication::processEvents();
    auto* calculation = Main().findChild<QLabel*>("InfoCalcPanel");
    ASSERT_TRUE(calculation);
    const auto expectState = [&](const char* when, bool saved) {
        RecalcList.WaitFor();
        QApplication::processEvents();
        EXPECT_EQ(Main().ProjectWindow()->Holder()->Saved, saved) << when;
        EXPECT_EQ(Main().ProjectWindow()->windowTitle().toStdString(), file) << when;
        EXPECT_EQ(calculation->text().toStdString(), "*") << when;
    };
    expectState("opened", true);
    ASSERT_TRUE(Main().SaveToFile());
    expectState("saved", true);
    Main().findChild<QAction*>("CetiriProzora1")->trigger();
    expectState("four views", true);
    TForm2& window = *Main().ProjectWindow();
    for (QWidget* host : {window.Panel3, window.Panel4, window.Panel5})
        QTest::mouseClick(host->findChild<TRenderSurfaceForm*>()->GLPanel121, Qt::LeftButton, {}, QPoint(3, 3));
    expectState("clicks into the flat panes", true);
    Main().findChild<QAction*>("Tlocrt1")->trigger();
    Main().findChild<QAction*>("Perspektiva1")->trigger();
    expectState("single views", true);
    TElement* reread = window.Holder()->Elements().front();
    Main().SelectElement(false, reread);
    Main().XFedite->setText("1500");
    Main().XFedite->setModified(true);
    Main().imeeChange(Main().XFedite);
    expectState("moved", false);
}

// Sets `closed` to the class of the first modal window that opens within the next
// half second, which it closes.
void CloseAnyModal(QString& closed)
{
    QTimer::singleShot(500, [&closed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            closed = modal->metaObject()->className();
            modal->close();
        }
    });
}

// The room's "Dužina" with the focus: Ctrl+A selects its text (no menu command runs),
// and a length typed over it is the length the room takes; its width stays.
TEST_F(ShippedMainWindow, AFocusedNumberFieldKeepsItsEditingKeys)
{
    Start();
    Main().show();
    QApplication::setActiveWindow(&Main());
    auto* pages = Main().findChild<QTabWidget*>();
    ASSERT_TRUE(pages);
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == "Soba")
            pages->setCurrentIndex(i);
    auto* length = Main().findChild<TIntegerEdit*>("Edit2");
    auto* width = Main().findChild<TIntegerEdit*>("Edit3");
    ASSERT_TRUE(length && width && length->isVisible());
    const QString widthBefore = width->text();
    length->setFocus();
    QString closed;
    CloseAnyModal(closed);
    QTest::keyClick(length, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(length->selectedText(), length->text()) << "Ctrl+A selects the text";
    QTest::qWait(600);
    EXPECT_EQ(closed.toStdString(), "") << "Ctrl+A opened a window";
    QTest::keyClicks(length, "3000");
    EXPECT_EQ(length->text().toStdString(), "3000");
    emit length->editingFinished();
    const Tsoba& room = Main().ProjectWindow()->Scene().Soba;
    EXPECT_FLOAT_EQ(room.FWidth, 3.0f) << "the typed length";
    EXPECT_EQ(width->text(), widthBefore);
    EXPECT_EQ(length->text().toStdString(), "3000");
}

// A lamp set up in the lamp window, reached by the light panel's "Lampe" button, keeps
// its cone and fade when the project is saved and opened again: the program's own
// start-up gives a lamp its light, and the file keeps what the window set.
TEST_F(ShippedMainWindow, ALampSetUpInTheLampWindowKeepsItsLightWhenReopened)
{
    Start();
    Main().show();
    TElement* lamp = Place("Donji/Donji 600.E3D");
    ASSERT_NE(lamp, nullptr);
    lamp->SetTipElementa(LAM);
    ASSERT_NE(lamp->GLLightSource(), nullptr) << "the start-up makes a lamp's light";
    Window().Holder()->Selekcija()->SelectOne(lamp, nullptr);
    QApplication::processEvents();
    QAction* lamps = Main().findChild<QAction*>("LampButton");
    ASSERT_TRUE(lamps && lamps->isEnabled());
    bool edited = false;
    OnShippedModal([&](QWidget* modal) {
        auto* tree = modal->findChild<QTreeWidget*>("TreeView1");
        QTreeWidgetItem* node = tree && tree->topLevelItem(0) ? tree->topLevelItem(0)->child(0) : nullptr;
        if (node) {
            emit tree->itemClicked(node, 0);
            modal->findChild<TStepSlider*>("Radius")->MoveTo(30);
            modal->findChild<TStepSlider*>("FadeDistance")->MoveTo(2.5);
            EXPECT_TRUE(SaveScreenshot(modal->grab(), "lamp-window.png"));
            edited = true;
        }
        modal->close();
    });
    lamps->trigger();
    ASSERT_TRUE(edited) << "the lamp window lists the lamp";

    const std::vector<TElement*> reopened = SaveAndReopen("lamp.S3D");
    ASSERT_EQ(reopened.size(), 1u);
    auto* light = dynamic_cast<TGlLight*>(reopened[0]->GLLightSource());
    ASSERT_TRUE(light && light->Light());
    EXPECT_FLOAT_EQ(light->Light()->SpotCutOff(), 30);
    EXPECT_FLOAT_EQ(light->FadeDistance(), 2.5f);
}

// The light window is modal, as its Part gives it, and closes with Escape; the sun
// window leaves the program usable and closes with Escape too.
TEST_F(ShippedMainWindow, TheLightAndSunWindowsCloseWithEscape)
{
    Start();
    Main().show();
    bool lightClosed = false;
    OnShippedModal([&](QWidget* modal) {
        EXPECT_TRUE(dynamic_cast<TSimpleLightEditForm*>(modal)) << modal->metaObject()->className();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
        lightClosed = !modal->isVisible();
        if (!lightClosed)
            modal->close();
    });
    Main().findChild<QAction*>("LightButton")->trigger();
    EXPECT_TRUE(lightClosed);

    Main().findChild<QAction*>("SunButton")->trigger();
    QApplication::processEvents();
    TSunPositionForm* sun = SunPositionForm();
    ASSERT_TRUE(sun && sun->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the program stays usable";
    QTest::keyClick(sun->cbVisible, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!SunPositionForm() || !SunPositionForm()->isVisible()) << "Escape closes the sun window";
}

} // namespace
} // namespace kastro::shipped

#include "catalogues/grupapotrosnog.h"
#include "editor/ui/elementaccessorieseditform.h"
#include "editor/ui/oadbiraccessoriaform.h"
#include "editor/ui/odaberiopremuform.h"
#include "model/selection.h"

#include <QListWidget>
#include <QMenu>
#include <QToolButton>

namespace kastro::shipped {
namespace {

// Every library cabinet offers the catalogue's hardware groups: the project window's
// "Ugradi ▸ Opremu" opens the accessories dialog, whose pick lists groups with articles.
TEST_F(ShippedMainWindow, UgradiOpremuOffersTheHardwareGroupsOfALibraryCabinet)
{
    Start();
    TElement* cabinet = Place("Donji/Donji 600.E3D");
    ASSERT_TRUE(cabinet);
    TForm2& window = *Main().ProjectWindow();
    CurrentHolder->Selekcija()->SelectOne(cabinet, nullptr);
    window.PopupMenu1Popup();
    QAction* opremu = window.PopupMenu1->findChild<QAction*>("Opremu1");
    ASSERT_TRUE(opremu);
    ASSERT_TRUE(opremu->isEnabled()) << "grey for a library cabinet";
    int groups = 0, articles = 0;
    OnShippedModal([&](QWidget* modal) {
        auto* dialog = dynamic_cast<TOadbirAccessoriaForm*>(modal);
        ASSERT_TRUE(dialog) << modal->metaObject()->className();
        [&] {
            TElementAccessoriesEditForm* tree = dialog->ElementAccessoriesEditForm();
            ASSERT_TRUE(tree && tree->btnDodaj->menu());
            tree->btnDodaj->menu()->actions().front()->trigger();
            TOdaberiOpremuForm* pick = tree->Pick();
            ASSERT_TRUE(pick);
            groups = pick->findChild<QListWidget*>("lbGrupa")->count();
            if (groups > 0)
                pick->ChooseGroup(0);
            articles = pick->findChild<QListWidget*>("lbArtikl")->count();
            QApplication::processEvents();
            EXPECT_TRUE(SaveScreenshot(*dialog, "shipped_ugradi_opremu.png"));
        }();
        dialog->reject();
    });
    opremu->trigger();
    EXPECT_GT(groups, 0);
    EXPECT_GT(articles, 0);
    EXPECT_EQ(messages, std::vector<std::string>{});
}

} // namespace
} // namespace kastro::shipped

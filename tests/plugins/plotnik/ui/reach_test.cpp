// Every entry of the page-layout editor window, reached as a user reaches it after the
// window opened through the library's entry points: the menus, the tool bar, the
// short-cuts and the page view's keys, and the presses that open windows. Each row
// names its entry and what is seen to follow; a path that is missing or leads
// elsewhere fails by name.
#include "plugins/plotnik/ui/ploteditform.h"

#include "support/modalwindows.h"
#include "support/reachwalk.h"
#include "../plotmessages.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/plotheader.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/pageeditor.h"
#include "plugins/plotnik/ui/plotnikmodule.h"
#include "plugins/plotnik/ui/pkpform.h"
#include "plugins/plotnik/ui/plotpage.h"
#include "plugins/plotnik/ui/rectbox.h"
#include "plugins/plotnik/ui/sasteditform.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>

namespace kastro {
namespace {

using test::TReachRow;
using test::TReachWalk;

// The menu bar and the tool bar; before each entry the only page holds a text object
// whose box is pressed (selected and focused), shows its header and footer, and the
// clipboard holds a part list. Pasting from the menu into a focused text box takes
// nothing (only pages and bands take a paste); the page view's Ctrl+V pastes beside it.
const TReachRow kLayoutMenuRows[] = {
    {"Dokument", "menu", "12 entries"},
    {"Novi", "none", "objects 1>0; questions 0>1"},
    {"Ucitaj", "QFileDialog", "questions 1>2"},
    {"DodajDatoteku", "QFileDialog", "none"},
    {"Spremi", "QFileDialog", "none"},
    {"SpremiKao", "QFileDialog", "none"},
    {"SpremiZaglavlje", "QFileDialog", "none"},
    {"SpremiPodnozje", "QFileDialog", "none"},
    {"SpremiSastavnicu", "none", "messages 0>1"},
    {"Ispisi", "QPrintDialog", "none"},
    {"PostaviPisac", "QPageSetupDialog", "none"},
    {"PostavaStranice", "PKP_form", "none"},
    {"Izlaz", "none", "window shown>closed"},
    {"Izgled", "menu", "3 entries"},
    {"Zaglavlje", "none", "header on>off"},
    {"Podnozje", "none", "footer on>off"},
    {"ObnoviPrikaz", "none", "none"},
    {"Uredivanje", "menu", "12 entries"},
    {"DodajPraznu", "UrediForm", "none"},
    {"ObrisiStranicu", "UrediForm", "none"},
    {"DuplicirajStranicu", "UrediForm", "none"},
    {"PomakniStranicu", "UrediForm", "none"},
    {"Obrisi", "none", "objects 1>0"},
    {"ZapamtiItem", "none", "clipboard Tsastavnica>Ttext"},
    {"Izrezi", "none", "clipboard Tsastavnica>Ttext; objects 1>0"},
    {"PostaviItem", "none", "none"},
    {"DuplicirajObjekt", "none", "clipboard Tsastavnica>Ttext; objects 1>2"},
    {"Premjesti", "UrediForm", "none"},
    {"UredivanjeObjekta", "PKP_form", "none"},
    {"FontItem", "none", "none"},
    {"Umetanje", "menu", "3 entries"},
    {"DodajObjekt", "none", "objects 1>2"},
    {"DodajTekst", "none", "objects 1>2"},
    {"DodajSastavnicu", "SastEditForm", "none"},
    {"Poravnanje", "menu", "3 entries"},
    {"PoravnanjeObjekt", "menu", "5 entries"},
    {"Objekt3", "none", "none"},
    {"Objekt4", "none", "none"},
    {"Objekt1", "none", "none"},
    {"Objekt2", "none", "none"},
    {"Objekt0", "none", "none"},
    {"PoravnanjeTekst", "menu", "3 entries"},
    {"Tekst0", "none", "none"},
    {"Tekst2", "none", "none"},
    {"Tekst1", "none", "none"},
    {"Automatski", "none", "snap on>off"},
    {"Pomoc", "off", "off"},
    {"PomocItem", "off", "off"},
    {"OProgramu", "off", "off"},
    {"NoviDokumentButton", "none", "objects 1>0; questions 2>3"},
    {"ToolButton26", "QFileDialog", "questions 3>4"},
    {"ToolButton27", "QFileDialog", "none"},
    {"ToolButton28", "QPrintDialog", "none"},
    {"ToolButton29", "PKP_form", "none"},
    {"ToolButton1", "none", "current 0>1; objects 1>0; pages 1>2"},
    {"ToolButton31", "UrediForm", "none"},
    {"ToolButton32", "UrediForm", "none"},
    {"ToolButton35", "none", "objects 1>0"},
    {"ToolButton34", "UrediForm", "none"},
    {"ToolButton36", "none", "objects 1>2"},
    {"ToolButton37", "PKP_form", "none"},
    {"SastButon", "SastEditForm", "none"},
    {"ToolButton40", "none", "objects 1>2"},
    {"ToolButton2", "none", "none"},
};

// Keys given to the pressed box: the window's short-cuts and the page view's own keys.
const TReachRow kLayoutKeyRows[] = {
    {"Ctrl+N", "none", "objects 1>0; questions 0>1"},
    {"Ctrl+O", "QFileDialog", "questions 1>2"},
    {"Ctrl+A", "QFileDialog", "none"},
    {"Ctrl+S", "QFileDialog", "none"},
    {"Ctrl+P", "QPrintDialog", "none"},
    {"F5", "none", "none"},
    {"Del", "none", "objects 1>0"},
    {"Ctrl+C", "none", "clipboard Tsastavnica>Ttext"},
    {"Ctrl+X", "none", "clipboard Tsastavnica>Ttext; objects 1>0"},
    {"Ctrl+V", "none", "objects 1>2"},
};

// Presses on the page and the thumbnails.
const TReachRow kLayoutMouseRows[] = {
    {"picture right click", "QFileDialog", "none"},
    {"part list double click", "SastEditForm", "none"},
    {"thumbnail press", "none", "current 1>0; objects 0>3"},
};

// The part-list editor's menus, opened through "Dodaj sastavnicu" on a new table;
// before each entry its first cell has the focus when there is one. "Font" comes while
// the new table has no cell yet: without a focused cell it does nothing. Moving the
// first row or cell changes no count.
const TReachRow kPartListMenuRows[] = {
    {"Datoteka", "menu", "2 entries"},
    {"Ucitaj", "QFileDialog", "none"},
    {"Spremi", "QFileDialog", "none"},
    {"Uredivanje", "menu", "1 entries"},
    {"FontCmd", "none", "none"},
    {"Red", "menu", "6 entries"},
    {"RedDodaj", "none", "cells 0>1; rows 0>1"},
    {"RedUbaci", "none", "cells 1>2; rows 1>2"},
    {"RedDupliciraj", "none", "cells 2>3; rows 2>3"},
    {"RedUkloni", "none", "cells 3>2; rows 3>2"},
    {"RedGore", "none", "none"},
    {"RedDolje", "none", "none"},
    {"Kolona", "menu", "5 entries"},
    {"KolonaDodaj", "none", "cells 2>3"},
    {"KolonaUbaci", "none", "cells 3>4"},
    {"KolonaUkloni", "none", "cells 4>3"},
    {"KolonaLijevo", "none", "none"},
    {"KolonaDesno", "none", "none"},
};

// The page set-up, opened through "Postava stranice": every button of its pages, each
// reached through its page. Without an installed printer "Ostale postavke..." is off;
// the placeholders go in at the edit's caret (its end); "Primijeni" writes the default
// set and confirms, so "Odustani" is off after it.
const TReachRow kPageSetupRows[] = {
    {"OstalePostavke", "off", "off"},
    {"BojaOkvira", "QColorDialog", "none"},
    {"Ispuna", "QColorDialog", "none"},
    {"SideLeft", "none", "frame sides 15>14"},
    {"SideRight", "none", "frame sides 14>12"},
    {"SideTop", "none", "frame sides 12>8"},
    {"SideBottom", "none", "frame sides 8>0"},
    {"FontNumeracije", "QFontDialog", "none"},
    {"BrojStranice", "none", "format Strana %bs% od %us%>Strana %bs% od %us%%bs%"},
    {"UkupnoStranica", "none", "format Strana %bs% od %us%%bs%>Strana %bs% od %us%%bs%%us%"},
    {"HeaderMore", "QFileDialog", "none"},
    {"FooterMore", "QFileDialog", "none"},
    {"SastMore", "QFileDialog", "none"},
    {"EditorSastavnice", "SastEditForm", "none"},
    {"UcitajPostavke", "QFileDialog", "none"},
    {"SpremiPostavke", "QFileDialog", "none"},
    {"VratiNaIzvorne", "none", "format Strana %bs% od %us%%bs%%us%>Strana %bs% od %us%; frame sides 0>15"},
    {"Primijeni", "none", "default set none>written; window shown>closed"},
    {"Odustani", "off", "off"},
};

// Inside the header band: a text inserted while the band is selected goes into it, and
// the alignment items act on a box that sits in the band ("Objekt<tag>", chosen with
// the band's text selected; the band lays its box out again).
const TReachRow kBandRows[] = {
    {"DodajTekst", "none", "band text align none>0; header objects 0>1"},
    {"Objekt1", "none", "band text align 0>1"},
    {"Objekt2", "none", "band text align 1>2"},
    {"Objekt3", "none", "band text align 2>3"},
    {"Objekt4", "none", "band text align 3>4"},
    {"Objekt0", "none", "band text align 4>0"},
};

// The page number in the footer band, its box pressed before each entry: the text
// alignment items, the font and the object editing act on its numbering.
const TReachRow kCounterRows[] = {
    {"Tekst0", "none", "numbering align 2>0"},
    {"Tekst1", "none", "numbering align 0>1"},
    {"Tekst2", "none", "numbering align 1>2"},
    {"FontItem", "QFontDialog", "none"},
    {"UredivanjeObjekta", "PKP_form", "none"},
};

class PlotnikReach : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("KASTRO_REACH"))
            GTEST_SKIP() << "the walk runs once, under the label reach";
        ResetPlotDefaults();
        PlotProgramFolder = dir.path().toStdString() + "/";
        // The tool pictures and the definitions folder as the program folder ships them.
        const std::filesystem::path system = PlotProgramFolder + "System";
        std::filesystem::create_directories(system);
        std::filesystem::create_directories(PlotProgramFolder + "pkp");
        for (const char* picture : {"PKP_tb.bmp", "PKP_postava.bmp"})
            std::filesystem::copy_file(std::filesystem::path(KASTRO_DATA_DIR) / "System" / picture, system / picture);
        printer.setOutputFormat(QPrinter::PdfFormat);
        plotnik::SetWindowPrinter(&printer);
        DocumentChangedFlag = false;
        // The save question is counted and answered "no", so that what follows it shows.
        PlotAskSaveHandler = [this](const std::string&, const std::string&) {
            ++questions;
            return 7;
        };
        // The window as a host opens it: made, then shown.
        plotnik::InitPlotnikK4(qApp, std::string());
        plotnik::PlotVisible(1);
        window = plotnik::EditorWindow();
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        walk = std::make_unique<TReachWalk>(window, [this] { return State(); });
    }
    void TearDown() override
    {
        plotnik::Unload();
        PlotAskSaveHandler = programsQuestion;
        plotnik::SetWindowPrinter(nullptr);
        PlotProgramFolder.clear();
        ResetPlotDefaults();
    }

    test::TReachState State()
    {
        test::TReachState state;
        window = plotnik::EditorWindow();
        state["window"] = window && window->isVisible() ? "shown" : "closed";
        if (!window)
            return state;
        TpageEditor& editor = window->Editor();
        const auto flag = [](bool on) { return std::string(on ? "on" : "off"); };
        state["pages"] = std::to_string(window->MyPages().Count());
        state["current"] = std::to_string(editor.CurIndex());
        if (TpageData* page = editor.CurEdit()) {
            state["objects"] = std::to_string(page->Count());
            state["header"] = flag(page->HasHeader());
            state["footer"] = flag(page->HasFooter());
        }
        state["header objects"] = std::to_string(window->MyPages().Header().Count());
        state["snap"] = flag(editor.PageEdit()->Snap());
        const TplotPrintableObject* copied = editor.CopyWork().CopyObj();
        state["clipboard"] = copied ? (dynamic_cast<const Tsastavnica*>(copied) ? "Tsastavnica" : "Ttext") : "empty";
        state["messages"] = std::to_string(messages.shown.size());
        state["questions"] = std::to_string(questions);
        state["title"] = window->windowTitle().toStdString();
        return state;
    }

    // The first box on the page view holding an object of the kind.
    template <typename T>
    TRectBox* BoxOf()
    {
        for (TRectBox* box : window->Editor().PageEdit()->findChildren<TRectBox*>())
            if (dynamic_cast<T*>(box->PrintableObject()))
                return box;
        return nullptr;
    }

    // Before each entry: page 1 of one, holding one text object, its box pressed.
    void PrepareText()
    {
        window = plotnik::EditorWindow();
        if (!window)
            return;
        TPageSList& pages = window->MyPages();
        while (pages.Count() > 1)
            window->Operacija(1, 3, 2, pages.Count());
        window->Editor().EditPage(0);
        TpageData& page = *pages.GetPageData(0);
        if (page.Count() != 1 || !dynamic_cast<Ttext*>(page.GetElement(0))) {
            window->Editor().Forget();
            page.Ocisti();
            window->Editor().EditPage(0);
            window->DodajTekst();
        }
        // The page shows its header and footer, as a new page does.
        TPagedef def = page.Pagedef();
        def.ImaZaglavlje = def.ImaPodnozje = true;
        page.SetPagedef(def);
        window->CurEditChanged(&page);
        window->Editor().EditPage(0);
        // The clipboard holds a part list, so that copying shows and pasting has something.
        Tsastavnica table(&page);
        window->Editor().CopyWork().Copy(table);
        if (!window->Editor().PageEdit()->Snap()) {
            window->Editor().PageEdit()->SetSnap(true);
            window->findChild<QAction*>("Automatski")->setChecked(true);
        }
        // The window is the active one again once a closed dialog gave it back.
        ASSERT_TRUE(test::TakeKeyboard(*window));
        if (TRectBox* box = BoxOf<Ttext>())
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
        QApplication::processEvents();
    }

    const std::function<int(const std::string&, const std::string&)> programsQuestion = PlotAskSaveHandler;
    int questions = 0;
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    test::PlotMessages messages;
    TPlotEditForm* window = nullptr;
    std::unique_ptr<TReachWalk> walk;
};

TEST_F(PlotnikReach, EveryMenuEntryAndToolButtonOpensItsWindowRunsItsCommandOrIsOff)
{
    PrepareText();
    EXPECT_TRUE(SaveScreenshot(*window, "plotnik_reach_editor.png"));
    test::TReachEntries entries;
    for (QAction* top : window->menuBar()->actions())
        if (QMenu* menu = top->menu()) {
            top->setObjectName(menu->objectName());
            entries.emplace_back(top, std::vector<QMenu*>{});
            TReachWalk::Entries(menu, {}, entries);
        }
    std::vector<std::unique_ptr<QAction>> buttons;
    for (QToolButton* button : window->findChild<QToolBar*>("ToolBar4")->findChildren<QToolButton*>()) {
        if (button->objectName().startsWith("qt_"))
            continue;
        auto proxy = std::make_unique<QAction>(button->objectName());
        proxy->setObjectName(button->objectName());
        QObject::connect(proxy.get(), &QAction::triggered, button,
                         [button] { QTest::mouseClick(button, Qt::LeftButton); });
        entries.emplace_back(proxy.get(), std::vector<QMenu*>{});
        buttons.push_back(std::move(proxy));
    }
    std::stable_partition(entries.begin(), entries.end(),
                          [](const auto& e) { return e.first->objectName() != "Izlaz"; });
    walk->Walk(entries, kLayoutMenuRows, [this] { PrepareText(); });
}

TEST_F(PlotnikReach, EveryShortcutAndPageKeyRunsItsCommand)
{
    const auto byName = TReachWalk::ByName(kLayoutKeyRows);
    for (const TReachRow& row : kLayoutKeyRows) {
        PrepareText();
        const QKeySequence key(row.entry);
        TReachWalk::Expect(byName, row.entry, walk->Run([&] {
            test::PressKey(*window, Qt::Key(key[0].key()), key[0].keyboardModifiers());
        }));
    }
}

TEST_F(PlotnikReach, PressesOnThePageAndThumbnailsOpenTheirWindows)
{
    const auto byName = TReachWalk::ByName(kLayoutMouseRows);
    PrepareText();
    window->DodajSliku();
    TRectBox* picture = BoxOf<TPrintablePic>();
    ASSERT_TRUE(picture);
    TReachWalk::Expect(byName, "picture right click",
                       walk->Run([&] { QTest::mousePress(picture, Qt::RightButton, {}, QPoint(10, 10)); }));
    QTest::mouseRelease(picture, Qt::RightButton, {}, QPoint(10, 10));

    // A part-list table on the page, made through its own entry and confirmed.
    QTimer confirm;
    confirm.setInterval(10);
    QObject::connect(&confirm, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == "SastEditForm")
            static_cast<QDialog*>(modal)->accept();
    });
    confirm.start();
    window->Sastavnica();
    confirm.stop();
    TRectBox* table = BoxOf<Tsastavnica>();
    ASSERT_TRUE(table) << "the part list went onto the page";
    TReachWalk::Expect(byName, "part list double click",
                       walk->Run([&] {
                           QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(5, 5));
                           QTest::mouseDClick(table, Qt::LeftButton, {}, QPoint(5, 5));
                       }));

    window->DodajStranicu();
    ASSERT_EQ(window->Editor().CurIndex(), 1);
    auto* thumbnails = window->findChild<QTableWidget*>("PicDrawGrid1");
    ASSERT_TRUE(thumbnails);
    const QPoint first = thumbnails->visualRect(thumbnails->model()->index(0, 0)).center();
    TReachWalk::Expect(byName, "thumbnail press",
                       walk->Run([&] { QTest::mouseClick(thumbnails->viewport(), Qt::LeftButton, {}, first); }));
}

TEST_F(PlotnikReach, EveryPartListEditorEntryRunsItsCommand)
{
    PrepareText();
    auto* button = window->findChild<QToolButton*>("SastButon");
    const bool opened = TReachWalk::InsideModal([button] { QTest::mouseClick(button, Qt::LeftButton); },
                                                "SastEditForm", [](QWidget* shown) {
        auto* form = static_cast<TSastEditForm*>(shown);
        EXPECT_TRUE(SaveScreenshot(*form, "plotnik_reach_partlist.png"));
        TReachWalk inner(form, [form] {
            test::TReachState state;
            state["rows"] = std::to_string(form->Asastavnica()->Count());
            int cells = 0;
            while (form->CellText(cells))
                ++cells;
            state["cells"] = std::to_string(cells);
            return state;
        });
        test::TReachEntries entries;
        for (QAction* top : form->findChild<QMenuBar*>("SastMenu")->actions())
            if (QMenu* menu = top->menu()) {
                top->setObjectName(menu->objectName());
                entries.emplace_back(top, std::vector<QMenu*>{});
                TReachWalk::Entries(menu, {}, entries);
            }
        inner.Walk(entries, kPartListMenuRows, [form] {
            form->activateWindow();
            if (QLineEdit* first = form->CellEdit(0))
                first->setFocus();
            QApplication::processEvents();
        });
    });
    EXPECT_TRUE(opened) << "the part-list editor did not open";
    // Cancelled: no part list joins the page.
    EXPECT_EQ(window->MyPages().GetPageData(0)->Count(), 1);
}

TEST_F(PlotnikReach, EveryPageSetupButtonRunsItsCommand)
{
    PrepareText();
    auto* button = window->findChild<QToolButton*>("ToolButton29");
    const bool opened = TReachWalk::InsideModal([button] { QTest::mouseClick(button, Qt::LeftButton); }, "PKP_form",
                                                [](QWidget* shown) {
        auto* form = static_cast<TPKP_form*>(shown);
        EXPECT_TRUE(SaveScreenshot(*form, "plotnik_reach_pagesetup.png"));
        TReachWalk inner(form, [form] {
            test::TReachState state;
            state["window"] = form->isVisible() ? "shown" : "closed";
            state["default set"] =
                std::filesystem::exists(PlotDefinitionsFolder() + "PkpDefault.pkd") ? "written" : "none";
            state["frame sides"] = std::to_string(form->koord().FFrame);
            state["format"] = form->Numeracija().Formula;
            return state;
        });
        inner.WalkDialog(form, kPageSetupRows, "");
    });
    EXPECT_TRUE(opened) << "the page set-up did not open";
}

TEST_F(PlotnikReach, TheBandTakesInsertedTextAndItsBoxesAlign)
{
    PrepareText();
    TPlotPrintableHeader& header = window->MyPages().Header();
    const auto boxOf = [this](const TplotPrintableObject* object) -> TRectBox* {
        for (TRectBox* box : window->Editor().PageEdit()->findChildren<TRectBox*>())
            if (box->PrintableObject() == object)
                return box;
        return nullptr;
    };
    const auto press = [](TRectBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2)); };
    TReachWalk band(window, [&] {
        test::TReachState state;
        state["header objects"] = std::to_string(header.Count());
        state["band text align"] = header.Count() > 0 ? std::to_string(header.GetElement(0)->Align()) : "none";
        return state;
    });
    const auto byName = TReachWalk::ByName(kBandRows);
    TRectBox* bandBox = boxOf(&header);
    ASSERT_TRUE(bandBox);
    press(bandBox);
    TReachWalk::Expect(byName, "DodajTekst", band.Click(window->findChild<QAction*>("DodajTekst"), {}));
    for (const char* entry : {"Objekt1", "Objekt2", "Objekt3", "Objekt4", "Objekt0"}) {
        TRectBox* inner = header.Count() ? boxOf(header.GetElement(0)) : nullptr;
        ASSERT_TRUE(inner) << entry;
        press(inner);
        TReachWalk::Expect(byName, entry, band.Click(window->findChild<QAction*>(entry), {}));
    }
}

TEST_F(PlotnikReach, ThePageNumbersEntriesActOnTheNumbering)
{
    PrepareText();
    TPageCounter& counter = window->MyPages().PageCounter();
    TRectBox* box = nullptr;
    for (TRectBox* candidate : window->Editor().PageEdit()->findChildren<TRectBox*>())
        if (candidate->PrintableObject() == &counter)
            box = candidate;
    ASSERT_TRUE(box) << "the footer shows the page number";
    TReachWalk numbering(window, [&counter] {
        test::TReachState state;
        state["numbering align"] = std::to_string(counter.NumData().Align);
        return state;
    });
    const auto byName = TReachWalk::ByName(kCounterRows);
    for (const TReachRow& row : kCounterRows) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
        TReachWalk::Expect(byName, row.entry, numbering.Click(window->findChild<QAction*>(row.entry), {}));
    }
}

} // namespace
} // namespace kastro

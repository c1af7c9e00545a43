// Every entry of the offer document window, reached as a user reaches it after the
// call's own start: the menus, their short-cuts, the grids' and headings' pop-ups, and
// the presses and double clicks that open windows. Each row names its entry and what
// is seen to follow; a path that is missing or leads elsewhere fails by name.
#include "plugins/ofertis/ui/frmmain.h"

#include "support/reachwalk.h"
#include "ofertiswindowfixture.h"
#include "support/modalwindows.h"
#include "costing/ui/unosvaluta.h"
#include "foundation/useralerts.h"
#include "plugins/ofertis/ui/ofertisjezik.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

#include <cstdlib>

namespace kastro::ofertis {
namespace {

using kastro::test::TReachRow;
using kastro::test::TReachWalk;

// The menu bar, with the first group's first cost line pressed in its number column
// (row mode) before each entry.
const TReachRow kOfferMenuRows[] = {
    {"mnuDokument", "menu", "7 entries"},
    {"mnuNovi", "none", "none"},
    {"mnuOtvori", "QFileDialog", "none"},
    {"mnuSpremi", "QFileDialog", "none"},
    {"mnuSpremiKao", "QFileDialog", "none"},
    {"mnuIspisi", "QPrintDialog", "none"},
    {"mnuPregled", "IspisPregled", "none"},
    {"mnuUredivanje", "menu", "6 entries"},
    {"mnuIzbaciGrupu", "none", "costs shown 2>1; groups 2>1; lines 4>1; rows 14>8"},
    {"mnuDodajGrupu", "none", "costs shown 1>2; groups 1>2; lines 1>2; rows 8>12"},
    {"mnuDodajKorekciju", "frmTroskoviPopis", "none"},
    {"mnuDodajTrosak", "none", "none"},
    {"mnuDodajRed", "none", "lines 2>3; rows 12>13"},
    {"mnuIzbrisiRed", "none", "lines 3>2; rows 13>12"},
    {"mnuPodesavanje", "menu", "3 entries"},
    {"mnuOpcijeDokumenta", "frmOpcije", "page Naslovna"},
    {"mnuTroskovi", "frmTroskovi", "page Troškovi"},
    {"mnuKorekcije", "frmTroskovi", "page Korekcijski parametri"},
    {"mnuValute", "menu", "1 entries"},
    {"mnuValuta0", "none", "none"},
    // The walk changed the document: leaving asks to save, and closing the question
    // ("Vrati") keeps the window.
    {"mnuIzlaz", "MyMsgForm", "none"},
};

// Keys given to the pressed grid: the menus' short-cuts. Each row is the key's text.
const TReachRow kOfferKeyRows[] = {
    {"Ctrl+N", "none", "none"},
    {"Ctrl+O", "QFileDialog", "none"},
    {"Ctrl+S", "QFileDialog", "none"},
    {"Ctrl+P", "QPrintDialog", "none"},
    {"Ins", "frmTroskoviPopis", "none"},
    {"Del", "none", "lines 4>3; rows 14>13"},
    {"Ctrl+Ins", "none", "costs shown 2>3; groups 2>3; lines 3>4; rows 13>17"},
    {"Ctrl+Del", "none", "costs shown 3>2; groups 3>2; lines 4>2; rows 17>12"},
};

// Pop-up entries: "<grid or heading>/<entry>", right-clicked on the row the pop-up
// opens on (a grid's number column, a heading).
const TReachRow kOfferPopupRows[] = {
    {"TablicaTroskova0/popDodajTrosak", "off", "off"},
    {"TablicaTroskova0/popDodajKorekciju", "frmTroskoviPopis", "none"},
    {"TablicaTroskova0/popDodajRed", "none", "lines 4>5; rows 14>15"},
    {"TablicaTroskova0/popObrisiRed", "none", "lines 5>4; rows 15>14"},
    {"TablicaKorekcija0/popDodajKorekciju", "frmTroskoviPopis", "none"},
    {"TablicaKorekcija0/popDodajRed", "none", "lines 4>5; rows 14>15"},
    {"TablicaOstalih/popDodajTrosak", "frmTroskoviPopis", "none"},
    {"TablicaOstalih/popDodajKorekciju", "off", "off"},
    {"TablicaOstalih/popDodajRed", "none", "lines 5>6"},
    {"TablicaUkupno/popDodajKorekciju", "frmTroskoviPopis", "none"},
    {"Naslov0/popPromijeniNaziv", "QInputDialog", "none"},
    {"Naslov0/popSakrij", "none", "costs shown 2>1"},
    {"Naslov0/popIzbaciGrupu", "none", "groups 2>1; lines 6>2; rows 15>8"},
    {"NaslovOstali/popPromijeniNaziv", "QInputDialog", "none"},
    {"NaslovOstali/popSakrij", "off", "off"},
    {"NaslovUkupno/popIzbaciGrupu", "off", "off"},
};

// Presses and double clicks that open windows.
const TReachRow kOfferMouseRows[] = {
    {"Naslov0 double click", "frmOpcije", "page Tablica"},
    {"TablicaTroskova0 description double click", "frmTroskoviPopis", "none"},
    {"TablicaOstalih description double click", "none", "none"},
    {"Slika0 press", "QFileDialog", "none"},
};

// The options window, opened through "Podešavanje" › "Dokument" with one template whose
// group "Iverali" holds one line and one correction: its buttons (each reached through
// its page; a hidden page's buttons are off) and the correction grids' pop-up
// ("<grid>/<entry>", on row 1). A copied template comes without correction lines; the
// window closes with "Odustani", which reads the templates back from their file, so
// "U redu" (written by OptionsWindow.HeaderLayoutIsWrittenWithURedu) is off after it.
const TReachRow kOfferOptionsRows[] = {
    {"GridGore1/popDodajTrosak", "off", "off"},
    {"GridGore1/popDodajKorekciju", "frmTroskoviPopis", "none"},
    {"GridGore1/popDodajRed", "none", "template lines 2>3"},
    {"GridGore1/popObrisiRed", "none", "template lines 3>2"},
    {"GridDolje1/popDodajKorekciju", "frmTroskoviPopis", "none"},
    {"GridDolje1/popObrisiSve", "none", "template lines 2>1"},
    {"GridGore4/popDodajTrosak", "frmTroskoviPopis", "none"},
    {"GridGore4/popDodajKorekciju", "off", "off"},
    {"btnNovi", "QInputDialog", "none"},
    {"btnPromijeniIme", "QInputDialog", "none"},
    {"btnObrisi", "off", "off"},
    {"btnStandard", "none", "none"},
    {"btnObrisiSve", "none", "none"},
    {"btnIspisNaslovne", "QPrintDialog", "none"},
    {"btnIzbaciSliku", "off", "off"},
    {"btnUbaciSliku", "QFileDialog", "none"},
    {"btnStandardne", "off", "off"},
    {"btnDodajValutu", "frmUnosValuta", "none"},
    {"btnPromijeniValutu", "frmUnosValuta", "none"},
    {"btnObrisiValutu", "off", "off"},
    {"btnOsnovna", "none", "none"},
    {"btnKopiraj", "none", "template lines 1>0; templates 1>2"},
    {"btnOdustani", "none", "templates 2>1; window shown>closed"},
    {"btnUredu", "off", "off"},
};

// The item lists window, opened through "Podešavanje" › "Troškovi" with one cost item:
// "Promijeni" and "Obriši" of a page act after a press on its list and are taken away
// when the page is left; "Izlaz" closes it.
const TReachRow kOfferItemListRows[] = {
    {"ListTroskovi press", "none", "none"},
    {"btnPromijeniT", "frmTroskoviUnos", "none"},
    {"ListTroskovi double click", "frmTroskoviUnos", "none"},
    {"btnObrisiT", "QMessageBox", "none"},
    {"btnDodajT", "frmTroskoviUnos", "none"},
    {"btnPromijeniK", "off", "off"},
    {"btnObrisiK", "off", "off"},
    {"btnDodajK", "frmTroskoviUnos", "none"},
    {"btnIzlazK", "none", "window shown>closed"},
    {"btnIzlazT", "off", "off"},
};

class OfertisReach : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("KASTRO_REACH"))
            GTEST_SKIP() << "the walk runs once, under the label reach";
        testing::AddHostGroup(host, 1, "Iveral", 2);
        testing::AddHostGroup(host, 3, "Okovi", 1);
        TTrosak& rabat = host.getGrupa(0)->Grupa()->AddNew();
        rabat.SetOpis("Rabat");
        rabat.SetNacobr(TobPosto);
        rabat.SetKolicina(10);
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        // The call's start as the entry point makes it, without its modal loop.
        PostaviJezik(program.folders, std::string());
        RegisterValutaEditor();
        ASSERT_TRUE(uvod(program.folders));
        window = std::make_unique<TfrmMain>(call);
        ASSERT_TRUE(window->Pripremi(&host, -1, program.folders.PutPodataka));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        walk = std::make_unique<TReachWalk>(window.get(), [this] { return State(); });
    }
    void TearDown() override { SetMessageHandler({}); }

    kastro::test::TReachState State()
    {
        kastro::test::TReachState state;
        state["window"] = window->isVisible() ? "shown" : "closed";
        state["groups"] = std::to_string(window->ListaNaslova().size() - 2);
        int rows = 0, shown = 0;
        for (const TNoviStringGrid* grid : window->ListaTablica()) {
            rows += grid->rowCount();
            shown += grid->objectName().startsWith("TablicaTroskova") && !grid->isHidden();
        }
        state["rows"] = std::to_string(rows);
        // Lines of every group and correction group, the extra group's included.
        int lines = 0;
        const TKalkDataClass& document = *call.KalkPodaci;
        const auto count = [&lines](const Tgrupa* group) {
            for (; group; group = group->Grupa())
                lines += group->Count();
        };
        for (int i = 0; i < document.Count(); ++i)
            count(document.getGrupa(i));
        count(document.ExGrupa());
        state["lines"] = std::to_string(lines);
        state["costs shown"] = std::to_string(shown);
        state["messages"] = std::to_string(messages.size());
        state["title"] = window->windowTitle().toStdString();
        return state;
    }

    TNoviStringGrid* Grid(const QString& name) { return window->findChild<TNoviStringGrid*>(name); }

    QPoint CellCentre(TNoviStringGrid* grid, int row, int column)
    {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

    // The first group's first cost line, pressed in its number column.
    void PressFirstLine()
    {
        if (window->ListaTablica().empty())
            return;
        TNoviStringGrid* grid = window->ListaTablica().front();
        // The window is the active one again once a closed dialog gave it back.
        ASSERT_TRUE(test::TakeKeyboard(*window));
        window->findChild<QScrollArea*>("ScrollBox1")->ensureWidgetVisible(grid);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 0));
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 0));
    }

    // A window with pages is seen at the page it opens on: its caption goes to `page`.
    static void PeekPage(QTimer& peek, QString& page)
    {
        peek.setInterval(5);
        QObject::connect(&peek, &QTimer::timeout, [&page] {
            if (QWidget* modal = QApplication::activeModalWidget())
                if (auto* pages = modal->findChild<QTabWidget*>("PageControl1"))
                    page = pages->tabText(pages->currentIndex());
        });
        peek.start();
    }

    // Opens a window through the document window's menu entry and walks its rows from
    // inside its modal loop.
    template <std::size_t N>
    void WalkWindow(const char* entry, const char* name, const TReachRow (&rows)[N], const char* shot,
                    std::function<kastro::test::TReachState()> state)
    {
        QAction* action = window->findChild<QAction*>(entry);
        ASSERT_TRUE(action) << entry;
        const bool opened = TReachWalk::InsideModal([action] { action->trigger(); }, name, [&](QWidget* shown) {
            EXPECT_TRUE(SaveScreenshot(*shown, shot));
            TReachWalk inner(shown, [&] {
                kastro::test::TReachState now = state();
                now["window"] = shown->isVisible() ? "shown" : "closed";
                return now;
            });
            inner.WalkDialog(shown, rows, "btn");
        });
        EXPECT_TRUE(opened) << name << " did not open";
    }

    testing::OfertisWindowFolders program;
    TKalkDataClass host;
    TOfertisCall call;
    std::unique_ptr<TfrmMain> window;
    std::unique_ptr<TReachWalk> walk;
    std::vector<std::string> messages;
};

TEST_F(OfertisReach, EveryPopupEntryAndPressOpensItsWindowOrRunsItsCommand)
{
    testing::SaveWindowShot(*window, "ofertis_reach_document");
    const auto byName = TReachWalk::ByName(kOfferPopupRows);
    for (const TReachRow& row : kOfferPopupRows) {
        const QString entry = QString(row.entry);
        const QString target = entry.section('/', 0, 0), pick = entry.section('/', 1);
        std::pair<std::string, std::string> outcome;
        if (auto* heading = window->findChild<QLabel*>(target)) {
            walk->Pick(pick);
            outcome = walk->Run([heading] { QTest::mousePress(heading, Qt::RightButton, {}, QPoint(5, 5)); });
        } else if (TNoviStringGrid* grid = Grid(target)) {
            // A line row of a cost grid; the first row of the others.
            const int line = grid->HasHeader() ? 1 : 0;
            walk->Pick(pick);
            outcome = walk->Run([&] {
                QTest::mousePress(grid->viewport(), Qt::RightButton, {}, CellCentre(grid, line, 0));
            });
        } else {
            ADD_FAILURE() << target.toStdString() << " is not in the window";
            continue;
        }
        TReachWalk::Expect(byName, row.entry, outcome);
    }
}

TEST_F(OfertisReach, EveryOptionsWindowButtonAndPopupEntryRunsItsCommand)
{
    t_predlozak& predlozak = *call.Predlosci.Predlozak();
    predlozak.DodatniPodaci.getGrupa(1)->AddNew().SetOpis("Rezanje");
    predlozak.DodatniPodaci.getGrupa(1)->Grupa()->AddNew().SetOpis("Popust");
    WalkWindow("mnuOpcijeDokumenta", "frmOpcije", kOfferOptionsRows, "ofertis_reach_options.png", [this] {
        kastro::test::TReachState state;
        state["templates"] = std::to_string(call.Predlosci.Count());
        int lines = 0;
        const TKalkDataClass& extra = call.Predlosci.Predlozak()->DodatniPodaci;
        for (int i = 0; i < extra.Count(); ++i)
            for (const Tgrupa* group = extra.getGrupa(i); group; group = group->Grupa())
                lines += group->Count();
        state["template lines"] = std::to_string(lines);
        state["currencies"] = std::to_string(call.ListaValuta.Count());
        return state;
    });
}

TEST_F(OfertisReach, EveryItemListsButtonRunsItsCommand)
{
    call.Troskovi.AddNew().SetOpis("Prijevoz");
    WalkWindow("mnuTroskovi", "frmTroskovi", kOfferItemListRows, "ofertis_reach_items.png", [this] {
        kastro::test::TReachState state;
        state["cost items"] = std::to_string(call.Troskovi.Count());
        state["correction items"] = std::to_string(call.Korekcije.Count());
        return state;
    });
}

TEST_F(OfertisReach, EveryPressAndDoubleClickOpensItsWindow)
{
    const auto byName = TReachWalk::ByName(kOfferMouseRows);
    QString page;
    QTimer peek;
    PeekPage(peek, page);
    QLabel* heading = window->findChild<QLabel*>("Naslov0");
    ASSERT_TRUE(heading);
    auto outcome = walk->Run([&] { QTest::mouseDClick(heading, Qt::LeftButton, {}, QPoint(5, 5)); });
    if (!page.isEmpty())
        outcome.second = "page " + page.toStdString();
    TReachWalk::Expect(byName, "Naslov0 double click", outcome);
    for (const char* name : {"TablicaTroskova0", "TablicaOstalih"}) {
        TNoviStringGrid* grid = Grid(name);
        ASSERT_TRUE(grid) << name;
        window->findChild<QScrollArea*>("ScrollBox1")->ensureWidgetVisible(grid);
        // The first click opens the cell's editor; the double click lands on what is
        // under the mouse then.
        TReachWalk::Expect(byName, std::string(name) + " description double click", walk->Run([&] {
            const QPoint at = CellCentre(grid, 1, 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            QWidget* under = grid->viewport()->childAt(at);
            if (!under)
                under = grid->viewport();
            QTest::mouseDClick(under, Qt::LeftButton, {}, under->mapFrom(grid->viewport(), at));
        }));
    }
    QLabel* picture = window->findChild<QLabel*>("Slika0");
    ASSERT_TRUE(picture);
    TReachWalk::Expect(byName, "Slika0 press",
                       walk->Run([&] { QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(5, 5)); }));
}

TEST_F(OfertisReach, EveryMenuEntryOpensItsWindowRunsItsCommandOrIsOff)
{
    kastro::test::TReachEntries entries;
    for (QAction* top : window->findChild<QMenuBar*>("MainMenu1")->actions())
        if (QMenu* menu = top->menu()) {
            top->setObjectName(menu->objectName());
            entries.emplace_back(top, std::vector<QMenu*>{});
            TReachWalk::Entries(menu, {}, entries);
        }
    // Leaving comes last.
    QString page;
    QTimer peek;
    PeekPage(peek, page);
    std::stable_partition(entries.begin(), entries.end(),
                          [](const auto& e) { return e.first->objectName() != "mnuIzlaz"; });
    const auto byName = TReachWalk::ByName(kOfferMenuRows);
    // The currency entries are made again after the options window: each entry is
    // looked up by its name when its turn comes.
    std::vector<std::pair<QString, std::vector<QMenu*>>> named;
    for (const auto& [entry, path] : entries) {
        ASSERT_FALSE(entry->objectName().isEmpty()) << "an entry without a name: " << entry->text().toStdString();
        named.emplace_back(entry->objectName(), path);
    }
    std::set<std::string> walked;
    for (const auto& [entryName, path] : named) {
        const std::string name = entryName.toStdString();
        walked.insert(name);
        PressFirstLine();
        QAction* entry = window->findChild<QAction*>(entryName);
        ASSERT_TRUE(entry) << name << " went away";
        page.clear();
        auto outcome = walk->Click(entry, path);
        if (!page.isEmpty())
            outcome.second = "page " + page.toStdString();
        TReachWalk::Expect(byName, name, outcome);
    }
    for (const TReachRow& row : kOfferMenuRows)
        EXPECT_TRUE(walked.contains(row.entry)) << "the row " << row.entry << " names no entry";
}

TEST_F(OfertisReach, EveryShortcutRunsItsEntry)
{
    const auto byName = TReachWalk::ByName(kOfferKeyRows);
    for (const TReachRow& row : kOfferKeyRows) {
        PressFirstLine();
        const QKeySequence key(row.entry);
        TReachWalk::Expect(byName, row.entry, walk->Run([&] {
            test::PressKey(*window, Qt::Key(key[0].key()), key[0].keyboardModifiers());
        }));
    }
}

} // namespace
} // namespace kastro::ofertis

// The options window: its pages and controls, the template commands with their button
// rules, the header layout stored with "U redu", and the correction grids.
#include "plugins/ofertis/ui/frmopcije.h"

#include "support/reachwalk.h"
#include "ofertiswindowfixture.h"
#include "foundation/useralerts.h"
#include "plugins/ofertis/ui/novistringgrid.h"
#include "plugins/ofertis/ui/resizebox.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace kastro::ofertis {
namespace {

using ::testing::HasSubstr;
using testing::OfertisWindowFolders;

// Every test gets its own program folder, a call object started on that folder, and a list
// collecting the texts given to the message handler. Windows are opened over this same call, so a
// test can prepare data in it before Open and read back afterwards what the window's commands did.
// The window is held by the test body and is therefore gone before the fixture's members are
// destroyed.
class OptionsWindow : public ::testing::Test {
protected:
    OptionsWindow()
    {
        // Installed before Pokreni, so that texts reported while the call starts are collected
        // too.
        SetMessageHandler([this](const std::string& text) { messages.push_back(text); });
        call.Pokreni(nullptr, -1, program.folders.PutPodataka);
    }
    // The handler captures this fixture, so it is replaced here, while messages still exists; the
    // members are destroyed only after this body has run.
    ~OptionsWindow() override { SetMessageHandler({}); }

    std::unique_ptr<TfrmOpcije> Open(TfrmOpcije::Stranica page = TfrmOpcije::StranicaNaslovna)
    {
        return std::make_unique<TfrmOpcije>(call, page);
    }
    // Searches the window's whole child tree by object name and gives null when nothing matches.
    // Most callers use the result directly, so a renamed button ends the test with a crash instead
    // of a failed expectation.
    static QPushButton* Button(TfrmOpcije& window, const char* name) { return window.findChild<QPushButton*>(name); }

    // Declared first and so destroyed last: the folder outlives the call that was started on it.
    OfertisWindowFolders program;
    TOfertisCall call;
    std::vector<std::string> messages;
};

TEST_F(OptionsWindow, PagesAndControls)
{
    auto window = Open();
    // findChild also finds widgets on pages that are not shown, so one pass covers the controls of
    // all tabs without switching between them.
    for (const char* name : {"ListaPredlozaka", "btnNovi", "btnKopiraj", "btnPromijeniIme", "btnObrisi", "btnStandard",
                             "btnUredu", "btnOdustani", "PageControl1", "TabNaslovna", "TabZaglavlje", "TabTablica",
                             "TabPodnozje", "TabValute", "TabKorekcije", "ToolbarNaslovna", "ToolbarZaglavlje",
                             "ToolbarPodnozje", "chkNaslovna", "btnObrisiSve", "btnIspisNaslovne", "btnIzbaciSliku",
                             "btnUbaciSliku", "LayoutArea", "TextBlock", "PictureBlock", "GridNaziviKolona",
                             "GridNaziviGrupa", "GridValute", "btnDodajValutu", "btnOsnovna", "GridGore0", "GridDolje0",
                             "GridGore5"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    for (int slot : {0, 1, 2, 3, 5, 6})
        EXPECT_NE(window->Editor(slot), nullptr) << slot;
    QTabWidget* pages = window->findChild<QTabWidget*>("PageControl1");
    // The expected visibility belongs to a window opened at the title page; the second window
    // below, opened at "Tablica", expects the opposite for that tab.
    EXPECT_FALSE(pages->isTabVisible(TfrmOpcije::StranicaTablica));
    EXPECT_FALSE(pages->isTabVisible(TfrmOpcije::StranicaOpcije1));
    EXPECT_EQ(window->LayoutArea()->height(), 183);
    window->show();
    // Waits until the window is really on screen, since the pictures saved below are taken from
    // it. Being an ASSERT, it ends the test when the window never appears.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    testing::SaveWindowShot(*window, "frmOpcije");
    pages->setCurrentIndex(TfrmOpcije::StranicaZaglavlje);
    testing::SaveWindowShot(*window, "frmOpcije-zaglavlje");
    pages->setCurrentIndex(TfrmOpcije::StranicaKorekcije);
    testing::SaveWindowShot(*window, "frmOpcije-korekcije");

    // Opened at "Tablica", that page is shown.
    auto tablica = Open(TfrmOpcije::StranicaTablica);
    EXPECT_TRUE(tablica->findChild<QTabWidget*>("PageControl1")->isTabVisible(TfrmOpcije::StranicaTablica));
}

// The header and footer toolbars show the third screen font and the second size; the
// title page toolbar shows its editor's font.
TEST_F(OptionsWindow, ToolbarFontLists)
{
    QStringList sorted = QFontDatabase::families();
    sorted.sort(Qt::CaseInsensitive);
    // sorted[2] below is the third family, so fewer than three installed fonts must stop the test
    // here, before the index runs past the list. The sort ignores case because the expected
    // position depends on that order.
    ASSERT_GE(sorted.size(), 3);
    auto window = Open();
    for (const char* name : {"ToolbarZaglavlje", "ToolbarPodnozje"}) {
        QWidget* toolbar = window->findChild<QWidget*>(name);
        ASSERT_NE(toolbar, nullptr) << name;
        EXPECT_EQ(toolbar->findChild<QComboBox*>("FontName")->currentText(), sorted[2]) << name;
        EXPECT_EQ(toolbar->findChild<QComboBox*>("FontSize")->currentText(), "10") << name;
    }
    QWidget* naslovna = window->findChild<QWidget*>("ToolbarNaslovna");
    EXPECT_EQ(naslovna->findChild<QComboBox*>("FontName")->currentText(), window->Editor(0)->font().family());
}

TEST_F(OptionsWindow, TemplateCommandsAndTheirButtons)
{
    auto window = Open();
    QListWidget* list = window->Lista();
    ASSERT_EQ(list->count(), 1);
    EXPECT_FALSE(Button(*window, "btnObrisi")->isEnabled()) << "one template cannot be deleted";
    EXPECT_EQ(call.Predlosci.v_standardni_predlozak, 0);

    EXPECT_TRUE(window->DodajNovi("Kuhinje"));
    EXPECT_FALSE(window->DodajNovi("Kuhinje"));
    // ElementsAre wants exactly this one text, so it also proves that the first, successful
    // DodajNovi reported nothing.
    EXPECT_THAT(messages, ::testing::ElementsAre("Predložak sa tim imenom već postoji!"));
    EXPECT_TRUE(Button(*window, "btnObrisi")->isEnabled());

    list->setCurrentRow(1);
    window->Kopiraj();
    // Row 1 is chosen again because a copy becomes the current template. Without this the second
    // copy would be made from "KuhinjeCopy1" instead of "Kuhinje", and the numbering checked below
    // would not be tested.
    list->setCurrentRow(1);
    window->Kopiraj();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(2)->text(), "KuhinjeCopy1");
    EXPECT_EQ(list->item(3)->text(), "KuhinjeCopy2");
    EXPECT_EQ(call.Predlosci.getPredlosci(3)->v_naziv, "KuhinjeCopy2");

    // No row is chosen here: the rename acts on row 3, which the last Kopiraj left current.
    EXPECT_FALSE(window->PromijeniIme("KuhinjeCopy2")) << "its own name counts as taken";
    EXPECT_TRUE(window->PromijeniIme("Kupaonice"));
    EXPECT_EQ(list->item(3)->text(), "Kupaonice");

    // Deleting the last template makes the one before it current.
    window->Obrisi();
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(call.Predlosci.ItemIndex(), 2);
    EXPECT_EQ(list->currentRow(), 2);
    window->PostaviStandard();
    EXPECT_TRUE(list->item(2)->font().bold());
}

// Deleting the template whose correction lines the page shows keeps the texts there
// until a template is chosen, but neither editing those rows nor choosing the next
// template reaches the freed lines.
TEST_F(OptionsWindow, DeletingTheShownTemplateLeavesItsLinesAlone)
{
    // The line goes into the first template. The second one is created only so that deletion is
    // allowed, and SetItemIndex(0) then makes the first current again, so that the window opens on
    // the template with the line.
    call.Predlosci.Predlozak()->DodatniPodaci.getGrupa(1)->AddNew().SetOpis("Rezanje");
    call.Predlosci.NoviPredlozak()->v_naziv = "Kuhinje";
    call.Predlosci.SetItemIndex(0);
    auto window = Open(TfrmOpcije::StranicaKorekcije);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // "Obriši", and "yes" to its question.
    window->Pitaj = [](const QString&) { return true; };
    // Goes through the button, whose question is answered by the Pitaj function set above, so
    // nobody has to answer a dialog.
    Button(*window, "btnObrisi")->click();
    ASSERT_EQ(call.Predlosci.Count(), 1);
    TNoviStringGrid* upper = window->findChild<TNoviStringGrid*>("GridGore1");
    // Cell takes the column first and the row second, while Press and the model's index take the
    // row first. Here both are 1: the description column of the first line, below the heading row.
    EXPECT_EQ(upper->Cell(1, 1), "Rezanje");
    // Includes row 0, which refers to the group itself as the check at the end shows, so both the
    // freed group and its freed line must have been let go.
    for (int row = 0; row < upper->rowCount(); ++row)
        EXPECT_EQ(upper->RowObject(row), nullptr) << row;
    // A price typed into the deleted line's row goes nowhere.
    upper->Press(1, 4);
    // Press opens the editor as the index widget of that cell. The cast gives null if no line edit
    // is there, and the ASSERT stops before keys are sent to it.
    auto* editor = qobject_cast<QLineEdit*>(upper->indexWidget(upper->model()->index(1, 4)));
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Return);
    // The group of the template that is left must stay empty too: the typed 7 may neither reach
    // the freed line nor create a new one here.
    EXPECT_EQ(call.Predlosci.Predlozak()->DodatniPodaci.getGrupa(1)->Count(), 0);
    // Choosing the template left shows its own empty group.
    window->Lista()->setCurrentRow(0);
    // Called explicitly because setCurrentRow sends no change signal when row 0 is already the
    // current one.
    window->PrikaziPredlozak();
    EXPECT_EQ(upper->Cell(1, 1), "");
    EXPECT_EQ(upper->RowObject(0), call.Predlosci.Predlozak()->DodatniPodaci.getGrupa(1));
    testing::SaveWindowShot(*window, "frmOpcije-obrisan");
}

// Moves the text block, types a header text and inserts a picture, then reads the saved file as
// raw bytes to check the keys and the numbers written.
TEST_F(OptionsWindow, HeaderLayoutIsWrittenWithURedu)
{
    auto window = Open();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->TextBlock()->setGeometry(30, 40, 200, 60);
    // setGeometry alone is not a drag; this release stands for the end of one. The event lives on
    // the stack, which is fine for sendEvent because it delivers at once, but would not be for
    // postEvent, which takes ownership.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window->TextBlock(), &release);
    window->Editor(3)->setPlainText("Naslov ponude");

    // A picture into a block under ten pixels: a square of the area's height, at 10, 10.
    const std::string picture = program.dir.Folder() + "logo.png";
    QImage logo(20, 20, QImage::Format_RGB32);
    logo.fill(Qt::white);
    logo.save(QString::fromStdString(picture));
    // Four pixels wide and high, and left of the area: both the size and the place have to be
    // replaced when the picture goes in.
    window->PictureBlock()->setGeometry(-50, 500, 4, 4);
    window->UbaciSliku(QString::fromStdString(picture));
    // Read from the shown window instead of repeating the height expected in PagesAndControls, as
    // showing a window may lay it out anew.
    const int side = window->LayoutArea()->height();
    EXPECT_EQ(window->PictureBlock()->geometry(), QRect(10, 10, side, side));

    window->URedu();
    // Binary mode keeps the line ends as they were written; text mode could turn \r\n into \n on
    // Windows, and the lines below would not be found.
    std::ifstream in(program.folders.PutPodataka + kPredlosciFile, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // The text block's 30, 40, 200, 60 must come back as left, top, width and height. The \r\n
    // belongs to each searched text so that a longer number cannot match: PRETTO=40 is not found
    // in PRETTO=400.
    for (const std::string& line : std::vector<std::string>{"PRETTO=40\r\n", "PRETLE=30\r\n", "PRETWI=200\r\n", "PRETHE=60\r\n", "PREPRI=1\r\n",
                                    "PRESTO=10\r\n", "PRESWI=" + std::to_string(side) + "\r\n"})
        EXPECT_THAT(bytes.str(), HasSubstr(line));
    EXPECT_THAT(bytes.str(), HasSubstr("Naslov ponude"));
}

// Moving one block of the header layout and saving keeps the other block's stored
// place, also where the window cannot show it: a picture not found on this computer,
// a text block height under ten pixels.
TEST_F(OptionsWindow, MovingOneHeaderBlockKeepsTheOthersPlaceThroughSaveAndReopen)
{
    const std::string picture = program.dir.Folder() + "logo.png";
    QImage logo(20, 20, QImage::Format_RGB32);
    logo.fill(Qt::white);
    logo.save(QString::fromStdString(picture));
    const TPicpos slika{1, 2, 300, 40}, text{5, 310, 200, -1}, moved{40, 30, 120, 60};
    // One round of the loop: the picture file of the template, which block is dragged, and the
    // places both blocks must have in the saved file.
    struct Case {
        const char* what;
        std::string file;
        bool textMoved;
        TPicpos slikaAfter, textAfter;
    };
    // Each case drags one block to "moved" and expects the other at its starting value: slika
    // although missing.png cannot be loaded, and text with its -1 intact.
    const Case cases[] = {
        {"text block moved, picture missing here", program.dir.Folder() + "missing.png", true, slika, moved},
        {"picture block moved", picture, false, moved, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        t_predlozak& item = *call.Predlosci.Predlozak();
        // Both rounds work on the same template of the same call, so each field the first round
        // may have changed is set again. This has to come before Open, which builds the window
        // from these values.
        item.v_slika = c.file;
        item.v_prikaz = true;
        item.v_poz_sl = slika;
        item.V_poz_text = text;
        auto window = Open(TfrmOpcije::StranicaZaglavlje);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        TResizeBox* block = c.textMoved ? window->TextBlock() : window->PictureBlock();
        block->setGeometry(moved.left, moved.top, moved.width, moved.height);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(block, &release);
        window->URedu();

        // A separate object reads the file back, so the comparison sees what was stored and not
        // the values still held in call.Predlosci.
        TPredlozak reopened(&call.ListaValuta);
        reopened.LoadFromFile(program.folders.PutPodataka + kPredlosciFile);
        const t_predlozak& saved = *reopened.Predlozak();
        EXPECT_EQ(saved.v_poz_sl, c.slikaAfter);
        EXPECT_EQ(saved.V_poz_text, c.textAfter);
        EXPECT_EQ(saved.v_slika, c.file);
        EXPECT_TRUE(saved.v_prikaz);
    }
}

// One line of quantity 2 at unit price 5 must give 10.00 in its own row and, being the only line,
// 10.00 as the total in the lower grid. The line is added before Open, so the grids are filled
// with it from the start.
TEST_F(OptionsWindow, CorrectionGridsShowTheTemplateGroups)
{
    Tgrupa* boards = call.Predlosci.Predlozak()->DodatniPodaci.getGrupa(1);
    TTrosak& line = boards->AddNew();
    line.SetOpis("Rezanje");
    line.SetKolicina(2);
    line.SetJedCijena(5);
    auto window = Open(TfrmOpcije::StranicaKorekcije);
    TNoviStringGrid* upper = window->findChild<TNoviStringGrid*>("GridGore1");
    TNoviStringGrid* lower = window->findChild<TNoviStringGrid*>("GridDolje1");
    // The heading row and one line.
    ASSERT_EQ(upper->rowCount(), 2);
    EXPECT_EQ(upper->Cell(1, 1), "Rezanje");
    EXPECT_EQ(upper->Cell(5, 1), "10.00");
    EXPECT_EQ(lower->Cell(4, 0), "Ukupno:");
    EXPECT_EQ(lower->Cell(5, 0), "10.00");
    EXPECT_EQ(window->findChild<TNoviStringGrid*>("GridGore4")->Role(), RoleAddedCosts);
}

// "Dodaj red" of the correction pop-up puts the empty line below the pressed row, as
// the document window does; pressed below the lines, at the end. "Obriši red" and
// "Obriši sve" free lines the grid showed.
TEST_F(OptionsWindow, CorrectionPopupAddsTheLineBelowThePressedRow)
{
    Tgrupa* boards = call.Predlosci.Predlozak()->DodatniPodaci.getGrupa(1);
    for (const char* name : {"Rezanje", "Kantiranje"})
        boards->AddNew().SetOpis(name);
    auto window = Open(TfrmOpcije::StranicaKorekcije);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    kastro::test::TReachWalk walk(window.get(), [] { return kastro::test::TReachState{}; });
    // Opens the pop-up with a right press on the given grid row and picks an entry from it. The
    // entry is named before Run because the press that brings up the pop-up happens inside Run.
    // The grid is scrolled into view first, and the point is in viewport coordinates, which is
    // what visualRect returns.
    const auto choose = [&](const char* entry, int row) {
        TNoviStringGrid* upper = window->findChild<TNoviStringGrid*>("GridGore1");
        window->findChild<QScrollArea*>("ScrollKorekcije")->ensureWidgetVisible(upper);
        const QPoint at = upper->visualRect(upper->model()->index(row, 0)).center();
        walk.Pick(entry);
        walk.Run([&] { QTest::mousePress(upper->viewport(), Qt::RightButton, {}, at); });
    };
    const auto addBelow = [&](int row) { choose("popDodajRed", row); };
    // Row 0 is the heading, so row r shows line r - 1. Pressed on row 1, "Rezanje" at index 0, the
    // new line gets index 1 and "Kantiranje" moves from 1 to 2.
    addBelow(1);
    ASSERT_EQ(boards->Count(), 3);
    EXPECT_EQ(boards->GetTrosak(0)->Opis(), "Rezanje");
    EXPECT_EQ(boards->GetTrosak(1)->Opis(), "");
    EXPECT_EQ(boards->GetTrosak(2)->Opis(), "Kantiranje");
    // Row 3 now shows "Kantiranje", the last line at index 2, so the new line lands at index 3 and
    // nothing moves.
    addBelow(3);
    ASSERT_EQ(boards->Count(), 4);
    EXPECT_EQ(boards->GetTrosak(3)->Opis(), "");
    EXPECT_EQ(boards->GetTrosak(2)->Opis(), "Kantiranje");
    // Deleting frees the lines the grid showed; it is filled again without them.
    choose("popObrisiRed", 1);
    ASSERT_EQ(boards->Count(), 3);
    // "Rezanje" was removed, so the empty line added first has moved up to index 0.
    EXPECT_EQ(boards->GetTrosak(0)->Opis(), "");
    choose("popObrisiSve", 1);
    EXPECT_EQ(boards->Count(), 0);
    // A group without lines still shows two rows: the heading and one empty row.
    EXPECT_EQ(window->findChild<TNoviStringGrid*>("GridGore1")->rowCount(), 2);
}

// Entering the currencies chooses the first one, so that "Promijeni" and "Osnovna" act
// without a click on the grid first; leaving them takes "Promijeni" and "Obriši" away.
TEST_F(OptionsWindow, EnteringTheCurrenciesChoosesTheFirst)
{
    auto window = Open(TfrmOpcije::StranicaValute);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Focus moves only within the active window: the buttons follow the grid's focus.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QPushButton* promijeni = Button(*window, "btnPromijeniValutu");
    QPushButton* obrisi = Button(*window, "btnObrisiValutu");
    auto* grid = window->findChild<QTableWidget*>("GridValute");
    // Puts the focus outside the grid, so the two buttons start disabled and a change below can
    // only come from the click on "Osnovna".
    window->findChild<QListWidget*>("ListaPredlozaka")->setFocus();
    EXPECT_FALSE(promijeni->isEnabled());
    EXPECT_FALSE(obrisi->isEnabled());
    QTest::mouseClick(Button(*window, "btnOsnovna"), Qt::LeftButton);
    // Row 0 holds the headings, so the first currency is in row 1.
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_TRUE(promijeni->isEnabled());
    EXPECT_FALSE(obrisi->isEnabled()) << "one currency cannot be deleted";
    window->findChild<QListWidget*>("ListaPredlozaka")->setFocus();
    EXPECT_FALSE(promijeni->isEnabled());
}

// "Obriši" on "Valute" asks first, writes Valute.ofd, and nothing keeps pointing at the
// removed currency: templates take the first remaining one, the document none.
TEST_F(OptionsWindow, DeletingACurrencyLetsGoOfIt)
{
    // The list takes ownership and Add returns its pointer, as the local one is empty after the
    // move. That pointer is valid only until the currency is deleted, so below euro and kune are
    // not used after their own removal.
    auto addCurrency = [this](const char* name) {
        auto valuta = std::make_unique<Tvaluta>(&call.ListaValuta);
        valuta->SetNaziv(name);
        valuta->SetOznaka(name);
        valuta->vrijednost = 2;
        return call.ListaValuta.Add(std::move(valuta));
    };
    // Opens the file again on each call, so each check sees the state after the latest deletion.
    auto savedCurrencies = [this] {
        std::ifstream in(program.folders.PutPodataka + kValuteFile, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    };
    ASSERT_EQ(call.ListaValuta.Count(), 1);
    Tvaluta* kune = call.ListaValuta.GetValuta(0);
    Tvaluta* euro = addCurrency("Euro");
    Tvaluta* dolar = addCurrency("Dolar");
    // Three kinds of references are set up: a template using the currency to be removed, a
    // template using another one that must stay as it is, and a document with a group using the
    // removed one.
    call.Predlosci.Predlozak()->v_standardna_valuta = euro;
    call.Predlosci.NoviPredlozak()->v_standardna_valuta = kune;
    Tgrupa& group = call.KalkPodaci->AddGrupa();
    call.KalkPodaci->SetValuta(euro);
    Tvaluta stranger;
    EXPECT_FALSE(call.ObrisiValutu(&stranger)) << "only a currency of the list is removed";

    auto window = Open(TfrmOpcije::StranicaValute);
    auto* grid = window->findChild<QTableWidget*>("GridValute");
    QPushButton* obrisi = Button(*window, "btnObrisiValutu");
    ASSERT_NE(obrisi, nullptr);
    std::vector<QString> questions;
    bool answer = false;
    // Captures by reference: changing answer later changes the next reply without setting Pitaj
    // again.
    window->Pitaj = [&](const QString& question) {
        questions.push_back(question);
        return answer;
    };

    // The rows are heading, kune, euro, dolar, so row 2 is euro.
    grid->setCurrentCell(2, 0);
    ASSERT_TRUE(obrisi->isEnabled());
    obrisi->click();
    EXPECT_EQ(call.ListaValuta.Count(), 3) << "answered No";
    answer = true;
    obrisi->click();
    EXPECT_THAT(questions, ::testing::Each(QString("Sigurno želite obrisati podatke?")));
    ASSERT_EQ(call.ListaValuta.Count(), 2);
    EXPECT_EQ(grid->rowCount(), 3);
    // The first template moved from euro to kune, now the first in the list; the second had kune
    // all along.
    EXPECT_EQ(call.Predlosci.getPredlosci(0)->v_standardna_valuta, kune);
    EXPECT_EQ(call.Predlosci.getPredlosci(1)->v_standardna_valuta, kune);
    // The document gets no replacement, unlike the templates, and its group has no currency
    // either.
    EXPECT_EQ(call.KalkPodaci->Valuta(), nullptr);
    EXPECT_EQ(group.Valuta(), nullptr);
    EXPECT_THAT(savedCurrencies(), ::testing::Not(HasSubstr("Euro")));
    EXPECT_THAT(savedCurrencies(), HasSubstr("TVNAZ=Dolar"));

    // Removing the first currency moves its templates to the next one; the last one stays.
    grid->setCurrentCell(1, 0);
    // The answer is still yes, so this removes row 1, kune. Both templates used it by now, and
    // dolar is the only one left to take.
    obrisi->click();
    ASSERT_EQ(call.ListaValuta.Count(), 1);
    EXPECT_EQ(call.Predlosci.getPredlosci(0)->v_standardna_valuta, dolar);
    EXPECT_EQ(call.Predlosci.getPredlosci(1)->v_standardna_valuta, dolar);
    EXPECT_FALSE(obrisi->isEnabled());
    EXPECT_THAT(savedCurrencies(), ::testing::Not(HasSubstr("Kune")));
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    testing::SaveWindowShot(*window, "frmOpcije-valute");
}

} // namespace
} // namespace kastro::ofertis

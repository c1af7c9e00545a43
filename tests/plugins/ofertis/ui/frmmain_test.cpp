// The offer document window on a host document: its panels and controls, the grids'
// rows, typing and storing numbers, deleting lines, the title, opening a bad file and
// printing what the window shows.
#include "plugins/ofertis/ui/frmmain.h"

#include "ofertiswindowfixture.h"
#include "support/filedialog.h"
#include "support/modalwindows.h"
#include "foundation/useralerts.h"
#include "plugins/ofertis/ofrfile.h"
#include "plugins/ofertis/ui/littleeditor.h"
#include "foundation/ui/mojdlg.h"

#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <clocale>
#include <dlfcn.h>
#include <fstream>
#include <gmock/gmock.h>

namespace kastro::ofertis {
namespace {

using ::testing::HasSubstr;
using testing::AddHostGroup;
using testing::OfertisWindowFolders;

std::vector<std::string> DocumentWindowHostLines(const TKalkDataClass& data)
{
    StringList list;
    data.MakeSaveList(list);
    return list.Lines();
}

class DocumentWindow : public ::testing::Test {
protected:
    // One group of two lines and one correction; a second host group of one line.
    DocumentWindow()
    {
        AddHostGroup(host, 1, "Iveral", 2);
        AddHostGroup(host, 3, "Okovi", 1);
        TTrosak& rabat = host.getGrupa(0)->Grupa()->AddNew();
        rabat.SetOpis("Rabat");
        rabat.SetNacobr(TobPosto);
        rabat.SetKolicina(10);
        host.OpisProjekta.NazivN = "Kupac d.o.o.";
        host.OpisProjekta.AdresaN = "Ulica 1";
        host.OpisProjekta.Adresa1N = "10000 Zagreb";
        host.OpisProjekta.Adresa2N = "Hrvatska";
        host.OpisProjekta.PuniNazivP = "Kuhinja {A}";
    }

    void Open(const std::string& titleTemplate = std::string())
    {
        if (!titleTemplate.empty()) {
            TPredlozak templates;
            templates.NoviPredlozak()->v_richedit[3] = titleTemplate;
            ASSERT_TRUE(templates.SavetoFile(program.folders.PutPodataka + kPredlosciFile));
        }
        window = std::make_unique<TfrmMain>(call);
        ASSERT_TRUE(window->Pripremi(&host, -1, program.folders.PutPodataka));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    TNoviStringGrid* Grid(const char* name) { return window->findChild<TNoviStringGrid*>(name); }

    // Two currencies in the data folder: Kune at 1, Euro at 0.5.
    void WriteCurrencies()
    {
        std::ofstream(program.folders.PutPodataka + kValuteFile, std::ios::binary)
            << "\"TVNAZ=Kune\",\"TVOZN=Kn\",\"TVVRJ=1\"\r\n\"TVNAZ=Euro\",\"TVOZN=EUR\",\"TVVRJ=0.5\"\r\n";
    }

    // Runs the menu entry; `answer` acts on the first modal window that opens during it.
    bool Run(const char* entry, const std::function<void(QWidget&)>& answer)
    {
        bool answered = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!answered && modal && modal != window.get()) {
                answered = true;
                answer(*modal);
            }
        });
        timer.start(50);
        window->findChild<QAction*>(entry)->trigger();
        return answered;
    }

    // The file dialog of "Spremi" answered with the path.
    static std::function<void(QWidget&)> SaveAs(const std::string& path)
    {
        return [path](QWidget& modal) {
            auto* dialog = qobject_cast<QFileDialog*>(&modal);
            ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
            test::SelectFileInDialog(*dialog, path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        };
    }

    // The printout's text as pdftotext reads it, from `first` to `last` page.
    static QString PdfText(const QString& pdf, int first = 1, int last = 0)
    {
        QStringList arguments{"-layout", "-f", QString::number(first)};
        if (last > 0)
            arguments << "-l" << QString::number(last);
        QProcess reader;
        reader.start("pdftotext", arguments << pdf << "-");
        reader.waitForFinished(20000);
        return QString::fromUtf8(reader.readAllStandardOutput());
    }

    // Types the keys into the cell's editor and presses Enter.
    void TypeIntoCell(TNoviStringGrid* grid, int row, int column, const QString& keys)
    {
        window->PritisakNaTablicu(grid, row, column);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->model()->index(row, column)));
        if (!editor)
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor's value is committed after the key
    }

    OfertisWindowFolders program;
    TKalkDataClass host;
    TOfertisCall call;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(DocumentWindow, PanelsGridsAndMenus)
{
    Open();
    for (const char* name : {"TopPanel", "ScrollBox1", "BottomPanel", "LittleEditorForm", "LabelSlike", "Slika0",
                             "Slika1", "Slika2", "Naslov0", "Naslov1", "NaslovOstali", "NaslovUkupno"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    for (const char* name : {"mnuOtvori", "mnuSpremi", "mnuSpremiKao", "mnuIspisi", "mnuPregled", "mnuIzbaciGrupu",
                             "mnuDodajGrupu", "mnuDodajKorekciju", "mnuDodajTrosak", "mnuDodajRed", "mnuIzbrisiRed",
                             "mnuOpcijeDokumenta", "mnuTroskovi", "mnuKorekcije", "mnuValuta0"})
        EXPECT_NE(window->findChild<QAction*>(name), nullptr) << name;
    EXPECT_EQ(window->windowTitle(), "Ofertis v0.1");
    EXPECT_EQ(window->findChild<QWidget*>("TopPanel")->height(), 170);
    EXPECT_EQ(window->findChild<QWidget*>("BottomPanel")->height(), 92);

    // One group of two lines and one correction: 3 cost rows, 3 correction rows.
    TNoviStringGrid* costs = Grid("TablicaTroskova0");
    TNoviStringGrid* corrections = Grid("TablicaKorekcija0");
    EXPECT_EQ(costs->rowCount(), 3);
    EXPECT_EQ(corrections->rowCount(), 3);
    EXPECT_EQ(costs->Cell(0, 0), "Rb.");
    EXPECT_EQ(costs->Cell(1, 2), "Iveral 2");
    EXPECT_EQ(costs->Cell(5, 2), "20.00");
    EXPECT_EQ(corrections->Cell(4, 0), "Ukupno:");
    EXPECT_EQ(corrections->Cell(5, 0), "30.00");
    EXPECT_EQ(corrections->Cell(5, 1), "3.00");
    EXPECT_EQ(corrections->Cell(6, 2), "33.00");
    EXPECT_EQ(costs->height(), costs->GridHeight());
    EXPECT_EQ(costs->GridHeight(), 4 * 19 - 16);
    // Headings and grids in building order: the two groups, then the fixed panel.
    EXPECT_EQ(window->ListaNaslova().size(), 4u);
    EXPECT_EQ(window->ListaTablica().size(), 6u);
    EXPECT_EQ(Grid("TablicaUkupno")->Cell(6, Grid("TablicaUkupno")->rowCount() - 1), "43.00");
    // The window with its title bar fits the screen's work area (1100 x 760 at most).
    const QRect work = window->screen()->availableGeometry();
    EXPECT_LE(window->width(), std::min(1100, work.width()));
    EXPECT_LE(window->height(), std::min(760, work.height() - 40));
    testing::SaveWindowShot(*window, "frmMain");
}

// The short-cuts of "Uređivanje" follow its rules from the last press, whether or not
// the menu was opened since: Del deletes the line of a row chosen by its number, Ins
// adds no correction while a cell is being edited.
TEST_F(DocumentWindow, ShortcutsFollowTheLastPress)
{
    Open();
    ASSERT_TRUE(test::TakeKeyboard(*window));
    int picked = 0;
    window->Odaberi = [&picked](Tgrupa*, const char*) -> TTrosak* {
        ++picked;
        return nullptr;
    };
    // Opened with no grid pressed, the menu takes "Izbriši red" away.
    QMenu* menu = window->UredivanjeMenu();
    emit menu->aboutToShow();
    TNoviStringGrid* costs = Grid("TablicaTroskova0");
    const auto press = [costs](int row, int column) {
        QTest::mousePress(costs->viewport(), Qt::LeftButton, {},
                          costs->visualRect(costs->model()->index(row, column)).center());
    };
    press(2, 0);
    test::PressKey(*window, Qt::Key_Delete);
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->Count(), 1);
    press(1, 1);
    test::PressKey(*window, Qt::Key_Insert);
    EXPECT_EQ(picked, 0);
    press(1, 0);
    test::PressKey(*window, Qt::Key_Insert);
    EXPECT_EQ(picked, 1);
}

// A right click on a heading makes its group's cost grid the active one: Del then acts
// by that grid's mode, and a cell being edited there is no row to delete.
TEST_F(DocumentWindow, AHeadingsGridIsActiveWithItsOwnMode)
{
    Open();
    ASSERT_TRUE(test::TakeKeyboard(*window));
    TNoviStringGrid* iveral = Grid("TablicaTroskova0");
    TNoviStringGrid* okovi = Grid("TablicaTroskova1");
    const auto press = [](TNoviStringGrid* grid, Qt::MouseButton button, int row, int column) {
        QTest::mousePress(grid->viewport(), button, {}, grid->visualRect(grid->model()->index(row, column)).center());
    };
    press(iveral, Qt::LeftButton, 2, 3);
    press(okovi, Qt::LeftButton, 1, 0);
    QTimer::singleShot(100, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QTest::mousePress(window->findChild<QLabel*>("Naslov0"), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(window->AktivnaTablica(), iveral);
    test::PressKey(*window, Qt::Key_Delete);
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->Count(), 2);
    EXPECT_EQ(call.KalkPodaci->getGrupa(1)->Count(), 1);
}

// The first click of a double click on a description opens the cell's editor over it;
// the double click still picks a correction item.
TEST_F(DocumentWindow, DoubleClickOnADescriptionPicksAnItem)
{
    Open();
    std::vector<std::string> captions;
    window->Odaberi = [&captions](Tgrupa*, const char* caption) -> TTrosak* {
        captions.push_back(caption);
        return nullptr;
    };
    TNoviStringGrid* costs = Grid("TablicaTroskova0");
    const QPoint at = costs->visualRect(costs->model()->index(1, 1)).center();
    QTest::mouseClick(costs->viewport(), Qt::LeftButton, {}, at);
    QWidget* editor = costs->viewport()->childAt(at);
    ASSERT_NE(editor, nullptr) << "the click opens the cell's editor";
    QTest::mouseDClick(editor, Qt::LeftButton, {}, editor->mapFrom(costs->viewport(), at));
    EXPECT_EQ(captions, std::vector<std::string>{"Popis korekcijskih elemenata"});
}

TEST_F(DocumentWindow, TypedNumbersAreStoredWithAFullStop)
{
    // A comma locale changes nothing of what is shown or stored.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool commaLocale = std::setlocale(LC_ALL, "hr_HR.utf8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::Croatian));
    Open();
    TNoviStringGrid* costs = Grid("TablicaTroskova0");
    TTrosak* line = call.KalkPodaci->getGrupa(0)->GetTrosak(0);
    TypeIntoCell(costs, 1, 3, "12,5");
    EXPECT_FLOAT_EQ(line->Kolicina(), 12.5f);
    EXPECT_EQ(costs->Cell(5, 1), "125.00");
    TypeIntoCell(costs, 1, 4, "1.2.3x");
    EXPECT_FLOAT_EQ(line->JedCijena(), 1.23f) << "a second full stop and a letter are refused";
    TypeIntoCell(costs, 1, 1, "Plocha");
    EXPECT_EQ(line->Opis(), "Plocha");
    // The rows as shown: 15.38 + 20.00, the 10 % correction 3.54, and 10.00.
    EXPECT_EQ(Grid("TablicaUkupno")->Cell(6, Grid("TablicaUkupno")->rowCount() - 1), "48.92");
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_TRUE(commaLocale) << "hr_HR.utf8 is missing: only Qt's locale was a comma locale";
}

TEST_F(DocumentWindow, DeletingLinesKeepsTheOnlyCostLine)
{
    Open();
    TNoviStringGrid* single = Grid("TablicaTroskova1");
    window->PritisakNaTablicu(single, 1, 0);
    window->IzbrisiRed();
    EXPECT_EQ(call.KalkPodaci->getGrupa(1)->Count(), 1) << "the only cost line stays";
    EXPECT_EQ(single->rowCount(), 2);

    TNoviStringGrid* corrections = Grid("TablicaKorekcija0");
    window->PritisakNaTablicu(corrections, 1, 0);
    window->IzbrisiRed();
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->Grupa()->Count(), 0) << "the only correction may go";
    EXPECT_EQ(corrections->rowCount(), 2);
    EXPECT_EQ(Grid("TablicaUkupno")->Cell(6, Grid("TablicaUkupno")->rowCount() - 1), "40.00");

    TNoviStringGrid* costs = Grid("TablicaTroskova0");
    window->PritisakNaTablicu(costs, 1, 0);
    window->IzbrisiRed();
    EXPECT_EQ(costs->rowCount(), 2);
    EXPECT_EQ(costs->Cell(0, 1), "01");
    EXPECT_EQ(costs->Cell(1, 1), "Iveral 2");
}

TEST_F(DocumentWindow, LinesAndGroupsAddedAndRemoved)
{
    Open();
    window->PritisakNaTablicu(Grid("TablicaTroskova0"), 1, 0);
    window->DodajRed();
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->Count(), 3);
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->GetTrosak(1)->Opis(), "") << "below the pressed row";
    EXPECT_EQ(Grid("TablicaTroskova0")->rowCount(), 4);

    call.Korekcije.AddNew().SetOpis("Popust");
    window->Odaberi = [](Tgrupa* list, const char*) { return list->GetTrosak(0); };
    window->PritisakNaTablicu(Grid("TablicaKorekcija1"), 0, 0);
    window->DodajKorekciju();
    EXPECT_EQ(call.KalkPodaci->getGrupa(1)->Grupa()->GetTrosak(0)->Opis(), "Popust");
    EXPECT_EQ(Grid("TablicaKorekcija1")->rowCount(), 3);

    window->DodajGrupu();
    EXPECT_EQ(call.KalkPodaci->Count(), 3);
    EXPECT_EQ(call.KalkPodaci->getGrupa(2)->OpisGrupe(), "Grupa");
    EXPECT_EQ(window->ListaNaslova().size(), 5u);
    window->PritisakNaTablicu(Grid("TablicaKorekcija0"), 1, 1);
    window->IzbaciGrupu();
    EXPECT_EQ(call.KalkPodaci->Count(), 2);
    EXPECT_EQ(call.KalkPodaci->getGrupa(0)->OpisGrupe(), "Okovi");
    EXPECT_EQ(window->ListaTablica().size(), 6u);
    EXPECT_EQ(window->AktivnaTablica(), nullptr);
}

TEST_F(DocumentWindow, TitleTakesTheCustomer)
{
    // Four lines or more: placeholders replaced, twice where they occur twice.
    Open("{\\rtf1 %NAZIV%\\par %ADRESA%, %ADRESA1%\\par %NASLOV%\\par %NAZIV% - %ADRESA2%}");
    const std::string text = window->TitleEditor()->activerich()->toPlainText().toStdString();
    EXPECT_EQ(text, "Kupac d.o.o.\nUlica 1, 10000 Zagreb\nKuhinja {A}\nKupac d.o.o. - Hrvatska");
    EXPECT_THAT(call.KalkPodaci->Naslov, HasSubstr("Kuhinja \\{A\\}"));
}

TEST_F(DocumentWindow, ShortTitleGetsTheCustomerOnTop)
{
    Open("{\\rtf1 Ponuda}");
    EXPECT_EQ(window->TitleEditor()->activerich()->toPlainText().toStdString(),
              "Hrvatska\n10000 Zagreb\nUlica 1\nKupac d.o.o.\nKuhinja {A}\nPonuda");
}

TEST_F(DocumentWindow, HostDataStaysAndABadFileKeepsTheDocument)
{
    const auto before = DocumentWindowHostLines(host);
    Open();
    TypeIntoCell(Grid("TablicaTroskova0"), 1, 3, "7");
    window->DodajGrupu();
    EXPECT_EQ(DocumentWindowHostLines(host), before);

    const std::string bad = program.folders.PutPodataka + "bad.ofr";
    std::ofstream(bad) << "no document";
    const TKalkDataClass* open = call.KalkPodaci.get();
    EXPECT_FALSE(window->OtvoriDokument(QString::fromStdString(bad)));
    EXPECT_EQ(call.KalkPodaci.get(), open);
    EXPECT_EQ(call.KalkPodaci->Count(), 3);

    // A saved document opens with its groups and title, without the template's corrections again.
    const QString file = QString::fromStdString(program.folders.PutPodataka + "ponuda.ofr");
    ASSERT_TRUE(window->SpremiDokument(file));
    ASSERT_TRUE(window->OtvoriDokument(file));
    EXPECT_EQ(call.KalkPodaci->Count(), 3);
    EXPECT_EQ(call.KalkPodaci->getGrupa(2)->OpisGrupe(), "Grupa");
    EXPECT_EQ(window->windowTitle(), file);
    EXPECT_EQ(window->ListaTablica().size(), 8u);
}

TEST_F(DocumentWindow, PrintsWhatTheGridsShow)
{
    Open("{\\rtf1 Naslov ponude}");
    const QString pdf = QString::fromStdString(program.dir.Folder() + "ponuda.pdf");
    ASSERT_TRUE(TfrmIspis(window->IspisPodaci()).SaveAsPdf(pdf));
    QProcess reader;
    reader.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(reader.waitForFinished(20000));
    const std::string text = QString::fromUtf8(reader.readAllStandardOutput()).toStdString();
    std::size_t at = 0;
    for (const char* expected : {"Kupac d.o.o.", "Iveral", "Iveral 1", "Iveral 2", "Rabat", "33.00", "Okovi", "Okovi 1",
                              "Ostali troškovi", "UKUPNO:", "Ukupno:", "43.00"}) {
        const std::size_t found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << text;
        at = found + 1;
    }
}

// Amounts that each lie just above a half cent, and a correction on them: the printed
// totals are the sums of the printed rows, not of the amounts before they were rounded
// for printing (3.02 and 3.32 before).
TEST_F(DocumentWindow, PrintedTotalsAreTheSumsOfThePrintedRows)
{
    host.Ocisti();
    AddHostGroup(host, 3, "Okovi", 3);
    Tgrupa& group = *host.getGrupa(0);
    for (int i = 0; i < group.Count(); ++i) {
        group.GetTrosak(i)->SetKolicina(3);
        group.GetTrosak(i)->SetJedCijena(0.335f); // 1.00500002... each
    }
    TTrosak& rabat = group.Grupa()->AddNew();
    rabat.SetOpis("Rabat");
    rabat.SetNacobr(TobPosto);
    rabat.SetKolicina(10);
    Open();
    const QString pdf = QString::fromStdString(program.dir.Folder() + "ponuda.pdf");
    ASSERT_TRUE(TfrmIspis(window->IspisPodaci()).SaveAsPdf(pdf));
    QProcess reader;
    reader.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(reader.waitForFinished(20000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());

    // Numbered rows end in their amount; "Ukupno:" closes the cost rows, "Iznos:"
    // the group with its corrections and, last, the offer.
    double costRows = 0, allRows = 0;
    QStringList subtotals, totals;
    for (const QString& line : text.split('\n')) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() < 2)
            continue;
        if (QRegularExpression("^\\d\\d$").match(words.front()).hasMatch()) {
            allRows += words.back().toDouble();
            costRows += words[1] == "Rabat" ? 0 : words.back().toDouble();
        } else if (words[words.size() - 2] == "Ukupno:") {
            subtotals << words.back();
        } else if (words[words.size() - 2] == "Iznos:") {
            totals << words.back();
        }
    }
    EXPECT_NEAR(costRows, 3.03, 1e-9) << text.toStdString();
    EXPECT_NEAR(allRows, 3.33, 1e-9) << text.toStdString();
    ASSERT_FALSE(subtotals.isEmpty());
    EXPECT_EQ(subtotals.front().toStdString(), "3.03");
    EXPECT_EQ(totals.join(' ').toStdString(), "3.33 3.33") << text.toStdString();
}

// Closing a changed document asks to save it: "Vrati" keeps the window, "Da" saves to
// the open file and closes, "Ne" closes without saving; an unchanged one closes at once.
TEST_F(DocumentWindow, ClosingWithUnsavedChangesAsks)
{
    const std::string file = program.folders.PutPodataka + "ponuda.ofr";
    Open();
    EXPECT_FALSE(window->Promijenjen());
    ASSERT_TRUE(window->SpremiDokument(QString::fromStdString(file)));
    for (const int answer : {mrCancel, mrOK, mrNo}) {
        window->show();
        TypeIntoCell(Grid("TablicaTroskova0"), 1, 3, QString::number(answer + 3));
        ASSERT_TRUE(window->Promijenjen());
        QString asked;
        EXPECT_TRUE(Run("mnuIzlaz", [&](QWidget& modal) {
            asked = modal.objectName();
            QPushButton* button = modal.findChild<QPushButton*>(answer == mrOK   ? "BitBtn1"
                                                                 : answer == mrNo ? "BitBtn2"
                                                                                  : "BitBtn3");
            ASSERT_NE(button, nullptr);
            button->click();
        }));
        EXPECT_EQ(asked, "MyMsgForm");
        EXPECT_EQ(window->isVisible(), answer == mrCancel) << answer;
    }
    // "Da" wrote the quantity 4 to the file; "Ne" left the 10 unsaved.
    auto saved = LoadOfrFile(file);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->getGrupa(0)->GetTrosak(0)->Kolicina(), 4.0f);
    window->show();
    EXPECT_TRUE(window->Promijenjen());
    window->OtvoriDokument(QString::fromStdString(file));
    EXPECT_FALSE(Run("mnuIzlaz", [](QWidget& modal) { modal.close(); }));
    EXPECT_FALSE(window->isVisible());
}

// The currency chosen in "Valute" is every amount's: the groups, their corrections, the
// other costs and the total, which names it and is the sum of the printed rows. A
// group added later prints above the total, and "Ispiši" to a PDF file gives the
// title page first, in the same job.
TEST_F(DocumentWindow, ACurrencyChangeConvertsEveryAmountAndThePrintoutKeepsItsOrder)
{
    WriteCurrencies();
    TPredlozak templates;
    t_predlozak& standard = *templates.NoviPredlozak();
    standard.v_naslovna_ispis = true;
    standard.v_richedit[0] = "{\\rtf1 Naslovnica ponude}";
    ASSERT_TRUE(templates.SavetoFile(program.folders.PutPodataka + kPredlosciFile));
    Open();
    // Other costs: one line of 100.
    window->PritisakNaTablicu(Grid("TablicaOstalih"), 1, 0);
    window->DodajRed();
    TypeIntoCell(Grid("TablicaOstalih"), 1, 3, "1");
    TypeIntoCell(Grid("TablicaOstalih"), 1, 4, "100");
    EXPECT_EQ(Grid("TablicaOstalih")->Cell(5, 1), "100.00");
    window->findChild<QAction*>("mnuDodajGrupu")->trigger();

    window->findChild<QAction*>("mnuValuta1")->trigger();
    EXPECT_EQ(Grid("TablicaTroskova0")->Cell(5, 2), "10.00");   // 20 at 0.5
    EXPECT_EQ(Grid("TablicaKorekcija0")->Cell(6, 2), "16.50");  // 33 at 0.5
    EXPECT_EQ(Grid("TablicaOstalih")->Cell(5, 1), "50.00");
    TNoviStringGrid* totals = Grid("TablicaUkupno");
    EXPECT_EQ(totals->Cell(6, totals->rowCount() - 1), "71.50"); // (43 + 100) at 0.5
    EXPECT_EQ(window->findChild<QLabel*>("NaslovUkupno")->text(), "    UKUPNO: EUR");

    const QString pdf = QString::fromStdString(program.dir.Folder() + "ponuda.pdf");
    EXPECT_TRUE(Run("mnuIspisi", [&](QWidget& modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
        if (auto* name = dialog->findChild<QLineEdit*>("filename"))
            name->setText(pdf);
        dialog->printer()->setOutputFileName(pdf);
        dialog->accept();
    }));
    QProcess info;
    info.start("pdfinfo", {pdf});
    info.waitForFinished(20000);
    EXPECT_THAT(info.readAllStandardOutput().toStdString(), HasSubstr("Pages:           3"));
    EXPECT_THAT(PdfText(pdf, 1, 1).toStdString(), HasSubstr("Naslovnica ponude"));

    // The document's rows: the added group before "Ostali troškovi" and the total,
    // whose amount is the sum of the numbered rows printed.
    const QString text = PdfText(pdf, 2);
    const qsizetype grupa = text.indexOf("Grupa"), ostali = text.indexOf("Ostali troškovi"),
                    ukupno = text.indexOf("UKUPNO: EUR");
    EXPECT_TRUE(grupa >= 0 && grupa < ostali && ostali < ukupno) << text.toStdString();
    double rows = 0;
    QString total;
    for (const QString& line : text.split('\n')) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() >= 2 && QRegularExpression("^\\d\\d$").match(words.front()).hasMatch())
            rows += words.back().toDouble();
        else if (words.size() >= 2 && words[words.size() - 2] == "Iznos:")
            total = words.back();
    }
    EXPECT_EQ(total, "71.50") << text.toStdString();
    EXPECT_NEAR(rows, 71.5, 1e-9) << text.toStdString();
}

// A printout that cannot be written, printed through "Ispiši" or saved as PDF from the
// preview, is reported rather than passed over in silence.
TEST_F(DocumentWindow, APrintoutThatCannotBeWrittenIsReported)
{
    std::vector<std::string> messages;
    SetMessageHandler([&messages](const std::string& text) { messages.push_back(text); });
    Open();
    const std::string printed = program.dir.Folder() + "missing/ponuda.pdf";
    EXPECT_TRUE(Run("mnuIspisi", [&](QWidget& modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(&modal);
        ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
        if (auto* name = dialog->findChild<QLineEdit*>("filename"))
            name->setText(QString::fromStdString(printed));
        dialog->printer()->setOutputFileName(QString::fromStdString(printed));
        dialog->accept();
    }));

    // The preview's "PDF" asks for a file; the preview closes once it was tried.
    const std::string saved = program.dir.Folder() + "missing/pregled.pdf";
    bool tried = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            test::SelectFileInDialog(*dialog, saved);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            tried = true;
        } else if (modal && modal->objectName() == "IspisPregled") {
            if (tried)
                modal->close();
            else if (auto* pdf = modal->findChild<QAction*>("SpremiPdf"))
                QMetaObject::invokeMethod(pdf, &QAction::trigger, Qt::QueuedConnection);
        }
    });
    timer.start(100);
    window->findChild<QAction*>("mnuPregled")->trigger();
    timer.stop();
    SetMessageHandler({});
    EXPECT_THAT(messages, ::testing::ElementsAre(HasSubstr(printed), HasSubstr(saved)));
}

// An offer with its title, customer, currency and correction saved through the menu
// opens from the command line (the ofertis program's start of the plug-in) as "Otvori"
// opens it, and Ctrl+S there writes the same bytes to the same file without asking.
TEST_F(DocumentWindow, AnOfferSavedThroughTheMenuOpensFromTheCommandLineAsItWasSaved)
{
    WriteCurrencies();
    Open();
    window->findChild<QAction*>("mnuValuta1")->trigger();
    const std::string file = program.folders.PutPodataka + "ponuda1.ofr";
    EXPECT_TRUE(Run("mnuSpremi", SaveAs(file)));
    EXPECT_EQ(window->windowTitle().toStdString(), file);
    std::ifstream in(file, std::ios::binary);
    const std::string saved{std::istreambuf_iterator<char>(in), {}};
    for (const char* key : {"NASLOV=", "KLKVAL=", "GRVAL=", "Kupac d.o.o.", "Rabat", "EUR"})
        EXPECT_THAT(saved, HasSubstr(key));
    window.reset();

    void* module = dlopen(OFERTIS_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using TStart = void (*)(std::uint32_t, const char*, std::int32_t, const unsigned char*);
    auto start = reinterpret_cast<TStart>(dlsym(module, "StarOfertisDokument"));
    ASSERT_NE(start, nullptr);
    QString title, heading, editor;
    bool asked = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (modal->objectName() != "frmMain") {
            asked = true; // a file dialog or a question
            modal->close();
            return;
        }
        title = modal->windowTitle();
        heading = modal->findChild<QLabel*>("NaslovUkupno")->text();
        editor = modal->findChild<QWidget*>("LittleEditorForm")->findChild<QTextEdit*>()->toPlainText();
        testing::SaveWindowShot(*modal, "frmMain-commandline");
        modal->findChild<QAction*>("mnuSpremi")->trigger();
        modal->close();
    });
    timer.start(100);
    const unsigned char language[1] = {0};
    start(0, file.c_str(), -1, language);
    timer.stop();
    dlclose(module);
    EXPECT_FALSE(asked);
    EXPECT_EQ(title.toStdString(), file);
    EXPECT_EQ(heading, "    UKUPNO: EUR");
    EXPECT_THAT(editor.toStdString(), HasSubstr("Kupac d.o.o."));
    std::ifstream again(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), saved);
}

TEST_F(DocumentWindow, DamagedTemplateFileEndsTheStart)
{
    std::vector<std::string> messages;
    SetMessageHandler([&](const std::string& text) { messages.push_back(text); });
    std::ofstream(program.folders.PutPodataka + kPredlosciFile) << "PRESTP=x\r\nPREDL\r\nPREVN=A\r\n";
    TfrmMain start(call);
    EXPECT_FALSE(start.Pripremi(&host, -1, program.folders.PutPodataka));
    SetMessageHandler({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_THAT(messages[0], ::testing::StartsWith("Exit Ofertis"));
    EXPECT_TRUE(start.ListaTablica().empty());
}

} // namespace
} // namespace kastro::ofertis

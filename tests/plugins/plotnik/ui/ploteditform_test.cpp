#include "plugins/plotnik/ui/ploteditform.h"

#include "../plotmessages.h"
#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/pageeditor.h"
#include "plugins/plotnik/ui/picdrawgrid.h"
#include "plugins/plotnik/ui/plotpage.h"
#include "plugins/plotnik/ui/rectbox.h"
#include "support/filedialog.h"
#include "support/modalwindows.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <fstream>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// The editor window over a PDF printer in an empty program folder; the Save question
// answers from `answers`.
struct EditFormFixture : ::testing::Test {
    EditFormFixture()
    {
        ResetPlotDefaults();
        PlotProgramFolder = dir.path().toStdString() + "/";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        DocumentChangedFlag = false;
        PlotAskSaveHandler = [this](const std::string& question, const std::string&) {
            asked.push_back(question);
            return answer;
        };
        form = new TPlotEditForm(nullptr, &printer);
    }
    ~EditFormFixture() override
    {
        delete form.data();
        PlotAskSaveHandler = programsQuestion;
        PlotProgramFolder.clear();
        ResetPlotDefaults();
    }
    // A new window over the same folder, e.g. after tool images were put there.
    void Reopen()
    {
        delete form.data();
        messages.shown.clear();
        form = new TPlotEditForm(nullptr, &printer);
    }
    const std::function<int(const std::string&, const std::string&)> programsQuestion = PlotAskSaveHandler;
    QTemporaryDir dir;
    test::PlotMessages messages;
    QPrinter printer{QPrinter::HighResolution};
    int answer = 7;
    std::vector<std::string> asked;
    QPointer<TPlotEditForm> form;
};

TEST_F(EditFormFixture, ControlsMenusAndToolbarByName)
{
    ASSERT_EQ(messages.shown.size(), 1u);
    // The message names the missing file with its path.
    EXPECT_EQ(messages.shown[0], "Nema datoteke \"" + PlotSystemFile("PKP_tb.bmp") + "\"!");
    form->show();
    QApplication::processEvents();
    // Showing and painting the first page is no change of the user's.
    EXPECT_EQ(form->chgcnt(), 0);
    EXPECT_FALSE(DocumentChangedFlag);
    auto* toolbar = form->findChild<QToolBar*>("ToolBar4");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->findChildren<QToolButton*>("NoviDokumentButton").size(), 1);
    EXPECT_NE(toolbar->findChild<QToolButton*>("SastButon"), nullptr);
    EXPECT_NE(form->findChild<TPicDrawGrid*>("PicDrawGrid1"), nullptr);
    EXPECT_NE(form->findChild<QScrollArea*>("ScrollBox1"), nullptr);
    EXPECT_NE(form->findChild<QStatusBar*>("StatusBar1"), nullptr);
    EXPECT_NE(form->findChild<TplotPage*>("PageEdit"), nullptr);
    for (const char* menu : {"Dokument", "Izgled", "Uredivanje", "Umetanje", "Poravnanje", "Pomoc"})
        EXPECT_NE(form->menuBar()->findChild<QMenu*>(menu), nullptr) << menu;
    EXPECT_EQ(form->findChild<TPicDrawGrid*>("PicDrawGrid1")->rowCount(), 1);
    EXPECT_EQ(form->MyPages().Count(), 1);
    EXPECT_TRUE(SaveScreenshot(*form, "ploteditform.png"));
}

TEST_F(EditFormFixture, ThePageViewIsCentredInALargerScrollBoxAndTenInWhenItIsSmaller)
{
    form->show();
    auto* page = form->findChild<TplotPage*>("PageEdit");
    auto* box = form->findChild<QScrollArea*>("ScrollBox1");
    ASSERT_NE(page, nullptr);
    for (const QSize size : {QSize(2400, 1600), QSize(500, 400)}) {
        form->resize(size);
        QApplication::processEvents();
        const QSize room = box->viewport()->size();
        const QPoint expected(room.width() > page->width() + 20 ? (room.width() - page->width()) / 2 : 10,
                              room.height() > page->height() + 20 ? (room.height() - page->height()) / 2 : 10);
        EXPECT_EQ(page->pos(), expected) << size.width();
    }
}

TEST_F(EditFormFixture, TheToolbarKeepsItsButtonsWhateverTheImageStrip)
{
    const QDir system(dir.filePath("System")); // found whatever the case on disk
    ASSERT_TRUE(QDir(dir.path()).mkdir("System"));
    // Three rows of 15 icons of 16 pixels, one pixel apart.
    QImage strip(15 * 17, 3 * 17 - 1, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    for (int i = 0; i < 15; ++i)
        for (int r = 0; r < 3; ++r)
            for (int y = 2; y < 14; ++y)
                for (int x = 2; x < 14; ++x)
                    strip.setPixel(i * 17 + x, r * 17 + y, qRgb(40 * r, 16 * i, 200));
    struct Case {
        const char* what;
        QImage strip;
        std::size_t messages;
        bool icons;
    };
    const Case cases[] = {
        {"no strip", QImage(), 1, false},
        {"a strip too small for one icon", QImage(4, 2, QImage::Format_RGB32), 0, false},
        {"a strip of 15 icons", strip, 0, true},
    };
    for (const Case& c : cases) {
        if (!c.strip.isNull()) {
            ASSERT_TRUE(c.strip.save(system.filePath("pkp_TB.bmp"), "BMP"));
        }
        Reopen();
        EXPECT_EQ(messages.shown.size(), c.messages) << c.what;
        form->show();
        QApplication::processEvents();
        const auto buttons = form->findChild<QToolBar*>("ToolBar4")->findChildren<QToolButton*>();
        int shown = 0, withIcons = 0;
        for (const QToolButton* button : buttons) {
            if (button->objectName().startsWith("qt_"))
                continue; // the toolbar's own extension button
            shown += button->isVisible() && !button->toolTip().isEmpty();
            withIcons += !button->icon().isNull();
            EXPECT_EQ(button->autoRaise(), c.icons) << c.what; // bare buttons keep their frames
        }
        EXPECT_EQ(shown, 15) << c.what;
        EXPECT_EQ(withIcons, c.icons ? 15 : 0) << c.what;
        form->findChild<QToolButton*>("ToolButton1")->click(); // still works: a page more
        EXPECT_EQ(form->MyPages().Count(), 2) << c.what;
        EXPECT_TRUE(SaveScreenshot(*form, QString("ploteditform-toolbar-%1.png").arg(c.icons)));
    }
}

TEST_F(EditFormFixture, TheSaveQuestionIsTheProgramsThreeButtonWindow)
{
    PlotAskSaveHandler = programsQuestion;
    EXPECT_EQ(form->AskSave(), 7); // nothing changed: no question
    struct Case {
        const char* button;
        int answer;
    };
    for (const Case c : {Case{"BitBtn1", 1}, Case{"BitBtn2", 7}, Case{"BitBtn3", 2}}) {
        form->DodajStranicu();
        QString caption, text;
        QStringList captions;
        auto* watch = new QTimer(form);
        QObject::connect(watch, &QTimer::timeout, [&, watch] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            watch->stop();
            caption = dialog->windowTitle();
            text = dialog->findChild<QLabel*>("Label1")->text();
            for (const char* name : {"BitBtn1", "BitBtn2", "BitBtn3"})
                captions << dialog->findChild<QPushButton*>(name)->text();
            EXPECT_TRUE(SaveScreenshot(*dialog, "plotnik-asksave.png"));
            dialog->findChild<QPushButton*>(c.button)->click();
        });
        watch->start(10);
        EXPECT_EQ(form->AskSave(), c.answer) << c.button;
        EXPECT_EQ(caption, "Kastro Plotnik");
        EXPECT_EQ(text, "Želite li spremiti dokument ?");
        EXPECT_EQ(captions, QStringList({"&Da", "&Ne", "Vrati"}));
        delete watch;
    }
}

TEST_F(EditFormFixture, ChangesAreCountedAndNewForgetsTheFileName)
{
    form->DodajTekst();
    EXPECT_TRUE(DocumentChangedFlag);
    EXPECT_GT(form->chgcnt(), 0);
    const std::string file = dir.filePath("a.pkp").toStdString();
    ASSERT_TRUE(form->SaveAs(file));
    EXPECT_FALSE(DocumentChangedFlag);
    EXPECT_EQ(form->chgcnt(), 0);
    EXPECT_EQ(form->Editor().Filename(), file);

    form->DodajStranicu();
    answer = 7;
    form->NoviDokument();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(form->Editor().Filename(), "");
    EXPECT_EQ(form->windowTitle(), "Kastro Plotniker: ");
    EXPECT_EQ(form->MyPages().Count(), 1);
}

// A file that is refused as it opens (damaged, empty, gone) leaves the document as it
// was: its pages, its file name and caption, and its unsaved changes, which a later
// "Spremi" writes to the document's own file.
TEST_F(EditFormFixture, ARefusedFileLeavesTheDocumentItsFileAndItsChanges)
{
    const std::string own = dir.filePath("own.pkp").toStdString();
    ASSERT_TRUE(form->SaveAs(own));
    const QString title = form->windowTitle();
    const struct {
        const char* name;
        const char* bytes; // none: no such file
        const char* message;
    } cases[] = {
        {"damaged.pkp", "not a layout", "Neispravna datoteka !!!"},
        {"empty.pkp", "", "Neispravna datoteka !!!"},
        {"gone.pkp", nullptr, "Cannot open"},
    };
    for (const auto& c : cases) {
        form->DodajStranicu();
        const int pages = form->MyPages().Count();
        const std::string file = dir.filePath(c.name).toStdString();
        if (c.bytes)
            std::ofstream(file, std::ios::binary) << c.bytes;
        messages.shown.clear();
        form->OtvoriDatoteku(QString::fromStdString(file));
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].rfind(c.message, 0), 0u) << messages.shown[0];
        EXPECT_EQ(form->MyPages().Count(), pages) << c.name;
        EXPECT_EQ(form->Editor().Filename(), own) << c.name;
        EXPECT_EQ(form->windowTitle(), title) << c.name;
        EXPECT_TRUE(DocumentChangedFlag) << c.name;
        EXPECT_NE(form->Editor().CurEdit(), nullptr) << c.name;
    }
    // The way a user opens one: "Učitaj...", "Ne" to saving the changes first, then the
    // damaged file in the file dialog.
    form->DodajStranicu();
    answer = 7;
    messages.shown.clear();
    const std::string damaged = dir.filePath("damaged.pkp").toStdString();
    const test::TModalRun run = test::DriveModal([&] { form->findChild<QAction*>("Ucitaj")->trigger(); },
                                                 [&](QWidget& modal) {
                                                     auto* dialog = qobject_cast<QFileDialog*>(&modal);
                                                     ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
                                                     test::SelectFileInDialog(*dialog, damaged);
                                                     QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                                                 });
    EXPECT_FALSE(run.stuck);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("Neispravna datoteka !!!", 0), 0u) << messages.shown[0];
    EXPECT_EQ(form->Editor().Filename(), own);
    EXPECT_EQ(form->windowTitle(), title);
    EXPECT_TRUE(DocumentChangedFlag);
    ASSERT_TRUE(form->Spremi());
    TPageSList saved;
    ASSERT_TRUE(saved.LoadFromFile(own, -1));
    EXPECT_EQ(saved.Count(), form->MyPages().Count());
}

TEST_F(EditFormFixture, PageDeletionKeepsOnePageAndOperationsPlacePages)
{
    form->Operacija(0, 4, 1, 1); // append
    form->Operacija(0, 4, 1, 1);
    ASSERT_EQ(form->MyPages().Count(), 3);
    form->Editor().EditPage(2);
    form->Operacija(1, 3, 2, 3);
    EXPECT_EQ(form->MyPages().Count(), 1);
    EXPECT_EQ(form->Editor().CurIndex(), 0);
    form->Operacija(1, 3, 1, 1); // a single page is never deleted
    EXPECT_EQ(form->MyPages().Count(), 1);

    form->Operacija(0, 4, 1, 1);
    form->Operacija(0, 4, 1, 1);
    form->Operacija(1, 3, 1, 3); // every page asked for: one stays and is current
    EXPECT_EQ(form->MyPages().Count(), 1);
    ASSERT_NE(form->Editor().CurEdit(), nullptr);
    EXPECT_EQ(form->Editor().PagePrevList().size(), 1u);

    form->Operacija(2, 4, 1, 1); // duplicate at the end
    EXPECT_EQ(form->MyPages().Count(), 2);
    EXPECT_EQ(form->Editor().CurIndex(), 1);
}

// A page added before the current page moves it on: the commands that act on the
// current page still find it, and not the page now standing where it stood.
TEST_F(EditFormFixture, APageAddedBeforeTheCurrentPageLeavesItCurrent)
{
    form->DodajTekst();
    TpageData* current = form->Editor().CurEdit();
    ASSERT_EQ(current->Count(), 1);
    const auto findsIt = [&](const char* step) {
        EXPECT_EQ(form->Editor().CurEdit(), current) << step;
        EXPECT_EQ(form->Editor().CurIndex(), form->MyPages().IndexOf(current)) << step;
    };
    form->Operacija(0, 0, 1, 1); // at the start
    findsIt("added at the start");
    form->Operacija(0, 1, 1, 2); // before page 1
    findsIt("added before page 1");
    ASSERT_EQ(form->MyPages().IndexOf(current), 2);
    form->Operacija(3, 0, 1, 3); // the current page to the start
    EXPECT_EQ(form->MyPages().IndexOf(current), 0);
    findsIt("moved");
    form->Operacija(0, 0, 1, 1);
    // The header off on the current page, which stays in view.
    form->menuBar()->findChild<QAction*>("Zaglavlje")->trigger();
    EXPECT_FALSE(current->HasHeader());
    EXPECT_EQ(form->MyPages().GetPageData(0)->Pagedef().ImaZaglavlje, true);
    findsIt("header switched");
    EXPECT_EQ(form->findChild<TplotPage*>("PageEdit")->Page(), current);
}

TEST_F(EditFormFixture, ClosingAsksOnlyWithChangesAndCancelKeepsTheWindow)
{
    bool gone = false;
    form->OnDestroyed = [&] { gone = true; };
    form->show();
    form->DodajStranicu();
    answer = 2;
    form->close();
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MyPages().Count(), 2);
    answer = 7;
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone);
    EXPECT_TRUE(form.isNull());
}

// The page view's own keys rebuild its boxes: the window forgets a selected box that
// went with them, and the commands that act on the selection find none.
// Another application taking the focus hides the window beside a host's window, through
// which the host brings it back; on its own (the plotnik program) it stays shown.
TEST_F(EditFormFixture, LosingTheFocusHidesTheWindowOnlyBesideAHostWindow)
{
    form->show();
    EXPECT_FALSE(form->HidesOnDeactivation(Qt::ApplicationInactive));

    QMainWindow host;
    host.show();
    EXPECT_TRUE(form->HidesOnDeactivation(Qt::ApplicationInactive));
    EXPECT_FALSE(form->HidesOnDeactivation(Qt::ApplicationActive));
    QDialog own(form);
    own.show();
    EXPECT_TRUE(form->HidesOnDeactivation(Qt::ApplicationInactive)) << "its own dialog is no host";
    host.hide();
    EXPECT_FALSE(form->HidesOnDeactivation(Qt::ApplicationInactive)) << "its own dialog is no host";
}

TEST_F(EditFormFixture, ASelectionGoneWithThePageKeysIsNoLongerUsed)
{
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    TpageData& page = *form->MyPages().GetPageData(0);
    for (const Qt::Key key : {Qt::Key_Delete, Qt::Key_X}) {
        form->DodajTekst();
        ASSERT_EQ(page.Count(), 1);
        auto* box = form->findChild<TplotPage*>("PageEdit")->findChild<TRectBox*>();
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(form->SelRect(), box);
        QTest::keyClick(box, key, key == Qt::Key_X ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(page.Count(), 0) << key;
        EXPECT_EQ(form->SelRect(), nullptr) << key;
        // Acting on the selection now finds none; a new text goes onto the page.
        form->Font();
        form->PoravnanjeTeksta(2);
        form->findChild<QToolButton*>("ToolButton40")->click();
        EXPECT_EQ(page.Count(), 1) << key;
        form->Editor().Forget();
        page.Ocisti();
        form->Editor().EditPage(0);
    }
}

// A text typed into its in-place editor, as a user types it, shows while it is typed,
// keeps a readable size and prints through "Ispiši..." to a PDF whose text a reader finds.
TEST_F(EditFormFixture, ATextTypedInItsEditorPrintsReadably)
{
    form->resize(900, 1000);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
    form->menuBar()->findChild<QAction*>("DodajTekst")->trigger();
    TpageData& page = *form->MyPages().GetPageData(0);
    ASSERT_EQ(page.Count(), 1);
    auto* text = dynamic_cast<Ttext*>(page.GetElement(0));
    ASSERT_NE(text, nullptr);
    auto* box = form->findChild<TplotPage*>("PageEdit")->findChild<TRectBox*>();
    ASSERT_NE(box, nullptr);
    QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(20, 20));
    auto* editor = box->findChild<QTextEdit*>("Aedit");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->size(), box->size());
    editor->selectAll();
    QTest::keyClicks(editor, "Kuhinja Horvat");
    QApplication::processEvents();
    // The typed words are on the screen: nothing covers the editor.
    const QImage shot = form->grab().toImage();
    const QRect area(editor->mapTo(form.data(), QPoint(0, 0)), editor->size());
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += qGray(shot.pixel(x, y)) < 128;
    EXPECT_GT(ink, 30);
    EXPECT_TRUE(SaveScreenshot(shot, "ploteditform-text.png"));
    // Stored once, at the editor's size in points, not at half a point.
    const QString stored = QString::fromStdString(text->Text());
    EXPECT_EQ(stored.count("Kuhinja Horvat"), 1) << text->Text();
    const QRegularExpressionMatch size = QRegularExpression(R"(\\fs(\d+))").match(stored);
    ASSERT_TRUE(size.hasMatch()) << text->Text();
    EXPECT_GE(size.captured(1).toInt(), 14) << text->Text();

    QTemporaryDir out;
    const QString pdf = out.filePath("tekst.pdf");
    printer.setOutputFileName(pdf);
    bool dialog = false;
    QTimer::singleShot(200, [&] {
        if (auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            dialog = true;
            print->accept();
        }
    });
    form->menuBar()->findChild<QAction*>("Ispisi")->trigger();
    EXPECT_TRUE(dialog);
    QProcess reader;
    reader.start("pdftotext", {"-bbox", pdf, "-"});
    reader.waitForFinished(30000);
    const QString words = QString::fromUtf8(reader.readAllStandardOutput());
    const QRegularExpressionMatch word =
        QRegularExpression(R"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">Kuhinja<)re").match(words);
    ASSERT_TRUE(word.hasMatch()) << words.toStdString();
    // At least 6 points high on paper.
    EXPECT_GE(word.captured(2).toDouble() - word.captured(1).toDouble(), 6.0) << words.toStdString();
}

// A document the program's own code wrote, whose boxes the editor never laid out, opened
// in a new window as "Učitaj..." opens it and shown.
struct WrittenDocumentFixture : EditFormFixture {
    void OpenShown(const TPageSList& written)
    {
        const std::string file = dir.filePath("written.pkp").toStdString();
        ASSERT_TRUE(written.SaveToFile(file));
        Reopen();
        form->resize(900, 1000); // the whole page in sight
        form->OtvoriDatoteku(QString::fromStdString(file));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.data()));
        QApplication::processEvents();
    }
    TRectBox* BoxOf(const TplotPrintableObject& object) const
    {
        for (TRectBox* box : form->findChild<TplotPage*>("PageEdit")->findChildren<TRectBox*>())
            if (box->PrintableObject() == &object)
                return box;
        return nullptr;
    }
};

// Laying out the boxes of a document as it opens and shows is no change of the user's:
// closing right away asks nothing.
TEST_F(WrittenDocumentFixture, OpeningAndShowingIsNoChange)
{
    struct Case {
        const char* what;
        std::function<void(TPageSList&, TpageData&)> fill;
    };
    const Case cases[] = {
        {"bands and page number as the model makes them", [](TPageSList&, TpageData&) {}},
        {"texts beyond the margins and aligned in the header",
         [](TPageSList& document, TpageData& page) {
             page.NewText().SetText("Kuhinja");
             auto aligned = std::make_unique<Ttext>(&document.Header());
             aligned->SetAlign(alRight);
             document.Header().Add(std::move(aligned));
             auto beyond = std::make_unique<Ttext>(&document.Header());
             beyond->SetXTop(400);
             document.Header().Add(std::move(beyond));
         }},
        {"a part list whose last cell falls short of its row",
         [](TPageSList&, TpageData& page) {
             auto table = std::make_unique<Tsastavnica>(&page);
             table->SetCoordinates({60, 300, 300, 0, 0x00FFFFFF, 0, 1, FrAll});
             TSastRed& row = table->NewRed(-1);
             row.NewText(-1).SetWidth(100);
             row.NewText(-1).SetText("Naziv");
             page.Add(std::move(table));
         }},
    };
    int shot = 0;
    for (const Case& c : cases) {
        TPageSList written;
        c.fill(written, written.NewPage(-1));
        OpenShown(written);
        EXPECT_FALSE(DocumentChangedFlag) << c.what;
        EXPECT_EQ(form->chgcnt(), 0) << c.what;
        EXPECT_EQ(form->findChild<QLabel*>("ChangeCount")->text(), "") << c.what;
        EXPECT_TRUE(SaveScreenshot(*form, QString("ploteditform-written-%1.png").arg(++shot)));
        form->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(asked.empty()) << c.what;
        EXPECT_TRUE(form.isNull()) << c.what;
        asked.clear();
    }
}

// The part-list editor opened on a table of an unchanged document, or on a new table,
// and left with "Odustani" changes nothing: closing right away asks nothing.
TEST_F(WrittenDocumentFixture, APartListEditorLeftWithCancelIsNoChange)
{
    TPageSList written;
    TpageData& page = written.NewPage(-1);
    auto table = std::make_unique<Tsastavnica>(&page);
    table->SetCoordinates({60, 300, 300, 0, 0x00FFFFFF, 0, 1, FrAll});
    table->NewRed(-1).NewText(-1).SetText("%ENAZIV%");
    page.Add(std::move(table));
    OpenShown(written);
    ASSERT_FALSE(DocumentChangedFlag);
    TpageData& opened = *form->MyPages().GetPageData(0);
    const auto cancel = [] {
        QTimer::singleShot(0, [] {
            if (auto* editor = QApplication::activeModalWidget())
                editor->findChild<QPushButton*>("Odustani")->click();
        });
    };
    TRectBox* box = BoxOf(*opened.GetElement(0));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(20, 5));
    ASSERT_EQ(form->SelRect(), box);
    cancel();
    form->menuBar()->findChild<QAction*>("UredivanjeObjekta")->trigger();
    form->Editor().PageEdit()->setFocus();
    QTest::mouseClick(form->Editor().PageEdit(), Qt::LeftButton, {}, QPoint(5, 5)); // nothing selected
    cancel();
    form->menuBar()->findChild<QAction*>("DodajSastavnicu")->trigger();
    EXPECT_EQ(opened.Count(), 1);
    EXPECT_EQ(dynamic_cast<Tsastavnica&>(*opened.GetElement(0)).GetRed(0)->GetText(0)->Text(), "%ENAZIV%");
    EXPECT_FALSE(DocumentChangedFlag);
    EXPECT_EQ(form->chgcnt(), 0);
    EXPECT_TRUE(SaveScreenshot(*form, "ploteditform-partlist-cancelled.png"));
    form->close();
    EXPECT_TRUE(asked.empty());
}

// After such an opening a box the user drags is a change, and a save writes the bounds
// the boxes were laid out to.
TEST_F(WrittenDocumentFixture, ADraggedBoxIsAChangeAndSavingWritesTheLayout)
{
    TPageSList written;
    Ttext& made = written.NewPage(-1).NewText();
    made.SetXTop(150), made.SetYTop(400); // below the header, in reach of the mouse
    OpenShown(written);
    ASSERT_FALSE(DocumentChangedFlag);
    TPageSList& document = form->MyPages();
    auto* text = dynamic_cast<Ttext*>(document.GetPageData(0)->GetElement(0));
    ASSERT_NE(text, nullptr);
    TRectBox* box = BoxOf(*text);
    ASSERT_NE(box, nullptr);
    const QPoint grip(40, 40), to(70, 60);
    QTest::mouseClick(box, Qt::LeftButton, {}, grip);
    QMouseEvent hover(QEvent::MouseMove, grip, box->mapToGlobal(grip), Qt::NoButton, Qt::NoButton, {});
    QApplication::sendEvent(box, &hover);
    QTest::mousePress(box, Qt::LeftButton, {}, grip);
    QMouseEvent drag(QEvent::MouseMove, to, box->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(box, &drag);
    QTest::mouseRelease(box, Qt::LeftButton, {}, to);
    EXPECT_TRUE(DocumentChangedFlag);
    EXPECT_GT(form->chgcnt(), 0);
    answer = 2;
    form->close();
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_TRUE(form->isVisible());

    const QRect margins = form->findChild<TplotPage*>("PageEdit")->GetMarginRect();
    const std::string file = dir.filePath("saved.pkp").toStdString();
    ASSERT_TRUE(form->SaveAs(file));
    TPageSList saved;
    ASSERT_TRUE(saved.LoadFromFile(file, -1));
    EXPECT_EQ(saved.Footer().Coordinates(), document.Footer().Coordinates());
    EXPECT_EQ(saved.Footer().XTop(), margins.left());
    EXPECT_EQ(saved.Footer().Width(), margins.width());
    EXPECT_EQ(saved.PageCounter().Width(), margins.width() - 2); // inside the band's frame
    EXPECT_EQ(saved.GetPageData(0)->GetElement(0)->Coordinates(), text->Coordinates());
    EXPECT_EQ(text->XTop(), 150 + to.x() - grip.x());
    EXPECT_EQ(text->YTop(), 400 + to.y() - grip.y());
}

// "Duplicate" on the page counter shown in the footer puts a second counter there,
// which is still a counter after the document is saved and opened again.
TEST_F(WrittenDocumentFixture, ADuplicatedPageCounterIsStillACounterAfterReopening)
{
    TPageSList written;
    written.NewPage(-1);
    OpenShown(written);
    messages.shown.clear(); // the tool images this empty program folder lacks
    TPageSList& document = form->MyPages();
    TRectBox* counter = BoxOf(document.PageCounter());
    ASSERT_NE(counter, nullptr);
    const int before = document.Footer().Count();
    counter->setFocus();
    QApplication::processEvents();
    form->menuBar()->findChild<QAction*>("DuplicirajObjekt")->trigger();
    ASSERT_EQ(document.Footer().Count(), before + 1);
    ASSERT_NE(dynamic_cast<TPageCounter*>(document.Footer().GetElement(before)), nullptr);

    const std::string file = dir.filePath("copied.pkp").toStdString();
    ASSERT_TRUE(form->SaveAs(file));
    form->OtvoriDatoteku(QString::fromStdString(file));
    QApplication::processEvents();
    const TPageSList& reopened = form->MyPages();
    ASSERT_EQ(reopened.Footer().Count(), before + 1);
    const auto* copy = dynamic_cast<const TPageCounter*>(reopened.Footer().GetElement(before));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->NumData().Formula, document.PageCounter().NumData().Formula);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(SaveScreenshot(*form, "ploteditform-duplicated-counter.png"));
}

} // namespace
} // namespace kastro

/*
 * Drives the report selection window, the preview, the template designer and the static print
 * entries against small templates written into a temporary folder. One fixture fills a folder with
 * good, broken, neutral and foreign-language templates and collects program messages. The other
 * redirects the program-wide template folder and opens windows through the print entries. Modal
 * calls block, so a test first queues a timer callback that inspects or closes the window from
 * inside its event loop, then makes the call and checks what the callback noted. The program-wide
 * settings that are replaced are put back afterwards, so the tests stay independent.
 */
#include "reports/ui/frprintform.h"

#include "costing/optimizacija.h"
#include "costing/takeoff.h"
#include "foundation/languagefiles.h"
#include "foundation/translator.h"
#include "foundation/useralerts.h"
#include "model/element.h"
#include "model/holder.h"
#include "reports/cuttingcollectors.h"
#include "reports/operationcollectors.h"
#include "reports/reportfolder.h"
#include "reports/engine/frxpreparer.h"
#include "reports/engine/frxtemplatereader.h"
#include "reports/ui/frprintdesigner.h"
#include "reports/ui/frprintentries.h"
#include "reports/ui/reportpreview.h"
#include "foundation/programfolders.h"
#include "support/filedialog.h"
#include "support/screenshot.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Returns the PNG as base64 text, not raw bytes, because it is pasted into the Picture attribute
// of a template.
QByteArray SmallPicturePng()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(QColor(67, 140, 202));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

// Makes missing parent folders first, so tests can name files in folders that do not exist yet. An
// existing file is overwritten, and the file is closed on return, so it can be read at once. The
// ASSERT leaves only this helper; the calling test runs on after a failed open.
void WriteTemplate(const QString& file, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
}

// The name goes both into the Name attribute, which the selection window shows, and into the title
// text, which lands on the printed page and can be searched for in an export. It is inserted
// unescaped, so it must not contain characters special to XML.
QByteArray GoodTemplate(const char* name)
{
    return QByteArray("<Report Name=\"") + name + "\" Description=\"Every part with its edges\" Picture=\"" + SmallPicturePng()
        + "\"><Page><ReportTitle Height=\"12\"><Text Width=\"150\" Height=\"8\">" + name
        + "</Text></ReportTitle><Summary Height=\"8\"><Text Width=\"100\" Height=\"6\">Page [Page#] of [TotalPages#]</Text>"
          "</Summary></Page></Report>";
}

// The tree's node texts, two blanks deeper per level.
QStringList TreeOutline(const QTreeWidget& tree)
{
    // The walk is depth first, each parent before its children. A std::function is used because
    // the lambda has to call itself by name. Popis_HR under the top node "more" has depth 1 and so
    // comes out as "  Popis_HR".
    QStringList lines;
    std::function<void(const QTreeWidgetItem*, int)> add = [&](const QTreeWidgetItem* item, int depth) {
        lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            add(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        add(tree.topLevelItem(i), 0);
    return lines;
}

// Searches all levels for the exact text in the first column. With several matches the first is
// returned, with none a null pointer.
QTreeWidgetItem* FindNode(QTreeWidget& tree, const QString& text)
{
    const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

// Runs inspect on the next modal window that opens, then closes it.
void OnNextModal(std::function<void(QWidget*)> inspect)
{
    // Call this just before the code that opens the window: the timer fires within the window's
    // own event loop and goes on polling until a modal window appears. The callback often captures
    // locals by reference, so they must live until that blocking call returns.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before inspect runs, since inspect may process events and a further tick would
        // then handle the same window again. The timer is deleted later, not here, because this
        // code is running inside its own signal.
        timer->stop();
        timer->deleteLater();
        inspect(modal);
        // Closing ends the blocking call the test waits in. An ASSERT that fails within inspect
        // leaves only that callback, so the window is still closed and the test does not hang.
        modal->close();
    });
    timer->start();
}

void SaveShot(QWidget& window, const char* name)
{
    EXPECT_TRUE(SaveScreenshot(window, QString("%1.png").arg(QLatin1String(name))));
}

// Each test gets a new fixture and with it a fresh folder, so files saved by one test never appear
// in another's tree. The file set is chosen for the tree checks: adding a template here changes
// the outlines expected below.
struct ReportWindowFixture : ::testing::Test {
    ReportWindowFixture()
    {
        const QString root = folder.path() + "/";
        WriteTemplate(root + "Racun_HR.fr3", GoodTemplate("Invoice"));
        WriteTemplate(root + "Pokvaren_HR.fr3", "<Report><Page>\n<Summary>");
        WriteTemplate(root + "Invoice_EN.fr3", GoodTemplate("Invoice EN"));
        // This is well-formed XML, so it loads, but the expression "1 +" is incomplete and fails
        // only when the report is run.
        WriteTemplate(root + "Plain.fr3", "<Report><Page><Summary>\n<Text>[1 +]</Text></Summary></Page></Report>");
        // The folder's only template is English, so the folder must be left out while only
        // Croatian is shown.
        WriteTemplate(root + "empty/Other_EN.fr3", GoodTemplate("Other"));
        WriteTemplate(root + "more/Popis_HR.fr3", GoodTemplate("Popis"));
        // A file with another extension, which no expected outline contains.
        WriteTemplate(root + "more/notes.txt", "not a template");
        SetMessageHandler([this](const std::string& message) { messages << QString::fromStdString(message); });
        SetReportTempFolder(folder.path() + "/temp/");
    }
    ~ReportWindowFixture() override
    {
        // The handler holds a pointer to this fixture, so it has to go before the message list is
        // destroyed.
        SetMessageHandler(nullptr);
        SetReportTempFolder({});
    }

    QTemporaryDir folder;
    QStringList messages;
};

TEST_F(ReportWindowFixture, TreeShowsTheCurrentLanguageThenNeutralTemplatesOrEveryLanguage)
{
    // Each language is given as "name=file suffix"; the last argument picks the current one by
    // name.
    TFRPrintForm form(nullptr, {"Hrvatski=_HR", "English=_EN"}, "Hrvatski");
    form.SetInitialFolder(folder.path() + "/");
    form.FillReportTree();
    auto* tree = form.findChild<QTreeWidget*>("ReportTree");
    ASSERT_NE(tree, nullptr);
    // "empty" and Invoice_EN are absent, as they offer nothing in Croatian. Within a level
    // templates come before folders, and the template without a suffix closes the list.
    EXPECT_EQ(TreeOutline(*tree), (QStringList{"Pokvaren_HR", "Racun_HR", "more", "  Popis_HR", "Plain"}));
    auto* all = form.findChild<QAction*>("acShowAllLang");
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->isEnabled());
    // The image index follows the switch: 3 while one language is shown, 4 while all are, and 3
    // again after the second trigger.
    EXPECT_EQ(form.ShowAllLangImage(), 3);
    all->trigger();
    // Now each language is a top node with its own folders beneath it, so everything moves one
    // level deeper. Plain belongs to no language and stays at the top.
    EXPECT_EQ(TreeOutline(*tree), (QStringList{"Hrvatski", "  Pokvaren_HR", "  Racun_HR", "  more", "    Popis_HR", "English",
                                               "  Invoice_EN", "  empty", "    Other_EN", "Plain"}));
    EXPECT_EQ(form.ShowAllLangImage(), 4);
    // The node is looked up by text at each call, after the switch has changed the tree. The
    // expected values are 2 for a language, 0 for a folder and 1 for a template.
    auto image = [&](const char* node) { return FindNode(*tree, node)->data(0, TFRPrintForm::ImageIndexRole).toInt(); };
    EXPECT_EQ(image("English"), 2);
    EXPECT_EQ(image("empty"), 0);
    EXPECT_EQ(image("Other_EN"), 1);
    all->trigger();
    EXPECT_EQ(TreeOutline(*tree).size(), 5);
    EXPECT_EQ(form.ShowAllLangImage(), 3);

    // With a single language there is nothing to switch to, so the action is disabled.
    TFRPrintForm single(nullptr, {"Hrvatski=_HR"}, "Hrvatski");
    EXPECT_FALSE(single.findChild<QAction*>("acShowAllLang")->isEnabled());
}

TEST_F(ReportWindowFixture, BrokenTemplateShowsItsMessageThenAGoodOnePreviews)
{
    TFRPrintForm form(nullptr, {"Hrvatski=_HR", "English=_EN"}, "Hrvatski");
    form.SetInitialFolder(folder.path() + "/");
    form.FillReportTree();
    form.show();
    auto* tree = form.findChild<QTreeWidget*>("ReportTree");
    auto* print = form.findChild<QPushButton*>("btnPrint");
    auto* edit = form.findChild<QPushButton*>("btnEdit");
    auto* name = form.findChild<QLabel*>("FileNameL");
    auto* description = form.findChild<QPlainTextEdit*>("DescriptionM");
    auto* picture = form.findChild<QLabel*>("Image1");
    ASSERT_TRUE(tree && print && edit && name && description && picture);
    EXPECT_EQ(print->text(), "Print");
    EXPECT_EQ(edit->text(), "Edit");
    EXPECT_EQ(form.size(), QSize(800, 600));
    EXPECT_TRUE(form.windowTitle().isEmpty());

    // Selecting the node loads the template within this call, so the message can be checked on the
    // next line without running the event loop.
    tree->setCurrentItem(FindNode(*tree, "Pokvaren_HR"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_THAT(messages[0].toStdString(), ::testing::HasSubstr("Pokvaren_HR.fr3, line 2"));
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(edit->isEnabled()) << "a broken template can be mended in the designer";

    tree->setCurrentItem(FindNode(*tree, "Racun_HR"));
    // Still one message: loading the good template adds none, and it re-enables Print.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(name->text(), "Invoice");
    EXPECT_EQ(description->toPlainText(), "Every part with its edges");
    EXPECT_FALSE(picture->pixmap().isNull());
    SaveShot(form, "frprintform");

    // Stays -1 if no preview opens or the window is of another type, so the check after the click
    // fails in both cases.
    int previewPages = -1;
    OnNextModal([&](QWidget* modal) {
        auto* preview = qobject_cast<TReportPreview*>(modal);
        ASSERT_NE(preview, nullptr);
        previewPages = int(preview->Pages().size());
        EXPECT_EQ(preview->findChild<QLabel*>("PageNumberL")->text(), " 1 / 1 ");
        ASSERT_NE(preview->findChild<QWidget*>("btnPreviewPrint"), nullptr);
        ASSERT_NE(preview->findChild<QWidget*>("btnPreviewExport"), nullptr);
        SaveShot(*preview, "reportpreview");
    });
    // Blocks until the queued callback has inspected and closed the preview.
    print->click();
    EXPECT_EQ(previewPages, 1);

    // A template that reads but does not run: its message, no preview.
    tree->setCurrentItem(FindNode(*tree, "Plain"));
    // Reading succeeded, so Print is enabled; the error appears only on the click. No callback is
    // queued here because no window is expected.
    ASSERT_TRUE(print->isEnabled());
    print->click();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_THAT(messages[1].toStdString(), ::testing::HasSubstr("cannot work out [1 +]"));

    // A folder node passes on to its first template.
    tree->setCurrentItem(FindNode(*tree, "more"));
    EXPECT_EQ(tree->currentItem()->text(0), "Popis_HR");
    EXPECT_EQ(name->text(), "Popis");
}

TEST_F(ReportWindowFixture, CloseButtonAndEscapeEachCloseTheWindow)
{
    const struct {
        const char* how;
        std::function<void(TFRPrintForm&)> close;
    } cases[] = {
        {"button", [](TFRPrintForm& form) { form.findChild<QPushButton*>("btnClose")->click(); }},
        {"Escape", [](TFRPrintForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
    };
    // Every case gets its own form, as the previous one has already been closed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        TFRPrintForm form(nullptr, {"Hrvatski=_HR"}, "Hrvatski");
        form.SetInitialFolder(folder.path() + "/");
        form.FillReportTree();
        auto* close = form.findChild<QPushButton*>("btnClose");
        ASSERT_TRUE(close);
        EXPECT_EQ(close->text(), "Close");
        bool open = false;
        // Fires once exec() runs its event loop, when the window is already shown. The flag proves
        // that the close action met an open window.
        QTimer::singleShot(0, [&] {
            open = form.isVisible();
            // Compared as std::string, because comparing two char pointers would compare
            // addresses.
            if (c.how == std::string("button"))
                SaveShot(form, "frprintform_close");
            c.close(form);
        });
        // A window that stays open keeps exec() waiting; the timer ends the test then.
        QTimer::singleShot(5000, &form, [&] { form.done(2); });
        // The fallback timer ends with result 2, which differs from Rejected, so a window that
        // ignored the close action fails here. That timer is bound to the form and dies with it
        // when the form closes in time.
        EXPECT_EQ(form.exec(), QDialog::Rejected);
        EXPECT_TRUE(open);
    }
}

TEST_F(ReportWindowFixture, DesignerShowsTheFirstPageLiveAndSaves)
{
    // An empty table list is enough, since the template refers to no data.
    TPrintSourceList tables;
    const QString file = folder.path() + "/Racun_HR.fr3";
    TFRPrintDesigner designer(file, folder.path() + "/", tables);
    ASSERT_NE(designer.findChild<QWidget*>("TemplateEditor"), nullptr);
    ASSERT_NE(designer.findChild<QWidget*>("btnSave"), nullptr);
    ASSERT_NE(designer.findChild<QWidget*>("btnSaveAs"), nullptr);
    EXPECT_FALSE(designer.FirstPage().isNull());
    EXPECT_TRUE(designer.MessageText().isEmpty());
    designer.resize(1100, 700);
    designer.show();
    SaveShot(designer, "frprintdesigner");

    // Replaces the word in the Name attribute and in the title. The letter outside ASCII also
    // tests the encoding when the copy is read back from disk.
    designer.SetText(designer.Text().replace("Invoice", "Račun 2"));
    designer.UpdatePreview();
    EXPECT_FALSE(designer.FirstPage().isNull());
    const QString copy = folder.path() + "/Racun2_HR.fr3";
    ASSERT_TRUE(designer.SaveTo(copy));
    EXPECT_EQ(LoadReportTemplate(copy).Name, QString::fromUtf8("Račun 2"));

    designer.SetText("<Report><Page>");
    designer.UpdatePreview();
    EXPECT_TRUE(designer.FirstPage().isNull());
    EXPECT_THAT(designer.MessageText().toStdString(), ::testing::HasSubstr("Racun2_HR.fr3, line 1"));
}

TEST_F(ReportWindowFixture, DesignerOnAMissingFileStartsFromAnEmptyTemplate)
{
    TPrintSourceList tables;
    // The fixture does not write this file, so the designer has to supply the starting text
    // itself.
    const QString file = folder.path() + "/Novi_HR.fr3";
    TFRPrintDesigner designer(file, folder.path() + "/", tables);
    EXPECT_TRUE(designer.MessageText().isEmpty()) << designer.MessageText().toStdString();
    EXPECT_FALSE(designer.FirstPage().isNull());
    EXPECT_THAT(designer.Text().toStdString(), ::testing::HasSubstr("<ReportTitle"));
    designer.resize(1100, 700);
    designer.show();
    SaveShot(designer, "frprintdesigner-new");
    // Saving creates the file; reading it back shows that the starting text is a valid template
    // with one page.
    ASSERT_TRUE(designer.SaveTo(file));
    EXPECT_EQ(LoadReportTemplate(file).Pages.size(), 1u);
}

TEST_F(ReportWindowFixture, PreviewAndDesignerButtonsSpeakTheProgramsLanguage)
{
    TPrintSourceList tables;
    // Builds both windows anew on each call, so the captions are those of the translator in place
    // at that moment.
    const auto captions = [&] {
        TReportPreview preview({}, "Pregled");
        TFRPrintDesigner designer(folder.path() + "/Racun_HR.fr3", folder.path() + "/", tables);
        QStringList texts;
        for (const char* name : {"btnPreviewPrint", "btnPreviewExport"})
            texts << preview.findChild<QToolButton*>(name)->text();
        for (const char* name : {"btnSave", "btnSaveAs", "btnClose"})
            texts << designer.findChild<QPushButton*>(name)->text();
        return texts.join(",").toStdString();
    };
    EXPECT_EQ(captions(), "Ispis,Izvoz,Spremi,Spremi kao,Zatvori");

    // The translator is program-wide, so it is moved aside and put back at the end. Only EXPECT
    // checks stand in between: a failing ASSERT would leave the test before the restore.
    std::unique_ptr<TTranslator> saved = std::move(Translator);
    Translator = std::make_unique<TTranslator>();
    Translator->Mode = 1;
    const QString words = folder.path() + "/Text.lng";
    // Each line maps the built-in word to its translation. These are the five words in the first
    // expected string.
    WriteTemplate(words, "Ispis=Print\r\nIzvoz=Export\r\nSpremi=Save\r\nSpremi kao=Save as\r\nZatvori=Close\r\n");
    Translator->AWords.Reload(words.toStdString());
    EXPECT_EQ(captions(), "Print,Export,Save,Save as,Close") << "other languages come from the language file";
    Translator = std::move(saved);
}

// "Izvoz" writes the format whose filter is chosen when the typed name does not end
// in one, as a project's name with a date in it does; a name that names a format keeps it.
TEST_F(ReportWindowFixture, PreviewExportTakesTheChosenFiltersFormat)
{
    const TfrxReportTemplate report = ReadReportTemplate(GoodTemplate("Kuhinja"), "Kuhinja.fr3");
    // The lookup returns no data set for any name, which suffices for a template that only has
    // fixed text and page numbers.
    TReportPreview preview(PrepareReport(report, [](const QString&) -> TfrxDataSet* { return nullptr; }, {}), "Kuhinja");
    struct Case {
        const char* typed;
        const char* filter;
        const char* written;
    };
    // In the first case "2026" follows the last dot but is no format, so ".pdf" is added. "popis"
    // has no ending and takes ".csv". "slika.png" stays PNG despite the PDF filter, and the image
    // written gets "_1" before its ending.
    const Case cases[] = {
        {"Kuhinja 12.05.2026", "PDF (*.pdf)", "Kuhinja 12.05.2026.pdf"},
        {"popis", "CSV (*.csv)", "popis.csv"},
        {"slika.png", "PDF (*.pdf)", "slika_1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Queued before the click, because the click blocks in the file dialog and this callback
        // has to run inside the dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectNameFilter(c.filter);
            test::SelectFileInDialog(*dialog, (folder.path() + "/" + c.typed).toStdString());
            // Queued so that the dialog closes after this callback has returned. It is called by
            // name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        });
        preview.findChild<QToolButton*>("btnPreviewExport")->click();
        EXPECT_TRUE(QFileInfo(folder.path() + "/" + c.written).isFile());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    QProcess reader;
    // The final "-" sends the extracted text to standard output, where the test reads it.
    reader.start("pdftotext", {folder.path() + "/Kuhinja 12.05.2026.pdf", "-"});
    ASSERT_TRUE(reader.waitForFinished(30000));
    EXPECT_THAT(reader.readAllStandardOutput().toStdString(), ::testing::HasSubstr("Kuhinja"));
    QFile csv(folder.path() + "/popis.csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_THAT(csv.readAll().toStdString(), ::testing::HasSubstr("Kuhinja"));
    preview.show();
    SaveShot(preview, "reportpreview_export");
}

// The preview opens at its preferred size where that fits, and within a small screen's
// work area otherwise, its tool buttons on the screen; shown, it lies on its screen.
TEST_F(ReportWindowFixture, PreviewFitsTheScreenWithItsButtons)
{
    TReportPreview preview({}, "Pregled");
    // A screen smaller than the preferred 900 x 800, one larger, and one whose work area does not
    // start at the origin, so the position has to follow the area's corner.
    const QRect screens[] = {{0, 0, 1366, 768}, {0, 0, 1600, 1200}, {100, 30, 1024, 600}};
    for (const QRect& area : screens) {
        SCOPED_TRACE(area.width());
        preview.FitToScreen(area);
        // The size is checked with 8 pixels of width and 32 of height held back. On 1366 x 768 the
        // window becomes 900 x 736, and 736 + 32 just fills the height; on 1600 x 1200 it keeps
        // 900 x 800; on 1024 x 600 it becomes 900 x 568.
        const QRect window(preview.pos(), preview.size() + QSize(8, 32));
        EXPECT_TRUE(area.contains(window)) << window.height() << " high in " << area.height();
        EXPECT_EQ(preview.width(), std::min(900, area.width() - 8));
        EXPECT_EQ(preview.height(), std::min(800, area.height() - 32));
    }
    preview.show();
    // Lets the window be laid out before its geometry is read.
    QApplication::processEvents();
    const QRect available = preview.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(preview.frameGeometry()));
    for (const char* name : {"btnPreviewPrint", "btnPreviewExport", "btnNextPage"}) {
        auto* button = preview.findChild<QToolButton*>(name);
        ASSERT_TRUE(button && button->isVisible()) << name;
        // A button's position is relative to its parent, so its corner is mapped to screen
        // coordinates before the comparison.
        EXPECT_TRUE(available.contains(QRect(button->mapToGlobal(QPoint()), button->size()))) << name;
    }
    SaveShot(preview, "reportpreview_fitted");
}

struct OfferPrintFixture : ::testing::Test {
    OfferPrintFixture()
    {
        // Kept before it is overwritten, since the destructor puts this value back for the tests
        // that follow.
        saved = TemplateFolder;
        TemplateFolder = folder.path().toStdString() + "/";
        SetReportTempFolder(folder.path() + "/temp/");
        WriteTemplate(ReportTemplateFolder("pon/") + "Ponuda.fr3", GoodTemplate("Offer"));
    }
    ~OfferPrintFixture() override
    {
        TemplateFolder = saved;
        SetReportTempFolder({});
        // The collectors are shared by the whole program, so they are cleared to keep one test's
        // data out of the next.
        ProgramCalcOperacijaCollector().reset();
        ProgramOptimizacijaCollector().reset();
    }

    // The class of the modal window PonudaPrint opens for the template the settings name.
    QString OpenedWindow(const QString& named = "Ponuda.fr3")
    {
        // Stays empty if no window was inspected, which matches none of the expected class names.
        QString opened;
        OnNextModal([&](QWidget* modal) { opened = QString::fromLatin1(modal->metaObject()->className()); });
        TElementHolder holder(nullptr);
        // Returns only after the queued callback has noted the class and closed the window.
        TFRPrintForm::PonudaPrint(holder, named);
        return opened;
    }

    QTemporaryDir folder;
    std::string saved;
};

TEST_F(OfferPrintFixture, NamedTemplateAloneShowsTheReportElseTheWindow)
{
    EXPECT_EQ(OpenedWindow(), "kastro::TReportPreview");
    // A second template in the same folder leaves a choice to make, so the selection window opens
    // although the named file exists.
    WriteTemplate(ReportTemplateFolder("pon/") + "Druga.fr3", GoodTemplate("Second"));
    EXPECT_EQ(OpenedWindow(), "kastro::TFRPrintForm");
}

// The settings name the offer template as written on any system: "\" between folders
// and any letter case find the file, alone in its folder, and show it at once.
TEST_F(OfferPrintFixture, NamedTemplateIsFoundWhateverItsSeparatorsAndCase)
{
    // This template is alone in its subfolder; the fixture's Ponuda.fr3 lies one level higher and
    // does not count there.
    WriteTemplate(ReportTemplateFolder("pon/") + "Ponude/Ponuda HR.fr3", GoodTemplate("Offer HR"));
    EXPECT_EQ(OpenedWindow("ponude\\PONUDA hr.fr3"), "kastro::TReportPreview");
    EXPECT_EQ(OpenedWindow("PONUDA.FR3"), "kastro::TFRPrintForm") << "two nodes: the template and the folder";
}

// The entries open the window modally over their kind's folder (made when missing,
// except the part list's) with the tables of their kind.
TEST_F(OfferPrintFixture, EntriesOpenTheirFolderWithTheirTables)
{
    TElementHolder holder(nullptr);
    auto* cabinet = new TElement(nullptr);
    cabinet->SetNaziv("Donji");
    holder.DodajElement(cabinet);
    TUtrosak takeoff(true);
    const std::vector<const TElementHolder*> projects{&holder};
    TOptimizacija plan;
    // Each row gives the folder kind, the call to make, a table its window must offer, and whether
    // the folder must exist afterwards. Nema.fr3 is never written, so the cutting plan opens the
    // selection window, not the preview.
    const struct {
        const char* kind;
        std::function<void()> print;
        const char* table;
        bool folderMade;
    } entries[] = {
        {"elm/", [&] { TFRPrintForm::ElementPrint(nullptr, *cabinet, nullptr, &holder); }, "NPR_ELEMENT", true},
        {"prj/", [&] { TFRPrintForm::ProjectPrint(holder, nullptr); }, "PROJECT", true},
        {"ex/", [&] { TFRPrintForm::DoPrint(takeoff, nullptr, projects); }, "DRLIMG", false},
        {"opti/", [&] { TFRPrintForm::OptimizationPrint(plan, "Nema.fr3"); }, "OPTIPART", true},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.kind);
        QString folder;
        bool hasTable = false;
        // The form exists only during the blocking call, so its folder and tables are copied out
        // here and compared afterwards.
        OnNextModal([&](QWidget* modal) {
            auto* form = qobject_cast<TFRPrintForm*>(modal);
            ASSERT_NE(form, nullptr);
            folder = form->InitialFolder();
            hasTable = form->Tables().FindSource(entry.table) != nullptr;
        });
        entry.print();
        // Both paths are normalised, so a trailing or doubled separator makes no difference.
        EXPECT_EQ(QDir::cleanPath(folder), QDir::cleanPath(ReportTemplateFolder(entry.kind)));
        EXPECT_TRUE(hasTable);
        EXPECT_EQ(QDir(ReportTemplateFolder(entry.kind)).exists(), entry.folderMade);
        // Cleared after each entry, so the next one does not start with the tables' data from this
        // one.
        ProgramCalcOperacijaCollector().reset();
        ProgramOptimizacijaCollector().reset();
    }
    // A cutting plan whose template exists shows the report at once.
    WriteTemplate(ReportTemplateFolder("opti/") + "Plan.fr3", GoodTemplate("Plan"));
    QString opened;
    OnNextModal([&](QWidget* modal) { opened = QString::fromLatin1(modal->metaObject()->className()); });
    TFRPrintForm::OptimizationPrint(plan, "Plan.fr3");
    EXPECT_EQ(opened, "kastro::TReportPreview");
}

} // namespace
} // namespace kastro

/*
 * Drives the page editor through its methods, with a real document and a PDF printer behind it.
 * The document owns the pages; EditPage shows one of them in a page view, with a TRectBox child
 * for each object and band, and RefreshPrev brings the thumbnail grid into step with the pages.
 * Selecting a box makes its object the target of cut and copy, and Postavi pastes from the
 * clipboard into a given page. The last test prints to a file and reads it back with the pdfinfo
 * and pdftotext tools.
 */
#include "plugins/plotnik/ui/pageeditor.h"

#include "plugins/plotnik/plotdefaults.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/ui/picdrawgrid.h"
#include "plugins/plotnik/ui/plotpage.h"
#include "plugins/plotnik/ui/rectbox.h"
#include "support/screenshot.h"

#include <QKeyEvent>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// A page editor over a PDF printer without unprintable edges, on a fresh document.
struct PageEditorFixture : ::testing::Test {
    PageEditorFixture()
    {
        ResetPlotDefaults();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QPageSize::A4));
        document = std::make_unique<TPageSList>();
        // The page is made before the editor gets the document, so there is something to edit from
        // the start.
        document->NewPage(-1);
        editor = std::make_unique<TpageEditor>(&host, &printer);
        editor->SetPages(document.get());
        editor->SetPagesviewer(&grid);
        host.resize(800, 1000);
    }
    ~PageEditorFixture() override
    {
        // The editor holds pointers to the document, the grid, the host and the printer, so it
        // goes first, while all of them and the defaults are still in place.
        editor.reset();
        ResetPlotDefaults();
    }
    QPrinter printer{QPrinter::HighResolution};
    QWidget host;
    TPicDrawGrid grid{nullptr};
    std::unique_ptr<TPageSList> document;
    std::unique_ptr<TpageEditor> editor;
};

TEST_F(PageEditorFixture, A4ViewSizeMarginsAndFrame)
{
    TpageData& page = *document->GetPageData(0);
    TPagedef def = page.Pagedef();
    def.Margine = {10, 10, 10, 10};
    page.SetPagedef(def);
    TCoordinates frame = page.Fcoord();
    frame.LineWidth = 96;
    frame.FFrame = FrAll;
    page.SetFcoord(frame);
    editor->EditPage(0);
    TplotPage& view = *editor->PageEdit();
    // The view shows three pixels per millimetre: 210 * 3 = 630 and 297 * 3 = 891. The 10 mm
    // margins become 30 pixels on each side.
    EXPECT_EQ(view.size(), QSize(630, 891));
    const QRect margins = view.GetMarginRect();
    EXPECT_EQ(margins.topLeft(), QPoint(30, 30));
    // QRect's bottomRight is the last pixel inside, so one is added to get the edge: 630 - 30 =
    // 600 and 891 - 30 = 861.
    EXPECT_EQ(margins.bottomRight() + QPoint(1, 1), QPoint(600, 861));

    const QImage shot = view.grab().toImage();
    EXPECT_TRUE(SaveScreenshot(shot, "plotpage.png"));
    int black = 0;
    // Only the first 60 columns of one row are counted. They take in the margin line at 30 and
    // thus the left side of the frame, but not the right side.
    for (int x = 0; x < 60; ++x)
        black += shot.pixelColor(x, 400) == QColor(Qt::black);
    EXPECT_EQ(black, 25);
}

TEST_F(PageEditorFixture, BoxesFollowThePageAndThumbnailsFollowThePages)
{
    document->NewPage(-1);
    document->NewPage(-1);
    TpageData& first = *document->GetPageData(0);
    first.NewText().SetCoordinates({60, 60, 90, 30, 0xFFFFFF, 0, 1, FrAll});
    editor->EditPage(0);
    EXPECT_EQ(editor->CurEdit(), &first);
    // The page's objects (its text and default part list) plus the two bands with the
    // footer's page counter.
    const auto boxes = editor->PageEdit()->findChildren<TRectBox*>();
    EXPECT_EQ(static_cast<int>(boxes.size()), first.Count() + 3);
    editor->RefreshPrev(-1);
    EXPECT_EQ(editor->PagePrevList().size(), 3u);
    EXPECT_EQ(grid.rowCount(), 3);

    // The page is removed from the document directly, and the thumbnails are compared after the
    // next RefreshPrev.
    document->Remove(document->GetPageData(2));
    editor->RefreshPrev(-1);
    EXPECT_EQ(editor->PagePrevList().size(), 2u);
    EXPECT_EQ(grid.rowCount(), 2);

    editor->EditPage(7); // past the end: the first page
    EXPECT_EQ(editor->CurIndex(), 0);
    // An index past the end leaves the current page as it is.
    editor->SetCurIndex(5);
    EXPECT_EQ(editor->CurIndex(), 0);
}

TEST_F(PageEditorFixture, CutObjectPastesIntoTwoPagesAndStaysOnTheClipboard)
{
    TpageData& second = document->NewPage(-1);
    TpageData& first = *document->GetPageData(0);
    // Counted before the text is added, because a new page may already hold a default part list.
    const int before = first.Count();
    Ttext& text = first.NewText();
    text.SetText("izrezano");
    editor->EditPage(0);
    // Boxes are found by the object they stand for, since their order among the view's children is
    // not something to rely on.
    for (TRectBox* box : editor->PageEdit()->findChildren<TRectBox*>())
        if (box->PrintableObject() == &text)
            editor->SelectBox(*box);
    ASSERT_EQ(editor->SelText(), &text);

    QKeyEvent cut(QEvent::KeyPress, Qt::Key_X, Qt::ControlModifier);
    // The key event is handed straight to the editor, so the test needs neither focus nor a
    // visible window.
    editor->PageKeyDown(&cut);
    EXPECT_EQ(first.Count(), before);
    EXPECT_EQ(editor->SelObj(), nullptr);
    ASSERT_NE(editor->CopyWork().CopyObj(), nullptr);

    // Each paste makes a new object at the end of the page's list and leaves the clipboard filled,
    // so the second page gets its own copy.
    editor->Postavi(&first);
    editor->Postavi(&second);
    ASSERT_EQ(first.Count(), before + 1);
    auto* pasted = dynamic_cast<Ttext*>(first.GetElement(first.Count() - 1));
    auto* again = dynamic_cast<Ttext*>(second.GetElement(second.Count() - 1));
    ASSERT_TRUE(pasted && again);
    EXPECT_NE(pasted, again);
    EXPECT_EQ(again->Text(), "izrezano");
    EXPECT_NE(editor->CopyWork().CopyObj(), nullptr);

    // Bands and the page counter never go to the clipboard.
    editor->CopyWork().Kill();
    for (TRectBox* box : editor->PageEdit()->findChildren<TRectBox*>())
        if (box->PrintableObject() == &document->Footer())
            editor->SelectBox(*box);
    editor->Zapamti(false);
    EXPECT_EQ(editor->CopyWork().CopyObj(), nullptr);
}

// Runs a command line tool and returns what it wrote to standard output, waiting up to 30 seconds.
// A tool that cannot be started gives an empty string, so the searches in the result then fail.
std::string RunTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    tool.waitForFinished(30000);
    return tool.readAllStandardOutput().toStdString();
}

TEST_F(PageEditorFixture, PrintsEveryPageInItsOwnOrientationToPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("tri.pdf");
    // The file name has to be set before PrintAll starts the print job.
    printer.setOutputFileName(pdf);
    document->NewPage(-1);
    document->NewPage(-1);
    TpageData& middle = *document->GetPageData(1);
    TPagedef landscape = middle.Pagedef();
    landscape.Papir.Orjentacija = 1;
    // The width and height are stored as they lie on the turned page, so they are swapped together
    // with the orientation flag.
    std::swap(landscape.Papir.sirina, landscape.Papir.visina);
    middle.SetPagedef(landscape);
    editor->EditPage(0);
    editor->PrintAll({});

    // With a page range pdfinfo lists the size of each page, not just the first one's. The
    // searches below depend on its column spacing.
    const std::string info = RunTool("pdfinfo", {"-f", "1", "-l", "3", pdf});
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    // Portrait A4 is 595 by 842 points; the middle page is turned.
    EXPECT_NE(info.find("Page    1 size:  595 x 842"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    2 size:  842 x 595"), std::string::npos) << info;
    EXPECT_NE(info.find("Page    3 size:  595 x 842"), std::string::npos) << info;
    const std::string text = RunTool("pdftotext", {pdf, "-"});
    EXPECT_NE(text.find("Kastro dokument"), std::string::npos) << text;
    // The numbers come from the default formula in the footer, filled in anew for each printed
    // page.
    EXPECT_NE(text.find("Strana 1 od 3"), std::string::npos) << text;
    EXPECT_NE(text.find("Strana 3 od 3"), std::string::npos) << text;
}

} // namespace
} // namespace kastro

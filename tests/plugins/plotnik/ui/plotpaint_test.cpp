/*
 * Tests how page objects are turned into device rectangles and drawn, with a print object for the
 * printer and with nullptr for the screen. Pages and rich text are painted into a QImage, whose
 * pixels are then counted. The page counter is painted into a QPicture, where only the size of the
 * recording matters. For the table row the drawing itself is ignored and the cell widths it leaves
 * behind are read.
 */
#include "plugins/plotnik/ui/plotpaint.h"

#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/newprintobject.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// Sizes are in millimetres; the same margin goes on all four sides.
TPagedef A4PaintPage(float margin)
{
    TPagedef def;
    def.Papir.sirina = 210;
    def.Papir.visina = 297;
    def.Margine = {margin, margin, margin, margin};
    return def;
}

// Pixels of a colour along one row of the image.
int CountOnRow(const QImage& image, int y, QColor colour, int fromX, int toX)
{
    int count = 0;
    // toX itself is not counted.
    for (int x = fromX; x < toX; ++x)
        count += image.pixelColor(x, y) == colour;
    return count;
}

TEST(PlotPaint, DeviceRectanglesAndFrameWidths)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The expected pixels below hold only at this resolution: 10 / 25.4 * 600 = 236.2.
    printer.setResolution(600);
    TNewPrintObject po(&printer);
    // The gutters are in printer pixels and come off every edge after the conversion from
    // millimetres.
    po.GutterLeft = 10;
    po.GutterTop = 20;
    TCoordinates c;
    // With a scale of 3 units per millimetre this is 10 mm from the left, 20 mm from the top, 254
    // mm wide and 127 mm high.
    c.XTop = 30, c.YTop = 60, c.Width = 254 * 3, c.Height = 3 * 127;
    c.LineWidth = 5;
    int linew = -1;
    const TPlotRect printed = DeviceRect(c, {0, 0}, &po, 3, linew);
    // 10 mm = 236.2 pixels, 20 mm = 472.4; 264 mm = 6236.2; 147 mm = 3472.4.
    EXPECT_EQ(printed.Left, 236 - 10);
    EXPECT_EQ(printed.Top, 472 - 20);
    EXPECT_EQ(printed.Right, 6236 - 10);
    EXPECT_EQ(printed.Bottom, 3472 - 20);
    EXPECT_EQ(linew, 12); // half a millimetre at 600 pixels per inch
    c.LineWidth = 0;
    DeviceRect(c, {0, 0}, &po, 3, linew);
    EXPECT_EQ(linew, 0);

    // Without a print object the 30 and 60 of the corner drop out: the rectangle starts at 0 and
    // its far edges lie one pixel past the size.
    const TPlotRect screen = DeviceRect(c, {0, 0}, nullptr, 3, linew);
    EXPECT_EQ(screen.Left, 0);
    EXPECT_EQ(screen.Right, 960 + 1); // 254 mm at 96 pixels per inch
    EXPECT_EQ(screen.Bottom, 480 + 1);

    struct Case {
        int LineWidth;
        double Pix;
        int expected;
    };
    // The expected values fit LineWidth * 25.4 / Pix: 10 at 127 gives 2, 96 at 96 gives 25. 1 at
    // 96 would be 0.26 and is raised to 1, while 0 stays 0.
    for (const Case& k : {Case{0, 96, 0}, Case{1, 96, 1}, Case{96, 96, 25}, Case{10, 127, 2}, Case{15, 127, 3}})
        EXPECT_EQ(GetLineWidth1(k.LineWidth, k.Pix), k.expected) << k.LineWidth << " at " << k.Pix;
}

TEST(PlotPaint, PageOnScreenFillsAndFramesItsMarginRectangle)
{
    TPageSList document;
    TpageData& page = document.NewPage(-1);
    page.SetPagedef(A4PaintPage(10));
    TCoordinates frame = page.Fcoord();
    frame.LineWidth = 96;
    // The low byte of a colour number is red.
    frame.LineColor = 0x0000FF; // red
    frame.FFrame = FrAll;
    frame.Shading = 0xFFFFFF;
    page.SetFcoord(frame);
    // Children are taken off so that only the page's own fill and frame reach the sampled pixels.
    while (page.Count() > 0)
        page.TakeChild(page.GetElement(0));

    QImage image(700, 1000, QImage::Format_RGB32);
    image.fill(Qt::green);
    {
        // The block ends the painter before the pixels are read; a second painter could not open
        // on the image while this one is active.
        QPainter painter(&image);
        Paintto(page, nullptr, 3, painter);
    }
    // The frame runs round (30, 30) to (600, 862) with a pen 25 wide; white shading
    // leaves the inside unfilled.
    EXPECT_EQ(CountOnRow(image, 400, Qt::red, 0, 100), 25);
    EXPECT_EQ(CountOnRow(image, 400, Qt::red, 550, 650), 25);
    EXPECT_EQ(image.pixelColor(300, 400), QColor(Qt::green));

    frame.Shading = 0x00FF00;
    page.SetFcoord(frame);
    {
        QPainter painter(&image);
        Paintto(page, nullptr, 3, painter);
    }
    EXPECT_EQ(image.pixelColor(300, 400), QColor(0, 255, 0));
}

TEST(PlotPaint, RowCutsItsCellsAtItsEdge)
{
    TPageSList document;
    TpageData& page = document.NewPage(-1);
    auto table = std::make_unique<Tsastavnica>(&page);
    table->SetWidth(150);
    TSastRed& row = table->NewRed(-1);
    row.SetWidth(150);
    row.NewText(-1).SetWidth(60);
    row.NewText(-1).SetWidth(60);
    row.NewText(-1).SetWidth(60);
    // The painter only needs a device; nothing is read from this picture.
    QPicture sink;
    QPainter painter(&sink);
    // Painting also lays the row out and stores the cut width in the cell, so the widths are
    // checked after it. Three cells of 60 make 180 in a row of 150, which leaves 149 - 120 = 29
    // for the last.
    Paintto(*table, {0, 0}, nullptr, 3, painter);
    // The third cell starts at 120, inside the row; it is cut so that it ends at 149.
    EXPECT_EQ(row.GetText(2)->Width(), 29);
    EXPECT_EQ(row.GetText(0)->Width(), 60);
}

TEST(PlotPaint, PageCounterBelowItsFirstPageDrawsNothing)
{
    TPageSList document;
    TpageData& first = document.NewPage(-1);
    document.NewPage(-1);
    TPageCounter& counter = document.PageCounter();
    TNumeracija numbering = counter.NumData();
    numbering.Dane = true;
    // Numbering starts at the second page, so the counter set on the first has nothing to show.
    numbering.OdStrane = 2;
    numbering.Formula = "Strana %bs%";
    counter.SetNumData(numbering);
    counter.SetShading(0xFF0000);
    counter.SetPage(&first);
    QPicture empty;
    {
        QPainter painter(&empty);
        Paintto(counter, {0, 0}, nullptr, 3, painter);
    }
    // A recording with numbering off serves as the measure of "nothing drawn", since a picture's
    // size need not be 0 even then.
    numbering.Dane = false;
    counter.SetNumData(numbering);
    QPicture numberingOff;
    {
        QPainter painter(&numberingOff);
        Paintto(counter, {0, 0}, nullptr, 3, painter);
    }
    EXPECT_EQ(empty.size(), numberingOff.size());
    numbering.Dane = true;
    counter.SetNumData(numbering);
    counter.SetPage(document.GetPageData(1));
    QPicture drawn;
    {
        QPainter painter(&drawn);
        Paintto(counter, {0, 0}, nullptr, 3, painter);
    }
    EXPECT_GT(drawn.size(), empty.size());
}

TEST(PlotPaint, RichTextRoundTripsThroughTheControl)
{
    QTextDocument edit;
    // Input without an RTF header is taken as plain text.
    RtfToRichEdit(edit, "obican tekst");
    EXPECT_EQ(edit.toPlainText(), "obican tekst");
    const std::string rtf = RichEditToRtf(edit);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    QTextDocument again;
    RtfToRichEdit(again, rtf);
    EXPECT_EQ(again.toPlainText(), "obican tekst");

    // Drawn into a rectangle, the text stays inside it.
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        DrawRichEdit(again, painter, {10, 10, 110, 40});
    }
    int outside = 0, inside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool dark = image.pixelColor(x, y).lightness() < 128;
            // The right and bottom edges are exclusive: x runs from 10 to 109, y from 10 to 39.
            const bool in = x >= 10 && x < 110 && y >= 10 && y < 40;
            (in ? inside : outside) += dark;
        }
    // Without this check a call that draws nothing would pass the one below.
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace kastro

/*
 * Paints pages and their objects through a QPainter, in printer pixels when a print object is
 * given and in view units when it is null. The page version of Paintto draws shading, elements,
 * bands, frame and caption in that order, and hands objects to the other Paintto, which picks a
 * painter by dynamic type. Containers call back with Offset moved by their own position. Painting
 * also changes the objects: it stores Linew, may widen a row's last cell and ties the shared bands
 * and counter to the current page. Multi-line texts share one document, so each is loaded right
 * before it is drawn.
 */
#include "plugins/plotnik/ui/plotpaint.h"

#include "foundation/ui/richtext.h"
#include "foundation/ui/vectordrawingpaint.h"
#include "foundation/vectordrawing.h"
#include "plugins/plotnik/printablepic.h"
#include "plugins/plotnik/sastavnica.h"
#include "plugins/plotnik/ui/newprintobject.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QScreen>
#include <QTextDocument>
#include <cstdlib>
#include <memory>

namespace kastro {
namespace {

QRect ToQRect(const TPlotRect& r)
{
    // Right and Bottom lie outside, so plain differences give the size: {0, 0, 10, 5} covers
    // columns 0 to 9 and rows 0 to 4.
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

TPlotRect Inflated(TPlotRect r, int by)
{
    // A negative amount shrinks the rectangle. The face painters shrink by the frame width for the
    // text and later grow by the same amount to get the frame's place back.
    return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by};
}

void Fill(QPainter& canvas, const TPlotRect& r, std::uint32_t colour)
{
    canvas.fillRect(ToQRect(r), PlotColor(colour));
}

void FramePen(QPainter& canvas, std::uint32_t colour, int width)
{
    QPen pen(PlotColor(colour));
    pen.setWidth(width);
    // The sides are separate lines; square caps extend them by half the pen width, which fills the
    // corners where two wide sides meet.
    pen.setCapStyle(Qt::SquareCap);
    canvas.setPen(pen);
}

// Printer frame width from tenths of a millimetre.
int PrinterLinew(const TNewPrintObject& po, int LineWidth)
{
    // Zero means no frame and has to stay zero, while any other width is kept visible by the
    // minimum of one pixel. If 5 mm make 59 pixels, a LineWidth of 5 gives 5.9 and so 6 pixels.
    if (LineWidth == 0)
        return 0;
    return std::max(1, RoundToIntHalfEven(po.MMToPixelsHorizontalS(LineWidth) / 10.0));
}

QFont FontOf(const TFontRec& rec)
{
    QFont font(QString::fromStdString(rec.Name));
    // Qt accepts point sizes above zero alone, so zero and negative stored sizes become 1.
    font.setPointSize(std::max(1, rec.Size));
    // Style is a set of bits, so they combine: 5 is bold and underlined.
    font.setBold(rec.Style & 1);
    font.setItalic(rec.Style & 2);
    font.setUnderline(rec.Style & 4);
    font.setStrikeOut(rec.Style & 8);
    if (rec.Pitch == 2)
        font.setFixedPitch(true);
    return font;
}

// Stored alignment 0 left, 1 right, 2 centre.
Qt::Alignment AlignFlag(std::uint8_t align)
{
    switch (align) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Draws a picture of w by h pixels stretched into the target rectangle.
void StretchPicture(QPainter& canvas, const QPicture& picture, int w, int h, const QRectF& target)
{
    // An empty picture has nothing to show and would divide by zero in the scale below.
    if (w <= 0 || h <= 0)
        return;
    canvas.save();
    // The move comes before the scaling, so the target's corner is not scaled itself. A picture
    // 100 wide for a target 300 wide is then drawn three times as large from that corner.
    canvas.translate(target.topLeft());
    canvas.scale(target.width() / w, target.height() / h);
    canvas.drawPicture(0, 0, picture);
    canvas.restore();
}

// The text's face within rect: fill, text, frame.
void PaintTextFace(const Ttext& text, QPainter& canvas, TPlotRect rect, int linew, bool caption)
{
    // A picture's caption gets neither fill nor frame, since its fill would cover the picture
    // already drawn beneath it.
    if (!caption)
        Fill(canvas, rect, text.Shading());
    rect = Inflated(rect, -linew);
    canvas.setBrush(Qt::NoBrush);
    if (text.Singleline()) {
        canvas.setFont(FontOf(text.Font()));
        canvas.setPen(PlotColor(text.Font().Color));
        canvas.drawText(ToQRect(rect), AlignFlag(text.Alignment()) | Qt::AlignVCenter | Qt::TextSingleLine,
                        QString::fromStdString(text.Text()));
    } else {
        // The shared document is overwritten here and drawn at once. Anything loading another text
        // between these two calls would make this one print the wrong content.
        RtfToRichEdit(PlotRichEdit(), text.Text());
        DrawRichEdit(PlotRichEdit(), canvas, rect);
    }
    if (linew > 0 && !caption) {
        FramePen(canvas, text.LineColor(), linew);
        // Growing by linew undoes the shrinking above, so the frame lies on the object's own edges
        // and the text stays inside it.
        DrawFrame(canvas, text.Frame(), Inflated(rect, linew));
    }
}

// A text with the given coordinates (table cells draw with theirs widened).
void PaintText(Ttext& text, TCoordinates c, TPlotPoint Offset, const TNewPrintObject* po, double scale,
               QPainter& canvas)
{
    const auto* picture = dynamic_cast<TPrintablePic*>(text.Parent());
    // A caption is inset by its picture's frame width instead of its own. The coordinates are a
    // copy, so the stored text keeps its value.
    if (picture)
        c.LineWidth = static_cast<std::uint16_t>(picture->LineWidth());
    int linew = 0;
    TPlotRect rect = DeviceRect(c, Offset, po, scale, linew);
    if (po) {
        text.Linew = linew;
        PaintTextFace(text, canvas, rect, linew, picture != nullptr);
        return;
    }
    // The screen draws at screen resolution into a picture stretched over the units.
    const int ppi = ScreenPixelsPerInch();
    // Units are thirds of a millimetre, so the inner rounding yields three times the pixels and
    // the division brings them down. At 96 pixels per inch a Width of 300 gives 1134 and then 378.
    const int w = RoundToIntHalfEven(RoundToIntHalfEven(c.Width / 25.4 * ppi) / 3.0);
    const int h = RoundToIntHalfEven(RoundToIntHalfEven(c.Height / 25.4 * ppi) / 3.0);
    linew = GetLineWidth1(c.LineWidth, ppi);
    text.Linew = linew;
    QPicture metafile;
    {
        // The inner block ends this painter before the picture is replayed; the recording is
        // complete only then.
        QPainter meta(&metafile);
        PaintTextFace(text, meta, {0, 0, w, h}, linew, picture != nullptr);
    }
    const double x = Offset.X + c.XTop, y = Offset.Y + c.YTop;
    StretchPicture(canvas, metafile, w, h, QRectF(x, y, c.Width - 1, c.Height - 1));
}

void PaintPicture(TPrintablePic& pic, TPlotPoint Offset, const TNewPrintObject* po, double scale, QPainter& canvas)
{
    TPlotRect rect;
    TPlotPoint captionOffset;
    int linew = 0;
    if (po) {
        rect = DeviceRect(pic.Coordinates(), Offset, po, scale, linew);
        // The caption's offset stays in document units, because painting the caption converts it
        // to printer pixels itself.
        captionOffset = {Offset.X + pic.XTop(), Offset.Y + pic.YTop()};
    } else {
        rect = {Offset.X + pic.XTop(), Offset.Y + pic.YTop(), Offset.X + pic.XTop() + pic.Width(),
                Offset.Y + pic.YTop() + pic.Height() - 1};
        linew = GetLineWidth1(pic.LineWidth(), 96);
    }
    pic.Linew = linew;
    rect.Right -= 1;
    Fill(canvas, rect, pic.Shading());
    // With no picture set both casts give null, and the shading, caption and frame are still
    // drawn.
    if (auto* raster = dynamic_cast<TAPic*>(pic.Picture()); raster && !raster->Picture().isNull()) {
        canvas.drawImage(ToQRect(rect), raster->Picture());
    } else if (auto* vector = dynamic_cast<TAVec*>(pic.Picture())) {
        const int ppi = po ? po->PixelsPerInchVertical : 96;
        // Height is passed before width. The result is drawn unstretched at the corner, so its
        // size depends on these two values and the resolution.
        const QPicture drawing = MMDrawTo(vector->Drawing(), float(rect.Bottom - rect.Top),
                                          float(rect.Right - rect.Left), ppi);
        canvas.drawPicture(rect.Left, rect.Top, drawing);
    }
    // The caption comes after the picture and the frame after both, so neither is hidden by what
    // lies below it.
    Paintto(pic.Text(), captionOffset, po, scale, canvas);
    if (linew >= 1) {
        FramePen(canvas, pic.LineColor(), linew);
        DrawFrame(canvas, pic.Frame(), rect);
    }
}

// The page number's rectangle within its band when printing.
TCoordinates CounterPlace(const TPageCounter& counter, const TPlotPrintableHeader& band)
{
    // Works on a copy, relative to the band: 1 is the top edge, 2 the bottom, 3 the left and 4 the
    // right, and other values keep the counter's own place. With a band 60 high and a counter 15
    // high, case 2 gives a YTop of 45.
    TCoordinates c = counter.Coordinates();
    switch (counter.Align()) {
    case 1:
        c.XTop = 0, c.YTop = 0, c.Width = band.Width();
        break;
    case 2:
        c.XTop = 0, c.YTop = band.Height() - counter.Height(), c.Width = band.Width();
        break;
    case 3:
        c.XTop = 0, c.YTop = 0, c.Height = band.Height();
        break;
    case 4:
        c.XTop = band.Width() - counter.Width(), c.YTop = 0, c.Height = band.Height();
        break;
    default:
        break;
    }
    return c;
}

void PaintCounterFace(const TPageCounter& counter, QPainter& canvas, TPlotRect rect, int linew)
{
    rect.Right -= 1;
    Fill(canvas, rect, counter.Shading());
    // The text moves in by the frame width; the frame below is drawn on the rectangle grown back
    // by the same amount.
    rect = Inflated(rect, -linew);
    canvas.setBrush(Qt::NoBrush);
    const TFontRec& rec = counter.NumData().Font;
    QFont font(QString::fromStdString(rec.Name));
    font.setPointSize(std::max(1, rec.Size));
    canvas.setFont(font);
    canvas.setPen(PlotColor(rec.Color));
    canvas.drawText(ToQRect(rect), AlignFlag(counter.NumData().Align) | Qt::AlignTop | Qt::TextSingleLine,
                    QString::fromStdString(counter.Text()));
    if (linew > 0) {
        FramePen(canvas, counter.LineColor(), linew);
        DrawFrame(canvas, counter.Frame(), Inflated(rect, linew));
    }
}

void PaintCounter(TPageCounter& counter, TPlotPoint Offset, const TNewPrintObject* po, QPainter& canvas)
{
    const TpageData* page = counter.Page();
    // Pages count from 1 in the document's list, and a counter without a page or a list has number
    // 0. With OdStrane at 2 the first page shows no number and the second does.
    const int number = page && page->Parent() ? page->Parent()->IndexOf(page) + 1 : 0;
    if (!counter.NumData().Dane || number < counter.NumData().OdStrane)
        return;
    auto* printableParent = dynamic_cast<TplotPrintableObject*>(counter.Parent());
    // A printable parent's frame width takes precedence over the counter's own.
    const int LineWidth = printableParent ? printableParent->LineWidth() : counter.LineWidth();
    if (po) {
        const TPlotPrintableHeader* band = counter.Header();
        // The band's alignment is worked out here for printing; without a band the counter's own
        // coordinates serve.
        TCoordinates c = band ? CounterPlace(counter, *band) : counter.Coordinates();
        const double sx = Offset.X + c.XTop, sy = Offset.Y + c.YTop;
        TPlotRect rect{RoundToIntHalfEven(po->MMToPixelsHorizontalS(sx) / 3.0) - po->GutterLeft,
                       RoundToIntHalfEven(po->MMToPixelsVerticalS(sy) / 3.0) - po->GutterTop,
                       RoundToIntHalfEven(po->MMToPixelsHorizontalS(sx + c.Width) / 3.0) - po->GutterLeft,
                       RoundToIntHalfEven(po->MMToPixelsVerticalS(sy + c.Height - 1) / 3.0) - po->GutterTop};
        counter.Linew = PrinterLinew(*po, LineWidth);
        PaintCounterFace(counter, canvas, rect, counter.Linew);
        return;
    }
    const int ppi = ScreenPixelsPerInch();
    counter.Linew = GetLineWidth1(LineWidth, ppi);
    const int w = RoundToIntHalfEven((counter.Width() + 1) / 25.4 * ppi / 3);
    const int h = RoundToIntHalfEven((counter.Height() - 1) / 25.4 * ppi / 3);
    QPicture metafile;
    {
        QPainter meta(&metafile);
        PaintCounterFace(counter, meta, {0, 0, w, RoundToIntHalfEven(counter.Height() / 25.4 * ppi / 3)},
                         counter.Linew);
    }
    // The face goes to the canvas origin whatever Offset says, so the canvas has to start at the
    // counter's corner.
    StretchPicture(canvas, metafile, w, h, QRectF(0, 0, counter.Width() + 1, counter.Height() - 1));
}

void PaintBand(TPlotPrintableHeader& band, TPlotPoint Offset, const TNewPrintObject* po, double scale,
               QPainter& canvas)
{
    TPlotRect rect;
    int linew = 0;
    if (po) {
        // The band is placed within the current page's margins first, because the rectangle and
        // the children's offset below are read from its coordinates.
        if (band.Page())
            band.PlaceOnPage(band.Page()->GetmarginRect(scale));
        rect = DeviceRect(band.Coordinates(), Offset, po, 3, linew);
    } else {
        rect = {Offset.X + band.XTop(), Offset.Y + band.YTop(), Offset.X + band.XTop() + band.Width(),
                Offset.Y + band.YTop() + band.Height() - 1};
        linew = GetLineWidth1(band.LineWidth(), 96);
    }
    band.Linew = linew;
    rect.Right -= 1;
    Fill(canvas, rect, band.Shading());
    // Children and the page number are painted from here when printing; on the screen the band
    // draws just its shading and frame.
    if (po) {
        const TPlotPoint children{Offset.X + band.XTop(), Offset.Y + band.YTop()};
        for (int i = 0; i < band.Count(); ++i)
            Paintto(*band.GetElement(i), children, po, scale, canvas);
        if (TPageCounter* counter = band.PageCounter()) {
            // Both links must be set before painting: the header decides the counter's place and
            // the page its number.
            counter->SetHeader(&band);
            counter->SetPage(band.Page());
            PaintCounter(*counter, children, po, canvas);
        }
    }
    if (linew >= 1) {
        FramePen(canvas, band.LineColor(), linew);
        DrawFrame(canvas, band.Frame(), rect);
    }
}

void PaintRow(TSastRed& row, TPlotPoint Offset, const TNewPrintObject* po, double scale, QPainter& canvas)
{
    int x = Offset.X + row.XTop();
    const int y = Offset.Y + row.YTop();
    // E is the row's last unit, and cells starting at or beyond it are not drawn.
    const int E = x + row.Width() - 1;
    for (int i = 0; i < row.Count(); ++i) {
        Ttext& cell = *row.GetText(i);
        if (x >= E)
            break;
        // The last cell takes up the remaining width, and the change is stored in the cell. For a
        // row 300 wide at x 0, E is 299; after cells of 100 and 100 a last cell of 50 is set to
        // 99.
        if (i == row.Count() - 1 && cell.Width() != E - x)
            cell.SetWidth(E - x);
        TCoordinates c = cell.Coordinates();
        // Offset already holds the cell's position, so its own coordinates must not be added
        // again.
        c.XTop = 0, c.YTop = 0;
        // One extra unit makes neighbours overlap on their common border: a cell of 100 at 0 is
        // drawn 101 wide while the next one starts at 100.
        c.Width = std::min(c.Width, E - x) + 1;
        c.Height += 1;
        PaintText(cell, c, {x, y}, po, scale, canvas);
        x += cell.Width();
    }
}

void PaintTable(Tsastavnica& table, TPlotPoint Offset, const TNewPrintObject* po, double scale, QPainter& canvas)
{
    TPlotPoint at{Offset.X + table.XTop(), Offset.Y + table.YTop()};
    for (int i = 0; i < table.Count(); ++i) {
        TSastRed& row = *table.GetRed(i);
        // PaintRow adds the row's own position, so it is taken off here. Rows therefore stack by
        // height alone: with the table at 10, heights of 20 and 30 put them at 10 and 30.
        PaintRow(row, {at.X - row.XTop(), at.Y - row.YTop()}, po, scale, canvas);
        at.Y += row.Height();
    }
}

} // namespace

QColor PlotColor(std::uint32_t bgr)
{
    // Red is the lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

int ScreenPixelsPerInch()
{
    // A screen can be asked for only when a GUI application exists; without one the cast gives
    // null and 96 is used.
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? qRound(screen->logicalDotsPerInchX()) : 96;
}

TPlotRect DeviceRect(const TCoordinates& c, TPlotPoint Offset, const TNewPrintObject* po, double scale, int& linew)
{
    if (!po) {
        const int ppi = ScreenPixelsPerInch();
        // Offset plays no part here. A Width of 300 at scale 3 and 96 pixels per inch gives 378,
        // plus one for the outside edge.
        return {0, 0, RoundToIntHalfEven(c.Width / 25.4 * ppi / scale) + 1,
                RoundToIntHalfEven(ppi * c.Height / 25.4 / scale) + 1};
    }
    const double x = Offset.X + c.XTop, y = Offset.Y + c.YTop;
    linew = PrinterLinew(*po, c.LineWidth);
    // Both edges are converted as positions instead of adding a rounded width to the left edge, so
    // objects that share an edge in document units share it in pixels too.
    return {RoundToIntHalfEven(po->MMToPixelsHorizontalS(x) / scale) - po->GutterLeft,
            RoundToIntHalfEven(po->MMToPixelsVerticalS(y) / scale) - po->GutterTop,
            RoundToIntHalfEven(po->MMToPixelsHorizontalS(x + c.Width) / scale) - po->GutterLeft,
            RoundToIntHalfEven(po->MMToPixelsVerticalS(y + c.Height) / scale) - po->GutterTop};
}

int GetLineWidth1(int LineWidth, double Pix)
{
    if (LineWidth == 0)
        return 0;
    // At 96 a LineWidth of 10 gives 2.65 and so 3, while 1 gives 0.26, which would round away
    // without the minimum.
    return std::max(1, RoundToIntHalfEven(LineWidth * 25.4 / Pix));
}

void DrawFrame(QPainter& canvas, std::uint8_t frame, const TPlotRect& r)
{
    // Lines run along the given edges with the pen centred on them, so part of a wide pen falls
    // outside the rectangle.
    if (frame & FrLeft)
        canvas.drawLine(r.Left, r.Top, r.Left, r.Bottom);
    if (frame & FrRight)
        canvas.drawLine(r.Right, r.Top, r.Right, r.Bottom);
    if (frame & FrTop)
        canvas.drawLine(r.Left, r.Top, r.Right, r.Top);
    if (frame & FrBottom)
        canvas.drawLine(r.Left, r.Bottom, r.Right, r.Bottom);
}

QTextDocument& PlotRichEdit()
{
    // One document serves all callers, and loading a text replaces the previous one. It is never
    // deleted, so it is not destroyed after the application object at exit.
    static QTextDocument* edit = new QTextDocument; // lives as long as the module
    return *edit;
}

void RtfToRichEdit(QTextDocument& edit, const std::string& text)
{
    rtf::LoadRichText(edit, text);
}

std::string RichEditToRtf(const QTextDocument& edit)
{
    return rtf::SaveRichText(edit);
}

void DrawRichEdit(QTextDocument& edit, QPainter& canvas, const TPlotRect& rect)
{
    // The document lays out at 96 pixels per inch; the canvas may have more.
    const QPaintDevice* device = canvas.device();
    const double sx = device ? device->logicalDpiX() / 96.0 : 1.0;
    const double sy = device ? device->logicalDpiY() / 96.0 : 1.0;
    // The rectangle is turned into layout pixels and the canvas scaled up again. On a 600 dpi
    // printer the factor is 6.25, so 1250 printer pixels become a line width of 200.
    const QRectF layout(0, 0, (rect.Right - rect.Left) / sx, (rect.Bottom - rect.Top) / sy);
    if (layout.width() <= 0 || layout.height() <= 0)
        return;
    edit.setTextWidth(layout.width());
    canvas.save();
    canvas.translate(rect.Left, rect.Top);
    canvas.scale(sx, sy);
    // The clip is set after scaling because it is given in layout pixels, and intersecting keeps a
    // clip the caller has already set.
    canvas.setClipRect(layout, Qt::IntersectClip);
    edit.drawContents(&canvas, layout);
    canvas.restore();
}

void Paintto(TplotPrintableObject& object, TPlotPoint Offset, const TNewPrintObject* po, double scale,
             QPainter& canvas)
{
    canvas.save();
    // The first matching cast wins, so a class derived from another one tested here has to come
    // before it. An object of none of these types draws nothing.
    if (auto* counter = dynamic_cast<TPageCounter*>(&object))
        PaintCounter(*counter, Offset, po, canvas);
    else if (auto* text = dynamic_cast<Ttext*>(&object))
        PaintText(*text, text->Coordinates(), Offset, po, scale, canvas);
    else if (auto* pic = dynamic_cast<TPrintablePic*>(&object))
        PaintPicture(*pic, Offset, po, scale, canvas);
    else if (auto* band = dynamic_cast<TPlotPrintableHeader*>(&object))
        PaintBand(*band, Offset, po, scale, canvas);
    else if (auto* table = dynamic_cast<Tsastavnica*>(&object))
        PaintTable(*table, Offset, po, scale, canvas);
    else if (auto* row = dynamic_cast<TSastRed*>(&object))
        PaintRow(*row, Offset, po, scale, canvas);
    canvas.restore();
}

void Paintto(TpageData& page, const TNewPrintObject* po, double scale, QPainter& canvas)
{
    const TCoordinates& fc = page.Fcoord();
    const TPlotRect margin = page.GetmarginRect(scale);
    TPlotRect rect;
    int linew = 0;
    if (po) {
        TCoordinates c;
        c.XTop = margin.Left, c.YTop = margin.Top;
        c.Width = margin.Right - margin.Left, c.Height = margin.Bottom + 1 - margin.Top;
        int unused = 0;
        // The width returned here is dropped; the page frame's width is worked out from the page's
        // own LineWidth below.
        rect = DeviceRect(c, {0, 0}, po, scale, unused);
        if (fc.LineWidth != 0)
            linew = std::max(1, RoundToIntHalfEven(po->MMToPixelsHorizontal(fc.LineWidth) / 10.0));
    } else {
        rect = {margin.Left, margin.Top, margin.Right, margin.Bottom + 1};
        if (fc.LineWidth != 0)
            linew = std::max(1, RoundToIntHalfEven(fc.LineWidth * 25.4 / 96));
    }
    canvas.save();
    // Both 0 and white count as no shading, so a page stored with black gets no fill.
    if (fc.Shading != 0 && fc.Shading != 0xFFFFFF)
        Fill(canvas, rect, fc.Shading);
    for (int i = 0; i < page.Count(); ++i)
        Paintto(*page.GetElement(i), {0, 0}, po, scale, canvas);
    if (TPageSList* document = page.Parent()) {
        if (page.HasHeader()) {
            // The document has one header and one footer for its pages, so each is tied to this
            // page before it paints; its margins and page number come from there.
            document->Header().SetPage(&page);
            Paintto(document->Header(), {0, 0}, po, scale, canvas);
        }
        if (page.HasFooter()) {
            document->Footer().SetPage(&page);
            Paintto(document->Footer(), {0, 0}, po, scale, canvas);
        }
    }
    if (linew > 0) {
        FramePen(canvas, fc.LineColor, linew);
        DrawFrame(canvas, fc.FFrame, rect);
    }
    QFont caption("Arial");
    caption.setPointSize(6);
    canvas.setFont(caption);
    canvas.setPen(Qt::black);
    // Half the pen hangs below the frame line, so the caption starts beyond it: with a width of 5
    // that is 2 + 2, or 4 below the bottom edge.
    const int top = rect.Bottom + linew / 2 + 2;
    canvas.drawText(QRect(rect.Left, top, std::max(1, rect.Right - rect.Left), 1000),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QStringLiteral("Kastro dokument"));
    canvas.restore();
}

} // namespace kastro

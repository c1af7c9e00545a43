/*
 * Turns lists of faces into painter calls and records whole drawings as pictures. The picture
 * functions set the bounds, StartCanvas sets font and pen, and each group then goes through a list
 * function to DrawFace, which chooses label, line or polygon by the number of vertices. Scaling
 * applies to the points alone: pen widths stay as the face gives them, and the text size is set
 * once per picture.
 */
#include "foundation/ui/vectordrawingpaint.h"

#include "foundation/vectordrawing.h"

#include <QPainter>
#include <QPolygon>

namespace kastro {

namespace {

QColor ColourOf(std::uint32_t c)
{
    // Red sits in the lowest byte and the top byte is ignored: 0xCA8C43 gives red 67, green 140,
    // blue 202.
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}

Qt::PenStyle PenStyleOf(int Lntype)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine,      Qt::DashLine,          Qt::DotLine,
                                          Qt::DashDotLine,    Qt::DashDotDotLine,    Qt::NoPen};
    // A number outside the table falls back to a solid line, while 5 draws no line.
    return Lntype >= 0 && Lntype <= 5 ? styles[Lntype] : Qt::SolidLine;
}

QPen PenOf(const TVMFface& face)
{
    return QPen(QBrush(ColourOf(face.Lncolor)), face.Lnwidth, PenStyleOf(face.Lntype), Qt::SquareCap, Qt::MiterJoin);
}

// A label is centred on its point.
void DrawLabel(QPainter& painter, const TVMFface& face, QPoint at)
{
    const QString label = QString::fromStdString(face.LabelText());
    // Measured with the painter's current font, so StartCanvas or the caller must have set it
    // before.
    const QFontMetrics metrics = painter.fontMetrics();
    const int w = metrics.horizontalAdvance(label), h = metrics.height();
    // With h 15 and the point at y 100, the box starts at 92 and covers rows 92 to 106.
    painter.drawText(QRect(at.x() - w / 2, at.y() + h / 2 - h, w, h), Qt::AlignLeft | Qt::AlignTop, label);
}

// `scaledFill`: DrawToMetaScale's filled polygons (white, no pen) rather than
// DrawToMetaFile1's (the face's pen, the painter's brush).
void DrawFace(QPainter& painter, const TVMFface& face, bool Filled, float Ws, float Hs, bool scaledFill)
{
    const int n = face.vcount();
    if (n == 0)
        return;
    QPolygon points(n);
    for (int k = 0; k < n; ++k)
        points[k] = QPoint(RoundToIntHalfEven(double(face.Vertices[k].x) * Ws), RoundToIntHalfEven(double(face.Vertices[k].y) * Hs));
    // Serves labels, lines and the unscaled filled polygon; the other polygons set their own pens
    // below.
    painter.setPen(PenOf(face));
    if (n == 1) {
        DrawLabel(painter, face, points[0]);
        return;
    }
    if (n == 2) {
        painter.drawLine(points[0], points[1]);
        return;
    }
    if (Filled && !scaledFill) {
        painter.drawPolygon(points);
        return;
    }
    // The painter is shared by all faces and belongs to the caller, so its brush is put back after
    // the white fill.
    const QBrush brush = painter.brush();
    // Without a pen the fill leaves no outline, and edges that are not to be drawn stay invisible.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(points);
    painter.setBrush(brush);
    if (Filled)
        return;
    painter.setPen(QPen(QBrush(ColourOf(face.Lncolor)), face.Lnwidth, Qt::SolidLine));
    // Here w is a flag for the edge from k to the next vertex, wrapping at the end. A triangle
    // with w 1, 0, 1 gets edges 0-1 and 2-0 but not 1-2.
    for (int k = 0; k < n; ++k)
        if (face.Vertices[k].w == 1.0f)
            painter.drawLine(points[k], points[(k + 1) % n]);
}

void StartCanvas(QPainter& painter, int fontPixels)
{
    QFont font("Arial");
    // Qt refuses a pixel size below 1, which a tiny scale or resolution could otherwise give.
    font.setPixelSize(std::max(1, fontPixels));
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 3, Qt::SolidLine));
}

// Font pixels of `points` at `pixelsPerInch`.
int FontPixels(double points, double pixelsPerInch)
{
    // A point is 1/72 inch: 10 points at 96 pixels per inch are 13.33, so 13.
    return RoundToIntHalfEven(points * pixelsPerInch / 72.0);
}

constexpr double kScreenPixelsPerInch = 96;

} // namespace

void DrawToMetaScale(const TVMFFaceList& list, bool Filled, QPainter& painter, float Ws, float Hs)
{
    for (int i = 0; i < list.Count(); ++i)
        DrawFace(painter, list.getFace(i), Filled, Ws, Hs, true);
}

void DrawToMetaFile1(const TVMFFaceList& list, bool Filled, QPainter& painter)
{
    for (int i = 0; i < list.Count(); ++i)
        DrawFace(painter, list.getFace(i), Filled, 1, 1, false);
}

QPicture DrawToMetaFile1(const TVMObjects& drawing, bool Filled, int W, int H)
{
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, W, H));
    QPainter painter(&picture);
    StartCanvas(painter, FontPixels(10, kScreenPixelsPerInch));
    for (int i = 0; i < drawing.Count(); ++i)
        DrawToMetaFile1(drawing.GetFaceObject(i), Filled, painter);
    return picture;
}

// At scale 2 the text is reckoned at 96 pixels per inch and gets 13 pixels; at scale 1 it is 48
// and 7.
QPicture PixDrawTo(const TVMObjects& drawing)
{
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, RoundToIntHalfEven(double(drawing.Width()) * drawing.scale),
                                  RoundToIntHalfEven(double(drawing.Height()) * drawing.scale)));
    QPainter painter(&picture);
    // The text grows with the scale: half the screen's resolution per unit of scale.
    StartCanvas(painter, FontPixels(10, RoundToIntHalfEven(kScreenPixelsPerInch * drawing.scale / 2)));
    for (int i = 0; i < drawing.Count(); ++i)
        DrawToMetaScale(drawing.GetFaceObject(i), false, painter, drawing.scale, drawing.scale);
    return picture;
}

// Writes both scales into the drawing, which is why it is not const. At 600 pixels per inch, 8
// points are 67 pixels, or 2.84 mm, so the font size is 3.
QPicture MMDrawTo(TVMObjects& drawing, float Hinch, float VInch, int inch)
{
    // An empty extent gives scale 0 instead of a division by zero.
    drawing.Wscale = drawing.Width() ? VInch / float(drawing.Width()) : 0;
    drawing.Hscale = drawing.Height() ? Hinch / float(drawing.Height()) : 0;
    QPicture picture;
    picture.setBoundingRect(QRect(0, 0, RoundToIntHalfEven(VInch), RoundToIntHalfEven(Hinch)));
    QPainter painter(&picture);
    // The picture's unit is the millimetre: 8 points at `inch` pixels per inch, in millimetres.
    StartCanvas(painter, RoundToIntHalfEven(FontPixels(8, inch) * 25.4 / (inch > 0 ? inch : 1)));
    for (int i = 0; i < drawing.Count(); ++i)
        DrawToMetaScale(drawing.GetFaceObject(i), false, painter, drawing.Wscale, drawing.Hscale);
    return picture;
}

} // namespace kastro

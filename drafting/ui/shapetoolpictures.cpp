/*
 * Paints small square icons from code rather than loading image files. ShapeToolPicture looks an
 * action name up in a table of drawing functions, falls back to a framed piece of the caption when
 * the name is absent, and runs the chosen function twice, once per set of colours, for the normal
 * and the disabled look. The drawing functions share only the painter they are handed, and the
 * small helpers leave their own pen and brush behind on it. So each drawing has to set its pen
 * again after a helper before it strokes more lines.
 */
#include "drafting/ui/shapetoolpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>
#include <map>

namespace kastro {

namespace {

// Side of the picture in pixels. The drawings use literal coordinates on this 24 by 24 grid, so
// raising the number alone would not scale them: they would stay in the upper left corner.
constexpr int Size = 24;

// The colours of one list: lines, the shape being made or removed, and fills.
struct Ink {
    // The two constants below fill these by position, so the order of the fields matters.
    QColor line, accent, fill;
};

// Lines are dark blue, accents red and fills pale blue.
const Ink NormalInk{QColor(20, 40, 90), QColor(200, 40, 30), QColor(200, 220, 245)};
// Three different greys, so that outline, accent and fill can still be told apart in a disabled
// icon.
const Ink DisabledInk{QColor(150, 150, 150), QColor(175, 175, 175), QColor(228, 228, 228)};

using Drawing = std::function<void(QPainter&, const Ink&)>;

// Round caps reach half the pen width beyond the end points, which is why shafts with an arrowhead
// stop short of the tip.
QPen Pen(const QColor& colour, double width = 1.5, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
}

// Fills a triangle 5 long and 5 wide whose point lies on tip and which looks away from from. Only
// the direction of from counts, not its distance. On return the pen is Qt::NoPen and the brush is
// empty, so a caller must set a pen before drawing further lines.
void Arrowhead(QPainter& p, QPointF tip, QPointF from, const QColor& colour)
{
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    // Coinciding points give no direction, and the division below would be by zero. In this case
    // the pen and brush stay as they were.
    if (length == 0)
        return;
    // u is the unit vector towards the tip and n is u turned by a right angle, used to spread the
    // base to both sides.
    const QPointF u = d / length, n(-u.y(), u.x());
    // For tip (21, 8) and from (3, 8), u is (1, 0) and n is (0, 1), so the corners are (21, 8),
    // (16, 10.5) and (16, 5.5).
    const QPointF head[] = {tip, tip - u * 5 + n * 2.5, tip - u * 5 - n * 2.5};
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head, 3);
    p.setBrush(Qt::NoBrush);
}

// A dimension line from a to b with arrows at both ends.
void DimensionLine(QPainter& p, QPointF a, QPointF b, const QColor& colour)
{
    // The line has to come before the arrowheads, because Arrowhead switches the pen off. Callers
    // therefore find no pen set afterwards.
    p.setPen(Pen(colour, 1));
    p.drawLine(a, b);
    Arrowhead(p, a, b, colour);
    Arrowhead(p, b, a, colour);
}

// A filled disc without outline. Like Arrowhead it leaves no pen and no brush, so dots are drawn
// last or a new pen is set after them.
void Dot(QPainter& p, QPointF at, const QColor& colour, double radius = 2)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at, radius, radius);
    p.setBrush(Qt::NoBrush);
}

// The lens is centred on (9, 9) with radius 6, and callers place their marks by that centre. The
// rim crosses the diagonal at about 13.24, so the handle starting at 13.5 joins it without running
// into the glass. The thick handle pen stays set on return.
void Magnifier(QPainter& p, const Ink& ink)
{
    p.setPen(Pen(ink.line, 2));
    p.setBrush(ink.fill);
    p.drawEllipse(QPointF(9, 9), 6, 6);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(ink.line, 3));
    p.drawLine(QPointF(13.5, 13.5), QPointF(20, 20));
}

// The array reference accepts exactly three corners, matching the count given to drawPolygon. Pass
// Qt::transparent as fill for an outline only.
void Triangle(QPainter& p, const QPointF (&corners)[3], const QColor& line, const QColor& fill)
{
    p.setPen(Pen(line, 1.2));
    p.setBrush(fill);
    p.drawPolygon(corners, 3);
    p.setBrush(Qt::NoBrush);
}

void RotateArrow(QPainter& p, const Ink& ink)
{
    p.setPen(Pen(ink.line, 1.8));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc starts at the top (12, 4) and runs over the left and the bottom to (20, 12), leaving the
    // upper right quarter open for the arrowhead to point into.
    p.drawArc(QRectF(4, 4, 16, 16), 90 * 16, 270 * 16);
    Arrowhead(p, QPointF(12, 4), QPointF(8, 4.5), ink.line);
    Dot(p, QPointF(12, 12), ink.accent);
}

// Maps names to drawings. The table is built on the first call and then kept, so the returned
// reference stays valid.
const std::map<QString, Drawing>& Drawings()
{
    // Keys must match the requested name exactly, including case. A misspelt key raises no error;
    // the icon just shows the framed caption. Of two equal keys the first would win.
    static const std::map<QString, Drawing> drawings{
        {"acKotaSetup",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1));
             p.drawLine(QPointF(3, 4), QPointF(3, 14));
             p.drawLine(QPointF(21, 4), QPointF(21, 14));
             DimensionLine(p, QPointF(3, 8), QPointF(21, 8), ink.line);
             // A new pen is needed here, since DimensionLine has left none and the three text
             // lines would not show.
             p.setPen(Pen(ink.accent, 1.5));
             for (int y : {15, 18, 21})
                 p.drawLine(QPointF(7, y), QPointF(17, y));
         }},
        {"acOrthoSnap",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.drawLine(QPointF(5, 3), QPointF(5, 19));
             p.drawLine(QPointF(5, 19), QPointF(21, 19));
             p.setPen(Pen(ink.accent, 1.2));
             p.drawRect(QRectF(5, 13, 6, 6));
         }},
        {"acPointSnap",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1));
             p.drawLine(QPointF(12, 2), QPointF(12, 22));
             p.drawLine(QPointF(2, 12), QPointF(22, 12));
             p.setPen(Pen(ink.accent, 1.5));
             p.drawRect(QRectF(8, 8, 8, 8));
             Dot(p, QPointF(12, 12), ink.accent, 1.5);
         }},
        {"acShowIntersection",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1.5));
             p.drawLine(QPointF(3, 20), QPointF(21, 4));
             p.drawLine(QPointF(3, 4), QPointF(21, 20));
             p.setPen(Pen(ink.accent, 1.5));
             p.drawEllipse(QPointF(12, 12), 4, 4);
         }},
        {"acDimOrtho",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1));
             p.drawLine(QPointF(3, 20), QPointF(3, 6));
             p.drawLine(QPointF(21, 20), QPointF(21, 6));
             DimensionLine(p, QPointF(3, 9), QPointF(21, 9), ink.line);
             p.setPen(Pen(ink.accent, 2));
             p.drawLine(QPointF(3, 20), QPointF(21, 20));
         }},
        {"acDimParalel",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.accent, 2));
             p.drawLine(QPointF(4, 21), QPointF(20, 9));
             p.setPen(Pen(ink.line, 1));
             // The extension lines start at the ends of the measured line. The dimension line is
             // that line moved by (-2, -3), so both run 16 to the right and 12 up and stay
             // parallel.
             p.drawLine(QPointF(4, 21), QPointF(0.5, 16));
             p.drawLine(QPointF(20, 9), QPointF(16.5, 4));
             DimensionLine(p, QPointF(2, 18), QPointF(18, 6), ink.line);
         }},
        {"acDimRadius",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.accent, 2));
             // The rectangle gives a circle of radius 16 around (4, 20), of which the upper right
             // quarter is drawn. At 45 degrees it passes through about (15.3, 8.7), where the
             // radius arrow has its tip.
             p.drawArc(QRectF(-12, 4, 32, 32), 0, 90 * 16);
             p.setPen(Pen(ink.line, 1));
             p.drawLine(QPointF(4, 20), QPointF(15, 9));
             Arrowhead(p, QPointF(15.3, 8.7), QPointF(4, 20), ink.line);
             Dot(p, QPointF(4, 20), ink.line, 1.5);
         }},
        {"acDimText",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2.5));
             p.drawLine(QPointF(6, 4), QPointF(18, 4));
             p.drawLine(QPointF(12, 4), QPointF(12, 15));
             DimensionLine(p, QPointF(3, 20), QPointF(21, 20), ink.accent);
         }},
        {"acDimAngle",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.accent, 2));
             p.drawLine(QPointF(3, 20), QPointF(21, 20));
             p.drawLine(QPointF(3, 20), QPointF(16, 4));
             p.setPen(Pen(ink.line, 1));
             // The circle has radius 12 around the corner (3, 20). The slanted side rises 16 over
             // 13, about 51 degrees, so the arc ends on it. The arrowhead sits at the arc's start
             // (15, 20) on the base line.
             p.drawArc(QRectF(-9, 8, 24, 24), 0, 51 * 16);
             Arrowhead(p, QPointF(15, 20), QPointF(15, 15), ink.line);
         }},
        {"acOffsetSegment",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.drawLine(QPointF(3, 17), QPointF(21, 17));
             p.setPen(Pen(ink.accent, 1.5, Qt::DashLine));
             p.drawLine(QPointF(3, 7), QPointF(21, 7));
             p.setPen(Pen(ink.line, 1));
             // The shaft ends at 9, inside the head whose tip is at 8, so the round cap does not
             // blunt the point.
             p.drawLine(QPointF(12, 16), QPointF(12, 9));
             Arrowhead(p, QPointF(12, 8), QPointF(12, 16), ink.line);
         }},
        {"acOffsetShape",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.accent, 1.2, Qt::DashLine));
             p.drawRoundedRect(QRectF(2, 2, 20, 20), 4, 4);
             p.setPen(Pen(ink.line, 2));
             p.drawRect(QRectF(7, 7, 10, 10));
         }},
        {"acCopyShape",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1.5));
             p.setBrush(ink.fill);
             p.drawRect(QRectF(3, 3, 11, 11));
             p.setPen(Pen(ink.accent, 1.5));
             // Without a fill the second square lets the first one show through where they
             // overlap, from 10 to 14.
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(10, 10, 11, 11));
         }},
        {"acDelete",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1.5));
             p.drawRect(QRectF(3, 5, 14, 14));
             p.setPen(Pen(ink.accent, 2.5));
             p.drawLine(QPointF(11, 11), QPointF(21, 21));
             p.drawLine(QPointF(21, 11), QPointF(11, 21));
         }},
        {"acSnapToPoint",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1.5));
             p.drawRect(QRectF(2, 2, 9, 9));
             p.setPen(Pen(ink.line, 1));
             p.drawLine(QPointF(11, 11), QPointF(18, 18));
             Arrowhead(p, QPointF(19, 19), QPointF(11, 11), ink.line);
             Dot(p, QPointF(20.5, 20.5), ink.accent, 2.2);
         }},
        {"acAddShape",
         [](QPainter& p, const Ink& ink) {
             const QPointF points[] = {{3, 19}, {8, 6}, {15, 15}, {21, 4}};
             p.setPen(Pen(ink.line, 1.8));
             p.drawPolyline(points, 4);
             // The dots come after the line so that they cover its corners.
             for (const QPointF& at : points)
                 Dot(p, at, ink.accent);
         }},
        {"acAddLine",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.drawLine(QPointF(4, 20), QPointF(20, 4));
             Dot(p, QPointF(4, 20), ink.accent, 2.2);
             Dot(p, QPointF(20, 4), ink.accent, 2.2);
         }},
        {"acSquare",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.setBrush(ink.fill);
             p.drawRect(QRectF(3, 6, 18, 12));
             p.setBrush(Qt::NoBrush);
             Dot(p, QPointF(3, 6), ink.accent);
             Dot(p, QPointF(21, 18), ink.accent);
         }},
        {"acCircle",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.setBrush(ink.fill);
             p.drawEllipse(QPointF(12, 12), 9, 9);
             p.setBrush(Qt::NoBrush);
             Dot(p, QPointF(12, 12), ink.accent);
         }},
        {"acPosition",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.drawLine(QPointF(3, 21), QPointF(21, 21));
             p.setPen(Pen(ink.accent, 1.5));
             p.drawLine(QPointF(8, 20), QPointF(8, 6));
             Arrowhead(p, QPointF(8, 3), QPointF(8, 20), ink.accent);
             p.setPen(Pen(ink.line, 1.5));
             p.drawLine(QPointF(13, 5), QPointF(16, 9));
             p.drawLine(QPointF(19, 5), QPointF(16, 9));
             p.drawLine(QPointF(16, 9), QPointF(16, 14));
         }},
        {"acShowLinije",
         [](QPainter& p, const Ink& ink) {
             const QPointF points[] = {{3, 19}, {8, 6}, {15, 15}, {21, 4}};
             p.setPen(Pen(ink.line, 1.8));
             p.drawPolyline(points, 4);
         }},
        {"acShowKote",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1));
             p.drawLine(QPointF(3, 18), QPointF(3, 6));
             p.drawLine(QPointF(21, 18), QPointF(21, 6));
             DimensionLine(p, QPointF(3, 12), QPointF(21, 12), ink.line);
         }},
        {"acShowTocke",
         [](QPainter& p, const Ink& ink) {
             // Each point is the centre of a 5 by 5 square, hence the shift by 2.5.
             for (const QPointF& at : {QPointF(5, 18), QPointF(9, 7), QPointF(15, 15), QPointF(20, 5)}) {
                 p.setPen(Pen(ink.line, 1));
                 p.setBrush(ink.fill);
                 p.drawRect(QRectF(at.x() - 2.5, at.y() - 2.5, 5, 5));
             }
             p.setBrush(Qt::NoBrush);
         }},
        {"acRotate", RotateArrow},
        {"acRotateCopy",
         [](QPainter& p, const Ink& ink) {
             RotateArrow(p, ink);
             // RotateArrow ends with a dot and so leaves no pen for the square.
             p.setPen(Pen(ink.accent, 1.2));
             p.drawRect(QRectF(15, 15, 7, 7));
         }},
        {"acFlipHorizontal",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1, Qt::DashLine));
             p.drawLine(QPointF(12, 2), QPointF(12, 22));
             Triangle(p, {{10, 5}, {10, 19}, {2, 19}}, ink.line, ink.fill);
             // The mirror image of the first triangle about x = 12: each x becomes 24 - x, so 10
             // turns into 14 and 2 into 22.
             Triangle(p, {{14, 5}, {14, 19}, {22, 19}}, ink.accent, Qt::transparent);
         }},
        {"acFlipVertical",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1, Qt::DashLine));
             p.drawLine(QPointF(2, 12), QPointF(22, 12));
             Triangle(p, {{5, 10}, {19, 10}, {19, 2}}, ink.line, ink.fill);
             Triangle(p, {{5, 14}, {19, 14}, {19, 22}}, ink.accent, Qt::transparent);
         }},
        {"acFlipOnAxis",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 1, Qt::DashLine));
             p.drawLine(QPointF(2, 22), QPointF(22, 2));
             Triangle(p, {{3, 17}, {3, 3}, {11, 9}}, ink.line, ink.fill);
             // Mirrored on the dashed diagonal, where x + y is 24: a point (x, y) goes to (24 - y,
             // 24 - x), so (3, 17) becomes (7, 21) and (11, 9) becomes (15, 13).
             Triangle(p, {{7, 21}, {21, 21}, {15, 13}}, ink.accent, Qt::transparent);
         }},
        {"acExtend",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2.5));
             p.drawLine(QPointF(20, 2), QPointF(20, 22));
             p.setPen(Pen(ink.line, 1.8));
             p.drawLine(QPointF(2, 12), QPointF(10, 12));
             p.setPen(Pen(ink.accent, 1.5, Qt::DashLine));
             p.drawLine(QPointF(10, 12), QPointF(18, 12));
             Arrowhead(p, QPointF(19, 12), QPointF(10, 12), ink.accent);
         }},
        {"acTrim",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.drawLine(QPointF(14, 2), QPointF(14, 22));
             p.drawLine(QPointF(2, 12), QPointF(14, 12));
             p.setPen(Pen(ink.accent, 1.5, Qt::DotLine));
             p.drawLine(QPointF(14, 12), QPointF(22, 12));
         }},
        {"acSplit",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.drawLine(QPointF(2, 16), QPointF(10, 10));
             p.drawLine(QPointF(14, 8), QPointF(22, 2));
             p.setPen(Pen(ink.accent, 1.5));
             // The cut passes through (12, 9), in the gap between the two parallel pieces.
             p.drawLine(QPointF(8, 4), QPointF(16, 14));
         }},
        {"acJoin",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.line, 2));
             p.drawLine(QPointF(2, 20), QPointF(12, 12));
             p.drawLine(QPointF(12, 12), QPointF(22, 16));
             Dot(p, QPointF(12, 12), ink.accent, 3);
         }},
        {"acZoomAll",
         [](QPainter& p, const Ink& ink) {
             Magnifier(p, ink);
             Dot(p, QPointF(9, 9), ink.accent, 2);
         }},
        {"acZoomSelection",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.accent, 1, Qt::DashLine));
             p.drawRect(QRectF(1, 1, 22, 22));
             Magnifier(p, ink);
         }},
        {"acZoomPrevious",
         [](QPainter& p, const Ink& ink) {
             Magnifier(p, ink);
             p.setPen(Pen(ink.accent, 1.5));
             p.drawLine(QPointF(12, 9), QPointF(6, 9));
             Arrowhead(p, QPointF(5, 9), QPointF(12, 9), ink.accent);
         }},
        {"acCancelAction",
         [](QPainter& p, const Ink& ink) {
             p.setPen(Pen(ink.accent, 2));
             p.drawEllipse(QPointF(12, 12), 9, 9);
             p.drawLine(QPointF(8, 8), QPointF(16, 16));
             p.drawLine(QPointF(16, 8), QPointF(8, 16));
         }},
        {"Pogled",
         [](QPainter& p, const Ink& ink) {
             QPainterPath eye;
             eye.moveTo(2, 12);
             // A quadratic curve gets only halfway to its control point, so the lids reach y = 7
             // and y = 17 and the pupil of radius 3 fits between them.
             eye.quadTo(12, 2, 22, 12);
             eye.quadTo(12, 22, 2, 12);
             p.setPen(Pen(ink.line, 1.5));
             p.setBrush(ink.fill);
             p.drawPath(eye);
             p.setBrush(Qt::NoBrush);
             Dot(p, QPointF(12, 12), ink.line, 3);
         }},
    };
    return drawings;
}

// Runs one drawing on a fresh picture in the given colours. The drawing starts with the painter's
// default state and no brush, so shapes are hollow until it sets one.
QPixmap DrawInInk(const Drawing& drawing, const Ink& ink)
{
    QPixmap picture(Size, Size);
    // A new pixmap has undefined content, so it must be cleared before painting; the transparent
    // ground lets the toolbar show through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter, ink);
    return picture;
}

void CaptionInFrame(QPainter& p, const Ink& ink, const QString& caption)
{
    p.setPen(Pen(ink.line, 1.2));
    p.setBrush(ink.fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
    QFont font = p.font();
    // A size in pixels, not points, keeps the text fitting the fixed frame whatever the screen
    // resolution.
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, Size, Size), Qt::AlignCenter, caption.left(2));
}

} // namespace

// Builds the icon for an action. The caption matters only when the name has no drawing of its own.
// Both pictures are painted anew on each call, so nothing is cached here except the table.
QIcon ShapeToolPicture(const QString& actionName, const QString& caption)
{
    const auto found = Drawings().find(actionName);
    // The lambda is wrapped in Drawing because both branches of the conditional need a common
    // type.
    const Drawing drawing = found != Drawings().end()
                                ? found->second
                                : Drawing([caption](QPainter& p, const Ink& ink) { CaptionInFrame(p, ink, caption); });
    QIcon icon(DrawInInk(drawing, NormalInk));
    // With an own picture for the disabled mode, Qt does not derive a greyed one from the normal
    // picture.
    icon.addPixmap(DrawInInk(drawing, DisabledInk), QIcon::Disabled);
    return icon;
}

} // namespace kastro

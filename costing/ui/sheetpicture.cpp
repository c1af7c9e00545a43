/*
 * Records drawings of cut sheets as painter commands and exports them as PNG or SVG. GetSmallpic
 * and GetLayoutPicture choose a scale and a pixel size, then hand a drawing callback to Record,
 * which runs it against a new TSheetPicture. The callbacks walk the tree of cells with ForEachCell
 * and multiply sheet coordinates by the scale as they draw. Colours, fonts and remnant limits come
 * from PictureSettings, which is read again for each drawing, so a changed setting shows in the
 * next picture.
 */
#include "costing/ui/sheetpicture.h"

#include "costing/cocut.h"
#include "costing/colines.h"
#include "costing/colist.h"
#include "costing/cutpart.h"
#include "costing/optimizationsets.h"
#include "costing/sawpath.h"
#include "costing/takeoff.h"
#include "foundation/numtext.h"
#include "foundation/settings.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>

#include <cmath>
#include <map>
#include <vector>

namespace kastro {

namespace {

constexpr double kLayoutScale = 0.6;
// Total of both margins: GetSmallpic adds it once to the width and height and shifts the drawing
// by half, 5 pixels.
constexpr int kSmallpicBorder = 10;
// Lower limit in points for the sheet's texts; the shrinking loop in DrawPartLabels also ends
// here.
constexpr int kSmallestFont = 5;
const QColor kPartGrey(0xCC, 0xCC, 0xCC);
const QColor kColoredPartGrey(0x99, 0x99, 0x99);

// What the pictures read of the settings (their start values when there are none).
struct PictureSettings {
    float minRestW, minRestH;
    bool showRest, showFlatBedCut;
    int brushSize;
    QColor fill;
    int fontSize;
    QString fontName;

    static PictureSettings Read()
    {
        // Built once, on the first call, and used whenever WConfig is null, so pictures can be
        // drawn without loaded settings.
        static const TKastroSettings startValues = [] {
            TKastroSettings s("", "");
            SetOptimizerSettingsDefaults(s);
            return s;
        }();
        const TKastroSettings& c = WConfig ? *WConfig : startValues;
        // Colours are stored with red in the low byte.
        const int v = c.PodlogaIspisaOptimizacije;
        // For example, v = 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
        return {float(c.OptMinRestW), float(c.OptMinRestH), c.OptShowRest, c.ShowFlatBedCut, c.OptBrushSize,
                QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF), c.VelicinaFontaIspisaOptimizacije,
                QString::fromStdString(c.OptFontName)};
    }
};

QRectF Scaled(float x, float y, float w, float h, double scale)
{
    return QRectF(x * scale, y * scale, w * scale, h * scale);
}

// Diagonal cross lines `size` pixels apart.
QBrush HatchBrush(int size)
{
    // The tile carries both diagonals, so repeating it as a brush joins them into a continuous
    // crosshatch. Both callers pass at least 2.
    QPixmap tile(size, size);
    tile.fill(Qt::transparent);
    QPainter p(&tile);
    p.setPen(QPen(Qt::black, 0));
    p.drawLine(0, 0, size, size);
    p.drawLine(0, size, size, 0);
    return QBrush(tile);
}

// "0.###": up to three decimals, trailing zeros dropped.
std::string ShortNumber(float value)
{
    std::string text = FloatToFixed(value, 3);
    // The decimal point stops this loop before it reaches zeros of the whole part: 600.000 shrinks
    // to "600." and then to "600", and 18.500 ends as "18.5".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative such as -0.0001 is reduced to "-0" by the steps above and is shown as plain
    // zero.
    return text == "-0" ? "0" : text;
}

// Visits a cell before its subtree, depth first, skipping null links. Painting relies on this
// order: what is drawn for a nested cell lands on top of what its parent drew.
template <typename Visit>
void ForEachCell(const TCoCut& cell, const Visit& visit)
{
    visit(cell);
    for (const TCoCut* c : {cell.First.get(), cell.TcoItem.get(), cell.Bottom.get(), cell.right.get()})
        if (c)
            ForEachCell(*c, visit);
}

std::unique_ptr<TSheetPicture> Record(QSize size, const auto& draw)
{
    auto picture = std::make_unique<TSheetPicture>();
    picture->SetSize(size);
    QPainter painter(&picture->Picture());
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    // Recording has to be finished before the picture is handed out, because a QPicture is
    // complete only once its painter has ended.
    painter.end();
    return picture;
}

// Text centred in a rectangle, turned a quarter when asked.
void DrawCentred(QPainter& painter, const QRectF& r, const QStringList& lines, bool turned)
{
    painter.save();
    painter.translate(r.center());
    if (turned)
        painter.rotate(-90);
    // After the quarter turn the text runs along the rectangle's height, so the sides swap: a 60 x
    // 300 rectangle gives a 300 x 60 box around the origin, which now lies at the centre.
    const double w = turned ? r.height() : r.width(), h = turned ? r.width() : r.height();
    painter.drawText(QRectF(-w / 2, -h / 2, w, h), Qt::AlignCenter, lines.join('\n'));
    painter.restore();
}

// Writes the board and element names into the part, lowering the font a point at a time until they
// fit. The font is taken by value, so the caller's copy keeps its size.
void DrawPartLabels(QPainter& painter, const Tcd& part, const QRectF& r, QFont font)
{
    const Tpovrsina* piece = part.Povrsina;
    const QString board = piece ? QString::fromStdString(piece->Ime()) : QString();
    const QString element = piece ? QString::fromStdString(piece->ImeE()) : QString();
    const float aspect = part.h > 0 ? part.w / part.h : 0;
    QStringList lines{board, element};
    // Long, thin parts get both names on one line: 600 x 80 has an aspect of 7.5 and a short side
    // under 100, so it qualifies, while 600 x 110 fails on the short side.
    if ((aspect > 5 || aspect < 0.2f) && std::min(part.w, part.h) < 100)
        lines = QStringList{board + " / " + element};

    const bool turned = part.h > part.w;
    const double width = turned ? r.height() : r.width(), height = turned ? r.width() : r.height();
    for (double size = std::max(font.pointSizeF(), double(kSmallestFont));; size -= 1) {
        font.setPointSizeF(size);
        const QFontMetricsF fm(font);
        double widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, fm.horizontalAdvance(line));
        const double lineHeight = fm.height();
        // The names fit when they leave two and a half line heights free along the text and one
        // across it. With a line height of 10 in a 100 x 40 box, two lines must be narrower than
        // 75, and their 20 is within the 30 allowed. The last test ends the loop at the smallest
        // font even if the text is still too big.
        if ((widest < width - 2.5 * lineHeight && lines.size() * lineHeight <= height - lineHeight) ||
            size - 1 < kSmallestFont)
            break;
    }
    painter.setFont(font);
    DrawCentred(painter, r, lines, turned);
}

void DrawPart(QPainter& painter, const Tcd& part, double scale, const PictureSettings& settings, const QFont& font)
{
    const QRectF r = Scaled(part.x, part.y, part.w, part.h, scale);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(settings.fill);
    painter.drawRect(r);
    if (part.HasImage()) {
        const std::string bytes = part.GetImage();
        QImage image;
        // The image is stretched over the whole part; bytes that cannot be decoded leave the plain
        // fill.
        if (image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size())))
            painter.drawImage(r, image);
    }
    DrawPartLabels(painter, part, r, font);

    // DrawPartLabels may have left a smaller font on the painter, so the size texts need theirs
    // set again.
    painter.setFont(font);
    const QFontMetricsF fm(font);
    const auto [width, length] = PartSizeLabels(part);
    painter.drawText(QRectF(r.left(), r.top(), r.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(width));
    painter.save();
    // With the origin at the middle of the left edge and a turn of -90 degrees, x runs up the edge
    // and y points into the part, so the length reads upwards just inside the edge.
    painter.translate(r.left(), r.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-r.height() / 2, 0, r.height(), fm.height()), Qt::AlignHCenter | Qt::AlignTop,
                     QString::fromStdString(length));
    painter.restore();
    painter.drawText(r.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignBottom, QString::number(part.rb));
}

void DrawRemnant(QPainter& painter, const TCoCut& cell, double scale, const PictureSettings& settings,
                 const QFont& font)
{
    // The inset keeps the hatching off the cell's outline.
    const QRectF r = Scaled(cell.x, cell.y, cell.w, cell.h, scale).adjusted(2, 2, -1, -1);
    painter.setPen(Qt::NoPen);
    // Brush sizes below 2 are raised here, whereas CrtajSliku draws no hatching for them.
    painter.setBrush(HatchBrush(std::max(settings.brushSize, 2)));
    painter.drawRect(r);
    painter.setPen(QPen(Qt::black, 0));
    painter.setFont(font);
    painter.drawText(r, Qt::AlignCenter, QString::fromStdString(RemnantLabel(cell)));
}

} // namespace

QImage TSheetPicture::ToImage() const
{
    QImage image(size_, QImage::Format_ARGB32);
    // The recorded commands contain no background, so without this fill the image would start with
    // undefined pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture_);
    return image;
}

bool TSheetPicture::SavePng(const QString& fileName) const
{
    return ToImage().save(fileName, "PNG");
}

bool TSheetPicture::SaveSvg(const QString& fileName) const
{
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(size_);
    // A view box equal to the size makes one recorded unit one SVG pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size_));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.drawPicture(0, 0, picture_);
    return painter.end();
}

std::pair<std::string, std::string> PartSizeLabels(const Tcd& part)
{
    const std::string mark = part.fRot ? " !" : "";
    return {ShortNumber(part.w) + mark, ShortNumber(part.h) + mark};
}

std::string RemnantLabel(const TCoCut& cell)
{
    char text[64];
    // Height comes first: a cell 300 wide and 720.5 high reads 720.5 x 300.0, each number padded
    // to six characters.
    std::snprintf(text, sizeof text, "%6.1f x %6.1f", double(cell.h), double(cell.w));
    return text;
}

std::unique_ptr<TSheetPicture> GetSmallpic(const TCoCut& sheet, const void* ColoredObj, int Ph, int Pw)
{
    // With Ph = 200 and Pw = 900, a sheet 2800 x 2000 gets scale 0.1 and needs 290 pixels of the
    // 300 allowed, so the height decides. At 4000 wide it would need 410, so the scale drops to
    // 300 / 4000 = 0.075.
    double scale = sheet.h > 0 ? Ph / sheet.h : 1.0;
    if (sheet.w * scale + kSmallpicBorder > Pw / 3.0 && sheet.w > 0)
        scale = (Pw / 3.0) / sheet.w;
    const QSize size(int(std::lround(sheet.w * scale + kSmallpicBorder)), int(std::lround(sheet.h * scale + kSmallpicBorder)));
    return Record(size, [&](QPainter& painter) {
        painter.translate(kSmallpicBorder / 2.0, kSmallpicBorder / 2.0);
        CrtajSliku(painter, sheet, scale, ColoredObj);
    });
}

std::unique_ptr<TSheetPicture> GetLayoutPicture(const TCoCut& sheet)
{
    const PictureSettings settings = PictureSettings::Read();
    const bool sawPath = sheet.CoLines && sheet.CoLines->BuildType() > 0 && settings.showFlatBedCut;
    const QSize size(int(std::lround(sheet.w * kLayoutScale)), int(std::lround(sheet.h * kLayoutScale)));
    return Record(size, [&](QPainter& painter) {
        // The saw path replaces the cell outlines and is drawn last, so that the parts do not
        // cover it.
        DrawCut(painter, sheet, kLayoutScale, !sawPath);
        if (sawPath)
            DrawCoLines(painter, *sheet.CoLines, kLayoutScale);
    });
}

void CrtajSliku(QPainter& painter, const TCoCut& cell, double scale, const void* ColoredObj)
{
    const PictureSettings settings = PictureSettings::Read();
    ForEachCell(cell, [&](const TCoCut& c) {
        painter.setPen(QPen(Qt::black, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(Scaled(c.x, c.y, c.w, c.h, scale));
        if (c.item) {
            const Tcd& part = *c.item;
            // ColoredObj is only compared by address, so it may be a board or a cell. The null
            // check keeps parts without a board from matching a null ColoredObj.
            painter.setBrush(part.daska && part.daska == ColoredObj ? kColoredPartGrey : kPartGrey);
            painter.drawRect(Scaled(part.x, part.y, part.w, part.h, scale));
        } else if (&c == ColoredObj && settings.brushSize > 1) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(HatchBrush(settings.brushSize));
            painter.drawRect(Scaled(c.x, c.y, c.w, c.h, scale));
        }
    });
}

void DrawCut(QPainter& painter, const TCoCut& sheet, double scale, bool cellOutlines)
{
    const PictureSettings settings = PictureSettings::Read();
    QFont font = painter.font();
    if (!settings.fontName.isEmpty())
        font.setFamily(settings.fontName);
    font.setPointSizeF(std::max(settings.fontSize, kSmallestFont));
    QFont partFont = font;
    // Part texts are two points smaller than remnant texts, within the limit: a setting of 6 gives
    // 6 for remnants and 5 for parts.
    partFont.setPointSizeF(std::max(settings.fontSize - 2, kSmallestFont));

    ForEachCell(sheet, [&](const TCoCut& c) {
        if (cellOutlines) {
            painter.setPen(QPen(Qt::black, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(Scaled(c.x, c.y, c.w, c.h, scale));
        }
        // A cell without a part counts as a remnant only if it is not divided further and reaches
        // both minimums as it lies. With minimums of 300 wide and 500 high, a cell 600 x 400 is
        // left blank.
        if (c.item)
            DrawPart(painter, *c.item, scale, settings, partFont);
        else if (!c.HoldsPart() && !c.First && settings.showRest && c.w >= settings.minRestW &&
                 c.h >= settings.minRestH)
            DrawRemnant(painter, c, scale, settings, font);
    });
}

void DrawCoLines(QPainter& painter, const TCoLines& lines, double scale)
{
    const auto draw = [&](const TLineSegment& s, const QColor& colour, double width) {
        painter.setPen(QPen(colour, width));
        painter.drawLine(QPointF(s.Fp->x * scale, s.Fp->y * scale), QPointF(s.Lp->x * scale, s.Lp->y * scale));
    };
    const Tputanja* path = lines.Putanja();
    if (lines.BuildType() == 0 || !path) {
        for (int i = 0; i < lines.Count(); ++i)
            if (!lines.Segment(i).Double)
                draw(lines.Segment(i), Qt::blue, 1);
        return;
    }
    // Colour by how often the piece was travelled before: never green, once or twice
    // blue, three times red, four times white, more blue.
    std::map<const TLineSegment*, int> runs;
    for (int i = 0; i < path->StepCount(); ++i) {
        const TLineSegment* s = path->GetSegment(i);
        if (!s)
            continue;
        // The old count picks the colour and the increment prepares the next pass. Later passes
        // paint over earlier ones, so a piece travelled three times goes green, blue, blue and
        // ends up blue.
        const int before = runs[s]++;
        // A selected piece is thick red whatever its count, though the pass has already been
        // counted.
        if (s->selected) {
            draw(*s, Qt::red, 4);
            continue;
        }
        const QColor colour = before == 0 ? QColor(Qt::green)
                              : before == 3 ? QColor(Qt::red)
                              : before == 4 ? QColor(Qt::white)
                                            : QColor(Qt::blue);
        draw(*s, colour, 1);
    }
}

} // namespace kastro

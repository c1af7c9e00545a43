#pragma once
// A small vector picture of the CNC writers: lines, polylines, polygons, ellipses,
// rectangles and texts in whole pixels, each with the pen, brush and font in force
// when it was drawn. Headless code draws into it through a canvas; the ui layer
// plays it onto a painter, into a bitmap or an SVG file.

#include <cstdint>
#include <string>
#include <vector>

namespace kastro {

// 0xRRGGBB.
using TPicColor = std::uint32_t;
constexpr TPicColor PicRGB(int r, int g, int b)
{
    return TPicColor((r & 255) << 16 | (g & 255) << 8 | (b & 255));
}
constexpr TPicColor clBlack = 0, clWhite = 0xFFFFFF, clRed = 0xFF0000;

struct TPicPoint {
    int X = 0, Y = 0;
    bool operator==(const TPicPoint&) const = default;
};

struct TPicPen {
    TPicColor Color = clBlack;
    bool Clear = false; // draws no outline
    int Width = 1;
    bool operator==(const TPicPen&) const = default;
};

struct TPicBrush {
    TPicColor Color = clWhite;
    bool Clear = false; // fills nothing
    bool operator==(const TPicBrush&) const = default;
};

struct TPicFont {
    int Size = 8; // points
    bool Bold = false;
    TPicColor Color = clBlack;
    bool operator==(const TPicFont&) const = default;
};

enum class TPicShape : std::uint8_t { Line, Polyline, Polygon, Ellipse, Rectangle, Text };

// One drawn shape. Line and Polyline use the pen; Polygon, Ellipse and Rectangle are
// outlined by the pen and filled by the brush (Ellipse and Rectangle take the two
// corners of their box, the far corner excluded); Text is drawn at its top-left
// point on the brush.
struct TPicRecord {
    TPicShape Shape = TPicShape::Line;
    std::vector<TPicPoint> Points;
    std::string Text;
    TPicPen Pen;
    TPicBrush Brush;
    TPicFont Font;
};

class TMetafile {
public:
    TMetafile(int width, int height) : Width(width), Height(height) {}
    int Width = 0, Height = 0;
    std::vector<TPicRecord> Records;
};

// Draws into a picture while it lives, the way a painting canvas does: MoveTo and
// LineTo keep a pen position.
class TMetafileCanvas {
public:
    explicit TMetafileCanvas(TMetafile& picture) : picture_(picture) {}

    TPicPen Pen;
    TPicBrush Brush;
    TPicFont Font;

    void MoveTo(int x, int y) { at_ = {x, y}; }
    void LineTo(int x, int y);
    void Polyline(std::vector<TPicPoint> points);
    void Polygon(std::vector<TPicPoint> points);
    void Ellipse(int x1, int y1, int x2, int y2);
    void Rectangle(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const std::string& text);

    TMetafile& Picture() const { return picture_; }

private:
    TPicRecord& Add(TPicShape shape, std::vector<TPicPoint> points);

    TMetafile& picture_;
    TPicPoint at_;
};

} // namespace kastro

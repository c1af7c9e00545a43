/*
 * Draws a writer's board copy as a metafile, turning millimetres into pixels. A Make function
 * comes first: it fixes scale, offsets and picture size and opens the canvas that the drawing
 * steps share, until TakeImage ends the picture. TCncRenderer paints board, marker, curves and
 * holes in that order, so later parts lie over earlier ones. Pen and brush stay on the canvas
 * between steps, so the order also decides the colours.
 */
#include "cnc/cncrenderer.h"

#include "cnc/predlozak.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <algorithm>
#include <cmath>

namespace kastro {
namespace {

int RoundToPixel(double v)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(v));
}

constexpr TPicColor BoardGrey = PicRGB(242, 242, 242);
constexpr TPicColor MarkerGrey = PicRGB(72, 72, 72);

} // namespace

TPicColor CncFaceColor(int face)
{
    switch (face) {
    case 0: return PicRGB(59, 184, 120);
    case 1: return PicRGB(67, 140, 202);
    default: return clWhite;
    }
}

TMetaFileRenderer::~TMetaFileRenderer() = default;

void TMetaFileRenderer::NewPicture(int width, int height)
{
    // The old canvas is bound to the old picture, so it goes before that picture is replaced.
    acanvas.reset();
    fimage = std::make_unique<TMetafile>(width, height);
    acanvas = std::make_unique<TMetafileCanvas>(*fimage);
}

void TMetaFileRenderer::MakeSizeImage(int size, float Fx, float Fy)
{
    // The 2 mm margin rounds away at thumbnail scales, leaving the far edges one pixel
    // outside the picture: keep at least one pixel on each side.
    const float larger = std::max(Fx, Fy);
    // The smaller scale wins. For size 100 and a 2000 x 600 board, 100 / 2002 is about 0.04995 and
    // 98 / 2000 is 0.049, so 0.049 is used; the board is 98 x 29 pixels and the offsets are 1 and
    // 35. The floor of 1.0 keeps a board of no size from dividing by zero.
    Scale = std::min(float(size) / (larger + 2), float(size - 2) / std::max(larger, 1.0f));
    offsetX = (size - RoundToPixel(Fx * Scale)) / 2;
    OffsetY = (size - RoundToPixel(Fy * Scale)) / 2;
    ImgW = ImgH = size;
    NewPicture(size, size);
}

void TMetaFileRenderer::MakeScaleImage(float Fx, float Fy, float ascale)
{
    Scale = ascale;
    ImgW = RoundToPixel(Fx * ascale);
    ImgH = RoundToPixel(Fy * ascale);
    offsetX = OffsetY = 0;
    NewPicture(ImgW, ImgH);
}

void TMetaFileRenderer::MakeMarginImage(int width, int height, float ascale, int margin)
{
    Scale = ascale;
    ImgW = width;
    ImgH = height;
    // OffsetY counts up from the bottom edge, so the margin moves the origin in from the lower
    // left corner.
    offsetX = OffsetY = margin;
    NewPicture(width, height);
}

TPicPoint TMetaFileRenderer::Map(float x, float y) const
{
    // Pixel rows count downwards, so Y is taken from the picture height. With Scale 0.5, ImgH 200
    // and both offsets 10, the point 100, 40 lands on pixel 60, 170.
    return {RoundToPixel(x * Scale) + offsetX, ImgH - RoundToPixel(y * Scale) - OffsetY};
}

void TMetaFileRenderer::DrawLine(float xs, float ys, float xe, float ye)
{
    if (!acanvas)
        return;
    const TPicPoint a = Map(xs, ys), b = Map(xe, ye);
    acanvas->MoveTo(a.X, a.Y);
    acanvas->LineTo(b.X, b.Y);
}

void TMetaFileRenderer::DrawCircle(float x, float y, float fi)
{
    if (!acanvas)
        return;
    // fi is a diameter, halved in whole pixels: at scale 0.1, 38 mm rounds to 4 pixels and gives
    // radius 2, while 8 mm rounds to 1, halves to 0 and is raised to MinRadius.
    const int r = std::max(MinRadius, RoundToPixel(fi * Scale) / 2);
    const TPicPoint c = Map(x, y);
    acanvas->Ellipse(c.X - r, c.Y - r, c.X + r, c.Y + r);
}

void TMetaFileRenderer::DrawVlist(TAffineVectorList& alist)
{
    if (!acanvas)
        return;
    std::vector<TPicPoint> points;
    points.reserve(alist.size());
    for (Vec3f& v : alist) {
        // The caller's list is left scaled but without offsets, so it must not be drawn a second
        // time; the callers here build a list for each call.
        v = v * Scale;
        points.push_back({RoundToPixel(v.x) + offsetX, ImgH - RoundToPixel(v.y) - OffsetY});
    }
    acanvas->Polyline(std::move(points));
}

void TMetaFileRenderer::DrawRect(float x1, float y1, float x2, float y2)
{
    if (!acanvas)
        return;
    const TPicPoint a = Map(x1, y1), b = Map(x2, y2);
    acanvas->Rectangle(a.X, a.Y, b.X, b.Y);
}

void TMetaFileRenderer::DrawZeroLine(TCcnPredlozak& generator)
{
    if (!acanvas)
        return;
    TPredanjaLinija& m = generator.PolozajNule;
    // The marker runs along Y when both ends share the same X; only the coordinate along its
    // direction is changed.
    const bool alongY = m.Nula.X == m.Kraj.X;
    if (alongY)
        m.Kraj.Y = RoundToPixel(m.Nula.Y + (m.Kraj.Y - m.Nula.Y) / Scale);
    else
        m.Kraj.X = RoundToPixel(m.Nula.X + (m.Kraj.X - m.Nula.X) / Scale);
    const TPicPoint a = Map(float(m.Nula.X), float(m.Nula.Y)), b = Map(float(m.Kraj.X), float(m.Kraj.Y));
    const TPicPoint across = alongY ? TPicPoint{5, 0} : TPicPoint{0, 5};
    // Put back after the triangle, because DrawCurves sets only the pen colour and would otherwise
    // draw with the marker's brush.
    const TPicPen pen = acanvas->Pen;
    const TPicBrush brush = acanvas->Brush;
    acanvas->Pen.Color = MarkerGrey;
    acanvas->Brush = {MarkerGrey, false};
    // The tip lies at Nula and the base, 10 pixels wide, at Kraj.
    acanvas->Polygon({a, {b.X - across.X, b.Y - across.Y}, {b.X + across.X, b.Y + across.Y}});
    acanvas->Pen = pen;
    acanvas->Brush = brush;
}

void TMetaFileRenderer::DrawCurves(TCcnPredlozak& generator)
{
    if (!acanvas)
        return;
    TtockeSystem& curves = generator.Daska().TockeIRupe();
    const TPicColor face = CncFaceColor(generator.MainPlane);
    if (curves.CurveCount() > 0) {
        TBaseCurve& outline = *curves.GetRubne();
        acanvas->Pen.Color = outline.DoCNC() ? face : clRed;
        // A named local is needed, since DrawVlist takes the list by reference and scales it in
        // place.
        TAffineVectorList list = generator.GetVectorList(outline);
        DrawVlist(list);
    }
    // Set again because the outline may have left the pen red.
    acanvas->Pen.Color = face;
    for (int k = 0; k < curves.Count(); ++k)
        if (TBaseCurve* curve = curves.GetRupa(k); curve && curve->DoCNC()) {
            TAffineVectorList list = generator.GetVectorList(*curve);
            DrawVlist(list);
        }
    acanvas->Pen.Color = clBlack;
}

void TMetaFileRenderer::DrawHoles(TCcnPredlozak& generator)
{
    const TGrupaList* holes = FindListaRupa(generator.Daska());
    if (!acanvas || !holes)
        return;
    const float sx = generator.SizeX, sy = generator.SizeY;
    for (int g = 0; g < holes->GetCount(); ++g) {
        TgrupaRupa& group = *holes->GetGrupa(g);
        const int face = group.Plane();
        // Edge groups, faces 2 to 5, are filled in the colour of the writer's main face; groups on
        // faces 0 and 1 keep their own.
        acanvas->Brush = {CncFaceColor(face <= 1 ? face : generator.MainPlane), false};
        // A group without a layout counts as free, so its holes are drawn one by one.
        const int kind = group.Raspored() ? group.Raspored()->Tip : rtFree;
        if (kind == rtPila) {
            // The cut runs from the group's first hole to its second; with fewer than two there is
            // no line to draw.
            if (group.GetCount() >= 2)
                DrawLine(group.GetRupa(0)->Fx, group.GetRupa(0)->Fy, group.GetRupa(1)->Fx, group.GetRupa(1)->Fy);
            continue;
        }
        if (kind == rtPocket) {
            TAffineVectorList list = generator.CalcPocketVectors(group);
            DrawVlist(list);
            continue;
        }
        for (int h = 0; h < group.GetCount(); ++h) {
            const TBrupa& hole = *group.GetRupa(h);
            const float x = hole.Fx, y = hole.Fy, fi = hole.GetFI(), z = hole.GetZ();
            // Edge holes are seen from above: the diameter lies along the edge and the depth runs
            // into the board. On face 2 with SizeY 600, an 8 mm hole 30 deep at x 100 covers x 96
            // to 104 and y 570 to 600.
            switch (face) {
            case 0:
            case 1: DrawCircle(x, y, fi); break;
            case 2: DrawRect(x - fi / 2, sy, x + fi / 2, sy - z); break;
            case 3: DrawRect(x - fi / 2, 0, x + fi / 2, z); break;
            case 4: DrawRect(0, y - fi / 2, z, y + fi / 2); break;
            case 5: DrawRect(sx, y - fi / 2, sx - z, y + fi / 2); break;
            default: break;
            }
        }
    }
}

std::unique_ptr<TMetafile> TMetaFileRenderer::TakeImage()
{
    // The canvas closes before its picture is given away. After that DrawLine and its kin return
    // at once until a Make function opens a new canvas.
    acanvas.reset();
    return std::move(fimage);
}

void TCncRenderer::DrawBoard(TCcnPredlozak& generator, bool filled)
{
    acanvas->Brush = {BoardGrey, !filled};
    // The pen is clear for the rectangle only, so the visible edge comes from the outline curve.
    acanvas->Pen.Clear = true;
    DrawRect(0, 0, generator.SizeX, generator.SizeY);
    acanvas->Pen.Clear = false;
    DrawZeroLine(generator);
    DrawCurves(generator);
    // DrawHoles sets only the brush, so the pen colour of holes, cuts and pockets is decided here.
    acanvas->Pen.Color = clBlack;
    DrawHoles(generator);
}

std::unique_ptr<TMetafile> TCncRenderer::RenderDaska(TCcnPredlozak& generator, int size)
{
    MakeSizeImage(size, generator.SizeX, generator.SizeY);
    DrawBoard(generator, true);
    return TakeImage();
}

std::unique_ptr<TMetafile> TCncRenderer::RenderCNC(TCcnPredlozak& generator, float Fx, float Fy, float ascale)
{
    // Fx and Fy size only the picture; the board itself is drawn from the writer's SizeX and SizeY
    // as they stand after this turn.
    generator.OrjentirajDaskuNaStol();
    TCncRenderer renderer;
    renderer.MakeScaleImage(Fx, Fy, ascale);
    renderer.DrawBoard(generator, false);
    return renderer.TakeImage();
}

std::unique_ptr<TMetafile> TCncRenderer::RenderCNCImage(TCcnPredlozak& generator, int size)
{
    // Must come before RenderDaska, which takes scale and offsets from the writer's current sizes.
    generator.OrjentirajDaskuNaStol();
    TCncRenderer renderer;
    return renderer.RenderDaska(generator, size);
}

} // namespace kastro

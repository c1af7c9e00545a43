/*
 * Records drawing calls as shapes in a picture. The shapes all pass through Add, which copies the
 * canvas's current pen, brush and font, so a later change affects only what is drawn afterwards.
 * Of the shapes, only a line moves the pen position.
 */
#include "cnc/metafile.h"

namespace kastro {

TPicRecord& TMetafileCanvas::Add(TPicShape shape, std::vector<TPicPoint> points)
{
    TPicRecord& r = picture_.Records.emplace_back();
    r.Shape = shape;
    r.Points = std::move(points);
    r.Pen = Pen;
    r.Brush = Brush;
    r.Font = Font;
    // The reference holds only until the next record is added, which may move Records in memory.
    return r;
}

void TMetafileCanvas::LineTo(int x, int y)
{
    Add(TPicShape::Line, {at_, {x, y}});
    at_ = {x, y};
}

void TMetafileCanvas::Polyline(std::vector<TPicPoint> points)
{
    if (points.size() >= 2)
        Add(TPicShape::Polyline, std::move(points));
}

void TMetafileCanvas::Polygon(std::vector<TPicPoint> points)
{
    if (points.size() >= 3)
        Add(TPicShape::Polygon, std::move(points));
}

void TMetafileCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    Add(TPicShape::Ellipse, {{x1, y1}, {x2, y2}});
}

void TMetafileCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    Add(TPicShape::Rectangle, {{x1, y1}, {x2, y2}});
}

void TMetafileCanvas::TextOut(int x, int y, const std::string& text)
{
    Add(TPicShape::Text, {{x, y}}).Text = text;
}

} // namespace kastro

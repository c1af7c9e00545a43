// A writer's pictures: the primitives a writer calls while it walks its board (they
// draw only between MakeImage and FinishPicture) and the whole board at once. The
// primitives put the board's Y across the picture and its X downwards.

#include "cnc/predlozak.h"

#include "cnc/cncrenderer.h"
#include "cnc/metafile.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {
namespace {

int Round(double v)
{
    // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
    return int(std::lround(v));
}

} // namespace

void TCcnPredlozak::MakeImage(float afx, float afy, float scale)
{
    ImageScale = scale;
    // The old canvas draws into the old picture, so it has to go before that picture is replaced.
    Acanvas.reset();
    fSlika = std::make_unique<TMetafile>(Round(afx * scale), Round(afy * scale));
    Acanvas = std::make_unique<TMetafileCanvas>(*fSlika);
}

void TCcnPredlozak::DrawLine(float xs, float ys, float xe, float ye)
{
    if (!Acanvas)
        return;
    const float S = ImageScale;
    // At scale 0.5 the board point x 100, y 40 lands 20 across and 50 down.
    Acanvas->MoveTo(Round(ys * S), Round(xs * S));
    Acanvas->LineTo(Round(ye * S), Round(xe * S));
}

void TCcnPredlozak::DrawCircle(float x, float y, float fi)
{
    if (!Acanvas)
        return;
    // fi is a diameter and is rounded before the integer halving, so 5 pixels give a radius of 2.
    const int r = Round(fi * ImageScale) / 2;
    const int cx = Round(y * ImageScale), cy = Round(x * ImageScale);
    Acanvas->Ellipse(cx - r, cy - r, cx + r, cy + r);
}

void TCcnPredlozak::DrawVlist(TAffineVectorList& alist)
{
    if (!Acanvas)
        return;
    std::vector<TPicPoint> points;
    points.reserve(alist.size());
    for (Vec3f& v : alist) {
        // This scales the caller's own points, so a list still needed in board units must be
        // passed as a copy. FinishPicture passes a local list.
        v = v * ImageScale;
        points.push_back({Round(v.y), Round(v.x)});
    }
    Acanvas->Polyline(std::move(points));
}

void TCcnPredlozak::FinishPicture()
{
    if (!Acanvas)
        return;
    TtockeSystem& curves = FDaska->TockeIRupe();
    if (curves.CurveCount() > 0) {
        TAffineVectorList outline = GetVectorList(*curves.GetRubne());
        DrawVlist(outline);
    }
    // Drawing ends here but fSlika stays for TakeSlika; a second call finds no canvas and returns
    // at once.
    Acanvas.reset();
}

std::unique_ptr<TMetafile> TCcnPredlozak::TakeSlika()
{
    Acanvas.reset();
    // fSlika is null afterwards, so a further call returns null until MakeImage or SetSlika
    // supplies a picture.
    return std::move(fSlika);
}

void TCcnPredlozak::SetSlika(std::unique_ptr<TMetafile> picture)
{
    Acanvas.reset();
    fSlika = std::move(picture);
}

std::unique_ptr<TMetafile> TCcnPredlozak::RenderIMage(float scale)
{
    constexpr int M = 20;
    Acanvas.reset();
    TMetaFileRenderer renderer;
    renderer.MinRadius = 0;
    // The margin counts on both sides: a SizeX of 600 at scale 0.5 gives 300 + 40 = 340 pixels.
    renderer.MakeMarginImage(Round(SizeX * scale) + 2 * M, Round(SizeY * scale) + 2 * M, scale, M);
    renderer.DrawCurves(*this);
    renderer.DrawHoles(*this);
    TMetafileCanvas& canvas = *renderer.Canvas();
    canvas.Brush = {PicRGB(242, 242, 242), false};
    canvas.Font.Size = 8;
    canvas.Font.Bold = true;
    // The legend of the two face colours sits inside the 20 pixel top margin, its swatches between
    // rows 5 and 15.
    canvas.TextOut(20, 4, "0");
    canvas.TextOut(50, 4, "1");
    canvas.Brush.Color = CncFaceColor(0);
    canvas.Rectangle(30, 5, 40, 15);
    canvas.Brush.Color = CncFaceColor(1);
    canvas.Rectangle(60, 5, 70, 15);
    // A picture drawn earlier by the primitives is dropped too; the new one goes to the caller and
    // is not kept here.
    fSlika.reset();
    return renderer.TakeImage();
}

} // namespace kastro

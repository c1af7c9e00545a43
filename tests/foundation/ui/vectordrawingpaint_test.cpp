#include "foundation/ui/vectordrawingpaint.h"
#include "foundation/vectordrawing.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace kastro {
namespace {

// The picture played onto a white image of its own size.
QImage PlayOnWhite(const QPicture& picture)
{
    QImage image(picture.boundingRect().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawPicture(0, 0, picture);
    return image;
}

bool IsWhite(const QImage& image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

// A red line under a white square whose left edge is hidden, a blue line on top and
// a label; drawn at scale 2 after SetDimension.
void AddPaintScene(TVMObjects& drawing)
{
    TVMFFaceList& list = drawing.NewFaceObject();
    CurLncolor = 0x0000FF; // red
    CurLnwidth = 3;
    TVMFface& under = list.NewFace(2);
    under.Vertices[0] = {0, 50, 0, 1};
    under.Vertices[1] = {100, 50, 0, 1};
    CurLncolor = 0;
    CurLnwidth = 1;
    TVMFface& square = list.NewFace(4);
    square.Vertices = {{20, 20, 0, 1}, {80, 20, 0, 1}, {80, 80, 0, 1}, {20, 80, 0, 0.5f}};
    CurLncolor = 0xFF0000; // blue
    TVMFface& over = list.NewFace(2);
    over.Vertices[0] = {50, 0, 0, 1};
    over.Vertices[1] = {50, 100, 0, 1};
}

TEST(VectorDrawingPaint, PolygonsHideWhatLiesBelowAndHiddenEdgesStayUndrawn)
{
    TVMObjects drawing;
    AddPaintScene(drawing);
    drawing.scale = 2;
    drawing.SetDimension(); // everything moves by 20 - 0
    ASSERT_EQ(drawing.Width(), 140);
    const QImage image = PlayOnWhite(PixDrawTo(drawing));
    ASSERT_EQ(image.size(), QSize(280, 280));
    image.save(QCoreApplication::applicationDirPath() + "/vectordrawing.png");
    // the red line shows left of the square and is hidden inside it
    EXPECT_EQ(qRed(image.pixel(60, 140)), 255);
    EXPECT_EQ(qGreen(image.pixel(60, 140)), 0);
    EXPECT_TRUE(IsWhite(image, 120, 140));
    // the square's top edge is drawn, its hidden left edge (from the last vertex) is not
    EXPECT_FALSE(IsWhite(image, 120, 80));
    EXPECT_TRUE(IsWhite(image, 80, 120));
    EXPECT_FALSE(IsWhite(image, 200, 120)); // right edge
    // the blue line lies over the square
    EXPECT_EQ(qBlue(image.pixel(140, 120)), 255);
    EXPECT_EQ(qRed(image.pixel(140, 120)), 0);
}

TEST(VectorDrawingPaint, FacesOfAnyVertexCountAndLabelsDraw)
{
    TVMObjects drawing;
    TVMFFaceList& list = drawing.NewFaceObject();
    TVMFface& circle = list.NewFace(0);
    for (int k = 0; k < 500; ++k) {
        const double a = k * 2 * M_PI / 500;
        circle.AddVertice({float(100 + 80 * std::cos(a)), float(100 + 80 * std::sin(a)), 0}, 1);
    }
    TVMFface& label = list.NewFace(1);
    label.Vertices[0] = {100, 100, 0, 1};
    label.text = "WWW";
    label.Value = 2;
    const QImage image = PlayOnWhite(DrawToMetaFile1(drawing, false, 200, 200));
    EXPECT_FALSE(IsWhite(image, 180, 100)); // on the circle's outline
    EXPECT_TRUE(IsWhite(image, 150, 150));
    int dark = 0; // the label, centred on its point
    for (int y = 90; y < 110; ++y)
        for (int x = 70; x < 130; ++x)
            dark += !IsWhite(image, x, y);
    EXPECT_GT(dark, 20);
    // filled: white areas only
    const QImage filled = PlayOnWhite(DrawToMetaFile1(drawing, true, 200, 200));
    EXPECT_FALSE(IsWhite(filled, 180, 100));
}

TEST(VectorDrawingPaint, MillimetrePictureScalesToItsRectangle)
{
    TVMObjects drawing;
    AddPaintScene(drawing);
    drawing.SetDimension();
    const QPicture picture = MMDrawTo(drawing, 70, 35, 600);
    EXPECT_FLOAT_EQ(drawing.Wscale, 0.25f);
    EXPECT_FLOAT_EQ(drawing.Hscale, 0.5f);
    EXPECT_EQ(picture.boundingRect(), QRect(0, 0, 35, 70));
    TVMObjects empty;
    empty.SetDimension();
    EXPECT_TRUE(PixDrawTo(empty).boundingRect().isEmpty());
}

} // namespace
} // namespace kastro

// A writer's pictures: the primitives draw only into an open picture, the whole
// board picture has its margin and legend, and curves and holes take their colours.

#include "cnc/cncrenderer.h"
#include "cnc/metafile.h"
#include "cnc/predlozak.h"
#include "cncfixture.h"
#include "joints/holes.h"
#include "model/tockesystem.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

struct PictureBoard : CncFolder {
    std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, 400, 600, 18)};
};

const TPicRecord* FirstOf(const TMetafile& picture, TPicShape shape)
{
    for (const TPicRecord& r : picture.Records)
        if (r.Shape == shape)
            return &r;
    return nullptr;
}

TEST(WriterPictures, PrimitivesDrawOnlyIntoAnOpenPicture)
{
    PictureBoard t;
    TCcnPredlozak writer(*t.board, nullptr);
    writer.DrawLine(0, 0, 10, 10);
    writer.DrawCircle(5, 5, 8);
    EXPECT_EQ(writer.Slika(), nullptr);

    writer.MakeImage(600, 400, 0.5f);
    ASSERT_NE(writer.Slika(), nullptr);
    EXPECT_EQ(writer.Slika()->Width, 300);
    EXPECT_EQ(writer.Slika()->Height, 200);
    writer.DrawLine(10, 20, 30, 40); // board Y across, X downwards
    const TPicRecord& line = writer.Slika()->Records.at(0);
    EXPECT_EQ(line.Points, (std::vector<TPicPoint>{{10, 5}, {20, 15}}));
    writer.DrawCircle(100, 50, 1); // round(0.5) / 2: radius 0
    EXPECT_EQ(writer.Slika()->Records.at(1).Points, (std::vector<TPicPoint>{{25, 50}, {25, 50}}));
    writer.FinishPicture();
    const std::size_t drawn = writer.Slika()->Records.size();
    EXPECT_EQ(writer.Slika()->Records.back().Shape, TPicShape::Polyline); // the outline
    writer.DrawLine(0, 0, 10, 10);
    EXPECT_EQ(writer.Slika()->Records.size(), drawn);
}

TEST(WriterPictures, WholeBoardHasMarginAndLegend)
{
    PictureBoard t;
    TCcnPredlozak writer(*t.board, nullptr);
    const std::unique_ptr<TMetafile> picture = writer.RenderIMage(0.5f);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, 340);
    EXPECT_EQ(picture->Height, 240);
    const TPicRecord* text = FirstOf(*picture, TPicShape::Text);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text, "0");
    EXPECT_TRUE(text->Font.Bold);
}

TEST(WriterPictures, OutlineRedUnlessMarkedForCnc)
{
    for (bool cnc : {false, true}) {
        PictureBoard t;
        t.board->TockeIRupe().GetRubne()->SetDoCNC(cnc);
        TCcnPredlozak writer(*t.board, nullptr);
        const std::unique_ptr<TMetafile> picture = writer.RenderIMage(0.5f);
        const TPicRecord* outline = FirstOf(*picture, TPicShape::Polyline);
        ASSERT_TRUE(outline) << cnc;
        EXPECT_EQ(outline->Pen.Color, cnc ? CncFaceColor(0) : clRed);
        // the board's lower left corner lies at the margin, Y upwards
        EXPECT_EQ(outline->Points.front(), (TPicPoint{20, 220})) << cnc;
    }
}

TEST(WriterPictures, ThumbnailCentresTheBoard)
{
    CncFolder folder;
    std::unique_ptr<Tdaska> board{Tdaska::CreateDaska(nullptr, 0, 0, 0, 600, 2000, 18)};
    TCcnPredlozak writer(*board, nullptr);
    TCncRenderer renderer;
    const std::unique_ptr<TMetafile> picture = renderer.RenderDaska(writer, 128);
    // 128 / 2002 would round 2000 mm to 128 pixels, the far edge on pixel 128 outside
    // the picture: a pixel is kept free on each side instead
    EXPECT_FLOAT_EQ(renderer.Scale, 126.0f / 2000);
    EXPECT_EQ(renderer.offsetX, 1);
    EXPECT_EQ(renderer.OffsetY, (128 - 38) / 2); // 600 * scale rounds to 38
    const TPicRecord* rect = FirstOf(*picture, TPicShape::Rectangle);
    ASSERT_TRUE(rect);
    EXPECT_TRUE(rect->Pen.Clear);
    EXPECT_EQ(rect->Brush.Color, PicRGB(242, 242, 242));
    EXPECT_EQ(rect->Points.front(), (TPicPoint{1, 128 - 45}));
    EXPECT_EQ(rect->Points.back(), (TPicPoint{127, 128 - 45 - 38}));
}

TEST(WriterPictures, HolesTakeTheirFaceColours)
{
    CncFolder folder;
    CncBoard b;
    b.AddHoles(1);
    b.AddHoles(4);
    TCcnPredlozak writer(*b.board, nullptr);
    TCncRenderer renderer;
    const std::unique_ptr<TMetafile> picture = renderer.RenderDaska(writer, 128);
    const TPicRecord* circle = FirstOf(*picture, TPicShape::Ellipse);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->Brush.Color, CncFaceColor(1));
    EXPECT_GE(circle->Points[1].X - circle->Points[0].X, 2); // at least radius 1
    // the edge hole is a rectangle from X = 0 in the main face's colour
    int rects = 0;
    for (const TPicRecord& r : picture->Records)
        if (r.Shape == TPicShape::Rectangle && ++rects == 2) {
            EXPECT_EQ(r.Brush.Color, CncFaceColor(writer.MainPlane));
        }
    EXPECT_EQ(rects, 2);
}

} // namespace
} // namespace kastro

/*
 * Checks text turned into outlines, from the contours of single glyphs up to a whole text object.
 * The first two tests call the static tracing helpers directly. The last one sets font and text,
 * measures the resulting extents, and compares them with the offset of the alignment object before
 * saving and reloading.
 */
#include "drafting/sketch/planetext.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(TextMaker, TracesClosedGlyphContours)
{
    // "A" has an outer contour and a hole.
    auto outline = TCTextMaker::MakeFontCurve("A", {"DejaVu Sans", 14, 0});
    ASSERT_EQ(outline->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TAffineVectorList& part = outline->getOutLinePart(i);
        ASSERT_GT(part.size(), 2u);
        EXPECT_NEAR(part.front().x, part.back().x, 1e-3);
        EXPECT_NEAR(part.front().z, part.back().z, 1e-3);
    }
    // A long text traces whole: every glyph's contours.
    const std::string many(3000, 'o');
    // Each "o" gives an outer contour and a hole, so 3000 letters make 6000 parts.
    EXPECT_EQ(TCTextMaker::MakeFontCurve(many, {"DejaVu Sans", 10, 0})->Count(), 6000);
    EXPECT_EQ(TCTextMaker::MakeFontCurve("", {})->Count(), 0);
    // "Default" in any case is the default face.
    EXPECT_GT(TCTextMaker::MakeFontCurve("A", {"dEfAuLt", 14, 0})->Count(), 0);
}

TEST(TextMaker, FlatnessFollowsTheSize)
{
    // Below size 14 the value is size / 14, so 10 gives about 0.714; from 14 up it stays at 1.
    EXPECT_FLOAT_EQ(TCTextMaker::Flatness(10), 10.0f / 14);
    EXPECT_FLOAT_EQ(TCTextMaker::Flatness(14), 1.0f);
    EXPECT_FLOAT_EQ(TCTextMaker::Flatness(30), 1.0f);
}

TEST(CText, AlignsItsOutlineAndStreamsItsFont)
{
    TCText text;
    EXPECT_EQ(text.Alignment(), taCenter);
    EXPECT_EQ(text.YOffset(), 20);
    text.SetFont({"DejaVu Sans", 14, 0});
    text.SetText("AB");
    ASSERT_NE(text.Mesh(), nullptr);
    EXPECT_FALSE(text.Mesh()->Points().empty());
    Vec3f mn, mx;
    text.GetExtents(mn, mx);
    const float height = mx.z - mn.z;
    const Vec3f offset = text.AlignmentObject().Position().Vektor();
    EXPECT_NEAR(offset.x, -(mx.x - mn.x) / 2, 1e-4);
    // The edge with the greatest z lands 0.2 of the text's height short of the origin, in step
    // with the YOffset of 20.
    EXPECT_NEAR(offset.z + mx.z, -0.2f * height, 1e-4);
    text.SetTextLayout(tlBottom);
    EXPECT_NEAR(text.AlignmentObject().Position().Vektor().z, 0.2f * height, 1e-4);

    text.SetFont({"DejaVu Sans", 12, fsBold | fsItalic});
    text.Border().Visible = true;
    text.Border().Size = 5;
    TCText copy;
    copy.LoadFromString(text.SaveToString());
    EXPECT_EQ(copy.Font().Style, fsBold | fsItalic);
    EXPECT_EQ(copy.Font().Size, 12);
    EXPECT_EQ(copy.TextLayout(), tlBottom);
    EXPECT_TRUE(copy.BorderVisible());
    EXPECT_EQ(copy.Border().Size, 5);
}

} // namespace
} // namespace kastro

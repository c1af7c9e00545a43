// The element editor's print arithmetic: tiles and bitmap sizes by resolution, the
// limit that makes huge bitmaps step the resolution down, clipping and print boxes.
#include "editor/printtiles.h"

#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(PrintTiles, AtLeastFourByFourTilesAndTheBitmapIsAWholeNumberOfThem)
{
    struct Case {
        int cw, ch, dpi, P, Q, tiles, tileWidth, tileHeight, width, height;
    } cases[] = {
        {192, 96, 300, 1000, 800, 4, 150, 75, 600, 300},
        {960, 800, 800, 1000, 800, 8, 1000, 833, 8000, 6664},
        // What does not divide by the tiles is left off the bitmap.
        {96, 160, 150, 1000, 800, 4, 37, 62, 148, 248},
    };
    for (const Case& c : cases) {
        const auto t = PrintTiling(c.cw, c.ch, c.dpi, c.P, c.Q);
        ASSERT_TRUE(t) << c.cw << " x " << c.ch << " at " << c.dpi;
        EXPECT_EQ(t->tiles, c.tiles);
        EXPECT_EQ(t->tileWidth, c.tileWidth);
        EXPECT_EQ(t->tileHeight, c.tileHeight);
        EXPECT_EQ(t->Width(), c.width);
        EXPECT_EQ(t->Height(), c.height);
    }
    // A bitmap of no pixels or above the limit is refused, so the caller steps down.
    EXPECT_FALSE(PrintTiling(0, 100, 300, 1000, 800));
    EXPECT_FALSE(PrintTiling(1000, 800, 1200, 0, 800));
    EXPECT_FALSE(PrintTiling(1920, 1200, 1200, 1000, 800)) << "24000 x 15000 x 3 bytes";
    EXPECT_TRUE(PrintTiling(1920, 1200, 600, 1000, 800)) << "12000 x 7500 x 3 bytes";
}

TEST(PrintTiles, AreasAreClippedToThePanelAndCentredInTheBox)
{
    const TPrintArea clipped = ClipPrintArea({-50, 700, 300, 300}, 1000, 800);
    EXPECT_EQ(clipped.cx, 0);
    EXPECT_EQ(clipped.cy, 700);
    EXPECT_EQ(clipped.cw, 250);
    EXPECT_EQ(clipped.ch, 100);
    const TPrintArea inside = ClipPrintArea({10, 20, 30, 40}, 1000, 800);
    EXPECT_EQ(inside.cw, 30);
    EXPECT_EQ(inside.ch, 40);

    // The right half of the panel: centred a quarter of the panel right of its middle.
    const TPrintBox ortho = PrintBoxFor({500, 0, 500, 800}, 1000, 800, true);
    EXPECT_FLOAT_EQ(ortho.left, 0);
    EXPECT_FLOAT_EQ(ortho.right, 0.5f);
    EXPECT_FLOAT_EQ(ortho.bottom, -0.4f);
    EXPECT_FLOAT_EQ(ortho.top, 0.4f);
    const TPrintBox perspective = PrintBoxFor({500, 0, 500, 800}, 1000, 800, false);
    EXPECT_FLOAT_EQ(perspective.left, 0.5f);
    EXPECT_FLOAT_EQ(perspective.bottom, 0);
}

} // namespace
} // namespace kastro

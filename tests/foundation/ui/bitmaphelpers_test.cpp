/*
 * Checks saving, thumbnails, greyscale conversion, cutting strips into image lists and the
 * built-in tool glyphs. Input pictures are generated with Filled and written to a temporary
 * directory, so no image files are needed beforehand. The strip test redirects the global
 * SystemFolder and the message handler and restores both, because later tests would otherwise see
 * them.
 */
#include "foundation/folders.h"
#include "foundation/ui/bitmaphelpers.h"
#include "foundation/ui/imagelists.h"
#include "foundation/ui/toolbitmaps.h"
#include "foundation/useralerts.h"
#include "foundation/tempdir.h"

#include <QImage>
#include <cmath>
#include <filesystem>
#include <gmock/gmock.h>

namespace kastro {
namespace {

QImage Filled(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

TEST(Bitmaps, SaveByExtensionWithTheNumberBeforeIt)
{
    test::TempDir dir;
    const QImage image = Filled(8, 4, Qt::red);
    // The number 3 goes between name and extension, giving plan3.jpg; 0 below adds no digit.
    EXPECT_TRUE(SaveBitmapAsImage(dir.File("plan.jpg"), image, 3, 90));
    EXPECT_TRUE(std::filesystem::exists(dir.File("plan3.jpg")));
    EXPECT_TRUE(SaveBitmapAsImage(dir.File("plan.BMP"), image, 0, 90));
    EXPECT_EQ(QImage(QString::fromStdString(dir.File("plan.BMP"))).size(), QSize(8, 4));
    // Only the extension decides the format: png and a missing extension are both refused, and no
    // file is left behind.
    EXPECT_FALSE(SaveBitmapAsImage(dir.File("plan.png"), image, 0, 90));
    EXPECT_FALSE(SaveBitmapAsImage(dir.File("plan"), image, 0, 90));
    EXPECT_FALSE(std::filesystem::exists(dir.File("plan.png")));
}

TEST(Bitmaps, ThumbnailsFitAndGreyscaleWeighsTheChannels)
{
    test::TempDir dir;
    const QImage missing = MakeThumbnail(dir.File("none.png"));
    // A file that cannot be read still gives a full-size tile in the background colour, not a null
    // image.
    EXPECT_EQ(missing.size(), QSize(64, 64));
    EXPECT_EQ(missing.pixel(32, 32), QColor(0xF2, 0xF2, 0xF2).rgb());

    Filled(100, 50, Qt::blue).save(QString::fromStdString(dir.File("wide.png")));
    const QImage wide = MakeThumbnail(dir.File("wide.png"));
    // 100 x 50 is scaled by 0.64 to 64 x 32, so the picture fills rows 16 to 47 and row 5 is
    // background.
    EXPECT_EQ(wide.pixel(32, 32), QColor(Qt::blue).rgb());
    EXPECT_EQ(wide.pixel(32, 5), QColor(0xF2, 0xF2, 0xF2).rgb()); // 64 x 32, centred

    QImage colour = Filled(2, 2, QColor(100, 200, 50));
    MakeGrayscale(colour);
    EXPECT_EQ(colour.format(), QImage::Format_RGB888);
    // 21 + 144 + 3.5 = 168.5, which lround takes up to 169.
    const int grey = static_cast<int>(std::lround(0.21 * 100 + 0.72 * 200 + 0.07 * 50));
    EXPECT_EQ(colour.pixelColor(1, 1), QColor(grey, grey, grey));

    EXPECT_TRUE(LoadTransparentBitmap(dir.File("none.png")).isNull());
    EXPECT_FALSE(LoadTransparentBitmap(dir.File("wide.png")).isNull());
}

TEST(Bitmaps, StripsCutIntoImageLists)
{
    test::TempDir dir;
    const std::string savedSystem = SystemFolder;
    SystemFolder = dir.Folder();
    // Two rows of three 16-pixel tiles with one-pixel gaps.
    QImage strip = Filled(3 * 17, 2 * 16 + 2, Qt::magenta);
    // A tile and its gap take 17 pixels, so (20, 20) is pixel (3, 3) of the second tile in the
    // second row. It is looked up there in the bottom list.
    strip.setPixelColor(17 + 3, 17 + 3, Qt::green);
    strip.save(QString::fromStdString(dir.File("Tools.bmp")));
    TImageList top, bottom;
    // The file was saved as Tools.bmp, so the lookup must ignore letter case even on a
    // case-sensitive file system.
    EXPECT_TRUE(LoadImageListFromBitmap("tools.bmp", &top, &bottom));
    EXPECT_EQ(top.Width, 16);
    EXPECT_EQ(top.Count(), 3);
    EXPECT_EQ(bottom.Count(), 3);
    EXPECT_EQ(bottom.Image(1).toImage().pixelColor(3, 3), QColor(Qt::green));
    EXPECT_TRUE(top.Image(0).hasAlpha()); // the top-left colour is transparent

    // A strip smaller than one tile adds nothing; a missing file is reported.
    Filled(5, 2, Qt::white).save(QString::fromStdString(dir.File("tiny.bmp")));
    TImageList a, b, c;
    EXPECT_FALSE(LoadImageListFromBitmap("tiny.bmp", &a, &b, &c));
    EXPECT_EQ(a.Count() + b.Count() + c.Count(), 0);
    std::string shown;
    // The handler holds a reference to the local string and must be removed before that goes out
    // of scope.
    SetMessageHandler([&shown](const std::string& message) { shown = message; });
    EXPECT_FALSE(LoadImageListFromBitmap("missing.bmp", &a));
    SetMessageHandler({});
    EXPECT_EQ(shown, "Nema datoteke missing.bmp");
    SystemFolder = savedSystem;
}

TEST(Bitmaps, ToolGlyphsAreDrawn)
{
    // Glyphs exist only between LoadToolBitmaps and FreeToolBitmaps; outside that span a null
    // bitmap is returned.
    EXPECT_TRUE(ToolBitmap(TToolBitmap::Plus).isNull());
    LoadToolBitmaps();
    for (auto which : {TToolBitmap::Minus, TToolBitmap::Plus, TToolBitmap::X1, TToolBitmap::FxPlusMinus,
                       TToolBitmap::NeRupe})
        EXPECT_EQ(ToolBitmap(which).size(), QSize(16, 16));
    // Equal sizes would not reveal that one glyph was drawn for every tool, so the pixels are
    // compared.
    EXPECT_NE(ToolBitmap(TToolBitmap::Minus).toImage(), ToolBitmap(TToolBitmap::Plus).toImage());
    FreeToolBitmaps();
    EXPECT_TRUE(ToolBitmap(TToolBitmap::Plus).isNull());
}

} // namespace
} // namespace kastro

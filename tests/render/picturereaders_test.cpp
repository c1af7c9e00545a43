/*
 * Feeds encoded and hand-built picture bytes to the readers and checks that pixels come out as
 * RGBA with the bottom row first, and that damaged or unsupported input is refused. Qt encodes the
 * PNG, BMP and JPEG samples in memory, while the TGA files are assembled byte by byte. The last
 * test goes through real files, where the extension picks the reader and a replaced message
 * handler catches what the user would be told.
 */
#include "render/picturereaders.h"
#include "render/texture.h"
#include "render/usermessage.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kastro {
namespace {

// Four quadrants: top red, green; bottom blue, white with alpha 128.
QImage Sample(int side = 2)
{
    QImage image(side, side, QImage::Format_ARGB32);
    const int h = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, y < h ? (x < h ? qRgba(255, 0, 0, 255) : qRgba(0, 255, 0, 255))
                                       : (x < h ? qRgba(0, 0, 255, 255) : qRgba(255, 255, 255, 128)));
    return image;
}

TBytes Encode(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // Quality 100 keeps the JPEG loss small enough for the tolerance used below.
    image.save(&buffer, format, 100);
    return TBytes(data.begin(), data.end());
}

// Writes an 18-byte header with little-endian sizes, then the identification field, then the body
// as given. The body is not checked against the size, so callers can build files that are too
// short. A width of 4000 (0x0FA0) is stored as 0xA0, 0x0F.
TBytes Tga(int type, int width, int height, int depth, const TBytes& body, uint8_t idLength = 0)
{
    TBytes b(18, 0);
    b[0] = idLength;
    b[2] = uint8_t(type);
    b[12] = uint8_t(width), b[13] = uint8_t(width >> 8);
    b[14] = uint8_t(height), b[15] = uint8_t(height >> 8);
    b[16] = uint8_t(depth);
    b.insert(b.end(), idLength, 'x');
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

TEST(PictureReaders, CodecsGiveRgbaBottomRowFirst)
{
    // JPEG is lossy and codes 8 x 8 blocks, so its sample has a side of 16, one luma block per
    // quadrant, and colours may be 40 off. The lossless formats must match exactly.
    struct Case { const char* format; bool (*read)(const TBytes&, TPicture&); bool keepsAlpha; int side; int tolerance; };
    for (const Case c : {Case{"PNG", ReadPng, true, 2, 0}, Case{"BMP", ReadBmp, false, 2, 0},
                         Case{"JPG", ReadJpeg, false, 16, 40}}) {
        SCOPED_TRACE(c.format);
        TPicture p;
        const auto format = c.keepsAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        ASSERT_TRUE(c.read(Encode(Sample(c.side).convertToFormat(format), c.format), p));
        ASSERT_EQ(p.width, c.side);
        ASSERT_EQ(p.height, c.side);
        // Rows run upwards, so index 0 is the blue corner, side - 1 the white one and the last
        // index the green one. The size asserts above must come first, since front() needs at
        // least one pixel.
        const TColorRGBA bottomLeft = p.pixels.front(), topRight = p.pixels.back();
        EXPECT_NEAR(bottomLeft.b, 255, c.tolerance);
        EXPECT_NEAR(bottomLeft.r, 0, c.tolerance);
        EXPECT_NEAR(topRight.g, 255, c.tolerance);
        EXPECT_NEAR(topRight.r, 0, c.tolerance);
        EXPECT_EQ(p.pixels[c.side - 1].a, c.keepsAlpha ? 128 : 255) << "bottom right";
        EXPECT_EQ(bottomLeft.a, 255);
    }
}

TEST(PictureReaders, TruncatedOrLyingFilesFailWithoutPixels)
{
    QImage big(64, 64, QImage::Format_RGB32);
    big.fill(Qt::darkCyan);
    for (int i = 0; i < 64; ++i)
        big.setPixel(i, i, qRgb(i * 4, 0, 255 - i * 4)); // some detail, so the data is not tiny
    struct Case { const char* format; bool (*read)(const TBytes&, TPicture&); };
    for (const Case c : {Case{"PNG", ReadPng}, Case{"BMP", ReadBmp}, Case{"JPG", ReadJpeg}}) {
        SCOPED_TRACE(c.format);
        TBytes bytes = Encode(big, c.format);
        // Two thirds of the file keeps the declared size but loses the end of the pixel data, so
        // success here would mean a half-filled picture.
        bytes.resize(bytes.size() * 2 / 3);
        TPicture p;
        EXPECT_FALSE(c.read(bytes, p));
        EXPECT_TRUE(p.pixels.empty());
    }

    // A bitmap header that claims a huge picture over a few bytes of pixels.
    TBytes bmp = Encode(Sample().convertToFormat(QImage::Format_RGB888), "BMP");
    // Bytes 18 and 19 are the low half of the little-endian width. At 24 bits one such row alone
    // would need 49152 bytes.
    bmp[18] = 0xFF, bmp[19] = 0x3F; // width 16383
    TPicture p;
    EXPECT_FALSE(ReadBmp(bmp, p));

    struct TgaCase { const char* what; TBytes file; };
    // A 2 x 2 picture at 32 bits needs 16 bytes and gets 15. The packet 0xFF yields only 128 of 16
    // million pixels. The literal packet 3 promises four pixels, 16 bytes, and five follow.
    const TgaCase tgas[] = {
        {"header cut short", TBytes(10, 0)},
        {"uncompressed, one pixel short", Tga(2, 2, 2, 32, TBytes(15, 7))},
        {"run-length claiming far more than it holds", Tga(10, 4000, 4000, 32, {0xFF, 1, 2, 3, 4})},
        {"run-length ending inside a literal packet", Tga(10, 2, 2, 32, {3, 1, 2, 3, 4, 5})},
        {"colour-mapped", [] { TBytes b = Tga(2, 1, 1, 32, TBytes(4, 0)); b[1] = 1; return b; }()},
        {"grey", Tga(3, 1, 1, 32, TBytes(4, 0))},
    };
    for (const auto& t : tgas) {
        SCOPED_TRACE(t.what);
        EXPECT_FALSE(ReadTga(t.file, p));
        EXPECT_TRUE(p.pixels.empty());
    }
}

TEST(PictureReaders, TgaPixelsAndRuns)
{
    TPicture p;
    // Uncompressed after an identification field: BGRA becomes RGBA.
    ASSERT_TRUE(ReadTga(Tga(2, 1, 2, 32, {1, 2, 3, 4, 5, 6, 7, 8}, 3), p));
    ASSERT_EQ(p.pixels.size(), 2u);
    // The three identification bytes must be skipped first, or every channel would be shifted.
    EXPECT_EQ(p.pixels[0], (TColorRGBA{3, 2, 1, 4}));
    EXPECT_EQ(p.pixels[1], (TColorRGBA{7, 6, 5, 8}));

    // A repeat packet of 5 over a 2 x 2 picture stops at the fourth pixel.
    ASSERT_TRUE(ReadTga(Tga(10, 2, 2, 32, {0x84, 10, 20, 30, 40}), p));
    // The high bit of 0x84 marks a repeat and the low seven bits hold the count less one: 4 + 1 =
    // 5.
    ASSERT_EQ(p.pixels.size(), 4u);
    EXPECT_EQ(p.pixels[3], (TColorRGBA{30, 20, 10, 40}));

    // A literal packet of 1 then a repeat of 3.
    ASSERT_TRUE(ReadTga(Tga(10, 2, 2, 32, {0, 1, 2, 3, 4, 0x82, 9, 9, 9, 9}), p));
    EXPECT_EQ(p.pixels[0], (TColorRGBA{3, 2, 1, 4}));
    EXPECT_EQ(p.pixels[2], (TColorRGBA{9, 9, 9, 9}));

    // 24-bit pictures give their size and no pixels.
    ASSERT_TRUE(ReadTga(Tga(2, 3, 1, 24, TBytes(9, 0)), p));
    EXPECT_EQ(p.width, 3);
    // The picture still held four pixels from the read before, so they must be dropped.
    EXPECT_TRUE(p.pixels.empty());
}

TEST(Texture, LoadChoosesByExtensionAndReportsMissingFiles)
{
    std::string shown;
    // The handler is program-wide and this one refers to a local string, so the previous one is
    // put back before the test ends.
    auto previous = SetUserMessageHandler([&](const std::string& text) { shown = text; });
    // The process id keeps test programs that run at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("kastro_tex_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The mixed case shows that the extension is compared without regard to case.
    const std::string png = (dir / "a.PnG").string();
    { const TBytes b = Encode(Sample(), "PNG"); std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size()); }
    const TTexture t = TTexture::Load(7, png);
    EXPECT_EQ(t.ID, 7);
    EXPECT_EQ(t.width, 2);
    EXPECT_TRUE(t.HasPixels());
    EXPECT_TRUE(shown.empty());

    const std::string gif = (dir / "a.gif").string();
    std::filesystem::copy_file(png, gif);
    // The bytes are a valid PNG, but the name decides, and .gif has no reader.
    EXPECT_FALSE(TTexture::Load(0, gif).HasPixels());

    const std::string missing = (dir / "none.bmp").string();
    EXPECT_EQ(TTexture::Load(0, missing).width, 0);
    EXPECT_EQ(shown, missing + " not found");
    std::filesystem::remove_all(dir);
    SetUserMessageHandler(previous);
}

} // namespace
} // namespace kastro

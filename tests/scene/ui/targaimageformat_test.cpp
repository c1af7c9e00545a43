// TGA pictures through Qt's image readers and writers once the format is registered.
#include "scene/import/targa.h"
#include "scene/ui/targaimageformat.h"
#include "support/screenshot.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>

namespace kastro {
namespace {

// Sends pictures both ways between the TTarga class and Qt's image readers and writers, to show
// that the two agree on pixels and alpha. The helper writes a colour and an alpha bitmap with
// TTarga in a chosen type and depth; the test stores the bytes as files for QImage to load, then
// has Qt write a picture that TTarga reads back. Registration has to come first, since Qt finds
// the format through it. Broken input must end in a null image.
std::string TgaFormatFile(TTargaType type, TTargaColorDepthType depth, const TTargaBitmap& colour, const TTargaBitmap& alpha)
{
    TTarga targa;
    targa.SetBitmap(colour);
    targa.SetAlphaChannel(alpha);
    targa.SetTargaType(type);
    targa.SetColorDepth(depth);
    std::ostringstream out;
    targa.SaveToStream(out);
    return out.str();
}

TEST(TargaImageFormat, QImageReadsAndWritesTga)
{
    RegisterTargaImageFormat();
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("tga"));
    EXPECT_TRUE(QImageWriter::supportedImageFormats().contains("tga"));

    TTargaBitmap colour, alpha;
    colour.SetSize(40, 30);
    alpha.SetSize(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // Each quarter has its own colour, so a picture that comes back upside down or
            // mirrored fails at the corners.
            colour.SetPixel(x, y, x < 20 ? (y < 15 ? 0xC03030u : 0x30C030u) : (y < 15 ? 0x3030C0u : 0xE0E040u));
            // Column 5 alone is partly transparent, with alpha 0x40. The alpha bitmap is given to
            // the 24-bit files as well, which must still load as opaque.
            alpha.SetPixel(x, y, x == 5 ? 0x404040u : 0xFFFFFFu);
        }
    QTemporaryDir dir;
    const struct {
        const char* name;
        TTargaType type;
        TTargaColorDepthType depth;
        bool alpha;
    } cases[] = {
        {"plain.tga", TTargaType::ttTrueColorImage, TTargaColorDepthType::cd24bit, false},
        {"rle.tga", TTargaType::ttRLETrueColorImage, TTargaColorDepthType::cd24bit, false},
        {"alpha.tga", TTargaType::ttTrueColorImage, TTargaColorDepthType::cd32bit, true},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string bytes = TgaFormatFile(c.type, c.depth, colour, alpha);
        file.write(bytes.data(), qint64(bytes.size()));
        // Closing writes out the buffered bytes before QImage opens the same path.
        file.close();
        const QImage image(path);
        ASSERT_EQ(image.size(), QSize(40, 30)) << c.name;
        EXPECT_EQ(image.hasAlphaChannel(), c.alpha) << c.name;
        // The four corners and one point in the transparent column. At (5, 3) the colour is
        // 0xC03030, so alpha.tga must give 0x40C03030 and the other two 0xFFC03030.
        for (const QPoint p : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 29), QPoint(39, 29), QPoint(5, 3)})
            EXPECT_EQ(image.pixel(p), colour.Pixel(p.x(), p.y()) | (c.alpha && p.x() == 5 ? 0x40000000u : 0xFF000000u)) << c.name;
        if (std::string(c.name) == "plain.tga") {
            QLabel preview;
            preview.setPixmap(QPixmap::fromImage(image).scaled(160, 120));
            preview.resize(160, 120);
            EXPECT_TRUE(SaveScreenshot(preview, "tga_label.png"));
        }
    }

    // Written through Qt, read back by the picture class.
    QImage drawn(3, 2, QImage::Format_ARGB32);
    drawn.fill(qRgba(10, 20, 30, 200));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(drawn.save(&buffer, "tga"));
    std::istringstream in(buffer.data().toStdString());
    TTarga back;
    back.LoadFromStream(in);
    // The colour 10, 20, 30 is 0x0A141E. The alpha of 200 is 0xC8 and is repeated in all three
    // channels of the alpha bitmap.
    EXPECT_EQ(back.Bitmap().Pixel(2, 1), 0x0A141Eu);
    EXPECT_EQ(back.AlphaChannel().Pixel(2, 1), 0xC8C8C8u);

    // Not a TGA header, and a damaged one: no picture, no crash.
    for (const QByteArray& bytes : {QByteArray("\x89PNG\r\n\x1a\n0123456789abcdef", 24), QByteArray(TgaFormatFile(TTargaType::ttTrueColorImage, TTargaColorDepthType::cd24bit, colour, alpha).substr(0, 100).c_str(), 100)}) {
        QBuffer damaged;
        damaged.setData(bytes);
        damaged.open(QIODevice::ReadOnly);
        // Naming the format offers the bytes to the TGA reader even where they begin like a PNG.
        // The second sample is a real file cut to 100 bytes: its 18-byte header is whole, but the
        // pixels run out.
        QImageReader reader(&damaged, "tga");
        EXPECT_TRUE(reader.read().isNull());
    }
}

} // namespace
} // namespace kastro

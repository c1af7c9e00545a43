// A TGA file opened in the picture preview, read through the TGA image format that
// the program registers at start-up.
#include "scene/import/targa.h"
#include "scene/ui/targaimageformat.h"
#include "shell/ui/picprev.h"

#include "uitest.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kastro {
namespace {

TEST(TgaPicturePreview, OpensATgaFile)
{
    RegisterTargaImageFormat();
    TTargaBitmap quarters;
    quarters.SetSize(160, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x)
            quarters.SetPixel(x, y, x < 80 ? (y < 50 ? 0xC03030u : 0x30A040u) : (y < 50 ? 0x3050C0u : 0xE0D040u));
    TTarga targa;
    targa.SetBitmap(quarters);
    targa.SetTargaType(TTargaType::ttRLETrueColorImage);
    QTemporaryDir dir;
    const std::string file = dir.filePath("quarters.tga").toStdString();
    targa.SaveToFile(file);

    QPointer<TPicprevForm> shown = TPicprevForm::ShowPicture(file);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->size(), QSize(160, 100));
    const QImage picture = shown->grab().toImage();
    EXPECT_EQ(picture.pixel(10, 10) & 0xFFFFFF, 0xC03030u);  // top left stays top left
    EXPECT_EQ(picture.pixel(150, 90) & 0xFFFFFF, 0xE0D040u);
    EXPECT_TRUE(SaveScreenshot(*shown, "tga_picture_preview.png"));
    shown->close();
}

} // namespace
} // namespace kastro

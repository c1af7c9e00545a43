/*
 * Saves, loads and converts pictures through Qt's image classes. Failure is reported by the return
 * value alone: false, a null pixmap or an empty grey square. The functions share no state, and
 * only the grey conversion changes the image it is given.
 */
#include "foundation/ui/bitmaphelpers.h"

#include "foundation/paths.h"

#include <QBitmap>
#include <QPainter>
#include <cmath>
#include <filesystem>

namespace kastro {

bool SaveBitmapAsImage(const std::string& fileName, const QImage& bitmap, int number, int quality)
{
    const std::filesystem::path path(fileName);
    const std::string extension = UpperAscii(path.extension().string());
    if (extension.empty())
        return false;
    const char* format = extension == ".JPG" || extension == ".JPEG" ? "JPEG" : extension == ".BMP" ? "BMP" : nullptr;
    if (!format)
        return false;
    std::string target = fileName;
    // The number goes in at the name's length less the extension's, 8 - 4 = 4 for "plan.jpg", so
    // the extension keeps its own spelling.
    if (number != 0)
        target.insert(fileName.size() - path.extension().string().size(), std::to_string(number));
    return bitmap.save(QString::fromStdString(target), format, format[0] == 'J' ? quality : -1);
}

QPixmap LoadTransparentBitmap(const std::string& fileName)
{
    QImage image;
    if (!image.load(QString::fromStdString(fileName)))
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    // Every pixel of exactly the corner's colour turns transparent, wherever it lies in the
    // picture.
    pixmap.setMask(QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, image.height() - 1))));
    return pixmap;
}

QImage MakeThumbnail(const std::string& fileName)
{
    constexpr int kSize = 64;
    QImage thumbnail(kSize, kSize, QImage::Format_RGB32);
    thumbnail.fill(QColor(0xF2, 0xF2, 0xF2));
    QImage picture;
    if (!picture.load(QString::fromStdString(fileName)) || picture.width() <= 0 || picture.height() <= 0)
        return thumbnail;
    // The longer side gets 64 pixels: a 200 x 100 picture has aspect 2, becomes 64 x 32 and starts
    // 16 pixels down.
    const double aspect = static_cast<double>(picture.width()) / picture.height();
    const int w = aspect >= 1 ? kSize : static_cast<int>(std::lround(kSize * aspect));
    const int h = aspect >= 1 ? static_cast<int>(std::lround(kSize / aspect)) : kSize;
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect((kSize - w) / 2, (kSize - h) / 2, w, h), picture);
    return thumbnail;
}

void MakeGrayscale(QImage& bitmap)
{
    // The format fixes three bytes per pixel in the order red, green, blue, which the weights
    // below rely on; transparency is lost.
    bitmap = bitmap.convertToFormat(QImage::Format_RGB888);
    for (int y = 0; y < bitmap.height(); ++y) {
        uchar* line = bitmap.scanLine(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            uchar* p = line + 3 * x;
            // The weights add up to 1, so white stays 255; red 200, green 100, blue 0 gives 42 +
            // 72 = 114.
            const auto grey = static_cast<uchar>(std::lround(0.21 * p[0] + 0.72 * p[1] + 0.07 * p[2]));
            p[0] = p[1] = p[2] = grey;
        }
    }
}

} // namespace kastro

/*
 * Turns the pictures of a material group into images for display and renews the group's strip file
 * when it no longer fits. The fitness of the strip is settled first; then each position's picture
 * is made through the group, and after an unfit strip the results are joined into a new one. A
 * single material gets its picture on first request and keeps it.
 */
#include "catalogues/ui/groupthumbnails.h"

#include "catalogues/matcatalogue.h"
#include "catalogues/mattex.h"
#include "catalogues/materiallisting.h"
#include "render/picturereaders.h"

#include <QPainter>

#include <filesystem>

namespace kastro {

namespace {

constexpr int kGroupThumb = 64;

} // namespace

QImage PictureToImage(const TPicture& picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF2, 0xF2));
    // Pixels are read row by row, so a buffer that does not hold exactly width times height
    // entries is not read and the plain grey image is returned.
    if (picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return image;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const TColorRGBA& c = picture.pixels[std::size_t(y * picture.width + x)];
            image.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return image;
}

std::vector<QImage> GroupThumbnails(const Tmatdata& group)
{
    const std::string strip = ThumbnailStripFile(group);
    const bool useStrip = ThumbnailStripCoversGroup(group);
    if (!useStrip) {
        // A strip with too few tiles would give wrong or missing pictures: rebuilt.
        std::error_code ec;
        std::filesystem::remove(strip, ec);
    }
    std::vector<QImage> thumbs;
    for (int i = 0; i < group.Count(); ++i) {
        const auto picture = group.MakeBmp(group.Text(i), i);
        // A position without a picture still gets an entry, so thumbs[i] stays position i of the
        // group.
        thumbs.push_back(picture ? PictureToImage(*picture) : QImage(kGroupThumb, kGroupThumb, QImage::Format_RGB32));
    }
    if (!useStrip && !thumbs.empty()) {
        // Three thumbnails give a strip 192 pixels wide, the third starting at x = 128.
        QImage whole(kGroupThumb * int(thumbs.size()), kGroupThumb, QImage::Format_RGB32);
        QPainter painter(&whole);
        for (std::size_t i = 0; i < thumbs.size(); ++i)
            painter.drawImage(int(i) * kGroupThumb, 0, thumbs[i]);
        painter.end();
        std::error_code ec;
        if (std::filesystem::is_directory(std::filesystem::path(strip).parent_path(), ec))
            whole.save(QString::fromStdString(strip), "BMP");
    }
    return thumbs;
}

const TPicture* MaterialThumbnail(TMatTex& material)
{
    if (!material.GetSmallBitmap() && material.Owner()) {
        const Tmatdata& group = *material.Owner();
        material.SetSmallBitmap(group.MakeBmp(material.Materijal().PicFile, group.IndexOfEntry(&material)));
    }
    return material.GetSmallBitmap();
}

} // namespace kastro

/*
 * Copies a decoded QImage into a texture's RGBA pixels and leaves the caller's image empty.
 */
#include "render/texture.h"

#include <QImage>

#include <cstring>

namespace kastro {

TTexture TTexture::CreateFromJpg(int id, QImage&& picture)
{
    TTexture texture;
    texture.ID = id;
    const QImage rgb = std::move(picture).convertToFormat(QImage::Format_RGB888);
    picture = QImage();
    if (rgb.isNull())
        return texture;
    texture.width = rgb.width();
    texture.height = rgb.height();
    texture.pixels.resize(size_t(texture.width) * size_t(texture.height));
    auto* out = texture.pixels.data();
    for (int row = rgb.height() - 1; row >= 0; --row) {
        // Fetched row by row because QImage pads rows to four bytes: five pixels hold 15 bytes but
        // occupy 16.
        const uchar* in = rgb.constScanLine(row);
        for (int x = 0; x < rgb.width(); ++x, in += 3)
            *out++ = {in[0], in[1], in[2], 255};
    }
    return texture;
}

} // namespace kastro

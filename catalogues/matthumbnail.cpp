// The 64 x 64 thumbnails of a material group: a tile of the group's thumbnail strip
// "KImage.bmp", or the material's picture fitted on grey.

#include "catalogues/matcatalogue.h"
#include "foundation/folders.h"
#include "foundation/paths.h"
#include "render/picturereaders.h"
#include "render/texture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kastro {

namespace {

constexpr int kThumbSide = 64;
constexpr TColorRGBA kThumbBackground{0xF2, 0xF2, 0xF2, 0xFF};

bool ThumbFileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::unique_ptr<TPicture> EmptyThumbnail()
{
    auto thumb = std::make_unique<TPicture>();
    thumb->width = thumb->height = kThumbSide;
    thumb->pixels.assign(std::size_t(kThumbSide * kThumbSide), kThumbBackground);
    return thumb;
}

// Tile `index` of a strip 64 pixels high; null when the strip does not hold it.
std::unique_ptr<TPicture> StripTile(const std::string& stripFile, int index)
{
    std::ifstream in(stripFile, std::ios::binary);
    const TBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    TPicture strip;
    if (!ReadBmp(bytes, strip) || strip.height < kThumbSide || index < 0 || (index + 1) * kThumbSide > strip.width)
        return nullptr;
    auto tile = EmptyThumbnail();
    const int bottom = strip.height - kThumbSide;  // rows run bottom first
    for (int y = 0; y < kThumbSide; ++y)
        std::copy_n(strip.pixels.begin() + std::ptrdiff_t((bottom + y) * strip.width + index * kThumbSide), kThumbSide,
                    tile->pixels.begin() + std::ptrdiff_t(y * kThumbSide));
    return tile;
}

// The picture scaled to fit with its aspect kept, centred on the grey square.
std::unique_ptr<TPicture> FittedThumbnail(const std::string& file)
{
    auto thumb = EmptyThumbnail();
    const TTexture picture = ThumbFileExists(file) ? TTexture::Load(0, file) : TTexture{};
    if (!picture.HasPixels())
        return thumb;
    const double scale = std::min(double(kThumbSide) / picture.width, double(kThumbSide) / picture.height);
    const int w = std::max(1, int(picture.width * scale)), h = std::max(1, int(picture.height * scale));
    const int x0 = (kThumbSide - w) / 2, y0 = (kThumbSide - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int sx = std::min(picture.width - 1, int(x / scale)), sy = std::min(picture.height - 1, int(y / scale));
            thumb->pixels[std::size_t((y0 + y) * kThumbSide + x0 + x)] =
                picture.pixels[std::size_t(sy * picture.width + sx)];
        }
    return thumb;
}

} // namespace

std::unique_ptr<TPicture> Tmatdata::MakeBmp(const std::string& fn, int Index) const
{
    const std::string groupFolder = FindPathNoCase(Master, Folder);
    if (const std::string strip = FindPathNoCase(groupFolder, "KImage.bmp"); ThumbFileExists(strip))
        return StripTile(strip, Index);
    std::string picture = FindPathInside(groupFolder, fn);
    if (!ThumbFileExists(picture) && !ProgramFolder.empty())
        picture = FindPathInside(ProgramFolder, "img\\" + fn);
    return FittedThumbnail(picture);
}

} // namespace kastro

#include "render/picturereaders.h"

#include "foundation/log.h"
#include "render/tgarunlength.h"

#include <cstdint>

namespace kastro {
namespace {

bool RefuseTga(const char* why)
{
    LogWarning(std::string("TGA picture not read: ") + why);
    return false;
}

} // namespace

// True-colour TGA, uncompressed (type 2) or run-length encoded (type 10), without
// colour map. Rows stay in file order.
bool ReadTga(const TBytes& file, TPicture& out)
{
    out = {};
    if (file.size() < 18)
        return RefuseTga("header too short");
    const uint8_t idLength = file[0];
    const uint8_t colourMapType = file[1];
    const uint8_t imageType = file[2];
    const int width = file[12] | file[13] << 8;
    const int height = file[14] | file[15] << 8;
    const int depth = file[16];
    if (colourMapType != 0 || (imageType != 2 && imageType != 10) || depth < 24)
        return RefuseTga("unsupported kind");
    out.width = width;
    out.height = height;
    if (depth != 32)
        return true; // only 32-bit pictures deliver pixels
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return RefuseTga("size out of range");

    const size_t count = size_t(width) * size_t(height);
    const size_t start = 18 + size_t(idLength); // the identification field precedes the pixels
    if (start > file.size())
        return RefuseTga("the file ends inside its header");
    const uint8_t* in = file.data() + start;
    const size_t available = file.size() - start;

    std::vector<uint8_t> bgra;
    if (imageType == 2) {
        if (available < count * 4)
            return RefuseTga("the file holds fewer pixels than its header claims");
        bgra.assign(in, in + count * 4);
    } else {
        // Each packet of at most 5 bytes writes at most 128 pixels: refuse claims the file cannot back.
        if (available * 128 < count)
            return RefuseTga("the file holds fewer pixels than its header claims");
        bgra.resize(count * 4);
        if (DecodeTgaRunLength(in, available, 4, bgra.data(), count) == SIZE_MAX)
            return RefuseTga("the run-length data ends early");
    }
    std::vector<TColorRGBA> pixels(count);
    for (size_t i = 0; i < count; ++i)
        pixels[i] = {bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i], bgra[4 * i + 3]};
    out.pixels = std::move(pixels);
    return true;
}

} // namespace kastro

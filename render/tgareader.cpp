#include "render/picturereaders.h"

#include "foundation/log.h"

namespace kastro {
namespace {

bool Fail(const char* why)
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
        return Fail("header too short");
    const uint8_t idLength = file[0];
    const uint8_t colourMapType = file[1];
    const uint8_t imageType = file[2];
    const int width = file[12] | file[13] << 8;
    const int height = file[14] | file[15] << 8;
    const int depth = file[16];
    if (colourMapType != 0 || (imageType != 2 && imageType != 10) || depth < 24)
        return Fail("unsupported kind");
    out.width = width;
    out.height = height;
    if (depth != 32)
        return true; // only 32-bit pictures deliver pixels
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return Fail("size out of range");

    const size_t count = size_t(width) * size_t(height);
    const size_t start = 18 + size_t(idLength); // the identification field precedes the pixels
    if (start > file.size())
        return Fail("the file ends inside its header");
    const uint8_t* in = file.data() + start;
    const size_t available = file.size() - start;

    std::vector<TColorRGBA> pixels;
    if (imageType == 2) {
        if (available < count * 4)
            return Fail("the file holds fewer pixels than its header claims");
        pixels.resize(count);
        for (size_t i = 0; i < count; ++i)
            pixels[i] = {in[4 * i + 2], in[4 * i + 1], in[4 * i], in[4 * i + 3]};
    } else {
        // Each packet of at most 5 bytes writes at most 128 pixels: refuse claims the file cannot back.
        if (available * 128 < count)
            return Fail("the file holds fewer pixels than its header claims");
        pixels.resize(count);
        size_t pos = 0, written = 0;
        while (written < count) {
            if (pos >= available)
                return Fail("the run-length data ends early");
            const uint8_t header = in[pos++];
            const bool repeat = header > 127;
            size_t run = repeat ? header - 127 : header + 1;
            run = std::min(run, count - written);
            if (repeat) {
                if (available - pos < 4)
                    return Fail("the run-length data ends early");
                const TColorRGBA p{in[pos + 2], in[pos + 1], in[pos], in[pos + 3]};
                pos += 4;
                for (size_t i = 0; i < run; ++i)
                    pixels[written++] = p;
            } else {
                if ((available - pos) / 4 < run)
                    return Fail("the run-length data ends early");
                for (size_t i = 0; i < run; ++i, pos += 4)
                    pixels[written++] = {in[pos + 2], in[pos + 1], in[pos], in[pos + 3]};
            }
        }
    }
    out.pixels = std::move(pixels);
    return true;
}

} // namespace kastro

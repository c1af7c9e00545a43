/*
 * Decodes a bitmap held in memory into opaque RGBA pixels, bottom row first. The header fields are
 * checked one after another before a pixel is read, and the later reads rely on those checks for
 * their bounds. A refusal logs its reason and leaves the picture empty.
 */
#include "render/picturereaders.h"

#include "foundation/log.h"

namespace kastro {
namespace {

// The top byte is widened before its shift, as a byte promoted to int would run into the sign bit.
// Neither helper checks the offset; the caller does.
uint32_t U32(const TBytes& b, size_t at) { return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24; }
uint16_t U16(const TBytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

bool RefuseBmp(const char* why)
{
    LogWarning(std::string("BMP picture not read: ") + why);
    return false;
}

} // namespace

// Uncompressed Windows bitmaps of 8 (with palette), 24 and 32 bits per pixel.
bool ReadBmp(const TBytes& file, TPicture& out)
{
    out = {};
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M')
        return RefuseBmp("not a bitmap file");
    const uint32_t dataOffset = U32(file, 10);
    const uint32_t headerSize = U32(file, 14);
    const int32_t width = int32_t(U32(file, 18));
    const int32_t rawHeight = int32_t(U32(file, 22));
    const uint16_t bits = U16(file, 28);
    const uint32_t compression = U32(file, 30);
    if (headerSize < 40 || 14ull + headerSize > file.size())
        return RefuseBmp("header too short");
    if (compression != 0 && !(compression == 3 && bits == 32))
        return RefuseBmp("compressed bitmaps are not supported");
    if (bits != 8 && bits != 24 && bits != 32)
        return RefuseBmp("unsupported pixel depth");
    const bool topDown = rawHeight < 0;
    // Widened before the sign is turned, because the lowest 32-bit value has no positive
    // counterpart.
    const int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return RefuseBmp("size out of range");
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
    const uint64_t stride = (uint64_t(width) * bits / 8 + 3) & ~uint64_t(3);
    // The offset is compared first, so that the subtraction cannot wrap below zero.
    if (dataOffset > file.size() || stride * uint64_t(height) > file.size() - dataOffset)
        return RefuseBmp("the file holds fewer pixels than its header claims");

    std::vector<TColorRGBA> palette;
    if (bits == 8) {
        uint32_t colours = U32(file, 46);
        if (colours == 0 || colours > 256)
            colours = 256;
        const uint64_t paletteAt = 14ull + headerSize;
        // The palette must end before the pixels start, which also keeps its entries inside the
        // file.
        if (paletteAt + 4ull * colours > dataOffset)
            return RefuseBmp("palette missing");
        for (uint32_t i = 0; i < colours; ++i) {
            const size_t at = size_t(paletteAt + 4ull * i);
            palette.push_back({file[at + 2], file[at + 1], file[at], 255});
        }
    }

    out.width = width;
    out.height = int(height);
    out.pixels.resize(size_t(width) * size_t(height));
    for (int64_t row = 0; row < height; ++row) {
        const int64_t fileRow = topDown ? height - 1 - row : row; // output is bottom row first
        const uint8_t* src = file.data() + dataOffset + fileRow * stride;
        TColorRGBA* dst = out.pixels.data() + row * width;
        for (int32_t x = 0; x < width; ++x) {
            // An index past a short palette gives opaque black.
            if (bits == 8)
                dst[x] = src[x] < palette.size() ? palette[src[x]] : TColorRGBA{0, 0, 0, 255};
            else {
                const uint8_t* p = src + x * (bits / 8);
                dst[x] = {p[2], p[1], p[0], 255};
            }
        }
    }
    return true;
}

} // namespace kastro

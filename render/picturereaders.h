#pragma once
// Decoders of the picture files that become textures. Each turns the bytes of a
// whole file into 8-bit RGBA pixels, bottom row first, and fails (logging why)
// on anything it cannot read completely; none reads outside the bytes given.

#include <cstdint>
#include <string>
#include <vector>

namespace kastro {

struct TColorRGBA {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const TColorRGBA&) const = default;
};

struct TPicture {
    int width = 0;
    int height = 0;
    std::vector<TColorRGBA> pixels; // empty when the file gave no pixels
};

// Pictures larger than this on either side are refused before any allocation.
constexpr int kMaxPictureSide = 16384;

using TBytes = std::vector<uint8_t>;

bool ReadBmp(const TBytes& file, TPicture& out);
bool ReadJpeg(const TBytes& file, TPicture& out);
bool ReadPng(const TBytes& file, TPicture& out);
// Only 32-bit pictures deliver pixels; a 24-bit one gives its size and no pixels.
bool ReadTga(const TBytes& file, TPicture& out);

} // namespace kastro

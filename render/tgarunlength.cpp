/*
 * Expands TGA run-length packets into whole pixels, checking the input that is left before each
 * read.
 */
#include "render/tgarunlength.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kastro {

std::size_t DecodeTgaRunLength(const std::uint8_t* in, std::size_t available, std::size_t pixelBytes,
                               std::uint8_t* out, std::size_t pixelCount)
{
    std::size_t pos = 0, written = 0;
    while (written < pixelCount) {
        if (pos >= available)
            return SIZE_MAX;
        const std::uint8_t header = in[pos++];
        // The low seven bits hold the length less one, so 0x83 repeats one pixel four times.
        const std::size_t run = std::min<std::size_t>((header & 127) + 1, pixelCount - written);
        if (header & 128) {
            if (available - pos < pixelBytes)
                return SIZE_MAX;
            for (std::size_t i = 0; i < run; ++i, ++written)
                std::memcpy(out + written * pixelBytes, in + pos, pixelBytes);
            pos += pixelBytes;
        } else {
            // A raw packet has to be present in full and is consumed in full even when trimmed, so
            // the returned count ends on a packet boundary.
            const std::size_t stored = ((header & 127) + 1) * pixelBytes;
            if (available - pos < stored)
                return SIZE_MAX;
            std::memcpy(out + written * pixelBytes, in + pos, run * pixelBytes);
            written += run;
            pos += stored;
        }
    }
    return pos;
}

} // namespace kastro

#pragma once
// The run-length packets of TGA pictures, decoded for both TGA readers.

#include <cstddef>
#include <cstdint>

namespace kastro {

// Decodes packets from `in` (at most `available` bytes) into `pixelCount` pixels of
// `pixelBytes` bytes each at `out`. A packet that reaches past the last pixel is
// cut there, so a caller decoding row by row never spills into the next row.
// Returns the bytes used, or SIZE_MAX when the packets end before the pixels do.
std::size_t DecodeTgaRunLength(const std::uint8_t* in, std::size_t available, std::size_t pixelBytes,
                               std::uint8_t* out, std::size_t pixelCount);

} // namespace kastro

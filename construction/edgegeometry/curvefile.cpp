/*
 * Reads a curve file whole into memory, checks its point count against the bytes it holds and only
 * then decodes the points. Numbers are put together byte by byte, so the host's byte order plays
 * no part.
 */
#include "construction/edgegeometry/curvefile.h"

#include "foundation/log.h"
#include "foundation/paths.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace kastro {

namespace {

constexpr std::size_t kRecordSize = 12;

std::uint32_t LittleEndian32(const unsigned char* b)
{
    // The bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
}

float SingleAt(const unsigned char* b)
{
    return std::bit_cast<float>(LittleEndian32(b));
}

} // namespace

std::optional<TAffineVectorList> ReadCurveFile(const std::string& fileName)
{
    std::ifstream file(ToNativeSeparators(fileName), std::ios::binary);
    if (!file)
        return std::nullopt;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.size() < 4) {
        LogWarning("Curve file without a point count, not loaded: " + fileName);
        return std::nullopt;
    }
    const auto count = static_cast<std::int32_t>(LittleEndian32(bytes.data()));
    // The size check above keeps the subtraction from wrapping. A file of 45 bytes has room for 3
    // records, and the 5 bytes left over are ignored.
    const std::size_t available = (bytes.size() - 4) / kRecordSize;
    if (count < 0 || static_cast<std::size_t>(count) > available) {
        LogWarning("Curve file promises " + std::to_string(count) + " points but holds " +
                   std::to_string(available) + ", not loaded: " + fileName);
        return std::nullopt;
    }
    TAffineVectorList points;
    points.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const unsigned char* record = bytes.data() + 4 + static_cast<std::size_t>(i) * kRecordSize;
        // The record's third Single is not read; z is set to 0 instead.
        points.push_back({SingleAt(record), -SingleAt(record + 4), 0});
    }
    return points;
}

} // namespace kastro

#include "plugins/plotnik/pkpbytes.h"

#include "foundation/codepage.h"

#include <algorithm>
#include <cstring>

namespace kastro {

void TPkpWriter::U16(std::uint16_t v)
{
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
}

void TPkpWriter::U32(std::uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        U8(static_cast<std::uint8_t>(v >> shift));
}

void TPkpWriter::F32(float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    U32(bits);
}

void TPkpWriter::ShortString(const std::string& utf8, int width)
{
    std::string bytes = Utf8ToCp1250(utf8);
    bytes.resize(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(width - 1)));
    U8(static_cast<std::uint8_t>(bytes.size()));
    bytes_ += bytes;
    bytes_.append(static_cast<std::size_t>(width - 1) - bytes.size(), '\0');
}

void TPkpWriter::PatchU32(std::size_t at, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        bytes_[at + k] = static_cast<char>(v >> (8 * k));
}

std::string_view TPkpReader::Raw(std::size_t n)
{
    if (n > Left())
        throw EPkpInvalid();
    const std::string_view part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
}

std::uint8_t TPkpReader::U8()
{
    return static_cast<std::uint8_t>(Raw(1)[0]);
}

std::uint16_t TPkpReader::U16()
{
    const std::string_view b = Raw(2);
    return static_cast<std::uint16_t>(std::uint8_t(b[0]) | std::uint8_t(b[1]) << 8);
}

std::uint32_t TPkpReader::U32()
{
    const std::string_view b = Raw(4);
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = v << 8 | std::uint8_t(b[k]);
    return v;
}

float TPkpReader::F32()
{
    const std::uint32_t bits = U32();
    float v = 0;
    std::memcpy(&v, &bits, 4);
    return v;
}

std::string TPkpReader::ShortString(int width)
{
    const std::string_view field = Raw(static_cast<std::size_t>(width));
    const std::size_t length = std::min<std::size_t>(std::uint8_t(field[0]), static_cast<std::size_t>(width - 1));
    return Cp1250ToUtf8(field.substr(1, length));
}

std::uint32_t TPkpReader::Count(std::size_t itemBytes)
{
    const std::uint32_t n = U32();
    if (n > Left() / std::max<std::size_t>(itemBytes, 1))
        throw EPkpInvalid();
    return n;
}

std::string_view TPkpReader::PeekTag() const
{
    return Left() >= 4 ? bytes_.substr(pos_, 4) : std::string_view();
}

bool TPkpReader::SkipTag(const char* tag)
{
    if (PeekTag() != std::string_view(tag, 4))
        return false;
    pos_ += 4;
    return true;
}

} // namespace kastro

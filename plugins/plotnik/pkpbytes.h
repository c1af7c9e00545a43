#pragma once
// The bytes of Plotnik's binary files: little-endian integers and floats written byte
// by byte, 4-character tags, and short strings in fixed-width fields (length byte
// first, Windows-1250 in the file, UTF-8 in memory). The reader never reads past the
// bytes it was given: a file that asks it to is invalid.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kastro {

// A damaged file, with the message the user sees.
class EPkpInvalid : public std::runtime_error {
public:
    explicit EPkpInvalid(const char* message = "Neispravna datoteka !!!") : std::runtime_error(message) {}
};

class TPkpWriter {
public:
    void U8(std::uint8_t v) { bytes_ += static_cast<char>(v); }
    void U16(std::uint16_t v);
    void U32(std::uint32_t v);
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v);
    void Tag(const char* tag) { bytes_.append(tag, 4); }
    void Raw(std::string_view bytes) { bytes_ += bytes; }
    // `width` bytes: the length byte, at most width - 1 characters, zeros after them.
    void ShortString(const std::string& utf8, int width);
    void PatchU32(std::size_t at, std::uint32_t v);

    std::size_t Size() const { return bytes_.size(); }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class TPkpReader {
public:
    explicit TPkpReader(std::string_view bytes) : bytes_(bytes) {}

    std::uint8_t U8();
    std::uint16_t U16();
    std::uint32_t U32();
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32();
    std::string_view Raw(std::size_t n);
    std::string ShortString(int width);
    // A length or count field of 32 bits whose items take at least `itemBytes` each:
    // never more than the bytes left can hold.
    std::uint32_t Count(std::size_t itemBytes);

    // The next 4 bytes, not consumed (empty at the end).
    std::string_view PeekTag() const;
    // Consumes the tag when it comes next; otherwise reads on as if it had been there.
    bool SkipTag(const char* tag);
    std::string_view ReadTag() { return Raw(4); }

    std::size_t Left() const { return bytes_.size() - pos_; }
    std::size_t Position() const { return pos_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace kastro

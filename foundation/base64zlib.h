#pragma once
// Stream content carried as text: zlib-compressed (RFC 1950, default level) and then
// Base64 (RFC 4648, "+" and "/", "=" padding, no line breaks). The order-service
// client sends and receives project data this way.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class Stream;
class MemoryStream;

// Damaged, truncated or invalid data: nothing of it is handed back.
class CompressedTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole stream, from its beginning, as Base64 text of its zlib form; `length` is
// the text's length. For a missing stream the text is empty and `length` untouched.
void CompressToBase64(Stream* stream, int& length, std::string& text);

// The most bytes an inflate hands back unless the caller allows more: a small
// damaged or hostile input can otherwise claim any amount of memory.
constexpr std::size_t DefaultInflateLimit = std::size_t(256) << 20;

// The bytes as one line of Base64 text.
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);

// The bytes of Base64 text. Blanks and line breaks are skipped; any other character
// outside the alphabet or a truncated text throws CompressedTextError.
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

// A new stream, positioned at 0, with the bytes of the Base64 text the source holds
// from its beginning.
std::unique_ptr<MemoryStream> DecodeBase64Stream(Stream& source);

// A new stream, positioned at 0, with the inflated content of the zlib data the
// source holds from its beginning. Empty, damaged or incomplete data, or content of
// more than maxOutput bytes, throws CompressedTextError; no more than maxOutput
// bytes are ever held.
std::unique_ptr<MemoryStream> InflateZlib(Stream& source, std::size_t maxOutput = DefaultInflateLimit);

// DecodeBase64 followed by InflateZlib.
std::unique_ptr<MemoryStream> DecodeBase64Text(const std::string& text, std::size_t maxOutput = DefaultInflateLimit);

} // namespace kastro

#pragma once
// Stream content carried as text: zlib-compressed (RFC 1950, default level) and then
// Base64 (RFC 4648, "+" and "/", "=" padding, no line breaks). The order-service
// client sends and receives project data this way.

#include <memory>
#include <stdexcept>
#include <string>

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

// A new stream, positioned at 0, with the inflated content of the Base64 text.
// Blanks and line breaks in the text are skipped; any other character outside the
// Base64 alphabet, a truncated text or a damaged or incomplete zlib stream throws
// CompressedTextError.
std::unique_ptr<MemoryStream> DecodeBase64Text(const std::string& text);

} // namespace kastro

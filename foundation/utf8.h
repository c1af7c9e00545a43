#pragma once
// UTF-8 and UTF-16 conversions shared by the text files, the property stream and the
// letter-case helpers. Malformed input never stops a conversion: a bad UTF-8 byte or
// a lone surrogate becomes U+FFFD unless the caller decides otherwise.

#include <string>
#include <string_view>

namespace kastro {

void AppendUtf8(std::string& out, char32_t cp);

// Decodes one well-formed UTF-8 sequence at s[i] and advances past it. A malformed
// or overlong sequence, a surrogate or a value above U+10FFFF gives false and
// advances by one byte.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp);

bool IsValidUtf8(std::string_view bytes);
bool IsAscii(std::string_view bytes);

// Code points above U+FFFF become surrogate pairs.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// UTF-16 code units as bytes, and back; an odd last byte is ignored.
std::string Utf16ToBytes(std::u16string_view utf16, bool bigEndian);
std::u16string BytesToUtf16(std::string_view bytes, bool bigEndian);

} // namespace kastro

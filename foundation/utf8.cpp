/*
 * Converts between UTF-8, UTF-16 and UTF-16 bytes, the first two by way of single code points.
 * DecodeUtf8 is the strict reader: the validity check stops at its first failure, while the
 * conversion to UTF-16 writes U+FFFD and goes on from the next byte. AppendUtf8 is the matching
 * writer. No state is kept between calls.
 */
#include "foundation/utf8.h"

namespace kastro {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

// The value is not checked, so callers must keep out surrogates and anything above U+10FFFF.
// U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The index must be below s.size() on entry; cp is written only on success.
bool DecodeUtf8(std::string_view s, std::size_t& i, char32_t& cp)
{
    const auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xE2 >> 4 is 14, so three bytes. A
    // continuation byte, or 0xF8 and above, gives 0.
    const int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return false;
    }
    char32_t value = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        // Skipping only the lead byte keeps a good character behind it: in E2 41 the E2 fails and
        // the next call reads 41 as A.
        if ((cc & 0xC0) != 0x80) {
            ++i;
            return false;
        }
        value = (value << 6) | (cc & 0x3F);
    }
    // The smallest value each length may carry. C0 80 decodes to 0, below the 0x80 required of two
    // bytes, and is refused.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kMin[len] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return false;
    }
    i += len;
    cp = value;
    return true;
}

bool IsValidUtf8(std::string_view bytes)
{
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();)
        if (!DecodeUtf8(bytes, i, cp))
            return false;
    return true;
}

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = kReplacement;
        if (!DecodeUtf8(utf8, i, cp))
            cp = kReplacement;
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 here; its upper ten bits give D83D and its lower ten DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t k = 0; k < utf16.size(); ++k) {
        char32_t cp = utf16[k];
        // The bound is tested before the next unit is read. A high surrogate at the end, or
        // without a low one after it, falls to the branch below.
        if (cp >= 0xD800 && cp <= 0xDBFF && k + 1 < utf16.size() && utf16[k + 1] >= 0xDC00 && utf16[k + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[k + 1] - 0xDC00);
            ++k;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

std::string Utf16ToBytes(std::u16string_view utf16, bool bigEndian)
{
    std::string out;
    out.reserve(utf16.size() * 2);
    for (const char16_t u : utf16) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

std::u16string BytesToUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Unsigned bytes keep values from 0x80 up from sign-extending over the other half of the
        // unit.
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        out.push_back(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
    }
    return out;
}

} // namespace kastro

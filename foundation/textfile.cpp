#include "foundation/textfile.h"

#include "foundation/codepage.h"
#include "foundation/log.h"
#include "foundation/textcase.h"

#include <fstream>
#include <iterator>

namespace kastro {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::string out;
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, c);
    }
    return out;
}

std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian)
{
    std::string out;
    auto put = [&](char32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    };
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        const int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : 0;
        char32_t c = extra ? (b0 & (0x3F >> extra)) : b0;
        for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += extra + 1;
        if (c >= 0x10000) {
            c -= 0x10000;
            put(0xD800 + (c >> 10));
            put(0xDC00 + (c & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

bool IsAscii(std::string_view bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

std::string DecodeText(std::string_view bytes, TextEncoding* detected)
{
    TextEncoding encoding = TextEncoding::Ansi;
    std::string text;
    if (bytes.starts_with(kUtf8Bom)) {
        encoding = TextEncoding::Utf8Bom;
        text = bytes.substr(kUtf8Bom.size());
    } else if (bytes.starts_with("\xFF\xFE")) {
        encoding = TextEncoding::Utf16LE;
        text = Utf16ToUtf8(bytes.substr(2), false);
    } else if (bytes.starts_with("\xFE\xFF")) {
        encoding = TextEncoding::Utf16BE;
        text = Utf16ToUtf8(bytes.substr(2), true);
    } else if (!IsAscii(bytes) && IsValidUtf8(bytes)) {
        encoding = TextEncoding::Utf8;
        text = bytes;
    } else {
        text = Cp1250ToUtf8(bytes);
    }
    if (detected)
        *detected = encoding;
    return text;
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ansi: return Utf8ToCp1250(utf8);
    case TextEncoding::Utf8: return std::string(utf8);
    case TextEncoding::Utf8Bom: return std::string(kUtf8Bom) + std::string(utf8);
    case TextEncoding::Utf16LE: return "\xFF\xFE" + Utf8ToUtf16(utf8, false);
    case TextEncoding::Utf16BE: return "\xFE\xFF" + Utf8ToUtf16(utf8, true);
    }
    return std::string(utf8);
}

bool ReadTextFile(const std::string& path, std::string& utf8, TextEncoding* detected)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return false;
    utf8 = DecodeText(bytes, detected);
    return true;
}

bool WriteTextFile(const std::string& path, std::string_view utf8, TextEncoding encoding)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = EncodeText(utf8, encoding);
    if (out)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        LogWarning("Cannot write the file " + path);
        return false;
    }
    return true;
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace kastro

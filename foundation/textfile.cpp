/*
 * Moves whole text files between their stored bytes and UTF-8 in memory, and cuts such text into
 * lines or joins them again. ReadTextFile takes in the raw bytes and leaves the choice of encoding
 * to DecodeText, which can report it. Handing that value to WriteTextFile, which goes through
 * EncodeText, stores the text in the form it came in.
 */
#include "foundation/textfile.h"

#include "foundation/codepage.h"
#include "foundation/log.h"
#include "foundation/textcase.h"
#include "foundation/utf8.h"

#include <fstream>
#include <iterator>

namespace kastro {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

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
        text = Utf16ToUtf8(BytesToUtf16(bytes.substr(2), false));
    } else if (bytes.starts_with("\xFE\xFF")) {
        encoding = TextEncoding::Utf16BE;
        text = Utf16ToUtf8(BytesToUtf16(bytes.substr(2), true));
    } else if (!IsAscii(bytes) && IsValidUtf8(bytes)) {
        // Plain ASCII does not come here and is reported as Ansi, so letters added to such a text
        // later are stored as Windows-1250 bytes when that encoding is passed back.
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
    case TextEncoding::Utf16LE: return "\xFF\xFE" + Utf16ToBytes(Utf8ToUtf16(utf8), false);
    case TextEncoding::Utf16BE: return "\xFE\xFF" + Utf16ToBytes(Utf8ToUtf16(utf8), true);
    }
    return std::string(utf8);
}

bool ReadTextFile(const std::string& path, std::string& utf8, TextEncoding* detected)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::string bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;  // a folder in the file's place, or a read the system refused
    }
    if (in.bad())
        return false;
    // Reached only after a complete read, so a failure leaves `detected` untouched as well.
    utf8 = DecodeText(bytes, detected);
    return true;
}

bool WriteTextFile(const std::string& path, std::string_view utf8, TextEncoding encoding)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = EncodeText(utf8, encoding);
    if (out)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing writes out the buffered bytes; a full disk shows only then.
    out.close();
    // One test covers every step: a failed open skips the write, and closing a stream that never
    // opened sets the fail state too.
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
        // The text "a\r\n\nb" gives "a", "" and "b": CR LF counts as one end, and the second LF
        // closes an empty line.
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text that ends with a line end adds no empty last line, and an empty text gives no lines.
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

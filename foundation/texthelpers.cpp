/*
 * Splits, joins, replaces and converts short texts, and reads the items of delimited lines. The
 * token list form of ReplaceTokensOnce hands its work to the callback form, and the hexadecimal
 * functions go through Windows-1250 bytes. SplitQuotedText drives a QuotedItemReader, whose Next
 * takes the common item itself and leaves the others to ReadItem. Both move fPos, which between
 * calls stands on a character that is not blank or at the end of the line.
 */
#include "foundation/texthelpers.h"

#include "foundation/codepage.h"
#include "foundation/stringlist.h"
#include "foundation/textcase.h"
#include "foundation/tinteger.h"

#include <algorithm>
#include <random>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace kastro {

std::string TrimLeadingChar(char c, std::string_view text)
{
    const size_t start = text.find_first_not_of(c);
    return start == std::string_view::npos ? std::string() : std::string(text.substr(start));
}

void SplitByChar(char c, std::string_view text, std::vector<std::string>& pieces)
{
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find(c, start);
        if (end == std::string_view::npos) {
            pieces.emplace_back(text.substr(start));
            return;
        }
        // With c as a comma, "a,,b," gives "a", "" and "b"; after the last comma start equals the
        // size and the loop ends.
        pieces.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string JoinTexts(const std::vector<std::string>& texts, std::string_view between)
{
    std::string joined;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            joined += between;
        joined += texts[i];
    }
    return joined;
}

std::string ReplaceTokensOnce(std::string_view text, const std::vector<TTokenValue>& tokens)
{
    std::vector<std::string> names;
    names.reserve(tokens.size());
    for (const TTokenValue& t : tokens)
        names.push_back(t.token);
    return ReplaceTokensOnce(text, names, [&tokens](std::size_t k) { return tokens[k].value; });
}

std::string ReplaceTokensOnce(std::string_view text, const std::vector<std::string>& tokens,
                              const std::function<std::string(std::size_t token)>& valueOf, bool ignoreCase)
{
    // Callers keep pos below text.size(), so the subtraction cannot wrap. An empty token must not
    // match: the main loop would advance by nothing and never end.
    const auto at = [text, ignoreCase](std::size_t pos, const std::string& token) {
        if (token.empty() || text.size() - pos < token.size())
            return false;
        for (std::size_t i = 0; i < token.size(); ++i) {
            const char a = text[pos + i], b = token[i];
            const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
            if (a != b && !(ignoreCase && upper(a) == upper(b)))
                return false;
        }
        return true;
    };
    std::string result;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // tokens.size() stands for no match. As the first listed token wins, a longer token must
        // come before its own prefix: with "%1" ahead of "%10", the text "%10" becomes the value
        // of "%1" followed by "0".
        std::size_t hit = tokens.size();
        for (std::size_t k = 0; k < tokens.size(); ++k)
            if (at(pos, tokens[k])) {
                hit = k;
                break;
            }
        if (hit < tokens.size()) {
            result += valueOf(hit);
            pos += tokens[hit].size();
        } else {
            result += text[pos++];
        }
    }
    return result;
}

std::string ReplaceTextAll(std::string_view text, std::string_view from, std::string_view to)
{
    // An empty search text would be found at every position without moving start, so the loop
    // below would not end.
    if (from.empty())
        return std::string(text);
    // Compare in upper case; the folded letters keep their byte length in the
    // Latin ranges the program uses, so positions match the original text.
    const std::string upperText = UpperUtf8(text), upperFrom = UpperUtf8(from);
    // If folding changed a length, positions in the folded text no longer fit the original; the
    // replacement then matches the exact letter case only.
    if (upperText.size() != text.size() || upperFrom.size() != from.size()) {
        std::string result(text);
        // The search goes on after the inserted text, so replacing "a" by "aa" ends.
        for (size_t pos = result.find(from); pos != std::string::npos; pos = result.find(from, pos + to.size()))
            result.replace(pos, from.size(), to);
        return result;
    }
    std::string result;
    size_t start = 0;
    for (size_t pos = upperText.find(upperFrom); pos != std::string::npos; pos = upperText.find(upperFrom, start)) {
        // The stretch before the hit is taken from the original text, so its letter case survives.
        result.append(text.substr(start, pos - start)).append(to);
        start = pos + from.size();
    }
    result.append(text.substr(start));
    return result;
}

std::string TextToHex(std::string_view utf8)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // The bytes must be unsigned: a negative char would shift to a negative index. Byte 0xE8 gives
    // "E8".
    for (unsigned char byte : Utf8ToCp1250(utf8)) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

namespace {
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace

std::string HexToText(std::string_view hex)
{
    std::string bytes;
    // A single digit left at the end is ignored: "41420" gives "AB".
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes += static_cast<char>(high << 4 | low);
    }
    return Cp1250ToUtf8(bytes);
}

std::string NewGuidText()
{
    // Each thread seeds and keeps its own generator, so calls need no lock.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    const std::uint64_t high = random(), low = random();
    char text[39];
    // The masks set the marks of a random (version 4) GUID: the third group starts with 4, the
    // fourth with 8, 9, A or B. Braces, hyphens and digits make 38 characters, and the buffer has
    // one more for the ending zero.
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>((high & 0x0FFF) | 0x4000),
                  static_cast<unsigned>(((low >> 48) & 0x3FFF) | 0x8000),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
}

std::string GuidToText(const TGuid& guid)
{
    char text[33];
    std::snprintf(text, sizeof text, "%08x%04x%04x%02x%02x%02x%02x%02x%02x%02x%02x", guid.D1, guid.D2, guid.D3,
                  guid.D4[0], guid.D4[1], guid.D4[2], guid.D4[3], guid.D4[4], guid.D4[5], guid.D4[6], guid.D4[7]);
    return text;
}

int IndexOfObjectValue(const StringList& list, int value)
{
    for (int i = 1; i < list.Count(); ++i) {
        // The pointer form of any_cast gives null for an empty object or one of another type, so
        // such lines are passed over without an exception.
        const auto* boxed = std::any_cast<Tinteger>(&list.Object(i));
        if (boxed && boxed->value == value)
            return i;
    }
    return 0;
}

std::string QuoteText(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

void SplitQuotedText(std::vector<std::string>& items, std::string_view text, char delimiter)
{
    items.clear();
    QuotedItemReader reader(text, delimiter);
    for (std::string_view item; reader.Next(item);)
        items.emplace_back(item);
}

QuotedItemReader::QuotedItemReader(std::string_view text, char delimiter)
    : fText(text.substr(0, text.find('\0'))), fDelimiter(delimiter)
{
    fPos = SkipBlanks(0);
}

std::size_t QuotedItemReader::SkipBlanks(std::size_t pos) const
{
    while (pos < fText.size() && IsBlank(fText[pos]))
        ++pos;
    return pos;
}

bool QuotedItemReader::ReadItem(std::string_view& item)
{
    // Worked on in locals: item may not be seen to alias the reader's members.
    const char* const text = fText.data();
    const std::size_t size = fText.size();
    std::size_t pos = fPos;
    if (pos >= size)
        return false;
    // Gives size when no quote is left, so a quoted item that is never closed runs to the end of
    // the line.
    const auto quoteFrom = [text, size](std::size_t from) {
        const void* quote = from < size ? std::memchr(text + from, '"', size - from) : nullptr;
        return quote ? std::size_t(static_cast<const char*>(quote) - text) : size;
    };
    if (text[pos] == '"') {
        const std::size_t start = pos + 1;
        std::size_t quote = quoteFrom(start);
        // For "a""b" the first closing quote found has another right after it: fUnquoted takes a,
        // then one quote, then b, and the loop stops at the last quote.
        if (quote + 1 < size && text[quote + 1] == '"') {
            // A doubled quote: the item is copied, one quote for each pair.
            fUnquoted.assign(text + start, quote - start);
            while (quote + 1 < size && text[quote + 1] == '"') {
                fUnquoted += '"';
                const std::size_t from = quote + 2;
                quote = quoteFrom(from);
                fUnquoted.append(text + from, quote - from);
            }
            item = fUnquoted;
        } else {
            item = std::string_view(text + start, quote - start);
        }
        pos = quote < size ? quote + 1 : size;
    } else {
        const std::size_t start = pos;
        // Spaces count as text here: with a comma as delimiter, "a b ,c" gives "a b " with its
        // trailing space, then "c".
        while (pos < size && static_cast<unsigned char>(text[pos]) >= 32 && text[pos] != fDelimiter)
            ++pos;
        item = std::string_view(text + start, pos - start);
    }
    // Mostly the delimiter follows at once: blanks before and after it are skipped
    // either way (a blank delimiter among them too).
    if (pos < size && text[pos] == fDelimiter) {
        // Only one delimiter is taken per item, so the next call finds a second one at its start
        // and returns an empty item.
        ++pos;
    } else {
        pos = SkipBlanks(pos);
        if (pos < size && text[pos] == fDelimiter)
            ++pos;
    }
    if (pos < size && IsBlank(text[pos]))
        pos = SkipBlanks(pos);
    fPos = pos;
    return true;
}

std::string ChangeFileExtLower(std::string_view fileName)
{
    const std::string extension = std::filesystem::path(std::string(fileName)).extension().string();
    if (extension.empty())
        return std::string(fileName);
    const std::string upperName = UpperUtf8(fileName), upperExt = UpperUtf8(extension);
    // The first occurrence counts, not the last: "Plan.TXT.txt" becomes "Plan". The position is
    // applied to the original name, so folding has to keep byte lengths; the letter case of the
    // result is not changed.
    const size_t pos = upperName.find(upperExt);
    return std::string(fileName.substr(0, pos == std::string::npos ? fileName.size() : pos));
}

} // namespace kastro

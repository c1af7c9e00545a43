#include "foundation/textcase.h"

#include "foundation/utf8.h"

#include <locale>
#include <stdexcept>

namespace kastro {
namespace {

char32_t UpperCodePoint(char32_t c)
{
    if (c >= U'a' && c <= U'z')
        return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 32;
    if (c == 0xFF)
        return 0x178;
    // Latin Extended-A pairs an upper and a lower letter; the pairs start on an even
    // code point except in the two runs below, which start on an odd one.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c % 2 == 0) ? c - 1 : c;
    if (c >= 0x100 && c <= 0x177 && c != 0x131 && c != 0x138)
        return (c % 2 == 1) ? c - 1 : c;
    return c;
}

// The base letter of an upper-case Latin-1 or Latin Extended-A letter with a mark.
char32_t BaseLetter(char32_t c)
{
    static constexpr std::string_view latin1 = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO/OUUUUYTY";
    static constexpr std::string_view extendedA =
        "AAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLLLLLNNNNNNNNNOOOOOOOORRRRRRSSSSSSSSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";
    if (c >= 0xC0 && c < 0x100)
        return char32_t(latin1[c - 0xC0]);
    if (c >= 0x100 && c < 0x180)
        return char32_t(extendedA[c - 0x100]);
    return c;
}

// The folded text with every marked letter replaced by its base letter.
std::string BaseLetters(std::string_view upper)
{
    std::string out;
    size_t i = 0;
    while (i < upper.size()) {
        const size_t start = i;
        char32_t c = 0;
        if (!DecodeUtf8(upper, i, c)) {
            out += upper[start];
            continue;
        }
        AppendUtf8(out, BaseLetter(c));
    }
    return out;
}

// The user's collation, or none where it is the order of code points.
const std::collate<char>* UserCollation()
{
    static const std::locale* const user = []() -> const std::locale* {
        try {
            auto* locale = new std::locale("");
            const auto& collate = std::use_facet<std::collate<char>>(*locale);
            const std::string marked = "\xC4\x8C", next = "D";  // "Č" sorts before "D" in a real collation
            if (collate.compare(marked.data(), marked.data() + marked.size(), next.data(), next.data() + 1) < 0)
                return locale;
            delete locale;
        } catch (const std::runtime_error&) {
            // An unknown locale in the environment: the built-in order below.
        }
        return nullptr;
    }();
    return user ? &std::use_facet<std::collate<char>>(*user) : nullptr;
}

} // namespace

bool TextLessCollated(std::string_view a, std::string_view b)
{
    const std::string ua = UpperUtf8(a), ub = UpperUtf8(b);
    if (const std::collate<char>* collate = UserCollation())
        return collate->compare(ua.data(), ua.data() + ua.size(), ub.data(), ub.data() + ub.size()) < 0;
    const std::string ba = BaseLetters(ua), bb = BaseLetters(ub);
    return ba != bb ? ba < bb : ua < ub;
}

std::string UpperUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        char32_t c = 0;
        if (!DecodeUtf8(text, i, c)) {  // a malformed byte is kept as it is
            out += text[start];
            continue;
        }
        const char32_t u = UpperCodePoint(c);
        if (u == c)
            out.append(text.substr(start, i - start));
        else
            AppendUtf8(out, u);
    }
    return out;
}

bool SameTextUtf8(std::string_view a, std::string_view b)
{
    // Folding keeps the byte length of every character, so texts of different lengths
    // differ; an ASCII start is compared in place, the rest (if any) folded.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 0x80 || y >= 0x80)
            return UpperUtf8(a.substr(i)) == UpperUtf8(b.substr(i));
        if (x != y && UpperCodePoint(x) != UpperCodePoint(y))
            return false;
    }
    return true;
}

std::string TrimBlanks(std::string_view s)
{
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ')
        s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ')
        s.remove_suffix(1);
    return std::string(s);
}

} // namespace kastro

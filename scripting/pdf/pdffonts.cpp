/*
 * Finds an embeddable TrueType file through fontconfig and reads from such a file where its
 * underline and strike-out lines belong. The lookup gives a path or an empty string, and the line
 * reader accepts either, answering with default values when it has nothing to read. Table offsets
 * are checked against the file's size, so a short or damaged file also ends in those defaults.
 */
#include "scripting/pdf/pdffonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

namespace kastro {

std::string MatchPdfFontFile(const std::string& family, bool bold, bool italic)
{
    static std::once_flag once;
    std::call_once(once, [] { FcInit(); });
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The writer embeds single TrueType files only (no collections, no CFF outlines).
    FcPatternAddString(pattern, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
    // Both substitutions have to run before the match: they apply the configuration's aliases and
    // fill in the properties the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig answers with the nearest font, not necessarily one that meets the request, so
    // format and face are checked again below.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string file;
    FcChar8* path = nullptr;
    FcChar8* format = nullptr;
    int index = 0;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch
        && FcPatternGetString(match, FC_FONTFORMAT, 0, &format) == FcResultMatch
        && std::string(reinterpret_cast<const char*>(format)) == "TrueType"
        && (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch || index == 0)) {
        // The path belongs to the match, so it is copied before the match is destroyed.
        file = reinterpret_cast<const char*>(path);
        if (file.size() < 4 || (file.compare(file.size() - 4, 4, ".ttf") != 0 && file.compare(file.size() - 4, 4, ".TTF") != 0))
            file.clear();
    }
    if (match)
        FcPatternDestroy(match);
    return file;
}

namespace {

// Big-endian numbers of a font file; zero past its end.
class TFontBytes {
public:
    explicit TFontBytes(std::vector<unsigned char> bytes) : fBytes(std::move(bytes)) {}
    // Reading past the end gives 0 instead of failing, which callers treat as a missing value.
    std::uint32_t U16(std::size_t at) const { return at + 2 <= fBytes.size() ? (fBytes[at] << 8) | fBytes[at + 1] : 0; }
    std::int16_t S16(std::size_t at) const { return std::int16_t(U16(at)); }
    std::uint32_t U32(std::size_t at) const { return (U16(at) << 16) | U16(at + 2); }
    // The offset of a table and whether it holds `need` bytes.
    std::size_t Table(const char* tag, std::size_t need) const
    {
        const std::uint32_t want = std::uint32_t(tag[0]) << 24 | std::uint32_t(tag[1]) << 16 | std::uint32_t(tag[2]) << 8 |
            std::uint32_t(tag[3]);
        // The table count is at byte 4 and the 16-byte records start at 12, so record 2 is at 44.
        // Within a record the offset is at 8 and the length at 12.
        for (std::uint32_t k = 0, count = U16(4); k < count; ++k) {
            const std::size_t record = 12 + 16 * std::size_t(k);
            if (U32(record) == want) {
                const std::size_t offset = U32(record + 8);
                // Zero can mean "not usable" because offset 0 is the font's own header, never a
                // table.
                return U32(record + 12) >= need && offset + need <= fBytes.size() ? offset : 0;
            }
        }
        return 0;
    }

private:
    std::vector<unsigned char> fBytes;
};

} // namespace

TPdfTextLines PdfTextLinesOf(const std::string& fontFile)
{
    TPdfTextLines lines;
    std::ifstream in(fontFile, std::ios::binary);
    if (fontFile.empty() || !in)
        return lines;
    const TFontBytes font(std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}));
    const std::size_t head = font.Table("head", 54);
    // Without a positive unit count the division in perMille has no meaning, so the defaults are
    // returned.
    const float unitsPerEm = head ? float(font.U16(head + 18)) : 0;
    if (unitsPerEm <= 0)
        return lines;
    const auto perMille = [unitsPerEm](float units) { return units * 1000 / unitsPerEm; };
    if (const std::size_t post = font.Table("post", 12); post && font.S16(post + 10) > 0) {
        // The file states the top of each line.
        lines.underlineThickness = perMille(font.S16(post + 10));
        // Half the thickness moves from the top to the middle: with 1000 units per em, a top of
        // -75 and a thickness of 50 give -100.
        lines.underlinePosition = perMille(font.S16(post + 8)) - lines.underlineThickness / 2;
    }
    // 30 bytes just cover the last field read, at 28. A thickness of zero or less keeps both
    // default values.
    if (const std::size_t os2 = font.Table("OS/2", 30); os2 && font.S16(os2 + 26) > 0) {
        lines.strikeOutThickness = perMille(font.S16(os2 + 26));
        lines.strikeOutPosition = perMille(font.S16(os2 + 28)) - lines.strikeOutThickness / 2;
    }
    return lines;
}

} // namespace kastro

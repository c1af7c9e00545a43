#include "scripting/pdf/pdffonts.h"

#include <fontconfig/fontconfig.h>

#include <mutex>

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
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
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
        file = reinterpret_cast<const char*>(path);
        if (file.size() < 4 || (file.compare(file.size() - 4, 4, ".ttf") != 0 && file.compare(file.size() - 4, 4, ".TTF") != 0))
            file.clear();
    }
    if (match)
        FcPatternDestroy(match);
    return file;
}

} // namespace kastro

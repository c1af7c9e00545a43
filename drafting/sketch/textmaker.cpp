/*
 * Turns a string and a font description into a flat curve outline. MakeFontCurve has fontconfig
 * resolve the font to a file and face index, opens that face with FreeType and sends the character
 * outlines through TGlyphWalker, which flattens each contour into its own part of the result.
 * Matches and opened faces are kept in one process-wide cache. The cache's mutex has to be held
 * from the face lookup until the last glyph is read, because pixel size, transform and glyph slot
 * are state of the shared face.
 */
#include "drafting/sketch/planetext.h"

#include "drafting/paths/pathdata.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

namespace kastro {

namespace {

// The file and face index fontconfig matches for the font; "Default" asks for the
// default face.
bool MatchFontFileUncached(const TTextFont& font, std::string& file, int& index)
{
    static std::once_flag once;
    std::call_once(once, [] { FcInit(); });
    // The lower-case copy serves only the comparison with "default"; the family is passed on in
    // its original spelling.
    std::string lower = font.Name;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    FcPattern* pattern = FcPatternCreate();
    if (lower != "default" && !font.Name.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.Name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, font.Style & fsBold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.Style & fsItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to complete the pattern before FcFontMatch runs. The match is the
    // nearest font, not necessarily the requested family or style, so MakeFontCurve later checks
    // the style flags of the face itself.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    bool found = false;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
        // The string belongs to match, so it is copied out before that pattern is destroyed.
        file = reinterpret_cast<const char*>(path);
        index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        found = true;
    }
    if (match)
        FcPatternDestroy(match);
    return found;
}

// Fonts and faces are looked up once: a dimension rebuilds its text on every change.
struct TFaceCache {
    std::mutex lock;
    FT_Library library = nullptr;
    // The key holds name, bold and italic but no size, since the size is set on the face for each
    // text. Two names that resolve to the same file and index share one entry in faces.
    std::map<std::pair<std::string, std::int32_t>, std::pair<std::string, int>> files;
    std::map<std::pair<std::string, int>, FT_Face> faces;
    ~TFaceCache()
    {
        // Faces go before the library: FT_Done_FreeType frees the faces still open, and releasing
        // them afterwards would touch freed memory.
        for (auto& [key, face] : faces)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

TFaceCache& FaceCache()
{
    static TFaceCache cache;
    return cache;
}

// The face for the font, or null; the caller holds the cache's lock.
FT_Face FindFace(TFaceCache& cache, const TTextFont& font)
{
    if (!cache.library && FT_Init_FreeType(&cache.library))
        return nullptr;
    const auto key = std::make_pair(font.Name, font.Style & (fsBold | fsItalic));
    auto file = cache.files.find(key);
    if (file == cache.files.end()) {
        // A failed match is not stored, so the next text in this font searches again.
        std::pair<std::string, int> found;
        if (!MatchFontFileUncached(font, found.first, found.second))
            return nullptr;
        file = cache.files.emplace(key, found).first;
    }
    auto face = cache.faces.find(file->second);
    if (face == cache.faces.end()) {
        FT_Face opened = nullptr;
        if (FT_New_Face(cache.library, file->second.first.c_str(), file->second.second, &opened))
            return nullptr;
        face = cache.faces.emplace(file->second, opened).first;
    }
    return face->second;
}

// Walks the glyph outlines into figures; every contour is closed. Device Y runs
// downwards, so the outline's Y (up) is negated into the text's Z.
struct TGlyphWalker {
    TCPathData path;
    TCurveOutline* outline;
    float flatness;
    TPointF pen;
    bool open = false;

    // FreeType coordinates count 64 to the pixel. With pen.Y = 30, a point at y = 640 lies 10
    // pixels above the baseline and gives 20.
    TPointF At(const FT_Vector* v) const { return {pen.X + float(v->x) / 64, pen.Y - float(v->y) / 64}; }
    // FreeType reports no end of a contour, so MoveTo calls this for the previous contour and
    // MakeFontCurve for a glyph's last one. The 0.02 undoes the fifty-fold pixel size: size 10 is
    // loaded at 500 pixels and comes out as 10.
    void EndFigure()
    {
        if (!open)
            return;
        path.ClosePath();
        path.Scale(0.02f, 0.02f);
        path.FlattenToAffineVectorArray(&outline->NewOutLinePart(), flatness);
        path.Clear();
        open = false;
    }
    static int MoveTo(const FT_Vector* to, void* user)
    {
        auto* w = static_cast<TGlyphWalker*>(user);
        w->EndFigure();
        w->path.MoveTo(w->At(to));
        w->open = true;
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user)
    {
        auto* w = static_cast<TGlyphWalker*>(user);
        w->path.LineTo(w->At(to));
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
    {
        auto* w = static_cast<TGlyphWalker*>(user);
        w->path.QuadCurveTo(w->At(control), w->At(to));  // raised to a cubic CurveTo
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
    {
        auto* w = static_cast<TGlyphWalker*>(user);
        w->path.CurveTo(w->At(c1), w->At(c2), w->At(to));
        return 0;
    }
};

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::u32string CodePoints(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow. For C3 A9, C3 >> 5 is 6, so one follows; C3 &
        // 1F is 3, and (3 << 6) | 29 gives E9.
        const int extra = c < 0x80 ? 0 : c >> 5 == 6 ? 1 : c >> 4 == 14 ? 2 : c >> 3 == 30 ? 3 : -1;
        // A byte that cannot lead, or a sequence cut off by the end of the text, yields one
        // replacement character, and decoding resumes at the next byte.
        if (extra < 0 || i + std::size_t(extra) >= text.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

} // namespace

std::unique_ptr<TCurveOutline> TCTextMaker::MakeFontCurve(const std::string& atext, const TTextFont& Font)
{
    auto outline = std::make_unique<TCurveOutline>();
    if (atext.empty())
        return outline;
    TFaceCache& cache = FaceCache();
    std::lock_guard guard(cache.lock);
    if (FT_Face face = FindFace(cache, Font)) {
        // Fifty times the pixel height, as the glyph steps are then fine enough.
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(std::max(1, Font.Size) * 50));
        // In 16.16 fixed point 0x366A is about 0.21, so a point 100 units up moves 21 to the
        // right. It is used only if italic was asked for and the matched face is upright;
        // otherwise the null matrix resets what an earlier text left on the face.
        FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
        const bool slant = Font.Style & fsItalic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
        FT_Set_Transform(face, slant ? &shear : nullptr, nullptr);
        TGlyphWalker walker{{}, outline.get(), Flatness(Font.Size), {}};
        const FT_Outline_Funcs funcs{&TGlyphWalker::MoveTo, &TGlyphWalker::LineTo, &TGlyphWalker::ConicTo,
                                     &TGlyphWalker::CubicTo, 0, 0};
        const float ascent = float(face->size->metrics.ascender) / 64;
        // The baseline sits one ascent down, which puts the top of the line at zero.
        walker.pen = {0, ascent};
        for (char32_t cp : CodePoints(atext)) {
            if (FT_Load_Char(face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING))
                continue;
            if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
                // The strength is a 24th of the pixel height in 64ths: size 12 gives 1600, or 25
                // pixels.
                if (Font.Style & fsBold && !(face->style_flags & FT_STYLE_FLAG_BOLD))
                    FT_Outline_Embolden(&face->glyph->outline, FT_Pos(Font.Size * 50 * 64 / 24));
                FT_Outline_Decompose(&face->glyph->outline, &funcs, &walker);
                walker.EndFigure();
            }
            walker.pen.X += float(face->glyph->advance.x) / 64;
        }
    }
    return outline;
}

} // namespace kastro

/*
 * Draws text as textured quads whose glyphs are cut from a grid picture. PrepareToDraw sets the
 * OpenGL state and, while Changed is set, loads the picture through Prepare, so it has to run
 * before the writing methods. WriteFont works out the grid cell from o1 alone, whereas Write1Plane
 * goes through SetTYTX and the ranges in AsciList. Faas and Offset carry the last range found from
 * one character to the next.
 */
#include "render/texturefont.h"

#include "foundation/log.h"
#include "render/glcontext.h"
#include "render/texture.h"

#include <GL/glu.h>

#include <filesystem>
#include <mutex>
#include <set>

namespace kastro {

TTextureFont::TTextureFont(std::string fileName) : BmpName(std::move(fileName)) {}

TTextureFont::~TTextureFont() { DeleteTextureName(Fhandle); }

void TTextureFont::Prepare()
{
    // Cleared before anything can fail, so a missing or unreadable picture is not tried again at
    // every draw, but after the next Refresh or change of picture.
    Changed = false;
    if (BmpName.empty())
        return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(BmpName, ec)) {
        // Without its picture every glyph draws as a plain quad: said once per file
        // in the log, and not put in front of the user for every view that draws text.
        static std::mutex guard;
        static std::set<std::string> told;
        const std::lock_guard lock(guard);
        if (told.insert(BmpName).second)
            LogWarning("Font picture " + BmpName + " not found: texts draw as plain boxes");
        return;
    }
    const TTexture picture = TTexture::Load(1, BmpName);
    if (!picture.HasPixels())
        return;
    // A reload goes into the existing texture name, so Handle() keeps its value.
    UploadRepeatingPicture(Fhandle, picture);
}

static void SelectUnit(int unit)
{
    // Where the entry point is null, the active unit stays as it is.
    if (CurrentGL().ActiveTexture)
        CurrentGL().ActiveTexture(GL_TEXTURE0 + unit);
}

// For picking, texturing, alpha test and blending go off, so a quad fills its whole area with the
// plain current colour instead of the glyph's shape.
void TTextureFont::PrepareToDraw(bool isPicking)
{
    if (isPicking) {
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
        SelectUnit(1);
        glDisable(GL_TEXTURE_2D);
        SelectUnit(0);
        glDisable(GL_TEXTURE_2D);
    } else {
        // Unit 0 first: a renderer may leave another unit active, which would then
        // keep the font's texture enabled for everything drawn after the text.
        SelectUnit(0);
        glEnable(GL_TEXTURE_2D);
        // Loaded here because the upload needs a current context, and after unit 0 is selected
        // because the upload binds the texture to the active unit.
        if (Changed)
            Prepare();
        if (Fhandle)
            glBindTexture(GL_TEXTURE_2D, Fhandle);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
    }
    // Generated coordinates would override the glTexCoord2f values that select the glyphs, and a
    // line polygon mode would draw just the outlines of the quads.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void TTextureFont::WriteFont(bool isPicking, int plane, float cx, float cy, float cz, const std::string& text)
{
    if (plane < 0 || plane > 9)
        return;
    // While picking, the caller's colour must stay, since the colour is what a pick reads back.
    if (!isPicking)
        glColor3f(0, 0, 0);
    const float n = float(text.size());
    // Planes 0, 4 and 7 walk r downwards from cx plus half the row's width, the others upwards
    // from cx minus half. Three glyphs of 0.06 start 0.09 from cx.
    const bool backwards = plane == 0 || plane == 4 || plane == 7;
    float r = backwards ? cx + Xs * n / 2 : cx - Xs * n / 2;
    const float step = backwards ? -Xs : Xs;
    // b is the edge the glyphs start from, 0.01 away from -cy: for cy = 1 it is -1.01 on planes 0
    // to 2 and 9, where the quads extend to b - Y, and -0.99 on the others, where they extend to b
    // + Y.
    const bool below = plane <= 2 || plane == 9;
    const float b = below ? -(cy + 0.01f) : -(cy - 0.01f);
    const float c = cz;
    const float X = Xs, Y = Ys;
    glBegin(GL_QUADS);
    for (const char ch : text) {
        // The mask wraps characters below o1 to high cells: with o1 = 32, code 10 gives 234.
        const int k = (uint8_t(ch) - o1) & 0xFF;
        const float u0 = float(k % Xcnt) / Xcnt, u1 = u0 + 1.0f / Xcnt;
        // Rows count from the top of the picture, where v is 1. Cells past the grid rely on
        // GL_REPEAT: with o1 = 32 and 4 x 4 glyphs, '1' (49) is cell 17, row 4, so v runs from 0
        // to -0.25 and shows row 0.
        const float vT = 1 - float(k / Xcnt) / Ycnt, vB = vT - 1.0f / Ycnt;
        auto v = [](float u, float t, float x, float y, float z) {
            glTexCoord2f(u, t);
            glVertex3f(x, y, z);
        };
        switch (plane) {
        case 0: v(u0, vB, b, c, r); v(u1, vB, b, c, r - X); v(u1, vT, b - Y, c, r - X); v(u0, vT, b - Y, c, r); break;
        case 1: v(u0, vB, r, c, b); v(u1, vB, r + X, c, b); v(u1, vT, r + X, c, b - Y); v(u0, vT, r, c, b - Y); break;
        case 2: v(u0, vB, b, r, c); v(u1, vB, b, r + X, c); v(u1, vT, b - Y, r + X, c); v(u0, vT, b - Y, r, c); break;
        case 3: v(u0, vB, r, b, c); v(u1, vB, r + X, b, c); v(u1, vT, r + X, b + Y, c); v(u0, vT, r, b + Y, c); break;
        case 4: v(u0, vB, c, b, r); v(u1, vB, c, b, r - X); v(u1, vT, c, b + Y, r - X); v(u0, vT, c, b + Y, r); break;
        case 5: v(u0, vB, c, r, b); v(u1, vB, c, r + X, b); v(u1, vT, c, r + X, b + Y); v(u0, vT, c, r, b + Y); break;
        case 6: v(u0, vB, b, r, c); v(u1, vB, b, r + X, c); v(u1, vT, b + Y, r + X, c); v(u0, vT, b + Y, r, c); break;
        case 7: v(u1, vB, r, b, c); v(u1, vT, r, b + Y, c); v(u0, vT, r + X, b + Y, c); v(u0, vB, r + X, b, c); break;
        case 8: v(u1, vB, c, b, r); v(u1, vT, c, b + Y, r); v(u0, vT, c, b + Y, r - X); v(u0, vB, c, b, r - X); break;
        case 9: v(u0, vB, c, r, b); v(u1, vB, c, r + X, b); v(u1, vT, c, r + X, b - Y); v(u0, vT, c, r, b - Y); break;
        }
        r += step;
    }
    glEnd();
}

void TTextureFont::Write(bool isPicking, const std::string& text, float cx, float cy, float cz, int plane)
{
    if (!text.empty())
        WriteFont(isPicking, plane, cx, cy, cz, text);
}

// Uses the same axes and 0.01 offsets as WriteFont with cz = 0; planes above 5 draw nothing.
void TTextureFont::WriteCenterPoint(int plane, float cx, float cy)
{
    const float a = -(cy + 0.01f), b = -(cy - 0.01f);
    float p[3];
    switch (plane) {
    case 0: p[0] = a, p[1] = 0, p[2] = cx; break;
    case 1: p[0] = cx, p[1] = 0, p[2] = a; break;
    case 2: p[0] = a, p[1] = cx, p[2] = 0; break;
    case 3: p[0] = cx, p[1] = b, p[2] = 0; break;
    case 4: p[0] = 0, p[1] = b, p[2] = cx; break;
    case 5: p[0] = 0, p[1] = cx, p[2] = b; break;
    default: return;
    }
    glBegin(GL_POINTS);
    glVertex3fv(p);
    glEnd();
}

// Returns where the row starts: four glyphs of 0.02 at x = 1 start at 1 for Left, 0.92 for Right
// and 0.96 for Center.
float TTextureFont::GetXpos(int textLength, float x) const
{
    switch (Allign) {
    case TFontAlignment::Left: return x;
    case TFontAlignment::Right: return x - textLength * Xs;
    case TFontAlignment::Center: break;
    }
    return x - Xs * textLength / 2;
}

void TTextureFont::AddAscii(uint8_t first, uint8_t last, uint8_t startGlyph)
{
    AsciList.push_back(std::make_unique<TAsciiGlyph>(TAsciiGlyph{first, last, startGlyph}));
}

// The first matching range wins, so the order of the AddAscii calls settles overlaps. Without a
// match, Faas and Offset keep their earlier values.
void TTextureFont::FindGliph(uint8_t character)
{
    for (auto& range : AsciList)
        if (character >= range->minascii && character <= range->MaxAscii) {
            // Points at the heap object, so it stays valid when AsciList grows; emptying the list
            // has to reset it, as AsciListFree does.
            Faas = range.get();
            Offset = range->StartGlyph;
            return;
        }
}

void TTextureFont::SetTYTX(uint8_t character, float& tx, float& ty)
{
    if (!Faas || character < Faas->minascii || character > Faas->MaxAscii)
        FindGliph(character);
    // With no range found so far, the space character becomes cell 0: on a 16 x 16 grid 'A' (65)
    // is cell 33, giving tx = 1/16 and ty = 1 - 2/16 = 0.875.
    if (!Faas)
        Offset = 32;
    const int k = character - Offset;
    // The second modulo keeps the column from going negative for characters below Offset: k = -3
    // with 16 columns gives 13.
    tx = float(((k % Xcnt) + Xcnt) % Xcnt) / Xcnt;
    ty = 1 - float(k / Xcnt) / Ycnt;
}

void TTextureFont::Write1Plane(bool isPicking, const std::string& text, float cx, float cy, int plane)
{
    if (text.empty() || (plane != 0 && plane != 1))
        return;
    float r = GetXpos(int(text.size()), cx);
    const float du = 1.0f / Xcnt, dv = 1.0f / Ycnt;
    glBegin(GL_QUADS);
    for (const char ch : text) {
        float tx = 0, ty = 0;
        SetTYTX(uint8_t(ch), tx, ty);
        auto v = [](float u, float t, float x, float y) {
            glTexCoord2f(u, t);
            glVertex3f(x, y, 0);
        };
        if (plane == 0) {
            const float g = cy - 0.001f;
            v(tx, ty, r, g); v(tx + du, ty, r + Xs, g); v(tx + du, ty - dv, r + Xs, g - Ys); v(tx, ty - dv, r, g - Ys);
        } else {
            // Here the glyph's foot lies at the larger x and the row advances along y, so the text
            // is turned a quarter turn and reads upwards.
            const float l = cy + Ys + 0.001f;
            v(tx, ty - dv, l, r); v(tx + du, ty - dv, l, r + Xs); v(tx + du, ty, l - Ys, r + Xs); v(tx, ty, l - Ys, r);
        }
        r += Xs;
    }
    glEnd();
}

TTextureFont& InitDefaultTextureFont(const std::string& fileName)
{
    // The file name counts in the first call alone; later calls get the same font whatever name
    // they pass.
    static std::unique_ptr<TTextureFont> font;
    if (!font) {
        font = std::make_unique<TTextureFont>(fileName);
        font->Offset = 0;
        font->o1 = 0;
        font->Xcnt = font->Ycnt = 16;
        font->Xs = font->Ys = 0.02f;
    }
    return *font;
}

std::unique_ptr<TTextureFont> CreateTextureFont(const std::string& fileName)
{
    auto font = std::make_unique<TTextureFont>(fileName);
    font->Offset = 0;
    // With o1 = 0 the character code is itself the cell in WriteFont: 'A' (65) is column 1 of row
    // 4.
    font->o1 = 0;
    font->Xcnt = font->Ycnt = 16;
    font->Xs = font->Ys = 0.025f;
    font->Changed = true;
    return font;
}

} // namespace kastro

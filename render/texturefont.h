#pragma once
// Texts drawn as textured quads, one per character, cut from a font picture that
// holds the glyphs in a regular grid.

#include "render/glentrypoints.h"

#include <memory>
#include <string>
#include <vector>

namespace kastro {

// Characters minascii..MaxAscii take their glyphs from grid cell StartGlyph on.
struct TAsciiGlyph {
    uint8_t minascii = 0, MaxAscii = 0, StartGlyph = 0;
};

enum class TFontAlignment { Left, Right, Center };

class TTextureFont {
public:
    explicit TTextureFont(std::string fileName);
    ~TTextureFont();
    TTextureFont(const TTextureFont&) = delete;
    TTextureFont& operator=(const TTextureFont&) = delete;

    // The picture is loaded again at the next draw.
    void Refresh() { Changed = true; }
    // Another picture file, loaded at the next draw; the same file changes nothing.
    void SetPicture(const std::string& fileName)
    {
        if (BmpName != fileName) {
            BmpName = fileName;
            Refresh();
        }
    }
    void Prepare();
    void PrepareToDraw(bool isPicking);
    // A row of glyphs in one of ten orientations (planes 0 to 9), centred on the point.
    void WriteFont(bool isPicking, int plane, float cx, float cy, float cz, const std::string& text);
    void Write(bool isPicking, const std::string& text, float cx, float cy, float cz, int plane);
    void WriteCenterPoint(int plane, float cx, float cy);
    // Planes 0 (along x, hanging below y = cy) and 1 (along y), aligned by Allign.
    void Write1Plane(bool isPicking, const std::string& text, float cx, float cy, int plane);
    float GetXpos(int textLength, float x) const;
    void AddAscii(uint8_t first, uint8_t last, uint8_t startGlyph);
    void FindGliph(uint8_t character);
    void SetTYTX(uint8_t character, float& tx, float& ty);
    void AsciListFree() { AsciList.clear(); Faas = nullptr; }

    GLuint Handle() const { return Fhandle; }

    std::vector<std::unique_ptr<TAsciiGlyph>> AsciList;
    int Offset = 48;
    uint8_t o1 = 32;
    float Xs = 0.06f, Ys = 0.08f;
    int Xcnt = 4, Ycnt = 4;
    std::string BmpName;
    bool Changed = true;
    TFontAlignment Allign = TFontAlignment::Center;

private:
    GLuint Fhandle = 0;
    TAsciiGlyph* Faas = nullptr;
};

// The program-wide default font, made on the first request only (16 x 16 glyphs of 0.02).
TTextureFont& InitDefaultTextureFont(const std::string& fileName);
// A new 16 x 16 font of 0.025 glyphs; the caller owns it.
std::unique_ptr<TTextureFont> CreateTextureFont(const std::string& fileName);

} // namespace kastro

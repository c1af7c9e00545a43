/*
 * Draws three small pictures in code, saves them as PNG files and gives each to a material, so the
 * drawing tests need no picture files of their own. A face's texture index picks the material
 * through Wood, and the sizes passed in are ignored.
 */
#pragma once
// Three wood-like textures of a material catalogue for the frame pictures of the
// drawing tests, drawn for the faces that name them.

#include "render/materialcatalogue.h"

#include <QImage>

#include <array>
#include <filesystem>
#include <string>

namespace kastro::test {

class BoardPictureCatalogue : public TMaterialCatalogue {
public:
    // The directory must already exist, as QImage::save does not create it.
    explicit BoardPictureCatalogue(const std::filesystem::path& dir)
    {
        for (int k = 0; k < 3; ++k) {
            const std::string name = (dir / ("board" + std::to_string(k) + ".png")).string();
            QImage picture(32, 32, QImage::Format_RGB32);
            // For k = 1, x = 2, y = 3 the colour is 163, 109, 110. The largest red, at k = 2, is
            // 249, so no channel passes 255.
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    picture.setPixel(x, y, qRgb(90 + k * 60 + (x * 5 + y) % 40, 80 + (y * 3) % 50 + k * 20, 60 + k * 50));
            picture.save(QString::fromStdString(name));
            woods_[size_t(k)].Texture().SetTextureName(name);
            woods_[size_t(k)].FaceProperties().Diffuse().SetDirectColor({0.9f, 0.9f, 0.9f, 1});
        }
    }
    void GetTexRepeatFactor(int, float, float, float& tX, float& tY, bool& haveBump) const override
    {
        tX = tY = 1;
        haveBump = false;
    }
    std::string GetNormalMapName(int, float, float) const override { return {}; }
    void Render(TbaseRender* rci, int index, float, float, bool) const override { DrawFaceTexture(rci, index); }
    void DrawMatProp(TbaseRender* rci, int index) const override { Wood(index).FaceProperties().Apply(rci); }
    int IndexOfName(const std::string&) const override { return -1; }
    std::string NameOfIndex(int index) const override { return "board" + std::to_string(index); }
    bool TexSize(int, float&, float&) const override { return false; }
    void DrawFaceTexture(TbaseRender* rci, int index) const override { Wood(index).Apply(rci); }

private:
    // The remainder keeps the index inside the array: 4 gives wood 1.
    TGL_Material& Wood(int index) const { return woods_[size_t(index) % woods_.size()]; }
    mutable std::array<TGL_Material, 3> woods_;
};

} // namespace kastro::test

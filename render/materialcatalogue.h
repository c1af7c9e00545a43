#pragma once
// What the rendering engine asks of the program-wide material catalogue. The
// catalogue registers itself at start-up; without one, textures repeat by 0, have
// no bump map, no names and draw nothing.

#include <string>

namespace kastro {

class TbaseRender;

// Answers the texture questions of catalogue materials; the material catalogue
// registers one at start-up. Without one, textures repeat by 0 and have no bump map.
class TMaterialCatalogue {
public:
    virtual ~TMaterialCatalogue() = default;
    virtual void GetTexRepeatFactor(int matIndex, float ax, float ay, float& tX, float& tY,
                                    bool& haveBump) const = 0;
    virtual std::string GetNormalMapName(int matIndex, float ax, float ay) const = 0;
    // Binds the material's texture and surface for a face of w x h.
    virtual void Render(TbaseRender* rci, int matIndex, float w, float h, bool useReflection) const = 0;
    // Applies only the material's surface properties.
    virtual void DrawMatProp(TbaseRender* rci, int matIndex) const = 0;
    // Catalogue entries by index and name; -1 and an empty name when there is none.
    virtual int IndexOfName(const std::string& name) const = 0;
    virtual std::string NameOfIndex(int matIndex) const = 0;
    // The texture size of an entry in millimetres; false when it has none.
    virtual bool TexSize(int matIndex, float& x, float& y) const = 0;
    // Binds an entry's texture for a face group (grain along the eye, size 1 x 1).
    virtual void DrawFaceTexture(TbaseRender* rci, int matIndex) const = 0;
};
void SetMaterialCatalogue(const TMaterialCatalogue* catalogue);
const TMaterialCatalogue* MaterialCatalogue();

} // namespace kastro

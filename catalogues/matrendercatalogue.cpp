/*
 * Adapts the program's material list to the interface through which the rendering engine asks for
 * materials by index. The one shared object holds no state: every call goes to Materijali() again,
 * so it follows whatever that list currently contains. Render pointers passed in are ignored, as
 * the list does the drawing itself.
 */
#include "catalogues/matrendercatalogue.h"

#include "catalogues/mattexlist.h"
#include "render/materialcatalogue.h"

namespace kastro {

namespace {

class TMatTexListRenderCatalogue : public TMaterialCatalogue {
public:
    void GetTexRepeatFactor(int matIndex, float ax, float ay, float& tX, float& tY, bool& haveBump) const override
    {
        // The outputs are set first, so an index without an entry yields zero factors and no bump
        // map instead of leftovers from the caller.
        tX = tY = 0;
        haveBump = false;
        if (const TMatTex* entry = Materijali().GetMatTex(matIndex))
            entry->GetTexRepeatFactor(ax, ay, tX, tY, haveBump);
    }
    std::string GetNormalMapName(int matIndex, float ax, float ay) const override
    {
        const TMatTex* entry = Materijali().GetMatTex(matIndex);
        return entry ? entry->GetNormalMapName(ax, ay) : std::string();
    }
    void Render(TbaseRender*, int matIndex, float w, float h, bool useReflection) const override
    {
        Materijali().Render(matIndex, w, h, useReflection);
    }
    void DrawMatProp(TbaseRender*, int matIndex) const override { Materijali().DrawMatProp(matIndex, 0, 0, 0); }
    int IndexOfName(const std::string& name) const override { return Materijali().GetIdFromName(name, false); }
    std::string NameOfIndex(int matIndex) const override
    {
        return Materijali().GetMatTex(matIndex) ? Materijali().GetNameFromId(matIndex) : std::string();
    }
    bool TexSize(int matIndex, float& x, float& y) const override
    {
        const TMaterijalObj* material = Materijali().GetMatData(matIndex);
        // On false, x and y keep the caller's values.
        if (!material)
            return false;
        x = float(material->TexX);
        y = float(material->TexY);
        return true;
    }
    // Faces bring their own coordinates: the grain runs along the eye on a 1 x 1 size.
    void DrawFaceTexture(TbaseRender*, int matIndex) const override { Materijali().Draw(matIndex, eyetex, 1, 1); }
};

} // namespace

const TMaterialCatalogue* MaterialListRenderCatalogue()
{
    // Built at the first call and kept until the program ends; callers share the pointer and must
    // not delete it.
    static const TMatTexListRenderCatalogue catalogue;
    return &catalogue;
}

} // namespace kastro

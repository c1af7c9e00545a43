#pragma once
// Helpers of the board drawing tests and benchmarks: edge bands on every side of a
// board, and a material catalogue that draws plain colours in place of textures.

#include "model/daska.h"
#include "tests/support/hardware.h"
#include "model/potrosni.h"
#include "render/materialcatalogue.h"

#include <GL/gl.h>

#include <functional>
#include <memory>

namespace kastro::testdrawing {

// A band of the given thickness switched on for all four sides. Its item sits at
// that position of the program-wide catalogue's bands (an item's index is its place
// in the list); plain items fill the places before it, and boards asking for the same
// position share the item.
inline void BandAllSides(Tdaska& board, double thickness, int index)
{
    TpotrosniDataList& bands = PotrosniData().Lista(Duzni);
    while (bands.GetCount() <= index)
        test::AddItem(Duzni, test::Item(Duzni));
    TPotDataObj* item = bands.Getdata(index);
    item->data->debljina = thickness;
    auto band = std::make_unique<TDuzni>(RefOf(item));
    band->Fstranice = {true, true, true, true};
    TDuzni* bandPtr = band.get();
    board.Potrosni()->Add(std::move(band));
    for (int side = 0; side < 4; ++side)
        board.Potrosni()->PutTraka(side, bandPtr);
}

// Every material drawn in the colour the function gives for its index.
class ColourCatalogue : public TMaterialCatalogue {
public:
    explicit ColourCatalogue(std::function<Vec3f(int)> colour) : colour_(std::move(colour)) {}
    void GetTexRepeatFactor(int, float, float, float& tX, float& tY, bool& haveBump) const override
    {
        tX = tY = 1;
        haveBump = false;
    }
    std::string GetNormalMapName(int, float, float) const override { return {}; }
    void Render(TbaseRender* rci, int index, float, float, bool) const override { DrawMatProp(rci, index); }
    void DrawMatProp(TbaseRender*, int index) const override
    {
        const Vec3f c = colour_(index);
        glEnable(GL_COLOR_MATERIAL);
        glColor3f(c.x, c.y, c.z);
    }
    int IndexOfName(const std::string&) const override { return -1; }
    std::string NameOfIndex(int) const override { return {}; }
    bool TexSize(int, float&, float&) const override { return false; }
    void DrawFaceTexture(TbaseRender* rci, int index) const override { DrawMatProp(rci, index); }

private:
    std::function<Vec3f(int)> colour_;
};

} // namespace kastro::testdrawing

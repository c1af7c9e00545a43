#pragma once
// What the board drawings for machine software share: the layer names by kind of
// machining (templates with placeholders for the AutoCAD writer, fixed texts for
// TwinCam), how side holes are drawn in the top view, and the report of files that
// could not be written.

#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "foundation/vectormath.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kastro {

class IniFile;
class Tdaska;

struct Tlayers {
    std::string Dimenzije, Vertical, HLeft, Hright, Hfront, Hrear, Vsaw, Routing, Nesting;
    // Extra depth of through holes drawn in the top view.
    float Proboj = 0;
    // Side holes in the top view: 0 rectangle, 1 line, anything else nothing.
    int BocneRupe = 0;

    // The layer of a hole's face: 2 rear, 3 front, 4 left, 5 right, else vertical.
    const std::string& HoleLayer(int face) const;
};

// DIM, VERT, HLEFT, HRIGHT, HFRONT, HREAR, VSAW, ROUTING and BOCNERUPE of the section.
void ReadLayerKeys(const IniFile& ini, std::string_view section, Tlayers& layers);

// The template with each placeholder ("%DIAMETER%" ...) replaced in every occurrence,
// letter case ignored; placeholders not given stay as written.
std::string FillLayerName(const std::string& layerTemplate,
                          std::initializer_list<std::pair<const char*, std::string>> values);

// A side hole (faces 2 to 5) of radius r and depth d at (x, y) drawn in the top view
// of a board L long (X) and W wide (Y): the rectangle's corners and the line's ends,
// z 0. Faces 0 and 1 give nothing.
struct TSideHoleShape {
    std::array<Vec3f, 4> rectangle{};
    Vec3f from{}, to{};
};
TSideHoleShape SideHoleShape(int face, float x, float y, float r, float d, float L, float W);
// The hole's height in the board: its y on faces 2 and 3, its x on 4 and 5.
inline float SideHoleHeight(int face, float x, float y)
{
    return face == 2 || face == 3 ? y : x;
}

} // namespace kastro

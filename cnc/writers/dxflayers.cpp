/*
 * Supplies layer templates from the ini, fills their placeholders, and works out the flat outline
 * and centre line of a hole drilled into an edge.
 */
#include "cnc/writers/dxflayers.h"

#include "cnc/cncsetupini.h"
#include "cnc/generalcnc.h"
#include "cnc/nclog.h"
#include "foundation/numformat.h"
#include "model/daska.h"

namespace kastro {

const std::string& Tlayers::HoleLayer(int face) const
{
    // Both main faces fall to the default and share the Vertical template.
    switch (face) {
    case 2: return Hrear;
    case 3: return Hfront;
    case 4: return HLeft;
    case 5: return Hright;
    default: return Vertical;
    }
}

void ReadLayerKeys(const IniFile& ini, std::string_view section, Tlayers& l)
{
    ReadCncSection(ini, section,
                   {{"DIM", l.Dimenzije, "PANEL"},
                    {"VERT", l.Vertical, "TOP"},
                    {"HLEFT", l.HLeft, "LEFT"},
                    {"HRIGHT", l.Hright, "RIGHT"},
                    {"HFRONT", l.Hfront, "FRONT"},
                    {"HREAR", l.Hrear, "REAR"},
                    {"VSAW", l.Vsaw, "SAW"},
                    {"ROUTING", l.Routing, "TOOL"},
                    {"BOCNERUPE", l.BocneRupe, 0}});
}

std::string FillLayerName(const std::string& layerTemplate,
                          std::initializer_list<std::pair<const char*, std::string>> values)
{
    // Replacements run in the order given, each on the result of the one before:
    // "H_%DIAMETER%_%DEPTH%" with 8 and 12 ends as "H_8_12".
    std::string name = layerTemplate;
    for (const auto& [placeholder, value] : values)
        name = ReplaceInValue(name, placeholder, value);
    return name;
}

// Faces 2 and 3 use only x, faces 4 and 5 only y, and the depth runs inward from the edge. On face
// 2 with W 400, x 100, r 4 and d 30, the rectangle spans x 96 to 104 and y 370 to 400, and the
// line goes from (100, 400) to (100, 370). Z stays 0 for the caller to raise.
TSideHoleShape SideHoleShape(int face, float x, float y, float r, float d, float L, float W)
{
    TSideHoleShape s;
    switch (face) {
    case 2:
        s.rectangle = {Vec3f{x - r, W, 0}, {x - r, W - d, 0}, {x + r, W - d, 0}, {x + r, W, 0}};
        s.from = {x, W, 0};
        s.to = {x, W - d, 0};
        break;
    case 3:
        s.rectangle = {Vec3f{x - r, 0, 0}, {x - r, d, 0}, {x + r, d, 0}, {x + r, 0, 0}};
        s.from = {x, 0, 0};
        s.to = {x, d, 0};
        break;
    case 4:
        s.rectangle = {Vec3f{0, y - r, 0}, {d, y - r, 0}, {d, y + r, 0}, {0, y + r, 0}};
        s.from = {0, y, 0};
        s.to = {d, y, 0};
        break;
    case 5:
        s.rectangle = {Vec3f{L, y - r, 0}, {L - d, y - r, 0}, {L - d, y + r, 0}, {L, y + r, 0}};
        s.from = {L, y, 0};
        s.to = {L - d, y, 0};
        break;
    default: break;
    }
    return s;
}

} // namespace kastro

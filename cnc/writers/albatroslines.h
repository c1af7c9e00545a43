#pragma once
// The lines of the Albatros "TPA" text read by Busellato, Felder and Vitap
// machines: the three header lines, the face blocks, drillings, saw cuts and
// milled paths. The direct writers and the collector writers write the same
// lines with their own number forms and spacing, given as a style.

#include "cnc/predlozak.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kastro {

struct TTpaStyle {
    using TForm = std::function<std::string(double)>;
    TForm Number; // coordinates, depths and saw values
    TForm Size; // the board sizes of the header
    TForm Diameter; // a drilling's diameter
    // The direct writers' spacing: a second blank before the first coordinate of
    // drilling, path-point and saw lines.
    bool Wide = false;
};

// "####0.00", the sizes and diameters in general format with 7 digits, wide
// spacing.
const TTpaStyle& TpaDirectStyle();
// "%-3.1f", the sizes "%-5.2f" (halves away from zero), narrow spacing.
const TTpaStyle& TpaCollectorStyle();

// Side number and side name of a face 0..5 ("1" "TOP" for both main faces).
const char* TpaSideNumber(int face);
const char* TpaSideName(int face);

// The header, the face list of "::SIDE=" and the sizes of "::UNm".
std::vector<std::string> TpaHeader(const TTpaStyle& style, const std::string& header, const TFaceSet& planes, double dl,
                                   double dh, double ds);
// "SIDE#n{" and "$=NAME"; a block ends with TpaSideEnd.
std::vector<std::string> TpaSideStart(int face);
inline const char* TpaSideEnd = "}SIDE";

// A drilling at (x, y) with z as written; a mark (the collector's laser mark,
// empty or "WO1") goes before "WS=0" on the main faces.
std::string TpaHole(const TTpaStyle& style, const std::optional<std::string>& mark, double x, double y, double z,
                    double diameter, const std::string& passType);

// A saw cut: block "#1050" or "#1051", the axis after "#8509=", the start and
// depth under the keys of the TPA version (#8510.. for version 1, #8020.. for
// 2), the blade after "#8516=", the end under endKey, and the value after
// "#8525=".
struct TTpaSaw {
    std::string Block;
    int Axis = 0;
    double X = 0, Y = 0, Depth = 0;
    std::string Tool;
    std::string EndKey;
    double End = 0;
    std::string Rotation;
    bool Version2 = false;
};
std::string TpaSawLine(const TTpaStyle& style, const TTpaSaw& saw);

// The first point of a milled path (z as written) with compensation and tool,
// and each further point.
std::string TpaMillStart(const TTpaStyle& style, double x, double y, double z, int compensation,
                         const std::string& tool);
std::string TpaMillPoint(const TTpaStyle& style, double x, double y, double z);

} // namespace kastro

/*
 * Builds the text lines of a TPA program as strings and keeps no state between calls. Coordinates
 * and sizes pass through the number forms of the style handed in, so the same builders serve both
 * writer families; the wide flag sets the spacing. A face block opened with TpaSideStart has to be
 * closed by the caller with TpaSideEnd.
 */
#include "cnc/writers/albatroslines.h"

#include "cnc/numberforms.h"
#include "foundation/numformat.h"

namespace kastro {
namespace {

// Both tables are indexed by face and must stay in step: face 2 is "5" and "BACK", face 4 is "6"
// and "LEFT". Faces 0 and 1 share side 1, so a side number does not lead back to one face.
constexpr const char* kSideNumbers[6] = {"1", "1", "5", "3", "6", "4"};
constexpr const char* kSideNames[6] = {"TOP", "TOP", "BACK", "FRONT", "LEFT", "RIGHT"};

std::string Printf(const char* pattern, double v)
{
    return FormatText(pattern, {FormatArg::Of(v)});
}

} // namespace

const TTpaStyle& TpaDirectStyle()
{
    static const TTpaStyle style{Decimals2, [](double v) { return FloatGeneral(v, 7); },
                                 [](double v) { return FloatGeneral(v, 7); }, true};
    return style;
}

const TTpaStyle& TpaCollectorStyle()
{
    // The minus sign in the patterns pads on the right: a size of 8 becomes "8.00" and one blank,
    // while one decimal already fills the width of 3.
    static const TTpaStyle style{[](double v) { return Printf("%-3.1f", v); },
                                 [](double v) { return Printf("%-5.2f", v); },
                                 [](double v) { return Printf("%-3.1f", v); }, false};
    return style;
}

const char* TpaSideNumber(int face)
{
    return face >= 0 && face <= 5 ? kSideNumbers[face] : "";
}

const char* TpaSideName(int face)
{
    return face >= 0 && face <= 5 ? kSideNames[face] : "";
}

std::vector<std::string> TpaHeader(const TTpaStyle& style, const std::string& header, const TFaceSet& planes, double dl,
                                   double dh, double ds)
{
    std::string sides = "::SIDE=";
    // Sides follow the face order, each closed by a semicolon: faces 0, 2 and 3 give
    // "::SIDE=1;5;3;".
    for (int face = 0; face <= 5; ++face)
        if (planes.test(std::size_t(face)))
            sides += std::string(TpaSideNumber(face)) + ";";
    return {header, sides, "::UNm  DL=" + style.Size(dl) + " DH=" + style.Size(dh) + " DS=" + style.Size(ds)};
}

std::vector<std::string> TpaSideStart(int face)
{
    return {std::string("SIDE#") + TpaSideNumber(face) + "{", std::string("$=") + TpaSideName(face)};
}

std::string TpaHole(const TTpaStyle& style, const std::optional<std::string>& mark, double x, double y, double z,
                    double diameter, const std::string& passType)
{
    const std::string coordinates = "#1=" + style.Number(x) + " #2=" + style.Number(y) + " #3=" + style.Number(z) +
                                    " #8015=0 #1002=" + style.Diameter(diameter) + " #201=1 #1001=" + passType;
    // The wide form leaves the mark out. In the narrow form an empty mark still adds its blank, so
    // it prints differently from no mark at all.
    if (style.Wide)
        return "W#81{ ::WTp WS=0  " + coordinates + " }W";
    return "W#81{ ::WTp " + (mark ? *mark + " " : std::string()) + "WS=0 " + coordinates + "  }W";
}

std::string TpaSawLine(const TTpaStyle& style, const TTpaSaw& saw)
{
    // Only these three keys follow the version; Block, with its "#", and EndKey are printed as the
    // caller set them.
    const char* k1 = saw.Version2 ? "#8020=" : "#8510=";
    const char* k2 = saw.Version2 ? "#8021=" : "#8511=";
    const char* k3 = saw.Version2 ? "#8022=" : "#8512=";
    return "W" + saw.Block + "{ ::WT2 WS=1 #8098=lame.tmcr #6=1 #8509=" + std::to_string(saw.Axis) +
           (style.Wide ? "  " : " ") + k1 + style.Number(saw.X) + " " + k2 + style.Number(saw.Y) + " " + k3 +
           style.Number(saw.Depth) + " #8514=1 #8515=1 #8516=" + saw.Tool + " " + saw.EndKey + "=" +
           style.Number(saw.End) + " #8525=" + saw.Rotation + " #8526=0 #8527=0  #8015=0 }W";
}

std::string TpaMillStart(const TTpaStyle& style, double x, double y, double z, int compensation,
                         const std::string& tool)
{
    return "W#89{ ::WTs  #1=" + style.Number(x) + " #2=" + style.Number(y) + " #3=" + style.Number(z) +
           " #8015=0 #8101=0 #8096=0 #40=" + std::to_string(compensation) + " #8135=0 #8136=0 #201=1 #205=" + tool +
           " #9521=0 }W";
}

std::string TpaMillPoint(const TTpaStyle& style, double x, double y, double z)
{
    const char* gap = style.Wide ? "  " : " ";
    return std::string("W#2201{ ::WTl") + gap + "#1=" + style.Number(x) + " #2=" + style.Number(y) +
           " #3=" + style.Number(z) + gap + "#8015=0 }W";
}

} // namespace kastro

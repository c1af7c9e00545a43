/*
 * Builds the text of a Xilog program line by line and reads the settings behind it. ReadXilogSetup
 * fills a TXilogSetup and some of the writer's own fields from one ini section; the line makers
 * then turn that setup and plain values into strings, keeping no state between calls.
 * XilogEndLines returns the extra end lines as they were read, so remark texts appear only after
 * ReplaceXilogRemarks has run over the gathered lines. Saw templates reach FillXilogSawMacro as
 * patterns.
 */
#include "cnc/writers/xilogtext.h"

#include "cnc/cncsetupini.h"
#include "cnc/generalcnc.h"
#include "cnc/numberforms.h"
#include "foundation/inifile.h"
#include "foundation/numformat.h"
#include "foundation/texthelpers.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kastro {

void ReadXilogSetup(const IniFile& ini, std::string_view section, TXilogSetup& s, TGeneralCNC& w)
{
    // The length check is read as a whole number, 0 by default, and only then widened into the
    // setup's double.
    int sawLengthCheck = 0;
    ReadCncSection(ini, section,
                   {{"TABLE1", s.TABLE1, "-A"},
                    {"TABLE2", s.TABLE2, "-D"},
                    {"ORIGIN", s.ORIGIN, 0},
                    {"ZTOP", w.ZTOP, 0},
                    {"TEXTINSTRUCTIONS", s.TEXTINSTRUCTIONS, ""},
                    {"COMMENT", s.Comment, false},
                    {"EXIT", s.LastCommand, "N X=3000"},
                    {"SAWXMACRONAME", s.PilaXMacroName, "LONG"},
                    {"SAWYMACRONAME", s.PilaYMacroName, "LONG"},
                    {"SAWLENGTHCHECK", sawLengthCheck, 0},
                    {"SAWMACRONAMEUNDERLENGTH", s.SAWMACRONAMEUNDERLENGTH, "BLADE"},
                    {"SAWMACRONAMEOVERLENGTH", s.SAWMACRONAMEOVERLENGTH, "LONG"},
                    {"MULTIPATH", s.MultiPath, false},
                    {"XC", s.XC, "0"},
                    {"XV", s.XV, "0"},
                    {"XT", s.XT, "0"},
                    {"XR", s.XR, "1"},
                    {"BX", s.BX, ""},
                    {"BY", s.BY, ""},
                    {"BZ", s.BZ, ""},
                    {"GIN", s.GIN, ""},
                    {"GOUT", s.GOUT, ""},
                    {"EXEC", s.EXEC, ""},
                    {"H_FIX_X", w.H_FIX_X, false},
                    {"TR_MIRRORX", w.TR_MIRRORX, false},
                    {"TR_MIRRORY", w.TR_MIRRORY, false},
                    {"ADDNESTTHICK", w.ExtraZSnake, 0.1}});
    s.SAWLENGTHCHECK = sawLengthCheck;
    s.AddLineBegin.clear();
    s.AddLineEnd.clear();
    // An unset or empty key adds nothing and leaves no gap: with only ADDLINEBEGIN0 and
    // ADDLINEBEGIN4 set, the list holds two lines, in that order.
    for (int n = 0; n <= 9; ++n) {
        const std::string k = std::to_string(n);
        if (std::string v = ini.ReadString(section, "ADDLINEBEGIN" + k, ""); !v.empty())
            s.AddLineBegin.push_back(std::move(v));
        if (std::string v = ini.ReadString(section, "ADDLINEEND" + k, ""); !v.empty())
            s.AddLineEnd.push_back(std::move(v));
    }
    TCncBaseKeys base;
    base.barpos = base.barSigns = base.barkodStol = base.stripTable = base.tables = base.saw = base.templates = false;
    for (int k = 0; k < 10; ++k)
        base.PassType[k] = std::to_string(k);
    ReadCncBaseKeys(ini, section, w, base);
}

std::string XilogHeaderLine(const TXilogSetup& s, double dx, double dy, double dz, int tableIndex,
                            const std::string& boardName, bool withBoxFields)
{
    // Table 0 takes TABLE1, any other index TABLE2. With the default setup a board of 800 by 400
    // by 18 on table 0 starts with "H DX=800 DY=400 DZ=18 -A C=0 V=0 T=0 R=1".
    std::string line = "H DX=" + G6(dx) + " DY=" + G6(dy) + " DZ=" + G6(dz) + " " +
                       (tableIndex == 0 ? s.TABLE1 : s.TABLE2) + " C=" + s.XC + " V=" + s.XV + " T=" + s.XT +
                       " R=" + s.XR;
    // An empty setting still writes its field name, so the defaults give "BX= BY= BZ=".
    if (withBoxFields)
        line += " BX=" + s.BX + " BY=" + s.BY + " BZ=" + s.BZ;
    line += " *MM /\"def.tlg\"";
    if (s.Comment)
        line += ";" + boardName;
    return line;
}

std::string XilogHoleLine(const TXilogHole& h)
{
    // X, Y and Z go in exactly as the caller formatted them; only the diameter is formatted here.
    // Without coordinates the line runs from "XBO" straight to the face code.
    std::string line = "XBO";
    if (h.coordinates)
        line += " X=" + h.X + " Y=" + h.Y + " Z=" + h.Z;
    return line + " " + h.face + " C0 K0 R=1# x=0 y=0 D=" + G6(h.diameter) + " " + h.pass;
}

std::string XilogPathStart(double x, double y, double z, const std::string& tool, const std::string& face,
                           const std::string& compensation)
{
    return "XG0 X=" + G6(x) + " Y=" + G6(y) + " Z=" + G6(z) + " T=" + tool + " " + face + " C=" + compensation +
           " K0 s=0.0";
}

std::string XilogPathPoint(double x, double y, double z)
{
    return "XL2P X=" + G6(x) + " Y=" + G6(y) + " Z=" + G6(z) + " K0";
}

const char* XilogFaceCode(int face, bool cyflex)
{
    // Indexed by hole face. The machines differ only at faces 2 and 3: face 2 is F5 on Xilog but
    // F4 on Cyflex, and face 3 the reverse.
    static constexpr std::array<const char*, 6> xilog{"F1", "F1", "F5", "F4", "F3", "F2"};
    static constexpr std::array<const char*, 6> cyflexCodes{"F1", "F1", "F4", "F5", "F3", "F2"};
    // Must come before the lookup, since the cast would turn a negative face into a huge index.
    if (face < 0 || face > 5)
        return "F1";
    return (cyflex ? cyflexCodes : xilog)[std::size_t(face)];
}

std::vector<std::string> XilogEndLines(const TXilogSetup& s)
{
    std::vector<std::string> lines = s.AddLineEnd;
    if (!s.TEXTINSTRUCTIONS.empty())
        lines.push_back(s.TEXTINSTRUCTIONS);
    // Goes in even when empty, and after TEXTINSTRUCTIONS, so that it stays the final line.
    lines.push_back(s.LastCommand);
    return lines;
}

// Works in place: when one line throws, the lines before it already hold their remark texts and no
// empty line has been dropped yet.
void ReplaceXilogRemarks(std::vector<std::string>& lines, const std::vector<std::string>& remarks)
{
    for (std::string& line : lines) {
        const std::size_t at = line.find("REMARK");
        if (at == std::string::npos)
            continue;
        // A view into the line itself, so it must not be used once the line is reassigned below.
        std::string_view number(line);
        number.remove_prefix(at + 6);
        while (!number.empty() && number.front() == ' ')
            number.remove_prefix(1);
        if (!number.empty() && number.front() == '+')
            number.remove_prefix(1);
        long long n = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), n);
        // The number must reach the end of the line. "REMARK2" picks the third remark, as counting
        // starts at 0, while "REMARK2;" throws, and so do a missing number and one too large for
        // long long.
        if (number.empty() || ec != std::errc() || end != number.data() + number.size())
            throw TXilogRemarkError("\"" + line.substr(at) + "\" does not name a remark line by its number");
        // a negative number names no line: an empty text
        const std::string text = n >= 0 && std::size_t(n) < remarks.size() ? remarks[std::size_t(n)] : std::string();
        line = ReplaceInValue(line, "REMARK" + std::to_string(n), text);
    }
    // Also drops lines that were empty on arrival, not just those emptied by a remark.
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const std::string& l) { return l.empty(); }),
                lines.end());
}

std::string FillXilogSawMacro(std::string_view pattern, const TXilogSawValues& v)
{
    static const std::vector<std::string> placeholders{"%XSTART%", "%YSTART%", "%XEND%", "%YEND%",
                                                       "%DEPTH%",  "%LENGTH%", "%TOOL%", "%COMP%"};
    // The order must match the first six placeholders; index 6 is then the tool and 7 the
    // compensation. A depth of 12.5 is written as "12.50".
    const std::array<double, 6> numbers{v.xStart, v.yStart, v.xEnd, v.yEnd, v.depth, v.length};
    return ReplaceTokensOnce(
        pattern, placeholders,
        [&](std::size_t k) {
            return k < numbers.size() ? FloatFixed(numbers[k], 2) : k == 6 ? v.tool : v.compensation;
        },
        true);
}

} // namespace kastro

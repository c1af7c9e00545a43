/*
 * Builds CIX text by appending lines to a caller's list, and works out the values that go into it.
 * The path, saw, turn and offset blocks all take their shape from CixMacro, while the header
 * writes its blocks line by line. Nothing is kept between calls, so the caller sets the order: the
 * header first, then for a path its ROUT macro, the start point, the line ends and the end macro.
 * Side codes and point transforms belong together, since CixTransformPoint expects a code as
 * CixSideCode gives it.
 */
#include "cnc/writers/cixmacros.h"

#include "cnc/numberforms.h"
#include "foundation/vectordrawing.h"

#include <algorithm>
#include <cmath>

namespace kastro {

std::string CixNumber(double v)
{
    return G6(v);
}

std::string CixQuoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// The value is scaled, rounded to a whole number and scaled back: 0.125 to two decimals becomes
// 12.5, then 12, then 0.12.
double CixRound(double v, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return RoundToIntHalfEven(v * scale) / scale;
}

// Values are written as they come, so text must go through CixQuoted first. The lead of the NAME
// line and that of each parameter are independent; a caller who wants blanks throughout must set
// both, as CixOffset does.
void CixMacro(StringList& lines, const std::string& name, const TCixParams& params, bool emptyLine,
              const char* nameLead)
{
    lines.Add("BEGIN MACRO");
    lines.Add(std::string(nameLead) + "NAME=" + name);
    for (const TCixParam& p : params)
        lines.Add(std::string(p.Lead) + "PARAM,NAME=" + p.Name + ",VALUE=" + p.Value);
    lines.Add("END MACRO");
    if (emptyLine)
        lines.Add("");
}

void CixHeader(StringList& lines, const TCixHeader& h)
{
    const std::string q = "\"";
    for (const char* line : {"BEGIN ID CID3", "\tREL= 5.0", "END ID", "", "BEGIN MAINDATA"})
        lines.Add(line);
    lines.Add("\tLPX=" + CixNumber(h.LPX));
    lines.Add("\tLPY=" + CixNumber(h.LPY));
    lines.Add("\tLPZ=" + CixNumber(h.LPZ));
    lines.Add("\tORLST=" + CixQuoted(h.ORLST));
    if (h.Direct)
        lines.Add("\tSIMMETRY=1");
    for (const std::string& line :
         {std::string("\tTLCHK=0"), "\tTOOLING=" + q + q,
          "\tCUSTSTR=$B$KBsExportToNcRoverNET.XncExtraPanelData$V" + q + q, std::string("\tFCN=1.000000"),
          std::string(" XCUT=0"), std::string("\tYCUT=0"), std::string("\tJIGTH=0"), std::string("\tCKOP=0"),
          std::string("\tUNIQUE=0"), "\tMATERIAL=" + CixQuoted("wood")})
        lines.Add(line);
    if (h.Direct)
        lines.Add("\tPUTLST=" + q + q);
    for (const char* line : {"\tOPPWKRS=0", "\tUNICLAMP=0", "\tCHKCOLL=0", "\tWTPIANI=0", "\tCOLLTOOL=0",
                             "\tCALCEDTH=0", "\tENABLELABEL=0", "\tLOCKWASTE=0", "\tLOADEDGEOPT=0", "\tITLTYPE=0",
                             "\tRUNPAV=0", "\tFLIPEND=0"})
        lines.Add(line);
    if (h.Direct) {
        lines.Add("\tENABLEMACHLINKS=0");
        lines.Add("\tENABLEPURSUITS=0");
    }
    // The set-up's own lines must come before END MAINDATA to belong to that block.
    for (const std::string& extra : h.ExtraLines)
        lines.Add("\t" + extra);
    lines.Add("END MAINDATA");
    lines.Add("");
    lines.Add("BEGIN VB");
    // The apostrophe starts a comment in VB, so the board name is only a remark there.
    lines.Add("\tVBLINE=" + CixQuoted("'" + h.BoardName));
    lines.Add("END VB");
    lines.Add("");
    // NoPrk is the whole parameter line, not just a value; when it is empty the macro is left out
    // altogether.
    if (!h.NoPrk.empty()) {
        lines.Add("BEGIN MACRO");
        lines.Add("\tNAME=NOPRK");
        lines.Add("  " + h.NoPrk);
        lines.Add("END MACRO");
        lines.Add("");
    }
}

void CixStartPoint(StringList& lines, float x, float y)
{
    CixMacro(lines, "START_POINT", {{"X", CixNumber(x)}, {"Y", CixNumber(y)}});
}

void CixLineEp(StringList& lines, float x, float y)
{
    CixMacro(lines, "LINE_EP", {{"XE", CixNumber(CixRound(x, 2))}, {"YE", CixNumber(CixRound(y, 2))}});
}

void CixEndPath(StringList& lines, bool withId)
{
    CixMacro(lines, "ENDPATH", withId ? TCixParams{{"ID", "1"}} : TCixParams{});
}

void CixWait(StringList& lines, const std::string& rt, const std::string& typ, const std::string& og,
             const std::string& uk, const std::string& mr)
{
    CixMacro(lines, "WAIT", {{"RT", rt}, {"TYP", typ}, {"OG", og}, {"UK", uk}, {"MR", mr}}, false);
}

void CixOffset(StringList& lines, const std::string& x, const std::string& y, const std::string& z)
{
    CixMacro(lines, "OFFSET", {{"X", x, "  "}, {"Y", y, "  "}, {"Z", z, "  "}}, false, "  ");
}

TCixParams CixSawPosition(TCixCutKind kind, int side, int refPoint, const Vec3f& start, const Vec3f& end,
                          double depth)
{
    // L has no sign, so a straight cut must start at its lower end: from X 500 to X 100 along X
    // gives X=100 and L=400. An oblique cut names its end point and keeps its direction.
    float x = start.x, y = start.y;
    if (kind == ckAlongX)
        x = std::min(start.x, end.x);
    else if (kind == ckAlongY)
        y = std::min(start.y, end.y);
    TCixParams params{{"SIDE", std::to_string(side)},
                      {"CRN", CixQuoted(std::to_string(refPoint))},
                      {"X", CixNumber(x)},
                      {"Y", CixNumber(y)},
                      {"DP", CixNumber(depth)}};
    if (kind == ckOblique) {
        params.push_back({"TYP", "cutXY"});
        params.push_back({"XE", CixNumber(end.x)});
        params.push_back({"YE", CixNumber(end.y)});
    } else {
        params.push_back({"L", CixNumber(Length(end - start))});
    }
    return params;
}

int CixSideCode(int mainPlane, int face)
{
    // The rows differ only for face 1, which is 5 in a program of main face 0 and 0 in its own. A
    // main plane other than 1 uses the first row, and a face outside 0 to 5 gives 0.
    static constexpr int codes[2][6] = {{0, 5, 4, 2, 1, 3}, {0, 0, 4, 2, 1, 3}};
    if (face < 0 || face > 5)
        return 0;
    return codes[mainPlane == 1 ? 1 : 0][face];
}

Vec3f CixTransformPoint(int side, int r, float SX, float SY, float T, bool O, float x, float y, float z)
{
    if (r < 1 || r > 4)
        return {0, 0, z};
    const bool near = r == 1 || r == 2;
    // Heights on the edge sides are turned over for corner 1 without O, and for the other corners
    // with it. At thickness 18 a height of 5 becomes 13 for corner 1, but stays 5 for corner 2
    // while O is off.
    const auto flip = [&](float v) { return (r == 1 && !O) || (r != 1 && O) ? T - v : v; };
    const float faceY = r == 1 || r == 4 ? SY - y : y;
    // Sides 1 and 3 run along y and take x as the height; sides 2 and 4 run along x and take y.
    // For side 1, corner 2, SY 600 and the point (5, 100), the result is (500, 5) without O.
    switch (side) {
    case 5: return {near ? SX - x : x, faceY, z};
    case 1: return {near ? SY - y : y, flip(x), z};
    case 2: return {near ? x : SX - x, flip(y), z};
    case 3: return {near ? y : SY - y, flip(x), z};
    case 4: return {near ? SX - x : x, flip(y), z};
    default: return {near ? x : SX - x, faceY, z};
    }
}

std::string CixCorrection(TcncToolCompenzation compensation)
{
    switch (compensation) {
    case ctcLeft:
    case ctcLeftDepth: return "2";
    case ctcRight:
    case ctcRightDepth: return "1";
    default: return "0";
    }
}

// The split is at the first "=", so "A=B=C" gives the name A and the value "B=C". Empty entries
// are dropped, and names are not trimmed.
TCixParams CixExtraParams(const std::vector<std::string>& entries)
{
    TCixParams params;
    for (const std::string& entry : entries) {
        if (entry.empty())
            continue;
        const std::size_t eq = entry.find('=');
        params.push_back({entry.substr(0, eq), eq == std::string::npos ? std::string() : entry.substr(eq + 1)});
    }
    return params;
}

// The half turn keeps the line but reverses its direction: 200 becomes -160 and then 20. The
// limits stay as they are, so 270 gives -90 and 90 stays 90.
double CixFoldAngle(double a)
{
    a = std::fmod(a, 360.0);
    if (a > 180)
        a -= 360;
    else if (a < -180)
        a += 360;
    if (a < -90)
        a += 180;
    else if (a > 90)
        a -= 180;
    return a;
}

} // namespace kastro

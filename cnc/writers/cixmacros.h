#pragma once
// The CIX program text of Biesse machines, written once for the direct CIX writer
// and the bSolid collectors: BEGIN/END blocks, macro blocks of named parameters, the
// header, the path, saw, turn and offset macros, the side codes and the transform
// of a point onto the machine's reference corner.

#include "foundation/stringlist.h"
#include "foundation/vectormath.h"
#include "model/cncmillinfo.h"

#include <string>
#include <vector>

namespace kastro {

// One parameter line of a macro: Lead + "PARAM,NAME=" + Name + ",VALUE=" + Value.
struct TCixParam {
    std::string Name, Value;
    const char* Lead = "\t";
};
using TCixParams = std::vector<TCixParam>;

// Numbers of CIX programs: general 6.
std::string CixNumber(double v);
// The text in double quotes.
std::string CixQuoted(const std::string& text);
// The value rounded to that many decimals, halves to even.
double CixRound(double v, int decimals);

// "BEGIN MACRO", nameLead + "NAME=" + name, the parameter lines, "END MACRO" and,
// when asked, an empty line.
void CixMacro(StringList& lines, const std::string& name, const TCixParams& params, bool emptyLine = true,
              const char* nameLead = "\t");

struct TCixHeader {
    float LPX = 0, LPY = 0, LPZ = 0;
    std::string ORLST = "1";
    // The direct writer's MAINDATA also has SIMMETRY, PUTLST, ENABLEMACHLINKS and
    // ENABLEPURSUITS.
    bool Direct = true;
    std::vector<std::string> ExtraLines; // each written behind a tab at the end of MAINDATA
    std::string BoardName;
    std::string NoPrk; // the NOPRK macro's line; empty for none
};
// ID, MAINDATA, VB and the NOPRK macro.
void CixHeader(StringList& lines, const TCixHeader& header);

// A path's first point, each further point (rounded to hundredths, halves to even)
// and its end (with "ID=1" when asked).
void CixStartPoint(StringList& lines, float x, float y);
void CixLineEp(StringList& lines, float x, float y);
void CixEndPath(StringList& lines, bool withId);

// The turn stop and the table offset (blanks, no empty lines).
void CixWait(StringList& lines, const std::string& rt, const std::string& typ, const std::string& og,
             const std::string& uk, const std::string& mr);
void CixOffset(StringList& lines, const std::string& x, const std::string& y, const std::string& z);

// Where a saw cut lies: SIDE, CRN, X, Y, DP, then L for a cut along X or Y, or TYP
// cutXY with its end for an oblique one. Along X the macro starts at the smaller
// X, along Y at the smaller Y.
enum TCixCutKind { ckAlongX, ckAlongY, ckOblique };
TCixParams CixSawPosition(TCixCutKind kind, int side, int refPoint, const Vec3f& start, const Vec3f& end,
                          double depth);

// The side code of a face in the program of a main face.
int CixSideCode(int mainPlane, int face);
// A point (x, y) of the face with side code `side` seen from reference corner
// refPoint (1 to 4) of a sizeX by sizeY board of that thickness; flipThickness
// measures heights from the other face. A corner outside 1 to 4 gives (0, 0).
Vec3f CixTransformPoint(int side, int refPoint, float sizeX, float sizeY, float thickness, bool flipThickness,
                        float x, float y, float z);
// CRC of a path: "0" centred, "2" left, "1" right; the kinds with depth as their
// plain kind.
std::string CixCorrection(TcncToolCompenzation compensation);
// NAME=VALUE entries as parameters (an entry without "=" is a name with no value).
TCixParams CixExtraParams(const std::vector<std::string>& entries);
// The angle into -90..90: first into -180..180, then by half a turn.
double CixFoldAngle(double a);

} // namespace kastro

#pragma once
// The Xilog program text of SCM machining centres, one set of line makers for the
// direct writer and the collectors: the "H" header, "XBO" hole lines, "XG0" and
// "XL2P" path lines, the program's end, the face codes, the remark placeholders of
// the extra lines, the saw templates and the settings all of them share. Numbers
// are general 6 ("." as the decimal separator).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kastro {

class IniFile;
class TGeneralCNC;

// The settings the Xilog writers share (CncSetup.ini keys in brackets).
struct TXilogSetup {
    std::string XC = "0", XV = "0", XT = "0", XR = "1", BX, BY, BZ; // header fields
    std::string GIN, GOUT;                                          // lines before and after each path
    std::vector<std::string> AddLineBegin, AddLineEnd;              // ADDLINEBEGINn, ADDLINEENDn
    int ORIGIN = 0;
    std::string TABLE1 = "-A", TABLE2 = "-D";
    std::string LastCommand = "N X=3000";                         // EXIT
    std::string PilaXMacroName = "LONG", PilaYMacroName = "LONG"; // SAWXMACRONAME, SAWYMACRONAME
    std::string EXEC;
    std::string TEXTINSTRUCTIONS;
    double SAWLENGTHCHECK = 0;
    std::string SAWMACRONAMEUNDERLENGTH = "BLADE", SAWMACRONAMEOVERLENGTH = "LONG";
    bool Comment = false;
    bool MultiPath = false; // read, without effect
};

// Reads the shared keys of the section into setup and the writer (ZTOP, H_FIX_X,
// TR_MIRRORX, TR_MIRRORY, ADDNESTTHICK, IGNORESAW, TP0 to TP9); the extra lines are
// read afresh.
void ReadXilogSetup(const IniFile& ini, std::string_view section, TXilogSetup& setup, TGeneralCNC& writer);

// "H DX=.. DY=.. DZ=.. <table> C=.. V=.. T=.. R=.. BX=.. BY=.. BZ=.. *MM /"def.tlg"",
// without the BX, BY and BZ fields unless withBoxFields, with ";" and the board's
// name when the setup asks for a comment.
std::string XilogHeaderLine(const TXilogSetup& setup, double dx, double dy, double dz, int tableIndex,
                            const std::string& boardName, bool withBoxFields = true);

// A hole line; X, Y and Z are texts (a laser hole's X is "@DX-.."); none of the
// three fields without coordinates.
struct TXilogHole {
    bool coordinates = true;
    std::string X, Y, Z;
    std::string face = "F1";
    double diameter = 0;
    std::string pass = "0";
};
std::string XilogHoleLine(const TXilogHole& hole);

// "XG0 X=.. Y=.. Z=.. T=<tool> <face> C=<comp> K0 s=0.0" and "XL2P X=.. Y=.. Z=.. K0".
std::string XilogPathStart(double x, double y, double z, const std::string& tool, const std::string& face,
                           const std::string& compensation);
std::string XilogPathPoint(double x, double y, double z);

// The face code of a hole face (0 to 5) on the Xilog or the Cyflex machine; "F1" for
// any other face.
const char* XilogFaceCode(int face, bool cyflex);

// The program's end: the extra end lines, TEXTINSTRUCTIONS when set, the last command.
std::vector<std::string> XilogEndLines(const TXilogSetup& setup);

// A remark placeholder whose number is not one.
class TXilogRemarkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// In each line holding "REMARK", the text after its first "REMARK" is a number n:
// "REMARK" and n (in any letter case) become remark line n, empty for a number that
// names no remark; then empty lines are dropped. Throws TXilogRemarkError when the
// text after "REMARK" is not a number.
void ReplaceXilogRemarks(std::vector<std::string>& lines, const std::vector<std::string>& remarks);

// The saw template with its placeholders filled in one pass, in any letter case:
// %XSTART%, %YSTART%, %XEND%, %YEND%, %DEPTH%, %LENGTH% ("%.2f"), %TOOL% and %COMP%.
struct TXilogSawValues {
    double xStart = 0, yStart = 0, xEnd = 0, yEnd = 0, depth = 0, length = 0;
    std::string tool, compensation;
};
std::string FillXilogSawMacro(std::string_view pattern, const TXilogSawValues& values);

} // namespace kastro

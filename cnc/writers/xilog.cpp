/*
 * Writes a board's Xilog program line by line into Data while the board copy is walked, with no NC
 * model in between. ClassNapravifile loads the settings, and WriteProgramFiles then fills the
 * remark placeholders and hands RunTwoFaces the callbacks that set the side code, emit the text
 * and save it. The settings have to be loaded first, because the policy, the header and the macro
 * names are read from them. Positions on faces 0 and 1 and along paths get the table offset as
 * they are written, so the board copy itself keeps its own coordinates.
 */
#include "cnc/writers/xilog.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/programtext.h"
#include "cnc/writers/cncconverter.h"
#include "cnc/writers/sidecodesteps.h"
#include "foundation/converterlauncher.h"
#include "foundation/inifile.h"
#include "foundation/textcase.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"

#include <cmath>

namespace kastro {
namespace {

// The depth variants share the code of their side; centre and any other value give "0".
const char* XilogDirectCompensation(TcncToolCompenzation c)
{
    switch (c) {
    case ctcLeft:
    case ctcLeftDepth: return "2";
    case ctcRight:
    case ctcRightDepth: return "1";
    default: return "0";
    }
}

TcncToolCompenzation XilogOtherSide(TcncToolCompenzation c)
{
    return c == ctcLeft ? ctcRight : c == ctcRight ? ctcLeft : c;
}

} // namespace

TXilog::TXilog(Tdaska& Ad, TCncMake* Acnc) : TGeneralCNC(Ad, Acnc)
{
    IniSection = "XILOG";
}

const TCnCClass& TXilog::CncClass() const
{
    return kastro::CncClass("TXilog");
}

void TXilog::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadXilogSetup(ini, IniSection, Setup, *this);
    int sawR = 92, sawStart = -10;
    ReadCncSection(ini, IniSection,
                   {{"SawPar", SawPar, "E=1 G=2#"}, {"SAWR", sawR, 92}, {"SawStartOffset", sawStart, -10}});
    // Both values are read as whole numbers and only then copied into the float members.
    Fradiuspile = float(sawR);
    FpocniPrije = float(sawStart);
    TGeneralCNC::LoadIni();
}

void TXilog::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    try {
        // A placeholder error arises before the faces are run, so such a board gets a log entry
        // and no program.
        LogBoardErrors(*OrgDaska(), WriteProgramFiles().Errors);
    } catch (const TXilogRemarkError& e) {
        LogBoardErrors(*OrgDaska(), {std::string("no Xilog program: ") + e.what()});
    }
}

// Asks a temporary writer, which prepares its vectors but writes no file. With faces 0 and 1 both
// set the answer is 1, with only face 1 it is 2, and a board with neither of them but some other
// face also gives 1.
int TXilog::GetMasterStol(Tdaska& board, TCncMake* driver)
{
    TXilog writer(board, driver);
    writer.LoadIni();
    writer.PrepareVectors();
    if (writer.Strane.none())
        return 0;
    return writer.Strane.test(0) || !writer.Strane.test(1) ? 1 : 2;
}

// Built anew on each call from the loaded settings, so LoadIni has to run before it. H_FIX_X
// selects which of the two swap rules applies.
TTwoFacePolicy TXilog::Policy() const
{
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.OriginOtherEndY = Setup.ORIGIN == 1;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.WriteWhenNothing = true;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

TTwoFaceResult TXilog::WriteProgramFiles()
{
    // The placeholders are replaced inside Setup itself, so both programs of a two-sided board get
    // the same finished lines.
    ReplaceXilogRemarks(Setup.AddLineBegin, OrgDaska()->PrimjedbaList);
    ReplaceXilogRemarks(Setup.AddLineEnd, OrgDaska()->PrimjedbaList);
    // Shared by reference between the first two callbacks: one stores the side code, the other
    // passes it to EmitProgram. It must outlive steps, which is used only within this call.
    int sideCode = 1;
    TSideCodeSteps steps(
        *this, [&sideCode](int, int code) { sideCode = code; },
        [this, &sideCode](bool withCurves) { EmitProgram(withCurves, sideCode); },
        [this](const std::string& fileName, std::string& error) {
            // A failed save returns before the converter is started and leaves its reason in
            // error.
            if (!SaveProgramText(fileName, Data.Lines(), &error))
                return false;
            RunConverter(fileName);
            return true;
        });
    return RunTwoFaces(*this, steps, Policy());
}

// ObrniDebljinu has to be set before WriteBoard, since TransformHolePoint reads it for each edge
// hole. With ZTOP 0 it is true for main plane 0 and false for main plane 1.
void TXilog::EmitProgram(bool withCurves, int sideCode)
{
    // edge holes of the second program are measured from the other face
    ObrniDebljinu = (ZTOP == 0) != (MainPlane == 1);
    // Side codes count from 1 and the header's table index from 0, so code 1 becomes table 0.
    Data.Add(XilogHeaderLine(Setup, SizeX, SizeY, Debljina(), sideCode - 1, Daska().Naziv()));
    for (const std::string& line : Setup.AddLineBegin)
        Data.Add(line);
    WriteBoard(withCurves);
    for (const std::string& line : XilogEndLines(Setup))
        Data.Add(line);
}

void TXilog::WriteBoard(bool withCurves)
{
    // The flag can only switch curves off; the holes depend on Build alone.
    if (withCurves && (Build == 0 || Build == 2))
        WriteCurves();
    if (Build == 1 || Build == 2)
        for (int face = 0; face <= 5; ++face)
            WriteFaceHoles(face);
}

void TXilog::WriteFaceHoles(int face)
{
    if (!WorkPlanes.test(std::size_t(face)))
        return;
    ForEachAllowedGroup(Daska(), TFaceSet().set(std::size_t(face)), [this](TgrupaRupa& group, int kind) {
        if (kind == rtPila) {
            WriteSawCut(group);
            // Leaves only the callback, so the walk goes on with the next group; a saw group's
            // holes are never written as drillings.
            return;
        }
        for (int h = 0; h < group.GetCount(); ++h)
            WriteHole(*group.GetRupa(h));
    });
}

void TXilog::TransformHolePoint(int face, Vec3f& point, float x, float y, float z)
{
    // With a thickness of 18, a position of 5 stays 5 when ObrniDebljinu is set and becomes 13
    // when it is not.
    const auto side = [this](float p) { return ObrniDebljinu ? p : float(Debljina()) - p; };
    switch (face) {
    case 0:
    case 1: point = {Offset.x + x, Offset.y + y, z}; break;
    case 2:
    case 3: point = {x, side(y), z}; break;
    case 4:
    case 5: point = {side(x), y, z}; break;
    default: point = {x, y, z}; break;
    }
}

void TXilog::WriteHole(const TBrupa& hole)
{
    const TgrupaRupa& group = *hole.Grupa();
    const int face = group.Plane();
    TXilogHole line;
    line.coordinates = face >= 0 && face <= 5;
    Vec3f p;
    TransformHolePoint(face, p, hole.Fx, hole.Fy, hole.GetZ());
    line.X = G6(p.x);
    line.Y = G6(p.y);
    line.Z = G6(p.z);
    line.face = XilogFaceCode(face, false);
    line.diameter = hole.GetFI();
    line.pass = getTipProlaza(group);
    // The circle is drawn at the hole's own position, while the program line has the table offset
    // added.
    if (face <= 1)
        DrawCircle(hole.Fx, hole.Fy, hole.GetFI());
    Data.Add(XilogHoleLine(line));
}

void TXilog::WriteSawCut(TgrupaRupa& group)
{
    auto* pila = dynamic_cast<TrasporedPila*>(group.Raspored());
    // Holes 0 and 1 are the two ends of the cut, so a group with fewer holes or another layout
    // writes nothing.
    if (!pila || group.GetCount() < 2)
        return;
    if (pila->fConvertToMiling != 0) {
        std::unique_ptr<TBaseCurve> curve = SawToMillCurveSided(group);
        if (!curve)
            return;
        // The side is changed on the temporary curve, which is freed on return, so the group's
        // layout is not touched here.
        if (Setup.ORIGIN == 1)
            curve->MillInfo().CncToolCompensation = XilogOtherSide(curve->MillSettings().CncToolCompensation);
        const TAffineVectorList path = GetVectorList(*curve);
        // The milled cut is one straight pass from the first point to the second, without the GIN
        // and GOUT lines that WriteCurve adds.
        if (path.size() >= 2) {
            WriteCurveStart(path[0], *curve);
            WriteCurvePoint(path[1], *curve);
        }
        return;
    }
    const TBrupa* a = group.GetRupa(0);
    const TBrupa* b = group.GetRupa(1);
    // Lets the cut run towards growing X. Only the pointers are exchanged; the group keeps its
    // hole order.
    if (b->Fx < a->Fx)
        std::swap(a, b);
    Vec3f start{Offset.x + a->Fx, Offset.y + a->Fy, 0}, end{Offset.x + b->Fx, Offset.y + b->Fy, 0};
    ShortenSawCut(start, end, *pila);
    std::string word = Setup.PilaXMacroName;
    // The length is measured after ShortenSawCut. With a check of 300, a cut of exactly 300 takes
    // the "under" name and a longer one the "over" name; 0 or less keeps the X macro.
    if (Setup.SAWLENGTHCHECK > 0)
        word =
            Length(end - start) <= Setup.SAWLENGTHCHECK ? Setup.SAWMACRONAMEUNDERLENGTH : Setup.SAWMACRONAMEOVERLENGTH;
    std::string s = " s=" + G6(end.x);
    // A cut along Y replaces the name chosen by length, and its s is the end's Y: from X 100 Y 0
    // to X 100 Y 500 gives s=500. With a blank Y macro name, the X form stays.
    if (!TrimBlanks(Setup.PilaYMacroName).empty() && std::fabs(start.x - end.x) < 0.00001f) {
        word = Setup.PilaYMacroName;
        s = " s=" + G6(end.y);
    }
    Data.Add(word + " X=" + G6(start.x) + " Y=" + G6(start.y) + s + " x=" + G6(end.x) + " y=" + G6(end.y) +
             " Z=" + G6(pila->GetByIndex(5)) + " C=" + std::to_string(pila->Strana()) + " " + SawPar);
}

void TXilog::WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors)
{
    if (!curve.DoCNC())
        return;
    const TAffineVectorList path = vectors ? *vectors : GetVectorList(curve);
    // Tested before GIN is added, so an empty path leaves no lead-in line without a contour.
    if (path.empty())
        return;
    if (!Setup.GIN.empty())
        Data.Add("GIN " + Setup.GIN);
    WriteCurveStart(path.front(), curve);
    for (std::size_t i = 1; i < path.size(); ++i)
        WriteCurvePoint(path[i], curve);
    if (!Setup.GOUT.empty())
        Data.Add("GOUT " + Setup.GOUT);
}

void TXilog::WriteCurveStart(const Vec3f& point, TBaseCurve& curve)
{
    const TcncMillInfo& mill = curve.MillSettings();
    std::string tool = mill.Tool;
    // The tool data is looked up with a "T" in front, so tool "5" is searched as "T5". Without
    // data the curve's own tool text stays.
    if (const std::unique_ptr<StringList> data = GetToolData("T" + mill.Tool); data && !data->Empty())
        tool = data->Value("TOOLNAME");
    // Also reached when the data was found but its TOOLNAME is empty.
    if (tool.empty())
        tool = "101";
    Data.Add(XilogPathStart(Offset.x + point.x, Offset.y + point.y, point.z, tool, "F1",
                            XilogDirectCompensation(mill.CncToolCompensation)));
}

void TXilog::WriteCurvePoint(const Vec3f& point, TBaseCurve&)
{
    Data.Add(XilogPathPoint(Offset.x + point.x, Offset.y + point.y, point.z));
}

void TXilog::RunConverter(const std::string& fileName) const
{
    // The quotes keep a path with blanks together as one argument.
    StartCncConverter(Setup.EXEC, ParameterArguments("\"%s\" -s", fileName), false, fileName);
}

TCyflex::TCyflex(Tdaska& Ad, TCncMake* Acnc) : TXilog(Ad, Acnc)
{
    // Runs after the base constructor has set "XILOG", so this section is the one LoadIni reads
    // later.
    IniSection = "XILOG_Cyflex";
}

const TCnCClass& TCyflex::CncClass() const
{
    return kastro::CncClass("TCyflex");
}

} // namespace kastro

/*
 * Turns a board into an indented CID3 text. The constructor loads the settings; ClassNapravifile
 * then records the file name, and WriteCid gives RunTwoFaceText a callback, EmitProgram, and a
 * policy that also names the programs. EmitProgram writes the header, then curves, then holes and
 * saw cuts, as Build asks. The text goes through Line, Begin and End, which share the indentation
 * string uvuceno, so a Begin needs its End.
 */
#include "cnc/writers/biessecid.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/programnames.h"
#include "cnc/writers/shoelace.h"
#include "foundation/inifile.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <algorithm>

namespace kastro {
namespace {

// The index of a face in RefPoints and RefAngles.
int CidFaceSlot(int face)
{
    switch (face) {
    case 4: return 0;
    case 3: return 1;
    case 5: return 2;
    case 2: return 3;
    default: return 4;
    }
}

const char* CidCorrection(TcncToolCompenzation c)
{
    // The letters are crossed: left gives R and right gives L. WriteCurve mirrors the points in y,
    // and a mirrored path has its left and right sides exchanged.
    switch (c) {
    case ctcLeft:
    case ctcLeftDepth: return "TOOLCORTYP=R, 0, R, 0";
    case ctcRight:
    case ctcRightDepth: return "TOOLCORTYP=L, 0, L, 0";
    default: return "TOOLCORTYP=CEN, 0, CEN, 0";
    }
}

} // namespace

Tcid3::Tcid3(Tdaska& Ad, TCncMake* Acnc) : TCcnPredlozak(Ad, Acnc)
{
    // LoadIni reads by IniSection, so the name must be set first.
    IniSection = "CID3";
    LoadIni();
}

const TCnCClass& Tcid3::CncClass() const
{
    return kastro::CncClass("Tcid3");
}

void Tcid3::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    TCncBaseKeys base;
    base.BarSignLeft = "_L";
    base.BarSighRight = "_D";
    base.barkodStol = base.stripTable = base.tables = base.saw = base.templates = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    ReadCncSection(ini, IniSection,
                   {{"USERREFPOINTS", UseUserRefPoints, false},
                    {"P_TOOLNAME", P_TOOLNAME, ""},
                    {"P_WORKSPEED", P_WORKSPEED, "4.5"},
                    {"P_ROTSPEED", P_ROTSPEED, "4000"},
                    {"P_DESSPEED", P_DESSPEED, "1.5"},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true}});
    static const char* const angles[4] = {"ANG=0.0000,0.0000", "ANG=0.0000,270.0000", "ANG=0.0000,180.0000",
                                          "ANG=0.0000,90.0000"};
    // Keys count from 1 in slot order: RFP1 and ANG1 belong to face 4, the 2s to face 3, the 3s to
    // face 5 and the 4s to face 2. Slot 4, for the main faces, is not read and keeps its initial
    // values.
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        if (UseUserRefPoints)
            RefPoints[std::size_t(k)] = ini.ReadInteger(IniSection, "RFP" + n, 2);
        RefAngles[std::size_t(k)] = ini.ReadString(IniSection, "ANG" + n, angles[k]);
    }
    TCcnPredlozak::LoadIni();
}

void Tcid3::Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName)
{
    Tcid3 writer(Ad, Acnc);
    writer.ClassNapravifile(Ad, Acnc, afn, aKeepName);
}

void Tcid3::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    WriteCid();
}

TTwoFacePolicy Tcid3::Policy(bool driverMirrors)
{
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidthOrSawAlongY;
    policy.SideCodeByShape = true;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.DriverMirrors = driverMirrors;
    policy.WriteWhenNothing = true;
    policy.Naming = TTwoFacePolicy::nmCustom;
    // Asking for a file name also renames the board. The lambda holds this writer's pointer and
    // reads fStoredName when called, so the policy must not outlive the writer.
    policy.NameProgram = [this](int face) {
        SetBoardProgramName(face, fStoredName);
        return MakeProgramFileName(Filename(), face);
    };
    return policy;
}

void Tcid3::OrjentirajDaskuNaStol()
{
    TWriterTableSteps steps(*this);
    OrientOnTable(*this, steps, Policy(false));
}

void Tcid3::WriteCid()
{
    // The board's names are made anew from the face signs.
    Tdaska& org = *OrgDaska();
    // Face 0's name is copied before the next line clears it. Both new names are built from this
    // one text; what was stored for face 1 is dropped.
    fStoredName = BProgram(org, 0);
    SetProgram(org, 0, "");
    SetProgram(org, 1, "");
    const TTwoFaceResult result =
        RunTwoFaceText(*this, [this](bool withCurves) { EmitProgram(withCurves); }, Policy(true));
    LogBoardErrors(org, result.Errors);
}

std::string Tcid3::GetBarSign(int face) const
{
    const std::string& L = BarSignLeft;
    const std::string& R = BarSighRight;
    // Face 0 gets the left sign when exactly one of lying and swapped holds. A lying board without
    // a swap has left on face 0; with a swap, face 0 gets the right sign.
    const bool lying = Daska().Smjer() == Horiz;
    const std::string& face0 = lying ? (IsSWapXY ? R : L) : (IsSWapXY ? L : R);
    const std::string& face1 = &face0 == &L ? R : L;
    return face == 0 ? face0 : face1;
}

std::string Tcid3::MakeProgramFileName(const std::string& fileName, int face) const
{
    // The name part still ends with the extension, which is cut off by length and put back last.
    // Name door.cid with extension .cid and sign _L gives door_L.cid when Barpos is 1, otherwise
    // _Ldoor.cid.
    const TFileNameParts parts = SplitProgramFileName(fileName);
    const std::string name = parts.name.substr(0, parts.name.size() - parts.ext.size());
    const std::string sign = GetBarSign(face);
    return parts.folder + (Barpos == 1 ? name + sign : sign + name) + parts.ext;
}

void Tcid3::SetBoardProgramName(int face, const std::string& programName)
{
    if (programName.empty())
        return;
    const std::string sign = GetBarSign(face);
    Tdaska& org = *OrgDaska();
    // The slot follows the sign, not the face: a lying, swapped board has the right sign on face
    // 0, so that name lands in slot 1. Both slots are then copied to the working board.
    SetProgram(org, sign == BarSignLeft ? 0 : 1, Barpos == 1 ? programName + sign : sign + programName);
    SetProgram(Daska(), 0, BProgram(org, 0));
    SetProgram(Daska(), 1, BProgram(org, 1));
}

void Tcid3::EmitProgram(bool withCurves)
{
    // Each program starts at the margin, whatever nesting an earlier one left. Build 0 writes
    // curves, 1 holes and 2 both; withCurves can hold back the curves but not the holes.
    uvuceno.clear();
    WriteHeader();
    if (withCurves && (Build == 0 || Build == 2))
        WriteCurves();
    if (Build == 1 || Build == 2)
        WriteHoles();
}

void Tcid3::Line(const std::string& text)
{
    Data.Add(uvuceno + text);
}

void Tcid3::Begin(const std::string& kind)
{
    Line("BEGIN " + kind);
    uvuceno += "  ";
}

void Tcid3::End(const std::string& kind)
{
    // Shrinks before writing, as Begin grows after writing, so both words of a pair stand in one
    // column. The size test keeps an unmatched End from wrapping the unsigned length.
    uvuceno.resize(uvuceno.size() >= 2 ? uvuceno.size() - 2 : 0);
    Line("END " + kind);
}

void Tcid3::WriteHeader()
{
    Begin("ID CID3");
    Line("REL= 3.0");
    Line("AXIS=x+,y-,z-");
    End("ID");
    Begin("MAINDATA");
    Line("LX=" + G6(SizeX));
    Line("LY=" + G6(SizeY));
    Line("LZ=" + G6(Debljina()));
    Line("OX=0.00");
    Line("OY=0.00");
    Line("OZ=0.00");
    Begin("TECH");
    Line("CAT=0");
    End("TECH");
    End("MAINDATA");
}

void Tcid3::WriteCurves()
{
    TtockeSystem& curves = Daska().TockeIRupe();
    if (curves.CurveCount() == 0)
        return;
    WriteCurve(*curves.GetRubne());
    for (int k = 0; k < curves.Count(); ++k)
        if (TBaseCurve* curve = curves.GetRupa(k))
            WriteCurve(*curve);
}

void Tcid3::WriteCurve(TBaseCurve& curve)
{
    if (!curve.DoCNC())
        return;
    TAffineVectorList points = GetVectorList(curve);
    if (points.empty())
        return;
    // The mirror comes before the direction test because it flips the sign of the enclosed area.
    // The points are then reversed unless the sum is positive, so closed contours all run the same
    // way round.
    for (Vec3f& p : points)
        p.y = SizeY - p.y;
    if (ShoelaceSum(points) <= 0)
        std::reverse(points.begin(), points.end());
    Begin("BLOCK");
    Line("NAME=WRK");
    Line("SIDE=0");
    Begin("PLINE");
    Begin("TECH");
    Line("CAT=2");
    Line("TYP=0");
    WriteToolLines(curve);
    Line("ANG=90.0000, 0.0000");
    End("TECH");
    // Each line carries both its ends, so five points make four lines and a single point none. No
    // closing line is added: a closed contour must repeat its first point.
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Vec3f &a = points[k], &b = points[k + 1];
        Line("LINE,XS=" + G6(a.x) + ",YS=" + G6(a.y) + ",ZS=" + G6(a.z) +
             ",XE=" + G6(b.x) + ",YE=" + G6(b.y) + ",ZE=" + G6(b.z));
    }
    End("PLINE");
    End("BLOCK");
}

void Tcid3::WriteToolLines(const TBaseCurve& curve)
{
    const TcncMillInfo& mill = curve.MillSettings();
    if (mill.Tool.empty())
        return;
    // Tool 12 is looked up as T12. A filled record supplies the name and those of the four values
    // that are not empty; without one, the tool's own text serves as the name.
    const std::unique_ptr<StringList> data = GetToolData("T" + mill.Tool);
    if (data && !data->Empty()) {
        const std::string name = data->Value("TOOLNAME");
        if (name.empty())
            return;
        Line("TOOLNAME=" + name);
        for (const char* key : {"DIAM", "WORKSPEED", "ROTSPEED", "DESSPEED"})
            if (const std::string value = data->Value(key); !value.empty())
                Line(std::string(key) + "=" + value);
    } else {
        Line("TOOLNAME=" + mill.Tool);
    }
    Line(CidCorrection(mill.CncToolCompensation));
}

void Tcid3::WriteHoles()
{
    ForEachAllowedGroup(Daska(), WorkPlanes, [this](TgrupaRupa& group, int kind) {
        if (kind == rtPila) {
            WriteSawBlock(group);
            return;
        }
        for (int h = 0; h < group.GetCount(); ++h)
            WriteHoleBlock(group, *group.GetRupa(h));
    });
}

void Tcid3::WriteSawBlock(const TgrupaRupa& group)
{
    if (group.GetCount() < 2)
        return;
    // The cast is unchecked and rests on WriteHoles sending only rtPila groups here.
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    const TBrupa* start = group.GetRupa(0);
    const TBrupa* end = group.GetRupa(1);
    // Cuts are written with rising x: one from 500 to 100 starts at 100. Ends with equal x keep
    // their order.
    if (end->Fx < start->Fx)
        std::swap(start, end);
    Begin("BLOCK");
    Line("SIDE=0");
    Line("NAME=WRK");
    Begin("PLINE");
    Begin("TECH");
    Line("CAT=3");
    Line("TYP=1");
    Line("DIAM=" + G6(saw.GetByIndex(4)));
    Line("DEPTH=" + G6(saw.GetByIndex(5)));
    Line("ANG=0.0000,0.0000");
    Line("TOOLNAME=" + P_TOOLNAME);
    Line("WORKSPEED=" + P_WORKSPEED);
    Line("ROTSPEED=" + P_ROTSPEED);
    Line("DESSPEED=" + P_DESSPEED);
    End("TECH");
    const std::string z = G6(group.FZA);
    Line("LINE,XS=" + G6(start->Fx) + ",YS=" + G6(SizeY - start->Fy) + ",ZS=" + z +
         ",XE=" + G6(end->Fx) + ",YE=" + G6(SizeY - end->Fy) + ",ZE=" + z);
    End("PLINE");
    End("BLOCK");
}

void Tcid3::WriteHoleBlock(const TgrupaRupa& group, const TBrupa& hole)
{
    const int face = group.Plane();
    const std::size_t slot = std::size_t(CidFaceSlot(face));
    // The point first: an unsupported corner must leave no half-written block.
    const std::string point = PointLine(face, hole.Fx, hole.Fy);
    Begin("BLOCK");
    Line("NAME=WRK");
    Begin("CUSTOM");
    Begin("TECH");
    Line("CAT=1");
    Line("TYP=" + getTipProlaza(group));
    Line("DIAM=" + G6(hole.GetFI()));
    const std::string depth = G6(hole.GetZ());
    Line("DEPTH=" + depth + "," + depth);
    Line(RefAngles[slot]);
    End("TECH");
    Line("REFPOINT=" + std::to_string(RefPoints[slot]));
    Line(point);
    End("CUSTOM");
    End("BLOCK");
}

std::string Tcid3::PointLine(int face, float x, float y) const
{
    const float t = float(Debljina());
    // heights across the edge from the program's face
    const auto dz = [&](float v) { return MainPlane == 1 ? t - v : v; };
    std::string X, Y, Z;
    if (face <= 1) {
        X = G6(x), Y = G6(y), Z = "0.0000";
    } else if (!UseUserRefPoints) {
        // Edge holes in board coordinates. On faces 2 and 3 the hole's x runs along the edge and
        // its y is the height; on faces 4 and 5 the two change roles.
        switch (face) {
        case 2: X = G6(x), Y = "0", Z = G6(dz(y)); break;
        case 3: X = G6(x), Y = G6(SizeY), Z = G6(dz(y)); break;
        case 4: X = "0", Y = G6(y), Z = G6(dz(x)); break;
        default: X = G6(SizeX), Y = G6(y), Z = G6(dz(x)); break;
        }
    } else {
        const int r = RefPoints[std::size_t(CidFaceSlot(face))];
        // Checked only for edge holes with user corners, and thrown before WriteHoleBlock has
        // opened its block.
        if (r < 1 || r > 4)
            throw TCidRefPointError();
        // The fixed coordinate is 0 and the running one counts from the chosen corner. On faces 2
        // and 3, corners 3 and 4 count from the far end: x 100 on a length of 800 gives 700. On
        // the other two faces, corners 1 and 4 do this in y.
        if (face == 2 || face == 3) {
            X = G6(r <= 2 ? x : SizeX - x), Y = "0", Z = G6(dz(y));
        } else {
            X = "0", Y = G6(r == 1 || r == 4 ? SizeY - y : y), Z = G6(dz(x));
        }
    }
    return "POINT,X=" + X + ",Y=" + Y + ",Z=" + Z;
}

} // namespace kastro

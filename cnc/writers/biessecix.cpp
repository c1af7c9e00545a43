/*
 * Writes a board as one CIX program of macros. ClassNapravifile loads the settings and hands
 * EmitProgram to RunTwoFaceText. After the header, WriteBoard walks the six faces and sends
 * curves, drillings and saw cuts to Data; if face 1 needs holes as well, a turn stop and its
 * drillings follow. Points pass through TransformHolePoint, which depends on MainPlane, RefPoint
 * and ObrniDebljinu, so these must be set before the first macro.
 */
#include "cnc/writers/biessecix.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/writers/cixmacros.h"
#include "foundation/inifile.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {

TBiesseCIX::TBiesseCIX(Tdaska& Ad, TCncMake* Acnc) : TGeneralCNC(Ad, Acnc)
{
    IniSection = "CIX";
}

const TCnCClass& TBiesseCIX::CncClass() const
{
    return kastro::CncClass("TBiesseCIX");
}

void TBiesseCIX::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    TCncBaseKeys base;
    base.barSigns = base.barkodStol = base.stripTable = base.tables = base.saw = base.templates = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    int sawRadius = 92;
    ReadCncSection(ini, IniSection,
                   {{"RefPoint", RefPoint, 2},
                    {"SAWR", sawRadius, 92},
                    {"P_TOOLNAME", P_TOOLNAME, ""},
                    {"P_WORKSPEED", P_WORKSPEED, "4.5"},
                    {"P_ROTSPEED", P_ROTSPEED, ""},
                    {"P_DESSPEED", P_DESSPEED, "1.5"},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true},
                    {"CUT_X_MACRO", CUT_X_MACRO, "CUT_X"},
                    {"CUT_Y_MACRO", CUT_Y_MACRO, "CUT_Y"},
                    {"ORLST", ORLST, "1"},
                    {"MACRO_NOPRK", MACRO_NOPRK, "PARAM,NAME=ABL,VALUE=0"}});
    Fradiuspile = float(sawRadius);
    // Reads TP0_ADD to TP9_ADD; the number is the last digit of the pass type, by which
    // WriteDrillMacro picks the entry.
    for (std::size_t k = 0; k < 10; ++k) {
        const std::string key = "TP" + std::to_string(k) + "_ADD";
        ReadCncSection(ini, IniSection, {{key.c_str(), FtipprolazaExtraParametar[k], ""}});
    }
    TGeneralCNC::LoadIni();
}

void TBiesseCIX::Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName)
{
    TBiesseCIX writer(Ad, Acnc);
    writer.ClassNapravifile(Ad, Acnc, afn, aKeepName);
}

TTwoFacePolicy TBiesseCIX::Policy() const
{
    TTwoFacePolicy policy = TablePolicy();
    policy.DriverMirrors = true;
    policy.SingleProgram = true;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

void TBiesseCIX::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    // The constructor only sets the section name, so the settings are loaded here, before Policy
    // and EmitProgram use them.
    LoadIni();
    const TTwoFaceResult result =
        RunTwoFaceText(*this, [this](bool withCurves) { EmitProgram(withCurves); }, Policy());
    LogBoardErrors(*OrgDaska(), result.Errors);
}

void TBiesseCIX::EmitProgram(bool withCurves)
{
    // Edge heights of the face-0 program are measured from the other face.
    ObrniDebljinu = MainPlane == 0;
    TCixHeader header;
    header.LPX = SizeX;
    header.LPY = SizeY;
    header.LPZ = float(Debljina());
    header.ORLST = ORLST;
    header.BoardName = OrgDaska()->Naziv();
    header.NoPrk = MACRO_NOPRK;
    CixHeader(Data, header);
    WriteBoard(withCurves);
    // Face 1 is added only to a program whose main face is 0, and only when holes are asked for:
    // with Build 0 there is no turn stop. Curves are not repeated after it.
    if (MainPlane == 0 && Strane.test(1) && (Build == 1 || Build == 2)) {
        // WriteFaceHoles skips faces outside WorkPlanes, so the set is replaced before the call.
        // It stays replaced afterwards.
        WorkPlanes = TFaceSet().set(1);
        WriteTurnMacros();
        WriteFaceHoles(1);
    }
}

void TBiesseCIX::WriteBoard(bool withCurves)
{
    for (int face = 0; face <= 5; ++face) {
        fCurrentPlane = face;
        // Curves belong to face 0 alone and come before that face's holes.
        if (face == 0 && withCurves && (Build == 0 || Build == 2))
            WriteCurves();
        if (Build == 1 || Build == 2)
            WriteFaceHoles(face);
    }
}

void TBiesseCIX::WriteFaceHoles(int face)
{
    if (!WorkPlanes.test(std::size_t(face)))
        return;
    ForEachAllowedGroup(Daska(), TFaceSet().set(std::size_t(face)),
                        [this](TgrupaRupa& group, int) { WriteCixGroup(group); });
}

void TBiesseCIX::WriteCixGroup(TgrupaRupa& group)
{
    // A group without a layout gives null here too and is drilled hole by hole. A saw cut keeps
    // its two ends in holes 0 and 1, so with fewer than two it writes nothing.
    const auto* saw = dynamic_cast<const TrasporedPila*>(group.Raspored());
    if (!saw) {
        for (int h = 0; h < group.GetCount(); ++h)
            WriteDrillMacro(group, *group.GetRupa(h));
        return;
    }
    if (group.GetCount() < 2)
        return;
    // Conversion 0 becomes a cut macro and 1 a milled path; another value leaves only a log line,
    // and the rest of the program goes on.
    switch (saw->fConvertToMiling) {
    case 0: WriteSawMacro(group); break;
    case 1: WriteSawAsPath(group); break;
    default: {
        // No macro stands for this kind of cut: leave it out and say so.
        const TBrupa &a = *group.GetRupa(0), &b = *group.GetRupa(1);
        NcLog(OrgDaska()->getNamePath("/", 0) + ": the saw cut from " + CixNumber(a.Fx) + "," + CixNumber(a.Fy) +
              " to " + CixNumber(b.Fx) + "," + CixNumber(b.Fy) + " has milling conversion " +
              std::to_string(saw->fConvertToMiling) + ", which has no CIX macro; the cut is left out");
        break;
    }
    }
}

void TBiesseCIX::TransformHolePoint(int face, Vec3f& point, float x, float y, float z)
{
    point = CixTransformPoint(CixSideCode(MainPlane, face), RefPoint, SizeX, SizeY, float(Debljina()),
                              ObrniDebljinu, x, y, z);
}

void TBiesseCIX::WriteDrillMacro(const TgrupaRupa& group, const TBrupa& hole)
{
    const int face = group.Plane();
    Vec3f p;
    // Only x and y of the converted point are used; DP takes the hole's own depth.
    TransformHolePoint(face, p, hole.Fx, hole.Fy, hole.GetZ());
    TCixParams params{{"SIDE", std::to_string(CixSideCode(MainPlane, face))},
                      {"CRN", CixQuoted(std::to_string(RefPoint))},
                      {"X", CixNumber(p.x)},
                      {"Y", CixNumber(p.y)},
                      {"DP", CixNumber(hole.GetZ())},
                      {"DIA", CixNumber(hole.GetFI())},
                      {"TTP", getTipProlaza(group)}};
    // Only the last digit counts: pass type 13 picks TP3_ADD. A group without a layout uses
    // TP0_ADD.
    const int pass = group.Raspored() ? group.Raspored()->TipProlaza % 10 : 0;
    for (TCixParam& extra : CixExtraParams(FtipprolazaExtraParametar[std::size_t(pass)]))
        params.push_back(std::move(extra));
    CixMacro(Data, "BG", params);
}

void TBiesseCIX::WriteSawMacro(const TgrupaRupa& group)
{
    // The cast is unchecked because WriteCixGroup has already established the type.
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    const int face = group.Plane();
    Vec3f a, b;
    TransformHolePoint(face, a, group.GetRupa(0)->Fx, group.GetRupa(0)->Fy, 0);
    TransformHolePoint(face, b, group.GetRupa(1)->Fx, group.GetRupa(1)->Fy, 0);
    ShortenSawCut(a, b, saw);
    TCixCutKind kind = ckOblique;
    std::string macro = "CUT_G";
    // The direction is judged on the converted ends, with a tolerance for float rounding. From
    // (10, 50) to (600, 50) y agrees, so CUT_X_MACRO is used; if both coordinates differ, it stays
    // CUT_G. The y test comes first, so coinciding ends count as along x.
    if (std::fabs(a.y - b.y) < 0.0001f)
        kind = ckAlongX, macro = CUT_X_MACRO;
    else if (std::fabs(a.x - b.x) < 0.0001f)
        kind = ckAlongY, macro = CUT_Y_MACRO;
    TCixParams params = CixSawPosition(kind, CixSideCode(MainPlane, face), RefPoint, a, b, saw.GetByIndex(5));
    params.push_back({"TH", CixNumber(saw.GetByIndex(4))});
    params.push_back({"TNM", CixQuoted(P_TOOLNAME)});
    // RSP is left out when no speed is set, which is the default.
    if (!P_ROTSPEED.empty())
        params.push_back({"RSP", P_ROTSPEED});
    params.push_back({"WSP", P_WORKSPEED});
    params.push_back({"CRC", saw.Strana() == 1 ? "2" : saw.Strana() == 2 ? "1" : "0"});
    params.push_back({"DSP", P_DESSPEED});
    CixMacro(Data, macro, params, false, " ");
}

void TBiesseCIX::WriteSawAsPath(const TgrupaRupa& group)
{
    const std::unique_ptr<TBaseCurve> curve = SawToMillCurveSided(group);
    if (!curve)
        return;
    const TAffineVectorList list = GetVectorList(*curve);
    if (list.size() < 2)
        return;
    // The cut goes through the same three calls as a milled curve, so its tool and speeds come
    // from the curve's mill settings, not from the P_ values.
    WriteCurveStart(list[0], *curve);
    WriteCurvePoint(list[1], *curve);
    WriteCurveEnd(*curve);
}

void TBiesseCIX::WriteCurveEnd(TBaseCurve&)
{
    CixEndPath(Data, true);
}

void TBiesseCIX::WriteCurveStart(const Vec3f& point, TBaseCurve& curve)
{
    Vec3f p;
    TransformHolePoint(0, p, point.x, point.y, point.z);
    const TcncMillInfo& mill = curve.MillSettings();
    // When the depth follows the board, DP carries CncZOffset instead of a depth: an offset of 0.5
    // gives THR YES with DP 0.5. Otherwise DP is the converted z of the start point.
    const bool through = mill.CncZbehavior == cncZBoardDepth;
    TCixParams params{{"ID", CixQuoted(CurveName(curve))},
                      {"SIDE", std::to_string(CixSideCode(MainPlane, 0))},
                      {"CRN", CixQuoted(std::to_string(RefPoint))},
                      {"THR", through ? "YES" : "NO"},
                      {"DP", CixNumber(through ? mill.CncZOffset : p.z)}};
    const std::unique_ptr<StringList> data = mill.Tool.empty() ? nullptr : GetToolData("T" + mill.Tool);
    const auto fromData = [&](const char* key) { return data ? data->Value(key) : std::string(); };
    // Adds a parameter only if the tool record has a value for it, so a missing record leaves out
    // all that are added this way.
    const auto optional = [&](const char* name, const char* key, const char* lead = "\t") {
        if (const std::string value = fromData(key); !value.empty())
            params.push_back({name, value, lead});
    };
    optional("DIA", "DIAM");
    optional("DSP", "DESSPEED");
    optional("RSP", "ROTSPEED");
    optional("WSP", "WORKSPEED");
    // A filled record decides the name even if its TOOLNAME is empty, which then becomes 0. The
    // tool text of the mill settings is used only without such a record.
    std::string toolName = data && !data->Empty() ? data->Value("TOOLNAME") : mill.Tool;
    params.push_back({"TNM", CixQuoted(toolName.empty() ? "0" : toolName)});
    params.push_back({"CRC", CixCorrection(mill.CncToolCompensation)});
    optional("TIN", "TIN");
    optional("AIN", "AIN");
    optional("TOU", "TOU");
    optional("AOU", "AOU", "  ");
    CixMacro(Data, "ROUT", params);
    // The start point follows ROUT and precedes the line ends; WriteCurveEnd closes the path.
    CixStartPoint(Data, p.x, p.y);
}

std::string TBiesseCIX::CurveName(const TBaseCurve& curve) const
{
    // The board copy's curves carry no names of their own: the design's board has them.
    const int index = Daska().TockeIRupe().IndexOf(&curve);
    const TtockeSystem& design = OrgDaska()->TockeIRupe();
    // The lookup relies on both boards holding their curves in the same order. A curve outside the
    // copy, such as one made from a saw cut, has no valid index and keeps its own name.
    if (index >= 0 && index < design.CurveCount())
        return design.Curve(index)->Name();
    return curve.Name();
}

void TBiesseCIX::WriteCurvePoint(const Vec3f& point, TBaseCurve&)
{
    Vec3f p;
    TransformHolePoint(0, p, point.x, point.y, point.z);
    // No depth is written per point; the DP of ROUT covers the whole path.
    CixLineEp(Data, p.x, p.y);
}

void TBiesseCIX::WriteTurnMacros()
{
    // The stop has to precede face 1's drillings, which EmitProgram writes right after this.
    CixWait(Data, "180", "stTR", "5", "YES", "mrrX");
    CixOffset(Data, "0", "0", "0");
}

} // namespace kastro

/*
 * Turns a board into semicolon-separated records collected in Data. Run passes EmitProgram and a
 * policy to the two-face driver; EmitProgram writes the header lines and hands over to WriteBoard,
 * while WriteFaceHoles and WriteCurve supply the records for holes, saw cuts, pockets and paths.
 * Points on edge faces pass through TransformHolePoint, which depends on the height reference
 * EmitProgram sets for the current program. Settings have to be loaded before Run, as
 * ClassNapravifile does.
 */
#include "cnc/writers/gannomat.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/writers/stoppath.h"
#include "foundation/inifile.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {
namespace {

// The face word and digit that open a record.
std::string FaceCode(int face)
{
    // Each code already holds two fields, so Fields, which only joins its arguments, still yields
    // the face and its digit as separate columns. Faces 0 and 1 both land in the default.
    switch (face) {
    case 2: return "REA;1";
    case 3: return "FRO;1";
    case 4: return "LEF;4";
    case 5: return "RIG;4";
    default: return "BOT;4";
    }
}

const char* CompensationDigit(TcncToolCompenzation c)
{
    switch (c) {
    case ctcLeft:
    case ctcLeftDepth: return "1";
    case ctcRight:
    case ctcRightDepth: return "2";
    default: return "0";
    }
}

std::string Fields(std::initializer_list<std::string> fields)
{
    // The separator depends on the line being non-empty, so the first field must not be empty:
    // {"", "A"} would come out as "A" and lose a column.
    std::string line;
    for (const std::string& f : fields)
        line += (line.empty() ? "" : ";") + f;
    return line;
}

} // namespace

TGannoMat::TGannoMat(Tdaska& Ad, TCncMake* Acnc) : TGeneralCNC(Ad, Acnc)
{
    IniSection = "GANNOMAT";
}

const TCnCClass& TGannoMat::CncClass() const
{
    return kastro::CncClass("TGannoMat");
}

void TGannoMat::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, IniSection,
                   {{"ZTOP", ZTOP, 0},
                    {"SAWR", Fradiuspile, 92.0},
                    {"SawStartOffset", FpocniPrije, 0.0},
                    {"H_FIX_Y", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, false},
                    {"STOPBEFORE", StopBefore, 0.0},
                    {"IGNORESAW", IGNORESAW, false}});
    // The saw keys are already taken from the section above, so their flags are switched off in
    // the shared key set.
    TCncBaseKeys base;
    base.saw = base.ignoreSaw = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TGeneralCNC::LoadIni();
}

TTwoFacePolicy TGannoMat::Policy(bool driverMirrors) const
{
    // Run asks for this with true and OrjentirajDaskuNaStol with false; the other settings are the
    // same on both paths, which keeps the turns of the table preview and the program in step.
    TTwoFacePolicy policy;
    policy.Swap = TTwoFacePolicy::swNone;
    policy.Turn180 = true;
    policy.SetupTurnCounts = true;
    // side code 2 for a lying board not turned, or a standing one turned
    policy.SideTwoWhenLyingTurned = false;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.DriverMirrors = driverMirrors;
    policy.WriteWhenNothing = true;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

void TGannoMat::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    LogBoardErrors(*OrgDaska(), Run().Errors);
}

TTwoFaceResult TGannoMat::Run()
{
    return RunTwoFaceText(*this, [this](bool withCurves) { EmitProgram(withCurves); }, Policy(true));
}

void TGannoMat::OrjentirajDaskuNaStol()
{
    LoadIni();
    TWriterTableSteps steps(*this);
    const TTwoFacePolicy policy = Policy(false);
    const bool turned = OrientOnTable(*this, steps, policy);
    // Face 1 is chosen only when it is machined and face 0 is not: Strane {1} gives 1, while {0},
    // {0, 1} and an empty set give 0.
    const int face = Strane.test(0) || !Strane.test(1) ? 0 : 1;
    ApplyTableMirrors(steps, policy, TableSideCode(*this, policy, turned, face));
    MainPlane = 0;
}

// ZTOP flips the height reference and MainPlane 1 flips it once more: with ZTOP set, plane 0 gives
// true and plane 1 gives false. It has to be set before WriteBoard, because TransformHolePoint
// reads it for the edge holes.
void TGannoMat::EmitProgram(bool withCurves)
{
    // edge hole heights of the second program are measured from the other face
    ObrniDebljinu = (ZTOP != 0) != (MainPlane == 1);
    Data.Add("V; 01.10");
    Data.Add(Fields({"P", G6(SizeX), G6(SizeY), G6(Debljina()), "MM"}));
    Data.Add("N;" + OrgDaska()->Naziv());
    WriteBoard(withCurves);
}

void TGannoMat::TransformHolePoint(int face, Vec3f& point, float x, float y, float z)
{
    // Edge coordinates are reordered so that z is the height in the thickness. On an 18 thick
    // board a face 4 hole at x 5, y 100, depth 30 becomes (30, 100, 5), or (30, 100, 13) with
    // ObrniDebljinu.
    const float t = float(Debljina());
    switch (face) {
    case 2:
    case 3: point = {x, z, ObrniDebljinu ? t - y : y}; break;
    case 4:
    case 5: point = {z, y, ObrniDebljinu ? t - x : x}; break;
    default: point = {x, y, z}; break;
    }
}

void TGannoMat::WriteFaceHoles(int face)
{
    if (!WorkPlanes.test(std::size_t(face)))
        return;
    // Saw cuts and pockets are described by the group as a whole and give at most one record; the
    // other kinds give one record per hole.
    ForEachAllowedGroup(Daska(), TFaceSet().set(std::size_t(face)), [this, face](TgrupaRupa& group, int kind) {
        if (kind == rtPila)
            WriteSawRecord(face, group);
        else if (kind == rtPocket)
            WritePocketRecord(group);
        else
            for (int h = 0; h < group.GetCount(); ++h)
                WriteHoleRecord(face, *group.GetRupa(h));
    });
}

void TGannoMat::WriteHoleRecord(int face, const TBrupa& hole)
{
    Vec3f p;
    TransformHolePoint(face, p, hole.Fx, hole.Fy, hole.GetZ());
    Data.Add(Fields({"H", FaceCode(face), G6(p.x), G6(p.y), G6(p.z), G6(hole.GetFI()), "0.0000", "0.0000"}));
}

void TGannoMat::WriteSawRecord(int face, const TgrupaRupa& group)
{
    // The cast relies on WriteFaceHoles calling this only for kind rtPila. The first two holes are
    // the ends of the cut, so a shorter group gives no record.
    const auto& saw = static_cast<const TrasporedPila&>(*group.Raspored());
    if (saw.fConvertToMiling != 0 || group.GetCount() < 2)
        return;
    Vec3f a, b;
    TransformHolePoint(face, a, group.GetRupa(0)->Fx, group.GetRupa(0)->Fy, 0);
    TransformHolePoint(face, b, group.GetRupa(1)->Fx, group.GetRupa(1)->Fy, 0);
    // Direction 2 is a cut with constant x, 1 any other, slanted ones included. On a main face,
    // ends (100, 50) and (100, 450) give direction 2 and length 400.
    const char* direction = std::fabs(a.x - b.x) < 0.00001f ? "2" : "1";
    const char* mode = saw.Mode() == 1 ? "1" : "0";
    Data.Add(Fields({"S", FaceCode(face), G6(a.x), G6(a.y), G6(saw.GetByIndex(5)), G6(Length(b - a)),
                     std::string(direction) + ";" + mode}));
}

void TGannoMat::WritePocketRecord(const TgrupaRupa& group)
{
    if (group.Plane() > 1 || group.GetCount() == 0)
        return;
    const auto& pocket = static_cast<const TrasporedPocket&>(*group.Raspored());
    // Values within 0.0001 of zero become exactly 0, so rounding noise such as -0.00003 does not
    // reach the position fields.
    const auto small = [](float v) { return std::fabs(v) < 0.0001f ? 0.0f : v; };
    Data.Add(Fields({"M", "BOT", "401", G5(small(group.GetRupa(0)->Fx)), G5(small(group.GetRupa(0)->Fy)),
                     G5(group.Dubina()), G5(pocket.GetNumWidth()), G5(pocket.GetNumLength()),
                     G5(pocket.GetNum(TrasporedPocket::fCornerrad)), "1", "0"}));
}

void TGannoMat::WriteCurve(TBaseCurve& curve, const TAffineVectorList* vectors)
{
    if (!curve.DoCNC())
        return;
    // The path is a copy, so shortening it below leaves the caller's vectors as they were.
    TAffineVectorList path = vectors ? *vectors : GetVectorList(curve);
    if (path.empty())
        return;
    // The outline is recognised by its address. It and open curves keep their full length whatever
    // StopBefore says.
    const bool outline = &curve == Daska().TockeIRupe().GetRubne();
    if (StopBefore > 0 && !outline && !curve.Otvorena())
        StopPathBefore(path, StopBefore);
    const char* compensation = CompensationDigit(curve.MillSettings().CncToolCompensation);
    // Each record joins a point to the one before it, so four points give three records and a
    // single point gives none.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec3f& p = path[i - 1];
        const Vec3f& c = path[i];
        Data.Add(Fields({"M", "BOT", "403", G6(p.x), G6(p.y), G6(p.z), G6(c.x), G6(c.y), compensation, "1"}));
    }
}

} // namespace kastro

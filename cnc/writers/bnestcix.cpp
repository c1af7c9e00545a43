/*
 * Writes a single board as one nesting program in CIX form. NapraviBSolid_CIX prepares the
 * outline, places the board, and runs WriteBoard for holes and then for curves; the collector's
 * MakeProgram follows and the result is saved. In the collector, a milled path becomes a GEO
 * contour and a ROUTG macro that refers to it by name.
 */
#include "cnc/writers/bnestcix.h"

#include "cnc/cncclass.h"
#include "cnc/programnames.h"
#include "cnc/writers/cixmacros.h"
#include "cnc/writers/shoelace.h"
#include "foundation/defaultdata.h"
#include "model/basecurve.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/tockesystem.h"

#include <algorithm>

namespace kastro {
namespace {

// CRC of the nesting form: left 1, right 2.
std::string NestCorrection(const TFileWorker* millInfo)
{
    // A null pointer or a worker of another kind gives 0, as does a path without side
    // compensation.
    const auto* mill = dynamic_cast<const TcncMillInfo*>(millInfo);
    if (!mill)
        return "0";
    switch (mill->CncToolCompensation) {
    case ctcLeft:
    case ctcLeftDepth: return "1";
    case ctcRight:
    case ctcRightDepth: return "2";
    default: return "0";
    }
}

} // namespace

// --- the collector ---

int TBNest_CIXCollector::GetSideCode(int face) const
{
    // The main face is fixed at 1 here, not taken from the writer's MainPlane.
    return CixSideCode(1, face);
}

void TBNest_CIXCollector::WriteCurve(TncCurve& path)
{
    path.Done = false;
    if (!path.T || path.Skip || path.vList.empty())
        return;
    // Works on a copy, so path.vList keeps its order. The direction is settled before Transform,
    // since a mirroring conversion would flip the sign of the sum.
    TAffineVectorList points = path.vList;
    if (ShoelaceSum(points) > 0)
        std::reverse(points.begin(), points.end());
    for (Vec3f& p : points)
        p = Transform(path.strana, p);
    const TAbstractCncTool& tool = *path.T;
    // One number ties the pair together: contour P3 is machined by ROUTG_P3, whose GID is P3. It
    // rises only for written paths, so skipped ones leave no gap.
    const std::string n = std::to_string(fCurveCount);
    const std::string side = std::to_string(GetSideCode(path.strana));
    const std::string crn = CixQuoted(std::to_string(Writer().RefPoint));
    CixMacro(Data(), "GEO",
             {{"LAY", CixQuoted("GEO")}, {"ID", CixQuoted("P" + n), "  "}, {"SIDE", side}, {"CRN", crn}}, true, "");
    CixStartPoint(Data(), points.front().x, points.front().y);
    for (std::size_t k = 1; k < points.size(); ++k)
        CixLineEp(Data(), points[k].x, points[k].y);
    CixEndPath(Data(), false);
    // The contour's points hold only x and y; the depth for the whole path is that of the last
    // converted point.
    TCixParams routing{{"LAY", CixQuoted("GEO")},
                       {"ID", CixQuoted("ROUTG_P" + n)},
                       {"GID", CixQuoted("P" + n)},
                       {"DP", CixNumber(points.back().z)},
                       {"DIA", CixNumber(tool.DIAMeter())},
                       {"THR", "NO"},
                       {"TNM", CixQuoted(tool.Name())},
                       {"CRC", NestCorrection(path.MillInfo)},
                       {"WSP", CixNumber(tool.WorkSpeed())},
                       {"DSP", CixNumber(tool.DesSpeed())},
                       {"RSP", CixNumber(tool.RotationSpeed())}};
    AddToolExtras(routing, tool);
    CixMacro(Data(), "ROUTG", routing);
    CixEndPath(Data(), false);
    ++fCurveCount;
}

// --- the writer ---

TBSolid_CIX_Single_Part_Nest::TBSolid_CIX_Single_Part_Nest(Tdaska& Ad, TCncMake* Acnc) : TBSolid_CIX(Ad, Acnc)
{
    IniSection = "TBNEST";
    Nesting = true;
}

const TCnCClass& TBSolid_CIX_Single_Part_Nest::CncClass() const
{
    return kastro::CncClass("TBSolid_CIX_Single_Part_Nest");
}

void TBSolid_CIX_Single_Part_Nest::LoadIni()
{
    TBSolid_CIX::LoadIni();
    // Set after the base has loaded its settings, so these values win.
    SINGLE_FILE = true;
    ADD_STOP_BBEFORE_BOTTOM = false;
    fMULTIPATH = false;
    H_FIX_X = false;
}

void TBSolid_CIX_Single_Part_Nest::PrepareOutline()
{
    TtockeSystem& curves = Daska().TockeIRupe();
    curves.InitRubneTocke();
    TBaseCurve* outline = curves.GetRubne();
    // An outline already marked for machining keeps its own settings.
    if (!outline || outline->DoCNC())
        return;
    outline->SetDoCNC(true);
    TcncMillInfo& mill = outline->MillInfo();
    mill.CncZbehavior = cncZBoardDepth;
    mill.CncZOffset = ExtraZSnake;
    mill.CncToolCompensation = ctcLeft;
    mill.Tool = ProgramDefaults.defCNC.NestingAlat;
    mill.MillStartType = mstLongest;
}

void TBSolid_CIX_Single_Part_Nest::SelectFaces()
{
    CollectFaces();
    // With both main faces wanted, only the top one is kept: for top 1, face 0 is dropped and face
    // 1 alone stays allowed, which takes out the edges as well.
    if (Strane.test(0) && Strane.test(1)) {
        const int top = GetNestingTopPlane();
        Strane.reset(std::size_t(1 - top));
        DozvoljeneStrane = TFaceSet().set(std::size_t(top));
    }
    WorkPlanes = DozvoljeneStrane;
}

void TBSolid_CIX_Single_Part_Nest::PlaceOnTable()
{
    fRadimOffset = false;
    AllCurveUseNestingTool();
    SelectFaces();
    PrepareDaska(0, false);
    DoSwapXY();
}

void TBSolid_CIX_Single_Part_Nest::OrjentirajDaskuNaStol()
{
    LoadIni();
    PlaceOnTable();
}

void TBSolid_CIX_Single_Part_Nest::NapraviBSolid_CIX()
{
    StartRun();
    PrepareOutline();
    PlaceOnTable();
    Tdaska& copy = Daska();
    // Holes are collected first with Build 1, then curves with Build 0, and MakeProgram has to
    // wait for both. The board's own setup can drop the drilling pass.
    if (!(copy.HasCncSetupDaske() && copy.CncSetupDaske().NestingDoNotDrill)) {
        Build = 1;
        WriteBoard(false);
    }
    Build = 0;
    WriteBoard(true);
    NcCollector().MakeProgram();
    Tdaska& org = *OrgDaska();
    const TFileNameParts parts = SplitProgramFileName(Filename());
    const std::string kept = BProgram(org, 0);
    // The stored name replaces the file name only if KeepName is set and the name is not empty;
    // folder and extension stay.
    const std::string file = KeepName && !kept.empty() ? parts.folder + kept + parts.ext : Filename();
    AppendSuffix(0);
    std::string error;
    SaveCollector(file, error);
}

int TBSolid_CIX_Single_Part_Nest::GetMasterStol(Tdaska& board, TCncMake* run)
{
    TBSolid_CIX_Single_Part_Nest writer(board, run);
    // Repeats the face choice, preparation and swap of PlaceOnTable, only to read the mirror
    // flags; no program is written.
    writer.LoadIni();
    writer.SelectFaces();
    writer.PrepareDaska(0, false);
    writer.DoSwapXY();
    const int table = writer.IsMirorX || writer.IsMirorY ? 1 : 0;
    // An unmirrored board gives 0 and a mirrored one 1, but a lying board turns this round:
    // unmirrored gives 1.
    return board.Smjer() == Horiz ? 1 - table : table;
}

} // namespace kastro

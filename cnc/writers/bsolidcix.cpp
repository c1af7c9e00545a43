/*
 * Turns one board into a CIX program in two stages: the writer gathers drillings, saw cuts,
 * pockets and curves in the collector's lists, and the collector then renders those lists as macro
 * text. Control runs from Napravifile through ClassNapravifile and NapraviBSolid_CIX to
 * RunTwoFaces, which gets callbacks that end in EmitProgram and SaveCollector. The collector reads
 * MainPlane, RefPoint, the sizes and ObrniDebljinu from the writer at the moment the text is made.
 * Those values must therefore be right when MakeProgram runs, not just when an operation is added.
 */
#include "cnc/writers/bsolidcix.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/pocketpaths.h"
#include "cnc/writers/sidecodesteps.h"
#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/textcase.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"

#include <algorithm>
#include <cmath>

namespace kastro {
namespace {

// An ini entry may name DP itself; WriteDrill asks here first so that DP is not written twice.
// Blanks and letter case are ignored because CixExtraParams keeps names as typed, so " dp" counts
// too.
bool NamesDp(const TCixParams& params)
{
    return std::any_of(params.begin(), params.end(),
                       [](const TCixParam& p) { return UpperAscii(TrimBlanks(p.Name)) == "DP"; });
}

} // namespace

// --- the collector ---

TBSolid_CIXCollector::TBSolid_CIXCollector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
}

TBSolid_CIX& TBSolid_CIXCollector::Writer() const
{
    return RequiredOwningWriter<TBSolid_CIX>(*this, "A bSolid CIX collector without its writer");
}

// The main face of the current program decides the code of face 1: 5 while MainPlane is 0, but 0
// while it is 1. Transform calls this virtual too, so an override changes the coordinates together
// with SIDE.
int TBSolid_CIXCollector::GetSideCode(int face) const
{
    return CixSideCode(Writer().MainPlane, face);
}

Vec3f TBSolid_CIXCollector::Transform(int face, const Vec3f& p) const
{
    const TBSolid_CIX& w = Writer();
    const Vec3f t = CixTransformPoint(GetSideCode(face), w.RefPoint, w.SizeX, w.SizeY, float(w.Debljina()),
                                      w.ObrniDebljinu, p.x, p.y, p.z);
    return {float(CixRound(t.x, 3)), float(CixRound(t.y, 3)), float(CixRound(t.z, 3))};
}

// Values are copied as typed, without quotes added, so a text value must carry its own quotes in
// the tool's list. Entries without a name are passed over.
void TBSolid_CIXCollector::AddToolExtras(TCixParams& params, const TAbstractCncTool& tool) const
{
    const StringList& extras = tool.ToolExtraParam();
    for (int k = 0; k < extras.Count(); ++k)
        if (const std::string name = extras.Name(k); !name.empty())
            params.push_back({name, extras.ValueFromIndex(k), ""});
}

void TBSolid_CIXCollector::MakeSinglePartProgram()
{
    WriteHeader();
    WritePaths();
    WritePockets();
    WriteSaws();
    WriteDrills();
}

// With the contours last, a part cut out by one of them is still held in its sheet while the
// drilling, sawing and pocketing are done.
void TBSolid_CIXCollector::MakeNestingProgram()
{
    LastT = nullptr;
    WriteHeader();
    WriteDrills();
    WriteSaws();
    WritePockets();
    WritePaths();
}

void TBSolid_CIXCollector::WriteHeader()
{
    // EmitProgram can call MakeProgram twice for one file, before and after the turn stop. The
    // flag lets the second call add its operations without a second header.
    if (FileStarted())
        return;
    SetFileStarted(true);
    const TBSolid_CIX& w = Writer();
    TCixHeader header;
    header.LPX = w.SizeX;
    header.LPY = w.SizeY;
    header.LPZ = float(w.Debljina());
    header.ORLST = w.ORLST;
    header.Direct = false;
    header.ExtraLines = w.fHeaderData.Lines();
    header.BoardName = w.OrgDaska()->Naziv();
    header.NoPrk = w.MACRO_NOPRK;
    CixHeader(Data(), header);
    if (!w.fOffsetParam.Empty())
        CixOffset(Data(), w.fOffsetParam.Value("X"), w.fOffsetParam.Value("Y"), w.fOffsetParam.Value("Z"));
}

void TBSolid_CIXCollector::WriteTurnStop()
{
    const TBSolid_CIX& w = Writer();
    const StringList& wait = w.fBieseWaitParams;
    CixWait(Data(), wait.Value("RT"), wait.Value("TYP"), wait.Value("OG"), wait.Value("UK"), wait.Value("MR"));
    if (!w.fOffsetParam.Empty())
        CixOffset(Data(), "0", "0", "0");
    // Without this the next MakeProgram would write the operations from before the stop once more
    // behind it.
    ClearLists();
}

void TBSolid_CIXCollector::WritePaths()
{
    for (TncCurve& path : CurveList())
        WriteCurve(path);
}

void TBSolid_CIXCollector::WriteCurve(TncCurve& path)
{
    path.Done = false;
    if (!path.T || path.Skip || path.vList.empty())
        return;
    const TAbstractCncTool& tool = *path.T;
    const auto* mill = dynamic_cast<const TcncMillInfo*>(path.MillInfo);
    // A mill set to cncZBoardDepth gives THR=YES, and DP is then its CncZOffset: an offset of 0.2
    // gives DP=0.2. With another setting, or no mill data at all, DP is the z of the first
    // transformed point.
    const bool through = mill && mill->CncZbehavior == cncZBoardDepth;
    const Vec3f first = Transform(path.strana, path.vList.front());
    TCixParams params{{"ID", CixQuoted("")},
                      {"SIDE", std::to_string(GetSideCode(path.strana))},
                      {"CRN", CixQuoted(std::to_string(Writer().RefPoint))},
                      {"THR", through ? "YES" : "NO"},
                      {"DP", CixNumber(through ? mill->CncZOffset : first.z)},
                      {"DIA", CixNumber(tool.DIAMeter())},
                      {"DSP", CixNumber(tool.DesSpeed())},
                      {"RSP", CixNumber(tool.RotationSpeed())},
                      {"WSP", CixNumber(tool.WorkSpeed())},
                      {"TNM", CixQuoted(tool.Name())},
                      {"CRC", mill ? CixCorrection(mill->CncToolCompensation) : "0"}};
    AddToolExtras(params, tool);
    CixMacro(Data(), "ROUT", params);
    CixStartPoint(Data(), first.x, first.y);
    // START_POINT already holds point 0, so the loop begins at 1. LINE_EP carries only x and y;
    // the z of later points is not written, and the depth given in ROUT stands for the whole path.
    for (std::size_t k = 1; k < path.vList.size(); ++k) {
        const Vec3f p = Transform(path.strana, path.vList[k]);
        CixLineEp(Data(), p.x, p.y);
    }
    CixEndPath(Data(), true);
    ++fCurveCount;
}

void TBSolid_CIXCollector::WritePockets()
{
    for (TNcPocket& pocket : PocketList()) {
        pocket.Done = false;
        if (pocket.T && !pocket.Skip && pocket.Shape)
            WritePocket(pocket);
    }
}

// A pocket gets no macro of its own: each pass is written as an ordinary ROUT path and adds to
// fCurveCount. WriteCurve is virtual, so an override also shapes the pocket passes.
void TBSolid_CIXCollector::WritePocket(TNcPocket& pocket)
{
    ForEachShapePocketPass(pocket, [this](TncCurve& pass, std::size_t) { WriteCurve(pass); });
    pocket.Done = true;
}

void TBSolid_CIXCollector::WriteSaws()
{
    for (TNcPila& cut : PilaList()) {
        cut.Done = false;
        if (cut.T && cut.T->AsSaw() && !cut.Skip)
            WriteSaw(cut);
    }
}

void TBSolid_CIXCollector::WriteSaw(TNcPila& cut)
{
    const TBSolid_CIX& w = Writer();
    const Vec3f a = Transform(cut.strana, cut.CutStart), b = Transform(cut.strana, cut.CutEnd);
    const int axis = cut.T->AsSaw()->Axis();
    TCixCutKind kind = ckAlongX;
    std::string macro = w.CUT_X_MACRO;
    // The blade's axis picks the macro, not the direction of the cut from a to b. Axis 0 keeps the
    // values set above; the names for axes 0 and 1 come from the set-up, while CUT_G is fixed.
    switch (axis) {
    case 0: break;
    case 1: kind = ckAlongY, macro = w.CUT_Y_MACRO; break;
    case 2: kind = ckOblique, macro = "CUT_G"; break;
    default:
        // No macro stands for this blade: leave the cut out and say so.
        ErrorList().Add(w.OrgDaska()->Naziv() + ": the saw cut from " + CixNumber(a.x) + "," + CixNumber(a.y) +
                        " to " + CixNumber(b.x) + "," + CixNumber(b.y) + " has a saw of axis " +
                        std::to_string(axis) + ", which has no CIX macro; the cut is left out");
        return;
    }
    TCixParams params = CixSawPosition(kind, GetSideCode(cut.strana), w.RefPoint, a, b, cut.Depth);
    params.push_back({"TNM", CixQuoted(cut.T->Name())});
    // A speed of zero or below is left out of the macro, here and for the two speeds below. The
    // ROUT macro in WriteCurve, by contrast, writes its speeds whatever they are.
    if (cut.T->RotationSpeed() > 0)
        params.push_back({"RSP", G5(cut.T->RotationSpeed())});
    if (cut.T->WorkSpeed() > 0)
        params.push_back({"WSP", G5(cut.T->WorkSpeed())});
    params.push_back({"CRC", "0"});
    if (cut.T->DesSpeed() > 0)
        params.push_back({"DSP", G5(cut.T->DesSpeed())});
    CixMacro(Data(), macro, params, false, " ");
}

void TBSolid_CIXCollector::WriteDrills()
{
    for (TncDrill& drill : DrillList()) {
        if (drill.Skip)
            continue;
        WriteDrill(drill);
        drill.Done = true;
    }
}

void TBSolid_CIXCollector::WriteDrill(TncDrill& drill)
{
    const TBSolid_CIX& w = Writer();
    const Vec3f p = Transform(drill.Strana, {drill.V.x, drill.V.y, float(drill.Z)});
    // Pass types share ten slots by their last digit: type 13 uses slot 3, and so the extra
    // entries read from TP3_ADD.
    const std::size_t pass = std::size_t(drill.TipProlaza % 10);
    TCixParams params{{"SIDE", std::to_string(GetSideCode(drill.Strana))},
                      {"CRN", CixQuoted(std::to_string(w.RefPoint))},
                      {"X", CixNumber(p.x)},
                      {"Y", CixNumber(p.y)},
                      {"DIA", CixNumber(drill.Diametar)},
                      {"TTP", w.Ftipprolaza[pass]}};
    const TCixParams extras = CixExtraParams(w.FtipprolazaExtraParametar[pass]);
    params.insert(params.end(), extras.begin(), extras.end());
    // A DP among the extra entries replaces the drill's own depth. The z returned by Transform is
    // not written; only its x and y are.
    if (!NamesDp(extras))
        params.push_back({"DP", CixNumber(drill.V.z)});
    if (const TAngleData& angle = drill.AngleData; angle.AA != 0) {
        // AZ is folded into -90..90, and AR makes up for a negative result with half a turn. AA 30
        // and CA 20 give AZ 30 and AR 70; with fTop2 set, 360 - 30 = 330 folds to -30, and AR
        // becomes 180 + 90 - 20 = 250.
        const double d = CixFoldAngle(w.fTop2 ? 360 - angle.AA : angle.AA);
        params.push_back({"AZ", CixNumber(d)});
        params.push_back({"AR", CixNumber((d >= 0 ? 0 : 180) + 90 - angle.CA)});
        params.push_back({"CKA", "azrABS"});
    }
    CixMacro(Data(), "BG", params);
}

// --- the writer ---

TBSolid_CIX::TBSolid_CIX(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc)
{
    IniSection = "TBSOLID";
}

const TCnCClass& TBSolid_CIX::CncClass() const
{
    return kastro::CncClass("TBSolid_CIX");
}

// The section name comes from IniSection, which the constructor sets, so a derived writer can read
// the same keys from its own section. The allowed faces are worked out last because they depend on
// the DOVERT and DOHOR just read.
void TBSolid_CIX::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    TCncBaseKeys base;
    base.barSigns = base.barkodStol = base.stripTable = base.tables = base.ignoreSaw = base.saw = base.templates =
        false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    std::vector<std::string> wait, offset, header;
    ReadCncSection(ini, IniSection,
                   {{"SHOWERROR", SHOWERROR, true},
                    {"WAITPARAM", wait, "TYP=stTR;OG=5;RT=180;MR=mrrX;UK=YES"},
                    {"OFFSET", offset, ""},
                    {"HEADERDATA", header, ""},
                    {"RefPoint", RefPoint, 2},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true},
                    {"ADDNESTTHICK", ExtraZSnake, 0.1},
                    {"CUT_X_MACRO", CUT_X_MACRO, "CUT_X"},
                    {"CUT_Y_MACRO", CUT_Y_MACRO, "CUT_Y"},
                    {"DOVERT", DOVERT, true},
                    {"DOHOR", DOHOR, false},
                    {"SINGLE_FILE", SINGLE_FILE, true},
                    {"ADD_STOP_BBEFORE_BOTTOM", ADD_STOP_BBEFORE_BOTTOM, true},
                    {"ORLST", ORLST, "1"},
                    {"MACRO_NOPRK", MACRO_NOPRK, "PARAM,NAME=ABL,VALUE=0"},
                    {"LEADINANGLE", fLeadInAngle, 45},
                    {"LEADINSNAKEONLY", fLeadInSnakeOnly, false},
                    {"LEADINSAFEZ", fLeadInSafeZStart, 5},
                    {"BARCODESUFFIX", Suffix, ""},
                    {"MULTIPATH", fMULTIPATH, false},
                    {"TOOLFILENAME", ToolFileName, ""}});
    fBieseWaitParams.SetLines(wait);
    fOffsetParam.SetLines(offset);
    fHeaderData.SetLines(header);
    for (std::size_t k = 0; k < 10; ++k) {
        const std::string key = "TP" + std::to_string(k) + "_ADD";
        ReadCncSection(ini, IniSection, {{key.c_str(), FtipprolazaExtraParametar[k], ""}});
    }
    DozvoljeneStrane = VertHorFaces(DOVERT, DOHOR);
}

void TBSolid_CIX::Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName)
{
    TBSolid_CIX writer(Ad, Acnc);
    writer.ClassNapravifile(Ad, Acnc, afn, aKeepName);
}

// The board and run arguments are ignored: the writer works on those its constructor received.
// LoadIni has to come before NapraviBSolid_CIX, because StartRun strips Suffix from the names
// before it reads the section again.
void TBSolid_CIX::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    NapraviBSolid_CIX();
}

// Both program names lose the suffix first, so that AppendSuffix does not stack it on repeated
// runs: with "_A", the name "12_A" goes back to "12" and later becomes "12_A" again, not "12_A_A".
// The collector is fetched only after the section is read.
void TBSolid_CIX::StartRun()
{
    Tdaska& org = *OrgDaska();
    if (!Suffix.empty())
        for (int index : {0, 1})
            SetProgram(org, index, RemoveFromValue(GetCleanProgram(org, index), Suffix));
    LoadIni();
    GetNcCollector();
}

void TBSolid_CIX::AppendSuffix(int index)
{
    if (!Suffix.empty())
        SetProgram(*OrgDaska(), index, GetCleanProgram(*OrgDaska(), index) + Suffix);
}

bool TBSolid_CIX::SaveCollector(const std::string& fileName, std::string& error)
{
    return NcCollector().SaveBoardProgram(fileName, *OrgDaska(), SHOWERROR ? TErrorLogStep::AfterSave : TErrorLogStep::None,
                                          error);
}

// Valid only after StartRun, since SINGLE_FILE is read from the section there.
TTwoFacePolicy TBSolid_CIX::Policy() const
{
    TTwoFacePolicy policy = TablePolicy();
    policy.DriverMirrors = true;
    policy.SingleProgram = SINGLE_FILE;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

void TBSolid_CIX::NapraviBSolid_CIX()
{
    StartRun();
    ObrniDebljinu = false;
    // Each program is the collector's text, saved by the collector; a turned main face
    // mirrors the drilling angles.
    TSideCodeSteps steps(
        *this, [this](int, int code) { fTop2 = code == 2; }, [this](bool withCurves) { EmitProgram(withCurves); },
        [this](const std::string& fileName, std::string& error) {
            // Name 1 gets the suffix only for the program of main face 1 when both main faces are
            // in Strane. With face 1 alone, and for a program of main face 0, it is name 0.
            const int sides = Strane.test(0) && Strane.test(1) ? 2 : 1;
            AppendSuffix(MainPlane == 1 && sides == 2 ? 1 : 0);
            return SaveCollector(fileName, error);
        });
    RunTwoFaces(*this, steps, Policy());
}

// WriteBoard fills the lists for the current main face. In a single file the holes, saw cuts and
// pockets of face 1 then join the program of face 0; MainPlane stays 0, so the standard collector
// gives them side code 5. Curves are not added in this second step.
void TBSolid_CIX::EmitProgram(bool withCurves)
{
    TBSolid_CIXCollector& nc = NcCollector();
    WriteBoard(withCurves);
    if (MainPlane == 0 && Strane.test(1) && (Build == 1 || Build == 2) && SINGLE_FILE) {
        // With the stop, the first face is written out and the lists emptied before face 1 is
        // gathered. Without it, both faces stay in the lists and the one MakeProgram below writes
        // them together, ordered by kind of operation and not by face.
        if (ADD_STOP_BBEFORE_BOTTOM) {
            nc.MakeProgram();
            nc.WriteTurnStop();
        }
        // WriteFaceHoles returns at once for a face outside WorkPlanes, so face 1 has to be
        // entered here first.
        WorkPlanes = TFaceSet().set(1);
        WriteFaceHoles(1);
    }
    nc.MakeProgram();
}

void TBSolid_CIX::SetWorkPlanes(int face)
{
    WorkPlanes.reset();
    if (face == 0 || face == 1) {
        if (DOVERT)
            WorkPlanes.set(std::size_t(face));
        // The edges go with face 0 when it has work, and with face 1 only when it has none. With
        // work on both, the program of face 0 takes edges 2 to 5 and that of face 1 leaves them
        // out, so that no edge is drilled twice.
        if (DOHOR && (face == 0 || !Strane.test(0)))
            for (std::size_t edge = 2; edge <= 5; ++edge)
                WorkPlanes.set(edge);
    }
}

void TBSolid_CIX::WriteFaceHoles(int face)
{
    if (!WorkPlanes.test(std::size_t(face)))
        return;
    // Saw and pocket groups are handed over whole, as one operation; the holes of other groups go
    // to DoDrill one by one.
    ForEachAllowedGroup(Daska(), TFaceSet().set(std::size_t(face)), [this](TgrupaRupa& group, int kind) {
        if (kind == rtPila)
            DoSawGroup(group);
        else if (kind == rtPocket)
            DoSquarePocket(group);
        else
            for (int h = 0; h < group.GetCount(); ++h)
                DoDrill(*group.GetRupa(h));
    });
}

// Holes in the main faces are shifted by Offset, take their height from the group's FZA and are
// drawn. Edge holes keep their own face coordinates with height 0, because the collector's
// Transform places them on the edge later.
void TBSolid_CIX::DoDrill(TBrupa& hole)
{
    const TgrupaRupa& group = *hole.Grupa();
    const int face = group.Plane();
    float X = hole.Fx, Y = hole.Fy, Z = 0;
    if (face <= 1) {
        X += Offset.x;
        Y += Offset.y;
        Z = group.FZA;
        DrawCircle(X, Y, hole.GetFI());
    }
    Traspored* layout = group.Raspored();
    const int pass = layout ? layout->TipProlaza : 0;
    TNcCollector& nc = GetNcCollector();
    if (face <= 1 && group.FdrillAngle != 0) {
        // The layout's angle adds to the group's own roll: fTiltRoll 30 and a layout angle of 15
        // give 45. A missing layout, or one of another kind, adds 0, since both casts then yield
        // null.
        double layoutAngle = 0;
        if (auto* row = dynamic_cast<TRasporedSvakih*>(layout))
            layoutAngle = row->GetByIndex(0);
        else if (auto* free = dynamic_cast<TrasporedFree*>(layout))
            layoutAngle = free->GetNumAngle();
        nc.AddAngleDrill(X, Y, hole.GetZ(), Z, hole.GetFI(), pass, face,
                         TAngleData::Create(group.fTiltRoll + layoutAngle, group.FdrillAngle, {}));
    } else {
        nc.AddDrill(X, Y, hole.GetZ(), Z, hole.GetFI(), pass, face);
    }
}

// The depth is passed with its own sign here, whereas FeedMainFacePocket passes it negated; the
// two must not be swapped.
void TBSolid_CIX::DoSquarePocket(TgrupaRupa& group)
{
    FeedShapePocket(NcCollector(), group, Offset, group.Dubina());
}

} // namespace kastro

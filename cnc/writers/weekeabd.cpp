/*
 * Filters a board's drillings down to those in the edge strips and writes them as one or two
 * woodWOP programs. NapraviABD runs the job: it loads the settings, turns the board, builds strips
 * and zones, collects the drillings that DoDrill lets through, and has the collector write a text
 * for each zone. The Done mark on a drilling links the two passes: what the first program wrote is
 * passed over by the second. The strips are measured on the turned board, so the turn comes before
 * BuildLimitBoxes, and that before the collecting.
 */
#include "cnc/writers/weekeabd.h"

#include "cnc/cncalatlist.h"
#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/nclog.h"
#include "cnc/programnames.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/mprblocks.h"
#include "cnc/writers/mprtext.h"
#include "cnc/writers/wwdrillkind.h"
#include "foundation/inifile.h"
#include "foundation/textcase.h"
#include "foundation/textnumbers.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/raspored.h"
#include "model/boardprogram.h"
#include "model/daska.h"

#include <charconv>
#include <cmath>

namespace kastro {
namespace {

constexpr const char* kAbdSection = "WekeABD";

std::string AbdFixed(double v)
{
    return FormatText("%5.2f", {FormatArg::Of(v)});
}

// A whole number, or false.
bool AbdWholeNumber(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading blank or plus sign, and the end test refuses trailing text: "12"
    // passes, "12a" does not, though it still leaves 12 in value.
    return ec == std::errc() && ptr == end && !text.empty();
}

TTwoFacePolicy AbdPolicy(const TWWABD264& w)
{
    // The policy copies settings that LoadIni fills, so it has to be built after LoadIni.
    TTwoFacePolicy policy;
    policy.Swap = w.H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.Turn180 = true;
    policy.SetupTurnCounts = false;
    policy.TrMirrorX = w.TR_MIRRORX;
    policy.TrMirrorY = w.TR_MIRRORY;
    policy.DriverMirrors = false;
    return policy;
}

} // namespace

// --- the collector ---

TWWABDCollector::TWWABDCollector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
}

const TWWABD264* TWWABDCollector::AbdOwner() const
{
    return OwningWriter<const TWWABD264>(*this);
}

int TWWABDCollector::Count()
{
    return int(DrillList().size() + CurveList().size() + PilaList().size() + PocketList().size());
}

void TWWABDCollector::ResetFile()
{
    // With the flag cleared, the next MakeSinglePartProgram writes a header again.
    SetFileStarted(false);
    Data().Clear();
}

bool TWWABDCollector::ToolCheck()
{
    bool allFound = true;
    for (TncDrill& drill : DrillList()) {
        // Without a tool list no drilling gets a drill, and each one is reported as missing.
        drill.T = ToolList() ? ToolList()->GetDrillTool(drill.Diametar, drill.TipProlaza,
                                                        FaceDrillDirection(drill.Strana), UseAnyDirrection())
                             : nullptr;
        // The mark is lifted first, so that a drilling skipped earlier gets a new chance once its
        // drill is found.
        drill.Skip = false;
        if (drill.T)
            continue;
        ErrorList().Add(FormatText("D %s DIA %5.2f, Tip %d",
                                   {FormatArg::Of(std::string(ToolOrientationNames[FaceDrillDirection(drill.Strana)])),
                                    FormatArg::Of(drill.Diametar), FormatArg::Of(drill.TipProlaza)}));
        drill.Skip = true;
        allFound = false;
    }
    return allFound;
}

void TWWABDCollector::WriteHeader(TMprText& t)
{
    const TWWABD264* w = AbdOwner();
    TMprHeader header = w ? MprHeaderOf(*w, w->fOP) : TMprHeader{};
    header.sizeFormat = "%5.2f";
    WriteMprHeader(t, header);
    t.Block("101", "Kommentar");
    t.Value("KM", "File created by KASTRO");
    if (!w)
        return;
    const Tdaska& board = *w->OrgDaska();
    if (!board.Primjedba.empty())
        t.Value("KM", board.Primjedba);
    for (const std::string& line : board.PrimjedbaList)
        if (!line.empty())
            t.Value("KM", line);
}

void TWWABDCollector::MakeSinglePartProgram()
{
    TMprText t(Data());
    fCount = 0;
    if (!FileStarted()) {
        WriteHeader(t);
        SetFileStarted(true);
    }
    // Curves and saw cuts are not machined here.
    for (TncDrill& drill : DrillList())
        WriteDrill(t, drill);
    t.End();
    // A header and end mark alone make no program. Clearing the text and the flag tells SaveZone
    // that there is no file to write.
    if (fCount == 0) {
        Data().Clear();
        SetFileStarted(false);
    }
}

void TWWABDCollector::WriteDrill(TMprText& t, TncDrill& drill)
{
    const TWWABD264* w = AbdOwner();
    // Done keeps the second zone's program from repeating a drilling of the first. The test for w
    // also covers WriteDowel, which uses the owner without asking.
    if (!drill.T || drill.Skip || drill.Done || !w)
        return;
    const int face = drill.Strana;
    const TsurfaceLimitItem* strip = w->SurfaceLimitItems().FindItem(drill.V, face);
    const std::string marker = strip ? strip->Marker : std::string();
    // Only the bottom and top strips follow the working zones.
    if (fActivesurfaceBox && fActivesurfaceBox->isValid() && face < 4 && (marker == "_C1" || marker == "_C3") &&
        !fActivesurfaceBox->isInBox(drill.V))
        return;
    // Written as a negated comparison, the test also stops a value that is not a number. The
    // drilling stays without its Done mark.
    if (!(drill.Diametar > 0) || !(drill.V.z > 0))
        return;
    t.Bare("");
    // A dowel needs an edge face, the configured diameter and the configured pass type. With DOWEL
    // left at 0 no drilling is taken for one.
    if (face >= 2 && face <= 5 && w->fTiplaDiametar > 0 && std::fabs(drill.Diametar - w->fTiplaDiametar) < 1e-8 &&
        drill.TipProlaza == w->fTiplaDrillTip) {
        WriteDowel(t, drill);
        return;
    }
    // A block on a main face is labelled with the marker of its strip, so without a strip there is
    // no block to write.
    if (face <= 1 && !strip) {
        drill.Skip = true;
        return;
    }
    t.Block(face <= 1 ? "102" : "103", face <= 1 ? "Veritkalno" : "Horizontalno");
    t.Value("XA", AbdFixed(drill.V.x));
    t.Value("YA", AbdFixed(drill.V.y));
    if (face <= 1)
        t.Value("??", marker);
    else
        t.Value("ZA", AbdFixed(drill.Z));
    TMprHoleTail tail;
    tail.TI = FormatNumber(drill.V.z);
    tail.DU = FormatNumber(drill.Diametar);
    tail.face = face;
    if (face >= 2) {
        tail.BM = EdgeBM(face);
    } else {
        // The pass type's entry of the TP table names the drill kind.
        int kind = -1;
        // A failed conversion may leave a partial number in kind, so it is set back to -1; a pass
        // type outside 0 to 9 keeps the -1 it started with.
        if (drill.TipProlaza >= 0 && drill.TipProlaza <= 9 &&
            !AbdWholeNumber(w->Ftipprolaza[std::size_t(drill.TipProlaza)], kind))
            kind = -1;
        tail.BM = CollectorDrillKind(*this, drill, kind);
    }
    WriteHoleTail(t, tail, w->getCurrentKO());
    drill.Done = true;
    ++fCount;
}

void TWWABDCollector::WriteDowel(TMprText& t, TncDrill& drill)
{
    const TWWABD264& w = *AbdOwner();
    t.Block("139", "Komponente");
    t.Value("IN", "ABD_ENU.MPR");
    t.Value("XA", "0.0");
    t.Value("YA", "0.0");
    t.Value("ZA", "0.0");
    t.Value("EM", "0");
    t.Value("KAT", "Komponentenmakro");
    t.Value("MNM", "ABD_ENU");
    t.Value("ORI", "");
    t.Value("KO", "00");
    t.Value("VA", "Diameter 8");
    t.Value("VA", "depth " + AbdFixed(drill.V.z));
    for (const char* line : {"dowel 1", "glue 1", "number 1", "grid 32", "center 1", "inch 0"})
        t.Value("VA", line);
    // The machine numbers the edges 3, 1, 2, 4 for faces 2 to 5.
    static const int edges[] = {3, 1, 2, 4};
    const int face = drill.Strana;
    // WriteDrill sends only faces 2 to 5 here, which keeps the index within the table: face 4
    // reads edges[2] and gives edge 2.
    t.Value("VA", "Edge " + std::to_string(edges[face - 2]));
    // Faces 2 and 3 run along X and faces 4 and 5 along Y, so the position along the edge is x for
    // the first pair and y for the second.
    t.Value("VA", "Pos " + AbdFixed(face <= 3 ? drill.V.x : drill.V.y));
    t.Value("VA", "ZPos " + AbdFixed(drill.Z));
    t.Bare(w.getCurrentKO());
    drill.Done = true;
    ++fCount;
}

// --- the writer ---

TWWABD264::TWWABD264(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc)
{
    IniSection = kAbdSection;
}

const TCnCClass& TWWABD264::CncClass() const
{
    return kastro::CncClass("TWWABD264");
}

void TWWABD264::Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName)
{
    // Asked before a writer is built, so that a board without groups needs no writer;
    // ClassNapravifile repeats the question for those who call it directly.
    const TGrupaList* groups = FindListaRupa(Ad);
    if (!groups || groups->GetCount() == 0) {
        SetProgram(Ad, 0, "");
        return;
    }
    TWWABD264 writer(Ad, Acnc);
    writer.ClassNapravifile(Ad, Acnc, afn, aKeepName);
}

void TWWABD264::ClassNapravifile(Tdaska& Ad, TCncMake*, const std::string& afn, bool aKeepName)
{
    const TGrupaList* groups = FindListaRupa(Ad);
    if (!groups || groups->GetCount() == 0) {
        SetProgram(Ad, 0, "");
        return;
    }
    KeepName = aKeepName;
    SetFilename(afn);
    NapraviABD();
}

void TWWABD264::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    // Where the machine limits are not configured, each zone takes the size of the board.
    ReadCncSection(ini, kAbdSection,
                   {{"SHOWERROR", SHOWERROR, true},
                    {"MACHINEXLIMIT", fLimitX, SizeX},
                    {"MACHINEYLIMIT", fLimitY, SizeY},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true},
                    {"DOWEL", fTiplaDiametar, 0.0},
                    {"DOWELTP", fTiplaDrillTip, 0},
                    {"EDGEDISTANCE", fEdgeDistance, 45.0},
                    {"TOOLFILENAME", ToolFileName, ""},
                    {"SECONDFILEKO", fSecondFileKO, 2},
                    {"OP", fOP, 2}});
    for (std::size_t k = 0; k < Ftipprolaza.size(); ++k) {
        std::string entry = TrimBlanks(ini.ReadString(kAbdSection, "TP" + std::to_string(k), Ftipprolaza[k]));
        int number = 0;
        // An entry that is no whole number falls back to its own index: a TP3 of "abc" becomes
        // "3".
        Ftipprolaza[k] = AbdWholeNumber(entry, number) ? entry : std::to_string(k);
    }
    TCollectorSupport::LoadIni();
}

int TWWABD264::GetMasterStol(Tdaska& board, TCncMake*)
{
    return HasNoFace0Group(board) ? 2 : 1;
}

bool TWWABD264::HasNoFace0Group(const Tdaska& board)
{
    // A board without a group list also counts as having no group on face 0, which makes
    // GetMasterStol answer 2.
    if (const TGrupaList* groups = FindListaRupa(board))
        for (int g = 0; g < groups->GetCount(); ++g)
            if (groups->GetGrupa(g)->Plane() == 0)
                return false;
    return true;
}

std::string TWWABD264::getCurrentKO() const
{
    return FormatText("KO=\"0%d\"", {FormatArg::Of(fCurrentKO)});
}

bool TWWABD264::IsInEdgeStrip(int face, float X, float Y) const
{
    return fSurfaceLimitItems.FindItem({X, Y, 0}, face) != nullptr;
}

void TWWABD264::BuildLimitBoxes()
{
    const double SX = SizeX, SY = SizeY, E = fEdgeDistance;
    // The end strips serve the main faces and the edges 4 and 5, the side strips the main faces
    // and the edges 2 and 3. An edge drilling therefore matches only strips that run along its own
    // edge.
    const TSideSet ends = TSideSet().set(0).set(1).set(4).set(5);
    const TSideSet sides = TSideSet().set(0).set(1).set(2).set(3);
    fSurfaceLimitItems.Clear();
    // The end strips go in first and FindItem takes the first match. With E = 45 a main-face
    // drilling at (20, 20) lies in both _C2 and _C1 and gets _C2, which WriteDrill does not hold
    // to a zone.
    fSurfaceLimitItems.MakeSurface("_C2", 0, E, 0, SY, ends);
    fSurfaceLimitItems.MakeSurface("_C4", SX - E, SX, 0, SY, ends);
    fSurfaceLimitItems.MakeSurface("_C1", 0, SX, 0, E, sides);
    fSurfaceLimitItems.MakeSurface("_C3", 0, SX, SY - E, SY, sides);
    SurfaceDimensions[0] = {0, fLimitX, 0, fLimitY};
    // The zones share the line X = fLimitX, and both boxes are closed. A drilling on that line
    // goes into the first program and is Done by the time of the second.
    SurfaceDimensions[1] = {fLimitX, 2 * fLimitX, 0, fLimitY};
}

void TWWABD264::TurnOntoTable()
{
    TWriterTableSteps steps(*this);
    const TTwoFacePolicy policy = AbdPolicy(*this);
    const bool turned = OrientOnTable(*this, steps, policy);
    // The side code depends on whether the board was turned and on MainPlane, so both must be
    // settled before the mirrors.
    ApplyTableMirrors(steps, policy, TableSideCode(*this, policy, turned, MainPlane));
}

void TWWABD264::OrjentirajDaskuNaStol()
{
    LoadIni();
    // The same choice and turn as in NapraviABD; a change there is needed here too, or the drawing
    // shows another position than the program uses.
    MainPlane = HasNoFace0Group(Daska()) ? 1 : 0;
    TurnOntoTable();
}

void TWWABD264::DoDrill(TBrupa& hole)
{
    const TgrupaRupa& group = *hole.Grupa();
    const int face = group.Plane();
    // The strips belong to the turned board, so the test uses the table point and not the hole's
    // own coordinates.
    const Vec3f p = TableHolePoint(hole);
    if (!IsInEdgeStrip(face, p.x, p.y))
        return;
    const int passType = group.Raspored() ? group.Raspored()->TipProlaza : 0;
    // On an edge face z is the height that later becomes ZA; on a main face there is no such
    // height and the depth takes its place.
    const double z = face <= 1 ? double(hole.GetZ()) : double(p.z);
    NcCollector().AddDrill(p.x, p.y, hole.GetZ(), z, hole.GetFI(), passType, face);
}

std::vector<std::string> TWWABD264::NapraviABD()
{
    std::vector<std::string> files;
    LoadIni();
    MainPlane = HasNoFace0Group(Daska()) ? 1 : 0;
    TWWABDCollector& nc = NcCollector(); // its tool list becomes the tool table
    const TFileNameParts parts = SplitProgramFileName(Filename());
    Tdaska& org = *OrgDaska();
    std::string base = BProgram(org, 0);
    // The base is cut at the first underscore, so a board named "K12_0" by an earlier run gives
    // "K12" again and not "K12_0_0".
    base = base.substr(0, base.find('_'));
    if (!parts.name.empty() && !KeepName)
        base = parts.name.substr(0, parts.name.find('.'));
    // KeepName protects an existing name only; a board without one is named in any case.
    if (!KeepName || BProgram(org, 0).empty())
        SetProgram(org, 0, base + "_0");
    TurnOntoTable();
    WorkPlanes.reset();
    // The four edges are always worked, but only one of the two main faces.
    for (int face : {2, 3, 4, 5, MainPlane})
        WorkPlanes.set(std::size_t(face));
    // DoDrill asks these strips for every hole, so they must stand before WriteBoard collects
    // anything.
    BuildLimitBoxes();
    WriteBoard(true);

    const std::string namePath = org.getNamePath("/", 0);
    nc.SetActivesurfaceBox(&SurfaceDimensions[0]);
    nc.MakeProgram();
    SaveZone(parts.folder + base + "_0" + parts.ext, namePath, files);
    if (!nc.IsAllDrillDone(true)) {
        // Each block prints the coordinate system as it is written, so the number has to change
        // before the second MakeProgram.
        fCurrentKO = fSecondFileKO;
        nc.ResetFile();
        nc.SetActivesurfaceBox(&SurfaceDimensions[1]);
        nc.MakeProgram();
        // The board gets a second program name only if the second zone wrote a block.
        if (nc.FileStarted())
            SetProgram(org, 1, base + "_1");
        SaveZone(parts.folder + base + "_1" + parts.ext, "1_" + namePath, files);
    }
    // The collector holds a bare pointer to a member of this writer, so it is taken back when the
    // run ends.
    nc.SetActivesurfaceBox(nullptr);
    return files;
}

void TWWABD264::SaveZone(const std::string& fileName, const std::string& logName, std::vector<std::string>& files)
{
    TWWABDCollector& nc = NcCollector();
    if (nc.FileStarted()) {
        nc.SetFileName(fileName);
        try {
            // A file enters the list only after a successful save; a failed one is logged and the
            // run goes on.
            if (nc.SaveToFile())
                files.push_back(fileName);
        } catch (const TProgramSaveError& e) {
            // A program that cannot be written must not pass for written.
            LogBoardErrors(*OrgDaska(), {e.what()});
        }
    }
    // Missing drills are reported even when the zone leaves no file.
    if (SHOWERROR && NcLogSession())
        nc.AssignErroList(logName, *NcLogSession());
}

} // namespace kastro

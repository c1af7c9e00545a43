/*
 * Writes a board as IMAWoop text made of bracketed sections with key=value lines. ClassNapravifile
 * loads the settings and NapraviImaWoop hands the face handling to RunTwoFaces, together with
 * steps tied to the collector and a policy built from the settings. The collector starts a file
 * with the template and the board sizes, then appends millings, pockets, drillings and saw cuts in
 * that order. Curves and pockets both end in WriteMilling, which turns stored depths into heights
 * above the underside of the board.
 */
#include "cnc/writers/imawoop.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/cnctools.h"
#include "cnc/leadin.h"
#include "cnc/nclog.h"
#include "cnc/pocketpaths.h"
#include "foundation/folders.h"
#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "joints/holegroup.h"
#include "joints/rasporedkinds.h"
#include "model/daska.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

namespace kastro {
namespace {

constexpr const char* kImaSection = "IMAWoop";

// At most two decimals, trailing zeros dropped.
std::string ImaNum(double v)
{
    return FormatFloatMask("0.##", v);
}

// Keeps both decimals, so 4 is written as 4.00 where ImaNum gives 4; the groove width and depth
// use this form.
std::string ImaFixed2(double v)
{
    return FormatText("%.2f", {FormatArg::Of(v)});
}

// Copies H_FIX_X and the mirror flags as they stand at the call, so the settings must be loaded
// before it.
TTwoFacePolicy ImaPolicy(const TImaWoop& w)
{
    TTwoFacePolicy policy;
    policy.Swap = w.H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.Turn180 = true;
    policy.SetupTurnCounts = false;
    // Side 2 when the board lying equals the board turned.
    policy.SideTwoWhenLyingTurned = true;
    policy.TrMirrorX = w.TR_MIRRORX;
    policy.TrMirrorY = w.TR_MIRRORY;
    policy.DriverMirrors = true;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

} // namespace

// --- the collector ---

TIMACollector::TIMACollector(void* aOwner, const std::string& afileName) : TBasicInheritableCollector(aOwner, afileName)
{
}

// Can return null; the methods here then take sizes of 0 and leave out the template file and the
// lead-in.
const TImaWoop* TIMACollector::ImaOwner() const
{
    return OwningWriter<const TImaWoop>(*this);
}

void TIMACollector::MakeSinglePartProgram()
{
    // The template opens the file once; later passes into the same file append operations alone.
    if (!FileStarted()) {
        WriteTemplate();
        SetFileStarted(true);
    }
    for (TncCurve& curve : CurveList()) {
        curve.Done = false;
        if (!curve.T || curve.vList.empty())
            continue;
        WriteMilling(curve.vList, *curve.T, curve.isSnake);
        curve.Done = true;
    }
    for (TNcPocket& pocket : PocketList()) {
        // WritePocket, like WriteDrill below, returns at once for an entry marked done, so the
        // mark is cleared first; otherwise anything written in an earlier pass would be missing
        // from this one.
        pocket.Done = false;
        WritePocket(pocket);
    }
    for (TncDrill& drill : DrillList()) {
        drill.Done = false;
        WriteDrill(drill);
    }
    for (TNcPila& cut : PilaList()) {
        cut.Done = false;
        WriteSaw(cut);
    }
}

// Copies the template file section by section and then sets the three board sizes. That order
// matters, because SetTemplateValue replaces values that the template brought along. Without a
// template the sizes are still written, as plain lines at the top.
void TIMACollector::WriteTemplate()
{
    const TImaWoop* w = ImaOwner();
    StringList& text = Data();
    if (w && !w->ImaIniFile().empty()) {
        // The name is looked up without regard to case. The error code overload keeps a missing or
        // unreadable path from throwing; the template is then left out.
        const std::string path = FindPathNoCase(ProgramFolder, w->ImaIniFile());
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            const IniFile ini(path);
            StringList sections, lines;
            ini.ReadSections(sections);
            std::set<std::string> seen;
            for (int s = 0; s < sections.Count(); ++s) {
                // A repeated section reads as its first occurrence: write it once.
                if (!seen.insert(sections[s]).second)
                    continue;
                text.Add("[" + sections[s] + "]");
                ini.ReadSectionValues(sections[s], lines);
                for (int k = 0; k < lines.Count(); ++k)
                    text.Add(lines[k]);
                text.Add("");
            }
        }
    }
    const double sizeY = w ? w->SizeY : 0, thickness = w ? w->Debljina() : 0, sizeX = w ? w->SizeX : 0;
    // FTB takes the size along Y and FTL the size along X, with the thickness in FTD.
    SetTemplateValue("FTB", sizeY);
    SetTemplateValue("FTD", thickness);
    SetTemplateValue("FTL", sizeX);
}

// Replaces the first line whose text before the equals sign matches the key, ignoring case, or
// appends a new line if there is none. With a size of 600, a template line "ftb=100" becomes
// "FTB=600" in its old place, whichever section it is in.
void TIMACollector::SetTemplateValue(const std::string& key, double value)
{
    StringList& text = Data();
    const std::string line = key + "=" + ImaNum(value);
    for (int k = 0; k < text.Count(); ++k) {
        const std::string& existing = text[k];
        const std::size_t eq = existing.find('=');
        if (eq != std::string::npos && SameTextAscii(existing.substr(0, eq), key)) {
            text.Set(k, line);
            return;
        }
    }
    text.Add(line);
}

void TIMACollector::WriteLine(const Vec3f& point, double feed)
{
    StringList& text = Data();
    for (const char* line : {"", "[G1]", "AFB=1", "AGGDREHBAR=AGGDREHBAR", "AGGFWKL=AGGWKL", "AGGGEDREHT=0",
                             "AGGOFFSET=AGGOFFSET", "BEZB=Straight line", "EB=EBG"})
        text.Add(line);
    // Zero means that no feed of its own is given, and the letter V is written instead of a
    // number. WriteMilling passes zero for the contour and the tool's DesSpeed for the ramp.
    text.Add("F=" + (feed == 0 ? std::string("V") : ImaNum(feed)));
    text.Add("PKTBEZUG_XY=0");
    text.Add("X=" + ImaNum(point.x));
    text.Add("Y=" + ImaNum(point.y));
    text.Add("Z=" + ImaNum(point.z));
}

// Writes one contour as a router section, its straight moves and a closing retract section. The
// path is changed in place and stays turned afterwards, so a caller that wants to use it again
// must set its heights anew, as WritePocket does.
void TIMACollector::WriteMilling(TAffineVectorList& path, const TAbstractCncTool& tool, bool isSnake)
{
    if (path.empty())
        return;
    const TImaWoop* w = ImaOwner();
    const float thickness = w ? float(w->Debljina()) : 0;
    // Depth from the top becomes height above the underside: on an 18 board, depth 5 gives 13 and
    // a cut through to 18.1 gives -0.1.
    for (Vec3f& p : path)
        p.z = thickness - p.z;
    TLeadInOutArray leadIn;
    // The ramp is built after the heights are turned, since its start is also a height: above the
    // first point at thickness plus safe distance, such as 18 + 5 = 23.
    if (w && w->fLeadInAngle > 0 && w->fLeadInSafeZStart > 0 && (!w->fLeadInSnakeOnly || isSnake))
        leadIn = TLeadInZigZag::BuildList(path, w->fLeadInAngle,
                                          {path.front().x, path.front().y, thickness + w->fLeadInSafeZStart});
    // The router section needs the place where the tool comes down. A ramp needs at least two
    // points to count; with fewer, the contour's own first point is used and no ramp moves follow.
    const Vec3f start = leadIn.size() >= 2 ? leadIn.front() : path.front();
    StringList& text = Data();
    for (const char* line : {"", "[KAFRAE70]", "AFB=1", "BEZB=Router definitions", "EBG=0", "EVS=0.05", "F=AUTO",
                             "FAN=AUTO", "KD=0", "LGEAB=2*WKZR", "LGEAN=2*WKZR", "N=AUTO", "PKTBEZUG_XY=0"})
        text.Add(line);
    text.Add("SWKZID=" + tool.Name());
    for (const char* line : {"TOMBA=1", "TRKOR=0", "TYPAB=0", "TYPAN=0", "TYPEIN=0"})
        text.Add(line);
    text.Add("WERKZEUGNAME=" + tool.Name());
    text.Add("WKZID=" + tool.Name());
    text.Add("X=" + ImaNum(start.x));
    text.Add("Y=" + ImaNum(start.y));
    text.Add("Z=" + ImaNum(start.z));
    if (leadIn.size() >= 2)
        for (std::size_t k = 1; k < leadIn.size(); ++k)
            WriteLine(leadIn[k], tool.DesSpeed());
    // The contour's first point is left out: without a ramp it is already the start in the router
    // section, and with one the loop relies on the ramp having ended there.
    for (std::size_t k = 1; k < path.size(); ++k)
        WriteLine(path[k], 0);
    for (const char* line : {"", "[KOABFA70]", "AFB=1", "AGGD=AGGDREHBAR", "AGGFWKL=AGGFWKL", "AGGO=AGGOFFSET",
                             "BEZB=Retract from contour"})
        text.Add(line);
}

void TIMACollector::WritePocket(TNcPocket& pocket)
{
    if (pocket.Done || pocket.Skip || !pocket.T)
        return;
    // A pocket without a shape has nothing to mill; marking it done settles it without output.
    if (!pocket.Shape) {
        pocket.Done = true;
        return;
    }
    // The overlap is a percentage capped at 100, so 40 gives a step of 0.4 and 150 gives 1.
    const double stepOver = std::min(pocket.Overlap, 100.0) / 100;
    TVectorLists paths = MakeShapePocketPaths(*pocket.Shape, true, pocket.CutThrough, float(stepOver),
                                              float(pocket.T->DIAMeter()));
    // A pass count of zero would divide by zero below, so it becomes a single pass at full depth.
    if (pocket.Korak == 0)
        pocket.Korak = 1;
    const double passDepth = pocket.Depth / pocket.Korak;
    // A depth of 12 in 3 passes gives 4, 8 and 12. The minimum keeps rounding in the product from
    // taking the last pass below the pocket's depth.
    for (int k = 1; k <= pocket.Korak; ++k) {
        // Each pass rewrites the heights the path writer turned.
        SetVectorListsZ(paths, float(std::min(k * passDepth, pocket.Depth)));
        for (TAffineVectorList& path : paths)
            WriteMilling(path, *pocket.T, false);
    }
    // The same path lists serve all passes, so they are released after the last one.
    FreeVectorLists(paths);
    pocket.Done = true;
}

void TIMACollector::WriteSaw(TNcPila& cut)
{
    // The blade thickness is needed for the groove width, so a cut whose tool is not a saw is
    // passed over and stays not done.
    TCncToolSaw* saw = cut.T ? cut.T->AsSaw() : nullptr;
    if (!saw || cut.Skip)
        return;
    StringList& text = Data();
    for (const char* line : {"", "[ZYSNUT70]", "ABSTN=10", "AFB=1", "BEZB=Grooving"})
        text.Add(line);
    text.Add("EPX=" + ImaNum(cut.CutEnd.x));
    text.Add("EPY=" + ImaNum(cut.CutEnd.y));
    for (const char* line : {"F=AUTO", "FAN=AUTO", "GEGENL=0", "N=AUTO"})
        text.Add(line);
    text.Add("NB=" + ImaFixed2(saw->Thickness()));
    text.Add("PKTBEZUG_XY=0");
    text.Add("SPX=" + ImaNum(cut.CutStart.x));
    text.Add("SPY=" + ImaNum(cut.CutStart.y));
    text.Add("SWKZID=" + saw->Name());
    text.Add("TI=" + ImaFixed2(cut.Depth));
    for (const char* line : {"TRKOR=0", "TYPA=0", "TYPN=1"})
        text.Add(line);
    text.Add("WERKZEUGNAME=" + saw->Name());
    text.Add("WKZID=" + saw->Name());
    text.Add("Z=D/2");
    cut.Done = true;
}

void TIMACollector::WriteDrill(TncDrill& drill)
{
    if (!drill.T || drill.Skip || drill.Done)
        return;
    StringList& text = Data();
    const auto lines = [&text](std::initializer_list<std::string> items) {
        for (const std::string& line : items)
            text.Add(line);
    };
    const std::string dm = "DM=" + drill.T->Name(), ti = "TI=" + ImaNum(drill.V.z), z = "Z=" + ImaNum(drill.Z);
    const std::string x = ImaNum(drill.V.x), y = ImaNum(drill.V.y);
    text.Add("");
    // The main faces take both hole coordinates. For an edge, the coordinate across it is a fixed
    // text and the hole supplies the other one along with Z: side 2 starts at Y1=B and drills
    // towards Y minus, side 3 starts at 0, side 4 at X1=0 and side 5 at X1=L.
    switch (drill.Strana) {
    case 0:
    case 1:
        lines({"[VBDMES70]", "AFB=1", "BEZB=Boring via diameter", dm, "F=8000", "FAN=2000", "GRP=1", "LGEAB=4",
               "LGEAN=4", "MRICHT=0", "N=9000", "PKTBEZUG_XY=0", "TASTEIN=-1", ti, "X=" + x, "Y=" + y, "ZSM=0"});
        break;
    case 2:
    case 3:
        lines({drill.Strana == 2 ? "[HBYMIN70]" : "[HBYPLU70]", "AFB=1",
               drill.Strana == 2 ? "BEZB=Hori. drills Y minus" : "BEZB=Hori. drills Y plus", dm, "F=4000", "FAN=2000",
               "GRP=1", "KETTE=1", "LGEAN=4", "N=8000", ti, "X1=" + x, "X2=(NULL)", "X3=(NULL)", "X4=(NULL)",
               "X5=(NULL)", "X6=(NULL)", drill.Strana == 2 ? "Y1=B" : "Y1=0", "Y2=-1", z});
        break;
    case 4:
    case 5:
        lines({drill.Strana == 4 ? "[HBXPLU70]" : "[HBXMIN70]", "AFB=1",
               drill.Strana == 4 ? "BEZB=Hori.drills X plus" : "BEZB=Hori. drills X minus", dm, "F=4000", "FAN=2000",
               "GRP=1", "KETTE=1", "LGEAN=4", "N=8000", ti, drill.Strana == 4 ? "X1=0" : "X1=L", "X2=-1", "Y1=" + y,
               "Y2=(NULL)", "Y3=(NULL)", "Y4=(NULL)", "Y5=(NULL)", "Y6=(NULL)", z});
        break;
    default: break;
    }
    drill.Done = true;
}

// --- the writer ---

TImaWoop::TImaWoop(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc)
{
    IniSection = kImaSection;
}

const TCnCClass& TImaWoop::CncClass() const
{
    return kastro::CncClass("TImaWoop");
}

void TImaWoop::Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName)
{
    // The writer lives just for this call, so nothing may keep a pointer to it or its collector
    // afterwards.
    TImaWoop writer(Ad, Acnc);
    writer.ClassNapravifile(Ad, Acnc, afn, aKeepName);
}

void TImaWoop::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    NapraviImaWoop();
}

void TImaWoop::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, kImaSection,
                   {{"SHOWERROR", SHOWERROR, true},
                    {"IMAINI", fIMAini, ""},
                    {"LEADINANGLE", fLeadInAngle, 45.0},
                    {"LEADINSNAKEONLY", fLeadInSnakeOnly, false},
                    {"LEADINSAFEZ", fLeadInSafeZStart, 5.0},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true},
                    {"ADDNESTTHICK", ExtraZSnake, 0.1},
                    {"TOOLFILENAME", ToolFileName, ""}});
    // Each TP key has the present value as its default, so a missing key changes nothing and
    // reading the section twice gives the same result.
    for (std::size_t k = 0; k < Ftipprolaza.size(); ++k)
        Ftipprolaza[k] = ini.ReadString(kImaSection, "TP" + std::to_string(k), Ftipprolaza[k]);
}

void TImaWoop::DoSquarePocket(TgrupaRupa& group)
{
    // pockets are cut on the main faces only
    if (group.Plane() <= 1)
        FeedShapePocket(NcCollector(), group, Offset, group.Dubina());
}

TTwoFaceResult TImaWoop::NapraviImaWoop()
{
    // The settings have to be in place before ImaPolicy copies them below. After ClassNapravifile
    // this is a second read of the same keys; for a direct call it is the first.
    LoadIni();
    // the collector's tool list becomes the tool table
    TWriterTwoFaceSteps steps = CollectorTwoFaceSteps(*this, NcCollector());
    return RunTwoFaces(*this, steps, ImaPolicy(*this));
}

} // namespace kastro

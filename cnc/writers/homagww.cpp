/*
 * Turns a board into woodWOP text in two stages: the writer places the board on the table and
 * feeds its holes, saw cuts and curves into the collector, which then prints them as blocks. A run
 * makes one program per main face with work, or a single text for both. Mirrors, work planes and
 * the condition line must be set before the board is fed and printed, and the table number before
 * the file is named. Both programs share one collector and one board, so the first undoes its
 * mirrors and empties the collector.
 */
#include "cnc/writers/homagww.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/cnctools.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/programnames.h"
#include "cnc/writers/mprblocks.h"
#include "cnc/writers/mprtext.h"
#include "cnc/writers/wwdrillkind.h"
#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/xyzobject.h"
#include "foundation/textcase.h"
#include "foundation/textnumbers.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/boardorientation.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kastro {
namespace {

constexpr const char* kHomagSection = "THOMAGWW";

// The condition line of table index 1 (mirrored) or 2.
const std::string& HomagConditionLine(int table)
{
    return table == 1 ? MirrorMark : NonMirrorMark;
}

// The clamp matters because rounding can leave a cosine slightly beyond 1 or -1, where acos gives
// NaN and that would end up in the program text.
float HomagDegrees(double cosine)
{
    return float(std::acos(std::clamp(cosine, -1.0, 1.0)) * 180.0 / std::numbers::pi);
}

// General 6 with magnitudes below 0.0001 written as 0.
std::string HomagG6(double v)
{
    // Rounding leftovers of either sign thus come out as a plain 0, while 0.0001 itself still
    // passes through.
    return G6(std::fabs(v) < 0.0001 ? 0.0 : v);
}

bool HomagOwnKey(const std::string& name, std::initializer_list<const char*> own)
{
    for (const char* key : own)
        if (SameTextAscii(name, key))
            return true;
    return false;
}

// The radius correction of a contour by its milling set-up; edges always WRKL.
const char* HomagRadiusCorrection(const TncCurve& curve)
{
    // A missing set-up, or one of another type, makes the cast null and falls back to the centre,
    // so NOWRK. The sides come out crossed: a left compensation is written as WRKR and a right one
    // as WRKL.
    if (curve.strana >= 2 && curve.strana <= 5)
        return "WRKL";
    const auto* mill = dynamic_cast<const TcncMillInfo*>(curve.MillInfo);
    switch (mill ? mill->CncToolCompensation : ctcCenter) {
    case ctcLeft:
    case ctcLeftDepth: return "WRKR";
    case ctcRight:
    case ctcRightDepth: return "WRKL";
    default: return "NOWRK";
    }
}

} // namespace

// --- the collector ---

THomag_WW_Collector::THomag_WW_Collector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
}

const THomag_WW* THomag_WW_Collector::HomagOwner() const
{
    return OwningWriter<const THomag_WW>(*this);
}

std::string THomag_WW_Collector::Condition() const
{
    const THomag_WW* w = HomagOwner();
    return w ? w->fCondition : std::string();
}

// Each Done mark is reset just before its writer is called, because the writers pass over entries
// already marked and a repeated call would otherwise print nothing.
void THomag_WW_Collector::MakeSinglePartProgram()
{
    TMprText t(Data());
    const THomag_WW* w = HomagOwner();
    // The header goes out once per text. A single-file run comes here a second time for the face 1
    // holes and must then only append blocks.
    if (!FileStarted()) {
        WriteMprHeader(t, w ? MprHeaderOf(*w, w->fOP) : TMprHeader{});
        SetFileStarted(true);
    }
    // The number rises for skipped curves too. With the second of three curves skipped, the
    // contours are numbered 1 and 3, and their EA and EE lines use the same numbers.
    int number = 0;
    for (TncCurve& curve : CurveList()) {
        curve.Done = false;
        WriteContour(t, curve, ++number);
    }
    for (TNcPocket& pocket : PocketList()) {
        pocket.Done = false;
        WritePocket(t, pocket);
    }
    for (TNcPila& cut : PilaList()) {
        cut.Done = false;
        WriteSaw(t, cut);
    }
    for (TncDrill& drill : DrillList()) {
        drill.Done = false;
        WriteDrill(t, drill);
    }
}

// Save calls this once, after the last blocks, so both halves of a single-file program stand
// before the closing mark. A text without a header gets no mark.
void THomag_WW_Collector::EndProgram()
{
    if (FileStarted())
        TMprText(Data()).End();
}

void THomag_WW_Collector::WriteExtraParams(TMprText& t, const TAbstractCncTool& tool,
                                           std::initializer_list<const char*> own)
{
    // Names are trimmed and compared without regard to case, so a tool cannot give a second value
    // for a key the block has already written. The other lines are passed on whole, just as the
    // tool holds them.
    const StringList& extra = tool.ToolExtraParam();
    for (int k = 0; k < extra.Count(); ++k)
        if (!HomagOwnKey(TrimBlanks(extra.Name(k)), own))
            t.Bare(extra[k]);
}

void THomag_WW_Collector::WriteContour(TMprText& t, TncCurve& curve, int number)
{
    // The check for an empty point list also protects the EE line below: it writes size() - 1,
    // which for an unsigned zero would wrap to a huge number.
    if (!curve.T || curve.Skip || curve.Done || curve.vList.empty())
        return;
    const THomag_WW* w = HomagOwner();
    const double thickness = w ? w->Debljina() : 0;
    t.Contour(number);
    // The first point opens the contour as KP and each further one is a line, KL. Five points give
    // $E0 to $E4, and contour 1 is then milled from EA 1:0 to EE 1:4.
    for (std::size_t k = 0; k < curve.vList.size(); ++k) {
        const Vec3f& p = curve.vList[k];
        t.Bare("$E" + std::to_string(k));
        t.Bare(k == 0 ? "KP" : "KL");
        t.Bare("X=" + Fixed2(p.x));
        t.Bare("Y=" + Fixed2(p.y));
        // The height is measured from the opposite face: on an 18 mm board a point with z 5 is
        // written as 13. Without an owning writer the thickness counts as 0 and the value is just
        // -z.
        t.Bare("Z=" + Fixed2(thickness - p.z));
        t.Bare("");
    }
    if (curve.strana == 0 || curve.strana == 1) {
        t.Block("105", "Konturfraesen");
        t.Value("ZA", "@0");
    } else if (curve.strana >= 2 && curve.strana <= 5) {
        t.Block("133", "Horizontal");
        t.Value("C_", "0");
        t.Value("ZM", "@0");
        t.Value("AB", "-0.5");
    }
    const std::string n = std::to_string(number);
    t.Value("EA", n + ":0");
    t.Value("EE", n + ":" + std::to_string(curve.vList.size() - 1));
    t.Value("RK", HomagRadiusCorrection(curve));
    t.Value("TNO", curve.T->Name());
    t.Value("RI", "1");
    if (const std::string condition = Condition(); !condition.empty())
        t.Bare(condition);
    WriteExtraParams(t, *curve.T, {"RK", "EA", "EE", "TNO", "RI"});
    t.Bare("");
    curve.Done = true;
}

void THomag_WW_Collector::WritePocket(TMprText& t, TNcPocket& pocket)
{
    if (pocket.Done || pocket.Skip || !pocket.T)
        return;
    const int face = pocket.strana;
    if (face <= 1)
        t.Block("112", "Tasche");
    else
        t.Block("123", "HTasc");
    t.Value("T_", pocket.T->Name());
    const std::string x = HomagG6(pocket.X), y = HomagG6(pocket.Y);
    const std::string length = FormatNumber(pocket.Length), width = FormatNumber(pocket.Width);
    const auto sizes = [&](const std::string& la, const std::string& br) {
        t.Value("LA", la);
        t.Value("BR", br);
    };
    // On edges 2 and 3 the pocket's X runs along XA and its Y becomes the height ZA. On edges 4
    // and 5 its Y goes to YA and its X becomes the height, which is why length and width also
    // trade places between LA and BR there. Main faces take X and Y directly and the pocket's own
    // angle with its sign reversed.
    switch (face) {
    case 2:
    case 3:
        t.Value("XA", x), t.Value("YA", face == 2 ? "b" : "0"), t.Value("ZA", y);
        t.Value("WI", face == 2 ? "-90" : "90");
        sizes(length, width);
        break;
    case 4:
    case 5:
        t.Value("XA", face == 4 ? "0" : "l"), t.Value("YA", y), t.Value("ZA", x);
        t.Value("WI", face == 4 ? "0" : "180");
        t.Value("BR", length);
        t.Value("LA", width);
        break;
    default:
        t.Value("XA", x), t.Value("YA", y);
        t.Value("WI", FormatNumber(-pocket.Angle));
        sizes(length, width);
        break;
    }
    if (const std::string condition = Condition(); !condition.empty())
        t.Bare(condition);
    t.Value("RD", FormatNumber(pocket.CornerRadius));
    t.Value("TI", FormatNumber(pocket.Depth));
    WriteExtraParams(t, *pocket.T, {"RK", "EA", "XA", "YA", "ZA", "WI", "LA", "BR", "RD", "TI", "EE", "TNO", "RI"});
    pocket.Done = true;
}

void THomag_WW_Collector::WriteSaw(TMprText& t, TNcPila& cut)
{
    if (cut.Done || cut.Skip)
        return;
    // Unlike contours and pockets, a cut without a tool is still written; its T_ then keeps the
    // groove block's default.
    const THomag_WW* w = HomagOwner();
    TMprGroove g;
    // Tilts up to 0.01 degrees count as upright, so that rounding does not turn a plain groove
    // into an angled one.
    g.angled = std::fabs(float(cut.AnglePila.AA)) > 0.01f;
    g.XA = G6(cut.CutStart.x);
    g.YA = G6(cut.CutStart.y);
    g.XE = G6(cut.CutEnd.x);
    g.YE = G6(cut.CutEnd.y);
    g.W = G5(cut.AnglePila.AA);
    g.ZA = "d+(0)";
    g.marker = Condition();
    // The groove block's side table is NOWRK, WRKR, WRKL; this writer's compensation
    // 1 is WRKL and 2 WRKR.
    g.strana = cut.Kompenzacija == 1 ? 2 : cut.Kompenzacija == 2 ? 1 : cut.Kompenzacija;
    g.mode = cut.AnglePila.Mode;
    if (cut.T)
        g.T_ = cut.T->Name();
    if (w) {
        g.TV = w->fTV;
        g.MV = w->fMV;
        g.MN = w->fMN;
    }
    g.TI = G5(cut.Depth);
    g.XY = G5(cut.AnglePila.Offset);
    g.NB = G5(cut.AnglePila.Thickness);
    WriteMprGroove(t, g, "");
    cut.Done = true;
}

// Needs a drilling with a tool, which WriteDrill checks first. Each extra parameter whose name
// begins with MACRO, in any case, and has a value gives one block. With MACRO1=abc and SPEED=3,
// one block is written for abc and SPEED goes to the error list. Unnamed lines are passed over
// silently.
bool THomag_WW_Collector::WriteComponentMacros(TMprText& t, TncDrill& drill)
{
    const StringList& extra = drill.T->ToolExtraParam();
    const std::string x = G6(drill.V.x), y = G6(drill.V.y);
    bool written = false;
    for (int k = 0; k < extra.Count(); ++k) {
        const std::string name = TrimBlanks(extra.Name(k));
        if (name.empty())
            continue;
        const std::string value = extra.ValueFromIndex(k);
        if (!SameTextAscii(name.substr(0, 5), "MACRO") || value.empty()) {
            ErrorList().Add(
                FormatText("T %d Parameter: %s", {FormatArg::Of(drill.T->ToolNumber()), FormatArg::Of(name)}));
            continue;
        }
        t.Block("139", "Komponente");
        t.Value("IN", value);
        // The macro is placed by the same rule as an edge pocket: on edges 4 and 5 the drilling's
        // x is the height ZA and its y runs along YA.
        switch (drill.Strana) {
        case 2: t.Value("XA", x), t.Value("YA", "b"), t.Value("ZA", y); break;
        case 3: t.Value("XA", x), t.Value("YA", "0"), t.Value("ZA", y); break;
        case 4: t.Value("XA", "0"), t.Value("YA", y), t.Value("ZA", x); break;
        case 5: t.Value("XA", "l"), t.Value("YA", y), t.Value("ZA", x); break;
        default: t.Value("XA", x), t.Value("YA", y), t.Value("ZA", "0"); break;
        }
        t.Value("EM", "0");
        t.Value("KAT", "Komponentenmakro");
        t.Value("MNM", value);
        t.Value("ORI", "");
        t.Value("KO", "00");
        t.Value("VA", FormatText("Depth %5.2f", {FormatArg::Of(double(drill.V.z))}));
        t.Value("VA", FormatText("Dia %5.2f", {FormatArg::Of(drill.Diametar)}));
        written = true;
    }
    if (written)
        drill.Done = true;
    return written;
}

void THomag_WW_Collector::WriteDrill(TMprText& t, TncDrill& drill)
{
    if (!drill.T || drill.Done || drill.Skip)
        return;
    // Macros replace the drilling: once one is written, the ordinary block must not follow, or the
    // same hole would be worked twice.
    if (WriteComponentMacros(t, drill))
        return;
    const int face = drill.Strana;
    // AngVec.z is the angle in degrees between the hole's direction and the Z axis, as DoDrill
    // computes it. Only main faces can get the angled block; an edge hole always takes the
    // horizontal one.
    const bool angled = face <= 1 && std::fabs(drill.AngleData.AngVec.z) > 0.01f;
    if (face <= 1)
        t.Block(angled ? "104" : "102", angled ? "Univerzalno" : "Veritkalno");
    else if (face <= 5)
        t.Block("103", "Horizontalno");
    else
        t.Bare("");
    WriteHoleAxes(t, face, G6(drill.V.x), G6(drill.V.y), true);
    if (angled) {
        const float az = drill.AngleData.AngVec.z;
        t.Value("ZA", "d+(" + G5(drill.Z) + ")");
        t.Value("WI", G5(std::fabs(az > 90 ? az - 90 : az)));
    }
    // The BM value depends on the block: angled holes take STD, edge holes a value by their edge,
    // and upright holes one found from the drill and the pass type. The CA key, the direction in
    // the board's plane, is added for angled holes only.
    TMprHoleTail tail;
    tail.TI = G5(drill.V.z);
    tail.DU = G5(drill.Diametar);
    tail.face = face;
    if (angled) {
        tail.angleKey = "CA";
        tail.angle = G6(drill.AngleData.AngVec.x);
        tail.BM = "STD";
    } else if (face >= 2) {
        tail.BM = EdgeBM(face);
    } else {
        tail.BM = CollectorDrillKind(*this, drill, drill.TipProlaza);
    }
    tail.condition = Condition();
    WriteHoleTail(t, tail, "");
    drill.Done = true;
}

// --- the writer ---

THomag_WW::THomag_WW(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc)
{
    IniSection = kHomagSection;
}

const TCnCClass& THomag_WW::CncClass() const
{
    return kastro::CncClass("THomag_WW");
}

void THomag_WW::Napravifile(Tdaska& Ad, TCncMake* Acnc, const std::string& afn, bool aKeepName)
{
    THomag_WW writer(Ad, Acnc);
    writer.ClassNapravifile(Ad, Acnc, afn, aKeepName);
}

// The board and driver arguments are not used, since the constructor already took them. The result
// of the run is dropped here, but a failed save still reaches the log through Save.
void THomag_WW::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    Napravi_WW();
}

// The run and the drawing turn both call this again, so a field set by hand beforehand is replaced
// by the ini value or the default. BARPOS has its current value as default and keeps it when the
// key is absent.
void THomag_WW::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, kHomagSection,
                   {{"BARPOS", Barpos, Barpos},
                    {"BARKODSTOL", fbarkodStol, false},
                    {"STRIPTABLEFROMFILENAME", STRIPTABLEFROMFILENAME, false},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true},
                    {"SHOWERROR", SHOWERROR, true},
                    {"VERT0", fVERT0, 1},
                    {"VERT1", fVERT1, 5},
                    {"HOR0", fHOR0, 4},
                    {"HOR1", fHOR1, 8},
                    {"SINGLE_FILE", fSINGLE_FILE, false},
                    {"DOVERT", DOVERT, true},
                    {"DOHOR", DOHOR, true},
                    {"TV", fTV, ""},
                    {"MV", fMV, ""},
                    {"MN", fMN, ""},
                    {"SAWON", SAWON, true},
                    {"SAWMINEDGEDIST", SAWMINEDGEDIST, 15.0},
                    {"SAWMINWIDTH", SAWMINWIDTH, 4.0},
                    {"DPX", DuzaPoXu, true},
                    {"IGNORESAW", IGNORESAW, false},
                    {"OP", fOP, 2},
                    {"TOOLFILENAME", ToolFileName, ""}});
    TCollectorSupport::LoadIni();
}

void THomag_WW::SetWorkPlanes(int face)
{
    WorkPlanes.reset();
    if (face != 0 && face != 1)
        return;
    if (DOVERT)
        WorkPlanes.set(std::size_t(face));
    // The edges belong to one program only. If faces 0 and 1 both have work, face 0 takes edges 2
    // to 5 and face 1 gets plane 1 alone; otherwise edge holes would be drilled in both programs.
    if (DOHOR && (face == 0 || !Strane.test(0)))
        for (int edge = 2; edge <= 5; ++edge)
            WorkPlanes.set(std::size_t(edge));
}

void THomag_WW::SetMasterStol(int index)
{
    // A negative index is left to the base, and 0 or anything above 2 changes nothing. With the
    // default keys, index 1 gives table 4 for a horizontal board and 1 for an upright one, index 2
    // gives 8 and 5.
    if (index < 0) {
        TCollectorSupport::SetMasterStol(index);
        return;
    }
    if (index != 1 && index != 2)
        return;
    switch (Daska().Smjer()) {
    case Horiz: MasterStol = index == 1 ? fHOR0 : fHOR1; break;
    case VertBok:
    case VertFront: MasterStol = index == 1 ? fVERT0 : fVERT1; break;
    default: break;
    }
}

TTwoFacePolicy THomag_WW::Policy(bool driverMirrors) const
{
    TTwoFacePolicy policy;
    // H_FIX_X wins over DPX when both are set. Only with both off is the board never swapped.
    policy.Swap = H_FIX_X    ? TTwoFacePolicy::swSawCutsAlongY
                  : DuzaPoXu ? TTwoFacePolicy::swLengthAboveWidth
                             : TTwoFacePolicy::swNone;
    policy.Turn180 = true;
    policy.SetupTurnCounts = false;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.DriverMirrors = driverMirrors;
    return policy;
}

void THomag_WW::OrjentirajDaskuNaStol()
{
    LoadIni();
    TWriterTableSteps steps(*this);
    const TTwoFacePolicy policy = Policy(false);
    const bool swapped = OrientOnTable(*this, steps, policy);
    // Face 1 becomes the main plane only when it has work and face 0 has none; a board with edge
    // work alone counts as face 0.
    MainPlane = Strane.test(0) || !Strane.test(1) ? 0 : 1;
    // Gives the same table as the run: face 0 lies on table 1 when swapped and on 2 when not, and
    // face 1 the other way round. A change here must be matched in FirstProgram and SecondProgram,
    // or pictures and programs will differ.
    const int table = (MainPlane == 0) == swapped ? 1 : 2;
    ApplyTableMirrors(steps, policy, table);
}

// Reads MasterStol, so SetMasterStol must come first. With table 4 and the text 21abc, Barpos 0
// gives 421abc and Barpos 1 gives 21abc4; other positions leave the text alone.
std::string THomag_WW::NameWithTable(const std::string& text) const
{
    if (!fbarkodStol)
        return text;
    const std::string table = std::to_string(MasterStol);
    switch (Barpos) {
    case 0: return table + text;
    case 1: return text + table;
    default: return text;
    }
}

// Edges 2 and 3 keep the height in the hole's Y, edges 4 and 5 in its X. On an 18 mm board a hole
// at 5 moves to 13. The holes are changed in place, so a second call would put them back.
void THomag_WW::FlipEdgeHoleDepth()
{
    TGrupaList* groups = FindListaRupa(Daska());
    if (!groups)
        return;
    const float thickness = float(Debljina());
    for (int g = 0; g < groups->GetCount(); ++g) {
        TgrupaRupa& group = *groups->GetGrupa(g);
        const int face = group.Plane();
        if (face < 2 || face > 5)
            continue;
        for (int k = 0; k < group.GetCount(); ++k) {
            TBrupa& hole = *group.GetRupa(k);
            if (face <= 3)
                hole.SetY(thickness - hole.Fy);
            else
                hole.SetX(thickness - hole.Fx);
        }
    }
}

void THomag_WW::DoDrill(TBrupa& hole)
{
    TgrupaRupa& group = *hole.Grupa();
    const int face = group.Plane();
    const int passType = group.Raspored() ? group.Raspored()->TipProlaza : 0;
    THomag_WW_Collector& nc = NcCollector();
    // Edge holes get neither the table offset nor a circle in the drawing; their two coordinates
    // are passed on unchanged with a height of 0.
    if (face > 1) {
        nc.AddDrill(hole.Fx, hole.Fy, hole.GetZ(), 0, hole.GetFI(), passType, face);
        return;
    }
    DrawCircle(hole.Fx, hole.Fy, hole.GetFI());
    const float X = Offset.x + hole.Fx, Y = Offset.y + hole.Fy;
    const double Z = group.FZA, A = group.FdrillAngle;
    if (A == 0) {
        nc.AddDrill(X, Y, hole.GetZ(), Z, hole.GetFI(), passType, face);
        return;
    }
    const TXYZObject& direction = hole.Direction();
    Vec3f d{direction.X(), direction.Y(), direction.Z()};
    // The angle to Z must be taken before z is cleared. The rest is then scaled to length 1 so
    // that its parts are cosines again; a direction straight along Z has nothing left and is not
    // divided.
    const float az = HomagDegrees(d.z);
    d.z = 0;
    if (const float length = Length(d); length > 0)
        d = d * (1 / length);
    float ax = HomagDegrees(d.x);
    const float ay = HomagDegrees(d.y);
    // The arc cosine covers only 0 to 180 degrees, so a direction with negative y is reflected
    // into the other half: (0, -1) first gives 90 and becomes 270.
    if (d.y < -0.00001f)
        ax = 360 - ax;
    // The roll is the group's own plus the angle of its arrangement; arrangements of other types
    // add nothing.
    double C = group.fTiltRoll;
    if (auto* every = dynamic_cast<TRasporedSvakih*>(group.Raspored()))
        C += every->GetByIndex(0);
    else if (auto* free = dynamic_cast<TrasporedFree*>(group.Raspored()))
        C += free->GetNumAngle();
    nc.AddAngleDrill(X, Y, hole.GetZ(), Z, hole.GetFI(), passType, face, TAngleData::Create(A, C, {ax, ay, az}));
}

void THomag_WW::DoSawGroup(TgrupaRupa& group)
{
    const auto cut = TableSawCut(group, Offset);
    if (!cut)
        return;
    TrasporedPila* pila = cut->Pila;
    const Vec3f start = cut->Start, end = cut->End;
    const int face = group.Plane();
    if (pila->fLamello || (pila->fConvertToMiling != 0 && face <= 1)) {
        // The base makes the lamello slot and the milled cut of a main face.
        TCollectorSupport::DoSawGroup(group);
        return;
    }
    // Only edges get this far with a milled cut. It is made when the tool table holds the
    // requested milling tool, and the saw is not used in its place.
    if (pila->fConvertToMiling != 0) {
        if (face <= 5)
            if (TAbstractCncTool* tool = GetToolTable().getPoBrojuAlata(pila->fMilingTool))
                DoSawCut(start, end, *pila, tool);
        return;
    }
    // Picks the saw by direction: 0 for a cut along X, 1 along Y, 2 for a slanted one. The limit
    // is so small that the coordinates must in effect be equal; (0, 100) to (600, 100) gives 0.
    // Without a matching saw the tool number is 0.
    const int axis = std::fabs(start.y - end.y) < 1e-40 ? 0 : std::fabs(start.x - end.x) < 1e-40 ? 1 : 2;
    const TCncToolSaw* saw = GetToolTable().GetPilaTool(axis);
    const int toolNumber = saw ? saw->ToolNumber() : 0;
    double tilt = 0;
    if (group.FdrillAngle != 0) {
        const TXYZObject& dir = group.GetRupa(0)->Direction();
        // The dot product gives the cosine between the first hole's direction and the saw's
        // normal. Angles above 90 are folded back, and a direction pointing down flips the sign:
        // 120 becomes -60, then 60.
        const double c = dir.X() * pila->Fnormala[0] + dir.Y() * pila->Fnormala[1] + dir.Z() * pila->Fnormala[2];
        tilt = HomagDegrees(c);
        if (tilt > 90)
            tilt -= 180;
        if (dir.Z() < -0.00001f)
            tilt = -tilt;
    }
    NcCollector().AddAnglePila(
        start, end, pila->GetByIndex(5), toolNumber, face, pila->Strana(),
        TAnglePila::Create(float(tilt), 0, pila->GetByIndex(4), pila->Mode(), pila->GetByIndex(6)));
}

// --- the run ---

TTwoFaceResult THomag_WW::Napravi_WW()
{
    LoadIni();
    NcCollector(); // its tool list becomes the tool table
    TTwoFaceResult result;
    TWriterTableSteps steps(*this);
    const TTwoFacePolicy policy = Policy(true);
    const bool swapped = OrientOnTable(*this, steps, policy);
    ObrniDebljinu = false;
    const bool face0 = Strane.test(0), face1 = Strane.test(1);
    // A board with edge work only has neither main face set but still gives one program, so the
    // count is at least 1.
    const int faces = face0 + face1 == 0 ? 1 : face0 + face1;
    // An upright board stands mirrored on the table.
    if (Daska().Smjer() != Horiz)
        steps.DoMirror(0);
    bool wroteFirst = false;
    // Edges alone also go through the first program. A board with no work at all gets neither
    // program and the result stays empty.
    if (face0 || (!face1 && Strane.any())) {
        FirstProgram(steps, policy, swapped, faces, result);
        wroteFirst = true;
    }
    // In a single-file run with work on both faces, FirstProgram has already dealt with face 1.
    // The curves go into the second program only when no first one was written.
    if (face1 && (!face0 || !fSINGLE_FILE))
        SecondProgram(steps, policy, swapped, faces, !wroteFirst, result);
    return result;
}

void THomag_WW::FirstProgram(ITableSteps& steps, const TTwoFacePolicy& policy, bool swapped, int faces,
                             TTwoFaceResult& result)
{
    THomag_WW_Collector& nc = NcCollector();
    if (!fSINGLE_FILE && Strane.test(0))
        FlipEdgeHoleDepth();
    const int table = swapped ? 1 : 2;
    // The suffix is the number of machined faces followed by the table index: two faces on table 1
    // give 21. A single file needs no such mark.
    const std::string suffix = fSINGLE_FILE ? "" : std::to_string(faces) + std::to_string(table);
    fCondition = fSINGLE_FILE ? HomagConditionLine(table) : std::string();
    // The same mirrors are applied again at the end of this method. Mirroring twice restores the
    // board, and SecondProgram relies on that when it applies its own.
    ApplyTableMirrors(steps, policy, table);
    MainPlane = 0;
    SetWorkPlanes(0);
    WriteBoard(true);
    if (fSINGLE_FILE && Strane.test(1) && (Build == 1 || Build == 2)) {
        // The face-1 holes follow in the same text under the other condition.
        nc.MakeProgram();
        // The face 0 operations are already text and would be printed again without this. The
        // condition may change only now, because the blocks read it while being written; 3 - table
        // turns 1 into 2 and 2 into 1.
        nc.ClearOperations();
        fCondition = HomagConditionLine(3 - table);
        WorkPlanes.reset();
        WorkPlanes.set(1);
        WriteFaceHoles(1);
    }
    nc.MakeProgram();
    // Must come before ProgramFileName, which may put the table number into the file name and the
    // board's program name.
    SetMasterStol(table);
    const std::string file = ProgramFileName(0, faces, suffix);
    LogErrors();
    Save(file, result);
    ApplyTableMirrors(steps, policy, table);
    // The second program uses the same collector and has to start without this one's text and
    // operations.
    nc.ClearAll();
}

void THomag_WW::SecondProgram(ITableSteps& steps, const TTwoFacePolicy& policy, bool swapped, int faces,
                              bool withCurves, TTwoFaceResult& result)
{
    THomag_WW_Collector& nc = NcCollector();
    // The opposite of the first program's choice, since the board now lies on its other face.
    const int table = swapped ? 2 : 1;
    ApplyTableMirrors(steps, policy, table);
    const std::string suffix = fSINGLE_FILE ? "" : std::to_string(faces) + std::to_string(table);
    fCondition = fSINGLE_FILE ? HomagConditionLine(table) : std::string();
    MainPlane = 1;
    SetWorkPlanes(1);
    WriteBoard(withCurves);
    nc.MakeProgram();
    LogErrors();
    SetMasterStol(table);
    Save(ProgramFileName(1, faces, suffix), result);
    LogErrors();
}

std::string THomag_WW::StripTable(std::string name) const
{
    // Cuts exactly one character, so it undoes NameWithTable for one-digit table numbers. The
    // check for an empty name is needed because pop_back on an empty string is undefined.
    if (STRIPTABLEFROMFILENAME && fbarkodStol && !name.empty()) {
        if (Barpos == 0)
            name.erase(0, 1);
        else if (Barpos == 1)
            name.pop_back();
    }
    return name;
}

std::string THomag_WW::ProgramFileName(int index, int faces, const std::string& suffix)
{
    const TFileNameParts parts = SplitProgramFileName(Filename());
    std::string stem = parts.name;
    // Removes the extension if the name still contains it, as it is added again at the end and
    // would otherwise appear twice.
    if (const std::size_t at = parts.ext.empty() ? std::string::npos : stem.find(parts.ext); at != std::string::npos)
        stem.erase(at, parts.ext.size());
    Tdaska& org = *OrgDaska();
    // The second program of a two-face board names itself after the copy's name.
    const bool fromOrg = index == 0 || faces == 1;
    const std::string tested = BProgram(fromOrg ? org : Daska(), 0);
    // A kept name is returned at once and the board's stored program name stays untouched. If the
    // name is empty, a new one is made even with KeepName set.
    if (KeepName && !tested.empty())
        return parts.folder + StripTable(BProgram(org, fromOrg ? 0 : 1)) + parts.ext;
    // Besides finding the file name, this stores a program name in the original board: slot 0 for
    // the first or only program, slot 1 for the second.
    if (fromOrg)
        SetProgram(org, 0, NameWithTable(suffix + BProgram(org, 0)));
    else
        SetProgram(org, 1, NameWithTable(suffix + tested));
    if (STRIPTABLEFROMFILENAME)
        return parts.folder + suffix + stem + parts.ext;
    // For the stem abc, suffix 21 and table 4 placed in front, the file is 421abc; the branch
    // above would leave it at 21abc.
    return parts.folder + NameWithTable(suffix + stem) + parts.ext;
}

void THomag_WW::LogErrors()
{
    // Does nothing without an open log session, even when SHOWERROR is on.
    if (SHOWERROR && NcLogSession())
        NcCollector().AssignErroList(OrgDaska()->getNamePath("/", 0), *NcLogSession());
}

void THomag_WW::Save(const std::string& fileName, TTwoFaceResult& result)
{
    THomag_WW_Collector& nc = NcCollector();
    // The closing mark has to be in the text before it is saved. Errors are caught here so that a
    // failed first program does not stop the second; a save that merely returns false adds to
    // neither list.
    nc.EndProgram();
    nc.SetFileName(fileName);
    try {
        if (nc.SaveToFile())
            result.Files.push_back(fileName);
    } catch (const TProgramSaveError& e) {
        // A program that cannot be written must not pass for written.
        result.Errors.push_back(e.what());
        LogBoardErrors(*OrgDaska(), {e.what()});
    }
}

} // namespace kastro

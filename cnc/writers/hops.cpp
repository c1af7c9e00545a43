/*
 * Turns one board into HOPS macro text, with a writer that prepares the board and a collector that
 * prints it. The run starts in ClassNapravifile, which loads the settings and calls
 * NapraviCampusHop. That method orients and mirrors the board, feeds a main face through
 * WriteBoard and lets the collector print the gathered operation lists before saving. The
 * collector reads sizes, language and lead-in settings back from its owning writer, so these must
 * be settled before MakeProgram runs.
 */
#include "cnc/writers/hops.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/leadin.h"
#include "cnc/numberforms.h"
#include "foundation/pointhelpers.h"
#include "cnc/twofacerun.h"
#include "cnc/writers/collectorfeed.h"
#include "foundation/inifile.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/daska.h"

#include <cmath>

namespace kastro {
namespace {

// The first index is the language and the second the role number that callers pass to Keyword, so
// those calls fix the column order: role 9 in WriteSawCuts picks SAWING for language 0 and SAEGEN
// for language 1.
constexpr const char* kKeywords[2][10] = {
    {"FINISHED_PART", "TOOLM", "TOOLD", "TOOLS", "SP", "EP", "G01", "HORD", "DRILLING", "SAWING"},
    {"FERTIGTEIL", "WZF", "WZB", "WZS", "SP", "EP", "G01", "HORZB", "BOHRUNG", "SAEGEN"},
};

constexpr const char* kStopCall = "CALL HH_Machine_Stop_NoStop ( VAL MSG:='NO STOP',PARK:=12,X:=0,Y:=0)";

FormatArg HopsNumber(double v)
{
    return FormatArg::Of(v);
}

} // namespace

std::string HopsKeyword(int role, int language)
{
    // Just the low byte of the language counts: 257 becomes 1 and reads as German, while -1
    // becomes 255 and gives an empty keyword. The range tests have to come before the table is
    // indexed.
    const int lang = language & 0xFF;
    if ((lang != 0 && lang != 1) || role < 0 || role > 9)
        return {};
    return kKeywords[lang][role];
}

// --- the collector ---

THolzherHOPSCollector::THolzherHOPSCollector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
}

// The result can be null, and the methods here test for it: sizes then count as 0, the language as
// 0, and the file header is left out.
THolzherHOPS* THolzherHOPSCollector::GetOwner() const
{
    return OwningWriter<THolzherHOPS>(*this);
}

std::string THolzherHOPSCollector::Keyword(int role) const
{
    const THolzherHOPS* w = GetOwner();
    return HopsKeyword(role, w ? w->HOP_LANG : 0);
}

void THolzherHOPSCollector::Line(const std::string& format, const std::vector<FormatArg>& args)
{
    Data().Add(FormatText(format, args));
}

void THolzherHOPSCollector::MakeSinglePartProgram()
{
    Begin();
    WriteCurves();
    WritePockets();
    WriteSawCuts();
    WriteDrillings();
}

// Curves come last here, the reverse of the single part order, so contours are milled after the
// drillings, saw cuts and pockets are done.
void THolzherHOPSCollector::MakeNestingProgram()
{
    Begin();
    WriteDrillings();
    WriteSawCuts();
    WritePockets();
    WriteCurves();
}

// Resets what must not carry over from an earlier pass. Forgetting the last tool makes the first
// operation print its tool call again, which matters when a second face follows a stop in the same
// file. The reference points are rebuilt because they depend on the board sizes.
void THolzherHOPSCollector::Begin()
{
    LastT = nullptr;
    const THolzherHOPS* w = GetOwner();
    const double fx = w ? w->SizeX : 0, fy = w ? w->SizeY : 0;
    // The row index is the reference point number, which is also printed in the drilling calls, so
    // rows must keep their places. With SizeX 800, row 3 turns x 100 into -100 + 800 = 700, and
    // row 2 turns it into 100 - 400 = -300.
    fEasySnap = {{{1, 1, 0, 0},
                  {1, 1, 0, 0},
                  {1, 1, -fx / 2, 0},
                  {-1, 1, fx, 0},
                  {-1, 1, fx, -fy / 2},
                  {-1, -1, fx, fy},
                  {1, -1, -fx / 2, fy},
                  {1, -1, 0, fy},
                  {1, 1, 0, -fy / 2},
                  {1, 1, -fx / 2, -fy / 2}}};
    // Both faces may go through here for one file, and the flag keeps the second pass from
    // printing the header in the middle of the program.
    if (!FileStarted()) {
        WriteHeader();
        SetFileStarted(true);
    }
}

void THolzherHOPSCollector::WriteHeader()
{
    const THolzherHOPS* w = GetOwner();
    if (!w)
        return;
    const TholzherFileHeader& h = w->GetFileHeaderData();
    for (const std::string& line : {";MAKROTYP=" + h.MAKROTYP,
                                    ";INSTVERSION=" + h.INSTVERSION,
                                    ";EXEVERSION=" + h.EXEVERSION,
                                    std::string(";BILD="),
                                    ";INFO=" + h.INFO,
                                    ";WZGV=" + h.WZGV,
                                    ";WZGVCONFIG=" + h.WZGVCONFIG,
                                    ";MASCHINE=" + h.MASCHINE,
                                    ";NCNAME=" + h.NCNAME,
                                    ";KOMMENTAR=" + h.KOMMENTAR,
                                    std::string(";DX=0"),
                                    std::string(";DY=0"),
                                    std::string(";DZ=0"),
                                    std::string(";DIALOGDLL=Dialoge.Dll"),
                                    std::string(";DIALOGPROC=StandardFormAnzeigen"),
                                    std::string(";DIALOGKIND=0"),
                                    std::string(";AUTOSCRIPTSTART=1"),
                                    std::string(";BUTTONBILD="),
                                    std::string(";DIMENSION_UNIT=0"),
                                    std::string("VARS")})
        Data().Add(line);
    // The sizes are declared as variables under VARS because the finished-part call after START
    // refers to DX, DY and DZ by name, so these lines must come before it.
    Line("  DX := %4.2f;*VAR*Dimension X", {HopsNumber(w->SizeX)});
    Line("  DY := %4.2f;*VAR*Dimension Y", {HopsNumber(w->SizeY)});
    Line("  DZ := %4.2f;*VAR*Dimension Z", {HopsNumber(w->Debljina())});
    Data().Add("START");
    Data().Add(Keyword(0) + " (DX,DY,DZ,0,0,0,0,0,'" + h.KOMMENTAR + "',0,0,2)");
    Data().Add("CALL HH_Park ( VAL PARK:=1,X:=0,Y:=0)");
}

// Prints a tool call when the tool differs from the last one, compared by address, and remembers
// it for the next operation. A speed of zero is printed as a variable name instead of a number:
// tool 5 with no speeds set gives TOOLM(5,_VE,_V,_VA,_SD,_ANF,'1') for role 1 in English.
void THolzherHOPSCollector::ToolChange(TAbstractCncTool* tool, int role)
{
    if (tool && tool != LastT) {
        const std::string des = tool->DesSpeed() == 0 ? "_VE" : G6(tool->DesSpeed());
        const std::string work = tool->WorkSpeed() == 0 ? "_V" : G6(tool->WorkSpeed());
        const std::string rotation = tool->RotationSpeed() == 0 ? "_SD" : std::to_string(tool->RotationSpeed());
        Data().Add(Keyword(role) + "(" + std::to_string(tool->ToolNumber()) + "," + des + "," + work + ",_VA," +
                   rotation + ",_ANF,'1')");
    }
    LastT = tool;
}

// Works on the stored paths themselves: heights change sign and ramp points are added in place. A
// list should therefore pass through here once, since a second pass would turn the heights back.
// Curves without a tool are passed over and not marked done.
void THolzherHOPSCollector::WriteCurves()
{
    const THolzherHOPS* w = GetOwner();
    for (TncCurve& curve : CurveList()) {
        if (!curve.T)
            continue;
        // A stored z of 5 is printed as -5. This has to happen before the lead-in is added,
        // because the ramp starts at fLeadInSafeZStart, a positive height in the turned
        // coordinates.
        for (Vec3f& p : curve.vList)
            p.z = -p.z;
        ToolChange(curve.T, 1);
        TAffineVectorList& path = curve.vList;
        if (path.empty())
            continue;
        if (w && w->fLeadInAngle > 0 && curve.LeadInType != liNone && w->fLeadInSafeZStart > 0 &&
            (!w->fLeadInSnakeOnly || curve.isSnake)) {
            // The old size tells how many points the lead-in put in front. If 3 were added,
            // path[2] is the last ramp point and path[3] the curve's original start. The test for
            // ramp > 0 keeps ramp - 1 from wrapping round when nothing was added.
            const std::size_t before = path.size();
            TLeadInZigZag::AddToList(path, w->fLeadInAngle, {path[0].x, path[0].y, w->fLeadInSafeZStart});
            // The ramp ends on the curve's first point: one move there, not a second of no length.
            const std::size_t ramp = path.size() - before;
            if (ramp > 0 && PointDistance(path[ramp - 1], path[ramp]) < 0.0001f)
                path.erase(path.begin() + std::ptrdiff_t(ramp));
        }
        const double maxDepth = curve.T->SinglePassMaxDepth();
        Line("SP (%4.2f,%4.2f,%4.2f,0,0,_ANF,0,0,0,0,0,0,0,%3.1f,0,0,0)",
             {HopsNumber(path[0].x), HopsNumber(path[0].y), HopsNumber(path[0].z), HopsNumber(maxDepth)});
        // Point 0 already stands in the SP line, so the moves begin at 1; a path of one point
        // gives an SP and an EP with no G01 between them.
        for (std::size_t i = 1; i < path.size(); ++i)
            Line("G01(%4.2f,%4.2f,%4.2f,0,0,0)", {HopsNumber(path[i].x), HopsNumber(path[i].y), HopsNumber(path[i].z)});
        Data().Add("EP (0,_ANF,0)");
        curve.Done = true;
    }
}

void THolzherHOPSCollector::WritePockets()
{
    const THolzherHOPS* w = GetOwner();
    const double fx = w ? w->SizeX : 0, fy = w ? w->SizeY : 0;
    for (TNcPocket& pocket : PocketList()) {
        if (!pocket.T || pocket.Skip || pocket.Done)
            continue;
        ToolChange(pocket.T, 1);
        // One macro call describes the whole pocket, so no tool path is worked out here. The
        // centre is given relative to the middle of the board: on an 800 by 400 board a pocket at
        // (500, 100) is printed as (100, -100). The angle changes sign.
        Line("CALL _RechteckTasche_V5 ( VAL X_MITTE:=%3.1f,Y_MITTE:=%3.1f,TASCHENLAENGE:=%3.1f,TASCHENBREITE:=%3.1f,"
             "RADIUS:=%3.1f,WINKEL:=%3.1f,TIEFE:=%3.1f,ZUSTELLUNG:=%3.1f,AB:=2,ABF:=_ANF,INTERPOL:=1,UMKEHREN:=0,"
             "ESXY:=9,ESMD:=0,LASER:=0)",
             {HopsNumber(pocket.X - fx / 2), HopsNumber(pocket.Y - fy / 2), HopsNumber(pocket.Length),
              HopsNumber(pocket.Width), HopsNumber(pocket.CornerRadius), HopsNumber(-pocket.Angle),
              HopsNumber(pocket.Depth), HopsNumber(pocket.T->SinglePassMaxDepth())});
        pocket.Done = true;
    }
}

void THolzherHOPSCollector::WriteSawCuts()
{
    for (TNcPila& cut : PilaList()) {
        if (!cut.T || cut.Skip)
            continue;
        ToolChange(cut.T, 3);
        // The same negated depth is given for both ends, so the cut keeps one depth along its
        // length: a depth of 8 is printed as -8 twice.
        Line(Keyword(9) + "(%3.1f,%3.1f,%3.1f,%3.1f,%3.1f,%3.1f,0,0,0,0,0,0,0,0,2,0,0)",
             {HopsNumber(cut.CutStart.x), HopsNumber(cut.CutStart.y), HopsNumber(-cut.Depth), HopsNumber(cut.CutEnd.x),
              HopsNumber(cut.CutEnd.y), HopsNumber(-cut.Depth)});
        cut.Done = true;
    }
}

void THolzherHOPSCollector::WriteDrillings()
{
    const THolzherHOPS* w = GetOwner();
    const int snapPoint = w ? w->USEREASYSNAPPOINT : 0;
    // There is no range check here. LoadIni has already put numbers outside 0 to 9 back to 0, and
    // code that sets USEREASYSNAPPOINT in another way must keep to that range.
    const TEasySnapRec& snap = fEasySnap[std::size_t(snapPoint)];
    const double fx = w ? w->SizeX : 0, fy = w ? w->SizeY : 0;
    TDrillArray& drills = DrillList();
    for (std::size_t k = 0; k < drills.size(); ++k) {
        TncDrill& drill = drills[k];
        if (!drill.T || drill.Skip || drill.Done)
            continue;
        const std::string passType =
            w && drill.TipProlaza >= 0 && drill.TipProlaza <= 9 ? w->Ftipprolaza[std::size_t(drill.TipProlaza)] : "0";
        // The value is rounded to a whole number for %d; in the default rounding mode halves go to
        // the even neighbour, so 24.5 gives 24 and 25.5 gives 26.
        if (k == 0 && w && w->LASERON)
            Line("CALL HH_MeaQuote ( VAL X:=%d)", {FormatArg::Of(int(std::nearbyint(w->LASERD)))});
        ToolChange(drill.T, 2);
        double x = snap.Xd * drill.V.x + snap.XV, y = snap.Yd * drill.V.y + snap.YV;
        const std::vector<FormatArg> common{HopsNumber(drill.Z), HopsNumber(drill.Diametar), HopsNumber(drill.V.z),
                                            FormatArg::Of(passType)};
        // Captures x and y by reference, so the cases below must put the edge position into them
        // before calling it. The minus sign belongs to the format, which means the depth in V.z is
        // expected to be positive.
        const auto horizontal = [&](const char* angle) {
            Line(Keyword(7) + " (%3.1f,%3.1f,%3.1f,%3.1f,-%3.1f,%s,0," + angle + ",%d,0,0,0)",
                 {HopsNumber(x), HopsNumber(y), common[0], common[1], common[2], common[3], FormatArg::Of(snapPoint)});
        };
        // Sides 0 and 1 are the main faces and are drilled vertically. For an edge, the coordinate
        // across it is replaced by the edge's own position, taken through the same reference
        // point. With point 3 and SizeX 800, side 4 lies at x = 800 and side 5 at -800 + 800 = 0.
        switch (drill.Strana) {
        case 0:
        case 1:
            Line(Keyword(8) + " (%3.1f,%3.1f,%3.1f,-%3.1f,%s,0,0,%d,0,0,0,0)",
                 {HopsNumber(x), HopsNumber(y), common[1], common[2], common[3], FormatArg::Of(snapPoint)});
            break;
        case 4:
            x = snap.XV;
            horizontal("0");
            break;
        case 5:
            x = snap.Xd * fx + snap.XV;
            horizontal("180");
            break;
        case 3:
            y = snap.YV;
            horizontal("90");
            break;
        case 2:
            y = snap.Yd * fy + snap.YV;
            horizontal("270");
            break;
        default: break;
        }
        drill.Done = true;
    }
}

// --- the writer ---

THolzherHOPS::THolzherHOPS(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc)
{
    IniSection = "HOLZHER_CAMPUS";
    // LoadIni has no key for the comment, so the board's name stays in it and reaches both the
    // header and the finished-part call.
    fholzherFileHeader.KOMMENTAR = Ad.Naziv();
}

THolzherHOPS::~THolzherHOPS() = default;

const TCnCClass& THolzherHOPS::CncClass() const
{
    return kastro::CncClass("THolzherHOPS");
}

void THolzherHOPS::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    TholzherFileHeader& h = fholzherFileHeader;
    // The current values serve as defaults for the same fields that are being read. Copies keep
    // the pointers from c_str() valid while the fields are assigned.
    const std::string makroTyp = h.MAKROTYP, instVersion = h.INSTVERSION, exeVersion = h.EXEVERSION;
    ReadCncSection(ini, IniSection,
                   {{"SHOWERROR", SHOWERROR, true},
                    {"MAKROTYP", h.MAKROTYP, makroTyp.c_str()},
                    {"INSTVERSION", h.INSTVERSION, instVersion.c_str()},
                    {"EXEVERSION", h.EXEVERSION, exeVersion.c_str()},
                    {"WZGV", h.WZGV, "STANDARD"},
                    {"WZGVCONFIG", h.WZGVCONFIG, ""},
                    {"MASCHINE", h.MASCHINE, "HOLZHER"},
                    {"NCNAME", h.NCNAME, "HH"},
                    {"LASERON", LASERON, false},
                    {"LASERD", LASERD, 25},
                    {"EASYSNAPPOINT", USEREASYSNAPPOINT, 0},
                    {"SINGLE_FILE", SINGLE_FILE, true},
                    {"LEADINANGLE", fLeadInAngle, 45},
                    {"LEADINSNAKEONLY", fLeadInSnakeOnly, false},
                    {"LEADINSAFEZ", fLeadInSafeZStart, 5},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true},
                    {"ADDNESTTHICK", ExtraZSnake, 0.1},
                    {"TOOLFILENAME", ToolFileName, ""},
                    {"MULTIPATH", fMultiPath, false},
                    {"HOP_LANG", HOP_LANG, 0}});
    if (USEREASYSNAPPOINT < 0 || USEREASYSNAPPOINT > 9)
        USEREASYSNAPPOINT = 0;
    TCncBaseKeys base;
    base.saw = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TCollectorSupport::LoadIni();
}

void THolzherHOPS::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    NapraviCampusHop();
}

// Writes face 0 first and then face 1, either in the same file or in one of its own. The board
// must be oriented before the side code is asked for, because that code depends on whether it was
// turned.
void THolzherHOPS::NapraviCampusHop()
{
    THolzherHOPSCollector& nc = NcCollector();
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.Turn180 = true;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    TWriterTableSteps steps(*this);
    const bool turned = OrientOnTable(*this, steps, policy);
    const bool face0 = Strane.test(0), face1 = Strane.test(1);
    const int sides = face0 && face1 ? 2 : 1;
    const int firstCode = TableSideCode(*this, policy, turned, 0);
    const auto save = [&](int face, int code, TErrorLogStep logStep) {
        // The suffix joins the number of worked faces and the table side code, so the first of two
        // faces with code 1 gets "21" and a board worked on one face gets "11".
        const std::string file =
            TwoFaceFileName(*this, policy, face, sides, std::to_string(sides) + std::to_string(code));
        std::string error;
        nc.SaveBoardProgram(file, *OrgDaska(), SHOWERROR ? logStep : TErrorLogStep::None, error);
    };
    bool wroteFirst = false;
    // A board with work on its edges alone has neither main face set but still needs a program, so
    // it is handled as face 0. With no side set at all, nothing is written.
    if (face0 || (!face1 && Strane.any())) {
        ApplyTableMirrors(steps, policy, firstCode);
        MainPlane = 0;
        SetWorkPlanes(0);
        Data.Clear();
        WriteBoard(true);
        nc.MakeProgram();
        if (face1 && (Build == 1 || Build == 2) && SINGLE_FILE) {
            // face 1 follows in the same file after a stop
            WorkPlanes = TFaceSet().set(1);
            // Face 0's operations are already printed; clearing them leaves just the holes of face
            // 1 for the second MakeProgram, whose lines follow the stop call.
            nc.ClearOperations();
            nc.Data().Add(kStopCall);
            WriteFaceHoles(1);
            nc.MakeProgram();
        }
        save(0, firstCode, TErrorLogStep::BeforeSave);
        ApplyTableMirrors(steps, policy, firstCode);
        wroteFirst = true;
    }
    // With face 1 alone this branch runs even when SINGLE_FILE is set, as there is no face 0
    // program to join.
    if (face1 && !(face0 && SINGLE_FILE)) {
        // The side codes are 1 and 2, so subtracting from 3 gives the other one.
        const int code = 3 - firstCode;
        ApplyTableMirrors(steps, policy, code);
        MainPlane = 1;
        SetWorkPlanes(1);
        Data.Clear();
        // The argument is true for the first board pass of the run and false when face 0 has
        // already been written.
        WriteBoard(!wroteFirst);
        nc.MakeProgram();
        save(1, code, TErrorLogStep::AfterSave);
    }
}

void THolzherHOPS::DoDrill(TBrupa& hole)
{
    TCollectorSupport::DoDrill(hole);
    DrawMainFaceHole(*this, hole);
}

} // namespace kastro

/*
 * Produces TPA programs in two stages: the writer walks the board and feeds drillings, cuts,
 * millings and pockets to a collector, and the collector then turns its lists into text face by
 * face. WriteSide sets fActiveSide, and each list writer takes only the entries of that face.
 * Depths are collected as positive numbers and get their sign when the text is written. The
 * settings must be loaded before a run, because they decide the header, the version of the saw
 * block, the pass types and the turning of the board. The Felder and Vitap writers reuse all of
 * this with their own settings sections.
 */
#include "cnc/writers/albatroscnc.h"

#include "cnc/cncalatlist.h"
#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/cnctools.h"
#include "cnc/groupwalk.h"
#include "cnc/pocketpaths.h"
#include "cnc/writers/albatroslines.h"
#include "cnc/writers/collectorfeed.h"
#include "foundation/inifile.h"
#include "joints/holegroup.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/basecurve.h"
#include "model/boardprogram.h"
#include "model/cncmillinfo.h"
#include "model/daska.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace kastro {
namespace {

// A whole decimal number, 0 for anything else.
int VersionPart(const std::string& text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number has to fill the whole text: "01" gives 1, while "2b", an empty text and a number
    // too large for int give 0.
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

std::string PassTypeText(const TBuselatoCNC* w, int passType)
{
    // Ftipprolaza has ten entries, so the range is checked before indexing; a type such as 12, or
    // no writer, gives "0".
    return w && passType >= 0 && passType <= 9 ? w->Ftipprolaza[std::size_t(passType)] : "0";
}

// The TPA compensation of a curve's milling set-up: left and right exchanged, the
// depth variants as the plain ones.
int TpaCompensation(const TFileWorker* millInfo)
{
    static constexpr int kMap[6] = {0, 2, 1, 0, 2, 1};
    // The cast gives null both for no set-up and for one that is not a milling set-up, and either
    // means compensation 0. A stored 4 is written as 2 and a stored 5 as 1.
    const auto* mill = dynamic_cast<const TcncMillInfo*>(millInfo);
    const int c = mill ? int(mill->CncToolCompensation) : 0;
    return c >= 0 && c <= 5 ? kMap[c] : 0;
}

} // namespace

// --- version of the header ---

TversionRec TheaderParser::getAlbatrosVersion(const std::string& VerSionString)
{
    TversionRec version;
    // Only the text after the last backslash counts: "TPA\ALBATROS\EDICAD\01.00:78:r0w0" leaves
    // "01.00:78:r0w0", which gives major 1, minor 0 and build 78. The rest after the second colon
    // is ignored.
    const std::size_t slash = VerSionString.rfind('\\');
    const std::string text = slash == std::string::npos ? VerSionString : VerSionString.substr(slash + 1);
    const std::size_t dot = text.find('.');
    // Without a dot the whole remaining text is tried as the major number, so "2" gives 2 but
    // "2:78" gives 0.
    version.major = VersionPart(text.substr(0, dot));
    if (dot == std::string::npos)
        return version;
    // The minor number is read only if a colon closes it, and the build number only if a second
    // colon does; otherwise they keep their initial values.
    const std::size_t colon = text.find(':', dot + 1);
    if (colon == std::string::npos)
        return version;
    version.minor = VersionPart(text.substr(dot + 1, colon - dot - 1));
    const std::size_t colon2 = text.find(':', colon + 1);
    if (colon2 != std::string::npos)
        version.build = VersionPart(text.substr(colon + 1, colon2 - colon - 1));
    return version;
}

// --- the collector ---

TBuselatoCollector::TBuselatoCollector(void* aOwner, const std::string& afileName)
    : TBasicInheritableCollector(aOwner, afileName)
{
}

TBuselatoCNC* TBuselatoCollector::GetOwner() const
{
    // The result can be null, and the methods here test for that before they use it.
    return OwningWriter<TBuselatoCNC>(*this);
}

void TBuselatoCollector::MakeSinglePartProgram()
{
    // The header goes first and is skipped if the file already has one, so both kinds of program
    // can start this way.
    WriteHeader();
    for (int face = 0; face <= 5; ++face)
        WriteSide(face, false);
}

void TBuselatoCollector::MakeNestingProgram()
{
    WriteHeader();
    // A nesting program has blocks for the two main faces only; entries collected for edge faces 2
    // to 5 are not written by it.
    for (int face = 0; face <= 1; ++face)
        WriteSide(face, true);
}

void TBuselatoCollector::WriteHeader()
{
    const TBuselatoCNC* w = GetOwner();
    // FileStarted keeps the header to one per file. Without a writer there are no sizes to put in
    // it, so nothing is written and the file does not count as started.
    if (FileStarted() || !w)
        return;
    for (const std::string& line :
         TpaHeader(TpaCollectorStyle(), w->FHeader, w->WorkPlanes, w->SizeX, w->SizeY, w->Debljina()))
        Data().Add(line);
    SetFileStarted(true);
}

void TBuselatoCollector::WriteSide(int face, bool nesting)
{
    for (const std::string& line : TpaSideStart(face))
        Data().Add(line);
    // This has to be set before the calls below, since each of them filters its list by
    // fActiveSide. Nesting writes drillings first and curves last; a single part starts with the
    // curves and ends with the saw cuts.
    fActiveSide = face;
    if (nesting) {
        WriteDrillings();
        WriteSawCuts();
        WritePockets();
        WriteCurves();
    } else {
        WriteCurves();
        WritePockets();
        WriteDrillings();
        WriteSawCuts();
    }
    Data().Add(TpaSideEnd);
}

void TBuselatoCollector::WritePath(const TAffineVectorList& path, int compensation, int tool)
{
    const TTpaStyle& style = TpaCollectorStyle();
    if (path.empty())
        return;
    // The first point opens the milling with tool and compensation, and the others only continue
    // it, so a path of one point gives a single start line. Heights are written as they come: the
    // caller must already have made depths negative.
    Data().Add(TpaMillStart(style, path[0].x, path[0].y, path[0].z, compensation, std::to_string(tool)));
    for (std::size_t i = 1; i < path.size(); ++i)
        Data().Add(TpaMillPoint(style, path[i].x, path[i].y, path[i].z));
}

void TBuselatoCollector::WriteCurves()
{
    for (TncCurve& curve : CurveList()) {
        // The tool is needed for its number, so a curve without one is passed over.
        if (curve.strana != fActiveSide || !curve.T || curve.Done || curve.Skip)
            continue;
        for (Vec3f& p : curve.vList)
            p.z = -p.z;
        WritePath(curve.vList, TpaCompensation(curve.MillInfo), curve.T->ToolNumber());
    }
}

void TBuselatoCollector::WritePockets()
{
    for (TNcPocket& pocket : PocketList()) {
        if (pocket.strana != fActiveSide || pocket.Done || pocket.Skip || !pocket.T || !pocket.Shape)
            continue;
        // The overlap is a percentage turned into a fraction and capped at 1: 50 gives 0.5, and
        // 120 counts as 100.
        const float stepOver = float(std::min(pocket.Overlap, 100.0) / 100);
        TAffineVectorList outline = *pocket.Shape;
        TVectorLists paths =
            MakeShapePocketPaths(outline, false, pocket.CutThrough, stepOver, float(pocket.T->DIAMeter()));
        // At least one pass is made, which also keeps the division below from dividing by zero.
        const int passes = std::max(pocket.Korak, 1);
        for (int i = 1; i <= passes; ++i) {
            // Depth 10 in 4 passes gives 2.5, 5, 7.5 and 10. The minimum keeps rounding from
            // taking the last pass below the pocket's depth. All rings are milled at one depth
            // before the next begins.
            const float depth = float(std::min(i * pocket.Depth / passes, pocket.Depth));
            for (const TAffineVectorList& ring : paths) {
                // The rings serve every pass again, so the depth and the changed entry go into a
                // copy.
                TAffineVectorList path = ring;
                for (Vec3f& p : path)
                    p.z = -depth;
                if (paths.size() == 1 && pocket.CutThrough)
                    EnterAtPocketCentre(path);
                // The compensation is 0 because the rings were already laid out with the tool's
                // diameter.
                WritePath(path, 0, pocket.T->ToolNumber());
            }
        }
        FreeVectorLists(paths);
        // The mark keeps a later call for the same face from milling the pocket again.
        pocket.Done = true;
    }
}

void TBuselatoCollector::WriteDrillings()
{
    const TBuselatoCNC* w = GetOwner();
    const TTpaStyle& style = TpaCollectorStyle();
    for (TncDrill& drill : DrillList()) {
        if (drill.Strana != fActiveSide || drill.Done)
            continue;
        const std::string passType = PassTypeText(w, drill.TipProlaza);
        const Vec3f& v = drill.V;
        switch (drill.Strana) {
        case 0:
        case 1: {
            // The laser text goes to holes closer than LASERD to the far X end. With SizeX 600 and
            // LASERD 50, a hole at x 560 is 40 away and gets it, while one at x 550 is exactly 50
            // away and does not.
            const bool laser = w && w->LASERON && w->SizeX - v.x < w->LASERD;
            Data().Add(TpaHole(style, std::string(laser ? "WO1" : ""), v.x, v.y, -v.z, drill.Diametar, passType));
            break;
        }
        case 2:
        // On an edge v.z is the drilling depth and drill.Z the height on the edge. Faces 2 and 3
        // are measured along X, the other two along Y.
        case 3: Data().Add(TpaHole(style, std::nullopt, v.x, drill.Z, -v.z, drill.Diametar, passType)); break;
        default: Data().Add(TpaHole(style, std::nullopt, v.y, drill.Z, -v.z, drill.Diametar, passType)); break;
        }
        drill.Done = true;
    }
}

void TBuselatoCollector::WriteSawCuts()
{
    const TBuselatoCNC* w = GetOwner();
    // Without a writer the cut is written in the version 1 form.
    const int major = w ? w->fAlbatrosVersion.major : 1;
    for (TNcPila& cut : PilaList()) {
        if (cut.strana != fActiveSide || !cut.T || cut.Done || cut.Skip)
            continue;
        // The mark is set before the checks, so a cut that cannot be written is also finished with
        // and its error is reported once.
        cut.Done = true;
        const TCncToolSaw* saw = cut.T->AsSaw();
        // The axis comes from the saw tool, not from the direction of the cut; a tool that is not
        // a saw gives -1 and ends in the error list.
        const int axis = saw ? saw->Axis() : -1;
        if (axis != 0 && axis != 1) {
            // the TPA text has a saw block only for the two table axes
            Data().Add("");
            ErrorList().Add(FormatText("SAW T%d AXIS %d X%.1f Y%.1f X%.1f Y%.1f",
                                       {FormatArg::Of(cut.T->ToolNumber()), FormatArg::Of(axis),
                                        FormatArg::Of(double(cut.CutStart.x)), FormatArg::Of(double(cut.CutStart.y)),
                                        FormatArg::Of(double(cut.CutEnd.x)), FormatArg::Of(double(cut.CutEnd.y))}));
            continue;
        }
        // Blocks exist here for major versions 1 and 2 only; with another version the cut leaves
        // an empty line and no error.
        if (major != 1 && major != 2) {
            Data().Add("");
            continue;
        }
        TTpaSaw line;
        line.Block = axis == 0 ? "#1050" : "#1051";
        line.Axis = axis;
        line.X = cut.CutStart.x;
        line.Y = cut.CutStart.y;
        // The depth is written negative unless the setting turns that off; without a writer it is
        // negative too.
        line.Depth = w && !w->SawBladeDepthNEGATIVE ? cut.Depth : -cut.Depth;
        line.Tool = std::to_string(cut.T->ToolNumber());
        line.EndKey = axis == 0 ? "#8517" : "#8518";
        // The block fixes the other coordinate, so one end value is enough: along axis 0, a cut
        // from (20, 100) to (500, 100) gives X 20, Y 100 and end 500. The ends are not sorted, so
        // the cut keeps its direction.
        line.End = axis == 0 ? cut.CutEnd.x : cut.CutEnd.y;
        line.Rotation = std::to_string(cut.Kompenzacija);
        line.Version2 = major == 2;
        Data().Add(TpaSawLine(TpaCollectorStyle(), line));
    }
}

// --- the writer ---

TBuselatoCNC::TBuselatoCNC(Tdaska& Ad, TCncMake* Acnc) : TCollectorSupport(Ad, Acnc)
{
    IniSection = "TBUSELATO";
}

const TCnCClass& TBuselatoCNC::CncClass() const
{
    return kastro::CncClass("TBuselatoCNC");
}

void TBuselatoCNC::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    ReadCncSection(ini, IniSection,
                   {{"SHOWERROR", SHOWERROR, true},
                    {"HEADER", FHeader, "TPA\\ALBATROS\\EDICAD\\01.00:78:r0w0"},
                    {"TPAFILEVERSION", TPAFILEVERSION, 0},
                    {"SawBladeDepthNEGATIVE", SawBladeDepthNEGATIVE, true},
                    {"LASERON", LASERON, false},
                    {"LASERD", LASERD, 50},
                    {"S8525", FRotacijaPile, "0"},
                    {"LEADINANGLE", fLeadInAngle, 45},
                    {"LEADINSNAKEONLY", fLeadInSnakeOnly, false},
                    {"LEADINSAFEZ", fLeadInSafeZStart, 5},
                    {"H_FIX_X", H_FIX_X, false},
                    {"TR_MIRRORX", TR_MIRRORX, false},
                    {"TR_MIRRORY", TR_MIRRORY, true},
                    {"ADDNESTTHICK", ExtraZSnake, 0.1},
                    {"TOOLFILENAME", ToolFileName, ""},
                    {"BARCODESUFFIX", Suffix, ""},
                    {"MULTIPATH", fMultiPath, false}});
    // A TPAFILEVERSION of 1 or 2 overrides the header but sets the major number only. With other
    // values, such as the default 0, the header is parsed, so it must have been read by now; the
    // default header gives major 1.
    if (TPAFILEVERSION == 1 || TPAFILEVERSION == 2)
        fAlbatrosVersion.major = TPAFILEVERSION;
    else
        fAlbatrosVersion = TheaderParser::getAlbatrosVersion(FHeader);
    TCncBaseKeys base;
    for (int k = 0; k < 10; ++k)
        base.PassType[k] = std::to_string(k);
    ReadCncBaseKeys(ini, IniSection, *this, base);
    TCollectorSupport::LoadIni();
}

void TBuselatoCNC::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    // The settings have to be in place before the run, which starts by using Suffix and builds its
    // policy from the ini flags.
    LoadIni();
    NapraviBuselato();
}

TTwoFacePolicy TBuselatoCNC::Policy() const
{
    TTwoFacePolicy policy;
    policy.Swap = H_FIX_X ? TTwoFacePolicy::swSawCutsAlongY : TTwoFacePolicy::swLengthAboveWidth;
    policy.Turn180 = true;
    policy.TrMirrorX = TR_MIRRORX;
    policy.TrMirrorY = TR_MIRRORY;
    policy.Naming = TTwoFacePolicy::nmPrefix;
    return policy;
}

TTwoFaceResult TBuselatoCNC::NapraviBuselato()
{
    // a name that carries the suffix gets it once more at the end of the run
    if (!Suffix.empty())
        for (int index : {0, 1})
            SetProgram(*OrgDaska(), index, RemoveFromValue(BProgram(*OrgDaska(), index), Suffix));
    GetNcCollector();
    TWriterTwoFaceSteps steps(
        *this,
        [this](bool withCurves) {
            // WriteBoard only fills the collector's lists; MakeProgram turns them into text, so it
            // has to come second.
            WriteBoard(withCurves);
            NcCollector().MakeProgram();
        },
        [this](const std::string& fileName, std::string& error) { return SaveProgram(fileName, error); });
    return RunTwoFaces(*this, steps, Policy());
}

bool TBuselatoCNC::SaveProgram(const std::string& fileName, std::string& error)
{
    if (!Suffix.empty()) {
        // The second program value is used only when the board is machined on both faces and the
        // second is being saved. A board worked on one face uses value 0 even if that face is 1.
        const bool twoSides = Strane.test(0) && Strane.test(1);
        const int index = MainPlane == 1 && twoSides ? 1 : 0;
        // The suffix is added before saving because the save is given this same board.
        // NapraviBuselato removed an old suffix first, so repeated runs do not pile it up.
        SetProgram(*OrgDaska(), index, BProgram(*OrgDaska(), index) + Suffix);
    }
    // SHOWERROR decides whether the error log step comes before the save or is left out.
    return NcCollector().SaveBoardProgram(fileName, *OrgDaska(),
                                          SHOWERROR ? TErrorLogStep::BeforeSave : TErrorLogStep::None, error);
}

void TBuselatoCNC::DoDrill(TBrupa& hole)
{
    const TgrupaRupa& group = *hole.Grupa();
    const int face = group.Plane();
    const float x = hole.Fx, y = hole.Fy, t = float(Debljina());
    // X and Y start as the place on a main face. For an edge hole one of them is replaced by the
    // position of that edge, and Z takes the height on it.
    float X = Offset.x + x, Y = Offset.y + y, Z = 0;
    switch (face) {
    case 2:
    case 3:
        // Face 2 lies at the far end of Y and face 3 at its start.
        Y = Offset.y + (face == 2 ? SizeY : 0);
        // With the second face up, heights count from the other side: at thickness 18, a hole at 5
        // goes to 13.
        Z = MainPlane == 1 ? t - y : y;
        break;
    case 4:
    case 5:
        X = Offset.x + (face == 5 ? SizeX : 0);
        Z = MainPlane == 1 ? t - x : x;
        break;
    default: break;
    }
    // A group without a layout gets pass type 0.
    const int passType = group.Raspored() ? group.Raspored()->TipProlaza : 0;
    NcCollector().AddDrill(X, Y, hole.GetZ(), Z, hole.GetFI(), passType, face);
    // Only holes of the main faces appear as circles in a view from above; DrawCircle does nothing
    // while no picture is open.
    if (face <= 1)
        DrawCircle(X, Y, hole.GetFI());
}

void TBuselatoCNC::DoSawGroup(TgrupaRupa& group)
{
    const auto cut = TableSawCut(group, Offset);
    if (!cut)
        return;
    TrasporedPila* pila = cut->Pila;
    // Cuts not marked automatic are left to the base class, and nothing below applies to them.
    if (!pila->Fautomatic) {
        TCollectorSupport::DoSawGroup(group);
        return;
    }
    const TBrupa& first = *group.GetRupa(0);
    const Vec3f start = cut->Start, end = cut->End;
    if (pila->fLamello || pila->fConvertToMiling != 0) {
        // Grooves for lamellos and milled cuts need a tool from the table. If the number is not
        // found nothing is fed, and the cut does not go on to the saw.
        TAbstractCncTool* tool = GetToolTable().getPoBrojuAlata(pila->fMilingTool);
        if (tool && pila->fLamello)
            DoLamello(start, end, *pila, *tool);
        else if (tool)
            DoSawCut(start, end, *pila, tool);
        return;
    }
    // The tolerance is so small that the floats must be practically equal: equal y gives axis 0,
    // equal x gives axis 1, and the slightest slant gives 2. The axis then selects the saw.
    const int axis = std::fabs(double(start.y) - end.y) < 1e-40   ? 0
                     : std::fabs(double(start.x) - end.x) < 1e-40 ? 1
                                                                  : 2;
    const TCncToolSaw* saw = GetToolTable().GetPilaTool(axis);
    float tilt = 0;
    if (group.FdrillAngle != 0) {
        const Vec3f normal{pila->Fnormala[0], pila->Fnormala[1], pila->Fnormala[2]};
        const float c = Dot(const_cast<TBrupa&>(first).Direction().Vektor(), normal);
        // Rounding can push the dot product of two unit vectors just past 1, where acos would
        // return NaN, hence the clamp. A product of 0.5 gives a tilt of 60 degrees.
        tilt = RadToDeg(std::acos(std::clamp(c, -1.0f, 1.0f)));
    }
    // Without a matching saw the cut is still collected, with tool number 0.
    NcCollector().AddAnglePila(start, end, pila->GetByIndex(5), saw ? saw->ToolNumber() : 0, group.Plane(),
                               pila->Strana(),
                               TAnglePila::Create(tilt, 0, pila->GetByIndex(4), pila->Mode(), pila->GetByIndex(6)));
}

void TBuselatoCNC::DoSawCut(Vec3f vStart, Vec3f Vend, TrasporedPila& pila, TAbstractCncTool* tool)
{
    // compensation by side (and, for saw mode 1, the depth variants); the main faces
    // see left and right exchanged
    static constexpr int kSides[6] = {0, 1, 2, 3, 4, 5};
    static constexpr int kMainFaceSides[6] = {0, 2, 1, 3, 5, 4};
    const int face = pila.Parent ? pila.Parent->Plane() : 0;
    // Mode 1 moves the side into the upper half of the tables: side 1 gives index 4, which is 5 on
    // a main face and 4 on an edge. An index outside 0 to 5 counts as 0, no compensation.
    const int index = (pila.Mode() == 1 ? 3 : 0) + pila.Strana();
    const int k = index >= 0 && index <= 5 ? index : 0;
    // The curve is made from the table coordinates, before the loop below maps the ends to the
    // face.
    std::unique_ptr<TBaseCurve> holder = SawToMillCurve(vStart, Vend, pila);
    TcncMillInfo& mill = holder->MillInfo();
    mill.tmpLeadInType = liNone;
    mill.CncToolCompensation = TcncToolCompenzation(face <= 1 ? kMainFaceSides[k] : kSides[k]);
    // Converts the ends to the face's own coordinates. On face 2 with SizeX 600, x 100 becomes
    // 500. On face 4 with SizeY 400, the point (0, 150) is swapped to (150, 0) and then mirrored
    // to (250, 0). Face 5 only swaps, and the other faces keep their values.
    for (Vec3f* p : {&vStart, &Vend}) {
        switch (face) {
        case 2: p->x = SizeX - p->x; break;
        case 4:
            std::swap(p->x, p->y);
            p->x = SizeY - p->x;
            break;
        case 5: std::swap(p->x, p->y); break;
        default: break;
        }
        // The depth stays positive here; WriteCurves changes the sign when it writes the path.
        p->z = float(pila.GetByIndex(5));
    }
    NcCollector().AddMill(TAffineVectorList{vStart, Vend}, true, tool, tool ? tool->Name() : std::string(), face,
                          liNone, &mill);
    // The collector was given a pointer to this curve's milling settings, so the curve must
    // outlive this call. Moving the unique_ptr leaves the curve itself where it is, and the
    // pointer stays valid.
    TempCurve.push_back(std::move(holder));
}

void TBuselatoCNC::DoSquarePocket(TgrupaRupa& group)
{
    // pockets are cut on the main faces only
    if (group.Plane() <= 1)
        FeedShapePocket(NcCollector(), group, Offset, group.Dubina());
}

TFelderCNC::TFelderCNC(Tdaska& Ad, TCncMake* Acnc) : TBuselatoCNC(Ad, Acnc)
{
    IniSection = "TFELDER";
}

const TCnCClass& TFelderCNC::CncClass() const
{
    return kastro::CncClass("TFelderCNC");
}

TVitapCNC::TVitapCNC(Tdaska& Ad, TCncMake* Acnc) : TFelderCNC(Ad, Acnc)
{
    // The base constructors set "TBUSELATO" and then "TFELDER" before this runs; the last value
    // stays, and LoadIni reads that section.
    IniSection = "TVITAP";
}

const TCnCClass& TVitapCNC::CncClass() const
{
    return kastro::CncClass("TVitapCNC");
}

} // namespace kastro

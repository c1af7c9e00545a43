/*
 * Writes a board as woodWOP text, as one program or as one for each main face, depending on
 * DVOSTRANO. Blocks go into Data as they are made, while the milling blocks gather in ToolPathData
 * and are appended after the holes. With FbarkodStol the geometry itself is turned; without it the
 * turn is expressed by the coordinate system number, the swapped size names and the swapped
 * markers. Orient sets these, so it must run before the header and the first block.
 */
#include "cnc/writers/woodwoop.h"

#include "cnc/cncclass.h"
#include "cnc/cncmake.h"
#include "cnc/cncsetupini.h"
#include "cnc/groupwalk.h"
#include "cnc/nclog.h"
#include "cnc/numberforms.h"
#include "cnc/programnames.h"
#include "cnc/writers/mprblocks.h"
#include "cnc/writers/woodwoptable.h"
#include "foundation/inifile.h"
#include "foundation/paths.h"
#include "foundation/variables.h"
#include "joints/grupalist.h"
#include "joints/holegroup.h"
#include "joints/holemodel.h"
#include "joints/holes.h"
#include "joints/rasporedkinds.h"
#include "model/boardprogram.h"
#include "model/cncsetupdaske.h"
#include "model/daska.h"
#include "model/rubnetocke.h"
#include "model/segment.h"
#include "model/tocka.h"
#include "model/tockesystem.h"

#include <cmath>

namespace kastro {
namespace {

Traspored* LayoutOf(const TgrupaRupa& group, int tip)
{
    Traspored* layout = group.Raspored();
    // Null for a missing layout as well as for another type, so a caller may cast the result to
    // the class that belongs to tip.
    return layout && layout->Tip == tip ? layout : nullptr;
}

// Into -180..180, then folded into -90..90 by half a turn.
double FoldHalfTurn(double a)
{
    // 270 becomes -90 and stays there; 200 becomes -160 and then 20. The limits -90 and 90 are not
    // folded.
    a -= 360 * std::trunc(a / 360);
    if (a < -180)
        a += 360;
    else if (a > 180)
        a -= 360;
    if (a < -90)
        a += 180;
    else if (a > 90)
        a -= 180;
    return a;
}

void ZeroTiny(TBrupa& hole)
{
    // Rounding remains of a turn would otherwise be printed as tiny numbers. The hole itself is
    // changed, not a copy.
    if (std::fabs(hole.Fx) < 0.0001f)
        hole.SetX(0);
    if (std::fabs(hole.Fy) < 0.0001f)
        hole.SetY(0);
}

bool Differs(const TTocka& a, const TTocka& b, double eps)
{
    // Points are in metres, so an eps of 0.0001 means a tenth of a millimetre, and an eps of 0
    // lets only equal points pass as the same.
    return std::fabs(double(a.x) - double(b.x)) > eps || std::fabs(double(a.z) - double(b.z)) > eps ||
           std::fabs(double(a.depth) - double(b.depth)) > eps;
}

// The variable lines of a list: lower-case names (not B, L or D) with their values.
void AddVariables(Tvarijable& vars, std::vector<TMprHeader::TVariable>& out)
{
    for (int k = 0; k < vars.Count(); ++k) {
        const std::string name = NameOfLine(vars[k]);
        const std::string upper = UpperAscii(name);
        if (name.empty() || upper == "B" || upper == "L" || upper == "D")
            continue;
        double value = 0;
        bool found = false;
        vars.GetVarValue(name, value, found);
        // The names are lowered because the coordinates print their formulas in lower case and
        // must find the same variable.
        out.push_back({LowerAscii(name), G5(value), ValueOfLine(vars[k])});
    }
}

} // namespace

TWoodWoop::TWoodWoop(Tdaska& Ad, TCncMake* Acnc) : TWoodWoop(Ad, Acnc, "HOMAGWW") {}

TWoodWoop::TWoodWoop(Tdaska& Ad, TCncMake* Acnc, const std::string& section) : TCcnPredlozak(Ad, Acnc)
{
    IniSection = section;
    DVOSTRANO = 1;
    STRIPTABLEFROMFILENAME = false;
    // Inside a constructor the virtual call reaches this class's LoadIni even when a derived
    // writer is being built; a derived class has to load its own keys itself.
    LoadIni();
    InitKordinatni();
    tmpx = SizeX;
}

const TCnCClass& TWoodWoop::CncClass() const
{
    return kastro::CncClass("TWoodWoop");
}

void TWoodWoop::SetKordinatni(int k)
{
    Kordinatni = k;
    // The zero is put in front without padding, so k must have one digit: 5 gives KO=05 for
    // contour elements and KO="05" for the block tails.
    const std::string code = "0" + std::to_string(k);
    KO = "KO=" + code;
    KOR = "KO=\"" + code + "\"";
}

void TWoodWoop::InitKordinatni()
{
    // In table mode the geometry itself is turned and mirrored: system 00, as a turn
    // there sets it (left empty, every block would end with an empty line).
    SetKordinatni(!FbarkodStol && MirorY ? 5 : 0);
}

void TWoodWoop::LoadIni()
{
    const IniFile ini(CncSetupIniPath());
    TCncBaseKeys base;
    base.Barpos = 0;
    base.barSigns = base.passTypes = base.saw = base.templates = false;
    ReadCncBaseKeys(ini, IniSection, *this, base);
    ReadCncSection(ini, IniSection,
                   {{"DVOSTRANO", DVOSTRANO, 1},
                    {"TV", TV, ""},
                    {"MV", MV, ""},
                    {"MN", MN, ""},
                    {"DPX", DuzaPoXu, true},
                    {"OP", fOP, 2}});
    TCcnPredlozak::LoadIni();
}

void TWoodWoop::ClassNapravifile(Tdaska&, TCncMake*, const std::string& afn, bool aKeepName)
{
    KeepName = aKeepName;
    SetFilename(afn);
    LoadIni();
    fDoCount = 0;
    if (DVOSTRANO != 0)
        MakeOneProgram();
    else
        MakeSidePrograms();
}

void TWoodWoop::OrjentirajDaskuNaStol()
{
    LoadIni();
    // The holes must carry their full board position before the turn; an offset from the group
    // would be turned about the wrong point.
    MakeHolesAbsolute();
    Orient(true);
}

void TWoodWoop::SetMasterStol(int strana)
{
    // A negative side goes to the base class and one above 1 is ignored. For 0 and 1 the table
    // comes from the board's direction, and Gore leaves it as it was.
    if (strana < 0) {
        TCcnPredlozak::SetMasterStol(strana);
        return;
    }
    if (strana > 1)
        return;
    switch (Daska().Smjer()) {
    case Horiz: MasterStol = strana == 0 ? fHOR0 : fHOR1; break;
    case VertBok:
    case VertFront: MasterStol = strana == 0 ? fVERT0 : fVERT1; break;
    case Gore: break;
    }
}

void TWoodWoop::doSwap()
{
    // In table mode DoSwapXY has already exchanged the geometry, so the length along X is the new
    // SizeX. In the other mode the sizes stay as they are and tmpx has to come from SizeY.
    if (FbarkodStol) {
        SetKordinatni(0);
        DoSwapXY();
        tmpx = SizeX;
        return;
    }
    LA = "b";
    BR = "l";
    SetKordinatni(MirorY ? 6 : 4);
    WoodWopMarkers().SwapMarkers();
    IsSWapXY = true;
    tmpx = SizeY;
}

bool TWoodWoop::Orient(bool withRotation)
{
    Tdaska& board = Daska();
    const bool longer = board.GetCutLength() > board.GetCutWidth();
    // With DuzaPoXu only the proportions count: a 400 by 600 horizontal board stays, but is turned
    // when DuzaPoXu is off.
    const bool turned = DuzaPoXu ? longer : longer || board.Smjer() == Horiz;
    if (turned)
        doSwap();
    // Exchanging the axes reflects a board; the mirror that follows makes a quarter turn of it.
    // The returned value tells of the first turn only.
    if (withRotation && board.HasCncSetupDaske() && board.CncSetupDaske().Rotirana) {
        doSwap();
        MakeHolesAbsolute();
        DoMirror(1);
    }
    return turned;
}

void TWoodWoop::MakeHolesAbsolute()
{
    // The flag holds PrepareVectors to one run however often this is called. HolePosition reads
    // the same flag to know whether Fx and Fy already contain the group's position.
    if (!AbsoluteHoles)
        PrepareVectors();
    AbsoluteHoles = true;
}

void TWoodWoop::MakeOneProgram()
{
    if (FbarkodStol) {
        MakeHolesAbsolute();
        CollectFaces();
    }
    // The markers are set before Orient, because doSwap exchanges the markers that it finds.
    Nula = WoodWopMarkers().SetMarkers(Daska(), FbarkodStol);
    Orient(true);
    Data.Clear();
    WriteHeader();
    DoComment();
    ApplyTableToName(-1);
    // Without any contour or hole block there is no file, and the existing one is not replaced by
    // an empty program.
    if (!WriteBody())
        return;
    AppendLines(ToolPathData, Data);
    Text().End();
    SaveData(Filename());
}

void TWoodWoop::MakeSidePrograms()
{
    if (FbarkodStol)
        MakeHolesAbsolute();
    CollectFaces();
    const bool turned = Orient(false);
    const bool face0 = Strane.test(0), face1 = Strane.test(1);
    // Face 1 is chosen only when it alone has work; a board with no work at all counts as face 0.
    // In table mode an unturned board takes the opposite side.
    int side = face0 || !face1 ? 0 : 1;
    if (FbarkodStol && !turned)
        side = 1 - side;
    ApplyTableToName(side);
    bool wroteFirst = false;
    if (face0 || !face1) {
        Nula = 0;
        MainPlane = 0;
        SetWorkPlanes(0);
        // WriteHoles takes its groups by this mask, so it must follow each SetWorkPlanes;
        // otherwise the second program would hold the first one's faces.
        DozvoljeneStrane = WorkPlanes;
        wroteFirst = WriteProgram(Filename());
    }
    if (!face1)
        return;
    // Only a written first program makes face 1 a second one, with "2" added to its name and the
    // board turned over. When face 1 is alone, or the first program was empty, it keeps the plain
    // name and the position.
    if (wroteFirst) {
        SetProgram(Daska(), 1, GetCleanProgram(Daska(), 0) + "2");
        SetFilename(TableProgramFileName(Filename(), false, 0, "2"));
        MakeHolesAbsolute();
        DoMirror(0);
    }
    Nula = 1;
    MainPlane = 1;
    SetWorkPlanes(1);
    DozvoljeneStrane = WorkPlanes;
    WriteProgram(Filename());
}

bool TWoodWoop::WriteProgram(const std::string& fileName)
{
    Data.Clear();
    // This runs twice for a board with two faces; left in place, the millings of the first face
    // would be appended to the second program too.
    ToolPathData.Clear();
    WriteHeader();
    DoComment();
    if (!WriteBody())
        return false;
    AppendLines(ToolPathData, Data);
    Text().End();
    return SaveData(fileName);
}

bool TWoodWoop::WriteBody()
{
    return WriteByBuild(*this, [this] { WriteContours(); }, [this] { WriteHoles(); });
}

bool TWoodWoop::SaveData(const std::string& fileName)
{
    return SaveWoodWopProgram(*this, fileName);
}

void TWoodWoop::WriteHeader()
{
    TMprHeader h = MprHeaderOf(*this, fOP);
    h.LA = LA;
    h.BR = BR;
    // Only formulas refer to variables, so a program with plain numbers goes without them. The
    // variables of the curves come before those of the groups.
    if (Formule) {
        AddVariables(Daska().TockeIRupe().Varijable(), h.variables);
        if (TGrupaList* groups = FindListaRupa(Daska()))
            AddVariables(groups->Varijable(), h.variables);
    }
    TMprText t = Text();
    WriteMprHeader(t, h);
    WriteCoordinateSystems();
}

void TWoodWoop::WriteCoordinateSystems()
{
    TMprText t = Text();
    WriteMprCoordinateSystems(t, false);
}

void TWoodWoop::DoComment()
{
    TMprText t = Text();
    if (!FbarkodStol) {
        WriteMprComments(t, {}, WoodWopMarkers());
        return;
    }
    t.Block("101", "Kommentar");
    t.Value("KM", "File created by KASTRO");
}

void TWoodWoop::WriteContours()
{
    TtockeSystem& curves = Daska().TockeIRupe();
    if (curves.CurveCount() == 0)
        return;
    int number = 1;
    // The number goes by reference and rises only for a contour that is written, so curves left
    // out make no gap in the numbering.
    WriteContour(*curves.GetRubne(), number);
    for (int k = 0; k < curves.Count(); ++k)
        if (auto* curve = dynamic_cast<TrubneTocke*>(curves.GetRupa(k)))
            WriteContour(*curve, number);
}

void TWoodWoop::WriteContour(TrubneTocke& curve, int& number)
{
    if (!curve.DoCNC())
        return;
    ++fDoCount;
    Text().Contour(number);
    ++fDoCount;
    int e = 0;
    if (FbarkodStol) {
        // Table mode writes the walked points as straight lines, arcs included. Points closer than
        // a tenth of a millimetre to the last one written are dropped, so e counts written
        // elements and not points.
        const std::vector<TTocka*> points = curve.WalkedPoints();
        if (!points.empty()) {
            const TTocka* last = points.front();
            WriteElement(*last, *last, 0);
            for (std::size_t i = 1; i < points.size(); ++i)
                if (Differs(*points[i], *last, 0.0001)) {
                    WriteElement(*last, *points[i], ++e);
                    last = points[i];
                }
            // A closed contour gets a last line back to its start, unless the points already end
            // there.
            if (!curve.Otvorena() && Differs(*points.front(), *last, 0.0001))
                WriteElement(*last, *points.front(), ++e);
        }
    } else {
        const std::vector<TTocka*> mains = curve.MainPointers();
        if (!mains.empty()) {
            const TTocka* P = mains.front();
            WriteElement(*P, *P, 0);
            const int n = int(mains.size());
            for (int i = 1; i < n; ++i) {
                // WriteSegment moves P and e forward; P is then set to the main point itself, so
                // the next segment starts there even if this one wrote nothing.
                WriteSegment(curve, i - 1, i, P, e);
                P = mains[std::size_t(i)];
            }
            // The closing segment runs from the last main point to the first: with four points,
            // from 3 to 0.
            if (!curve.Otvorena())
                WriteSegment(curve, n - 1, 0, P, e);
        }
    }
    // By now e is the number of the last element, which tells the milling block where the contour
    // ends.
    AddMillingBlock(*this, curve, number, e, false, ToolPathData);
    ++number;
}

void TWoodWoop::WriteSegment(TrubneTocke& curve, int s, int t, const TTocka*& P, int& e)
{
    if (P->AStyle() == Rcurve) {
        // A curve is written as short lines through the points of its segment. Point 0 is where P
        // already stands, so the loop starts at 1.
        if (const TSegment* segment = curve.GetSegment(s))
            for (int k = 1; k < segment->Count(); ++k) {
                const TTocka* Q = segment->gettocka(k);
                if (Q && Differs(*Q, *P, 0)) {
                    WriteElement(*P, *Q, ++e);
                    P = Q;
                }
            }
        return;
    }
    const TTocka* Q = curve.GetMainTocka(t);
    if (Q && Differs(*Q, *P, 0)) {
        WriteElement(*P, *Q, ++e);
        P = Q;
    }
}

void TWoodWoop::WriteElement(const TTocka& P, const TTocka& Q, int e)
{
    const TTocka& at = e == 0 ? P : Q;
    // The style of the start point shapes the element that leaves it. Element 0 is just the start
    // and is never an arc.
    const bool arc = e > 0 && P.AStyle() == Rarc && !FbarkodStol;
    const auto coordinate = [this](const std::string& formula, double value) {
        return Formule && !formula.empty() ? LowerAscii(formula) : Fixed2(value);
    };
    TMprText t = Text();
    // The axes change places here: z gives the program's X and x its Y, turned from metres into
    // millimetres. A z of 0.6 with no offset is printed as 600.
    t.Element(e, e == 0 ? "KP" : arc ? "KA" : "KL", KO, coordinate(at.YF(), double(at.z) * 1000 + Offset.x),
              coordinate(at.XF(), double(at.x) * 1000 + Offset.y), coordinate(at.ZF(), double(at.depth) * 1000));
    if (arc) {
        const int ds = P.ArcStyle() == ARplus ? (P.ArcCentar() ? 0 : 1) : (P.ArcCentar() ? 3 : 2);
        t.Arc(coordinate(P.FiF(), double(P.ArcRadius()) * 1000), ds);
    }
}

void TWoodWoop::WriteHoles()
{
    ForEachAllowedGroup(Daska(), DozvoljeneStrane, [this](TgrupaRupa& group, int kind) {
        Ca180 = 0;
        if (kind == rtPila) {
            DoSaw(group);
        } else if (kind == rtPocket) {
            DoPocket(group);
        } else if (kind == rtSvakih && !FbarkodStol) {
            RasterDir = 1;
            DoRaster(group);
        } else {
            // A row also comes here in table mode: each hole then gets a block of its own at its
            // turned position, where one row block would need the unturned layout.
            for (int h = 0; h < group.GetCount(); ++h)
                DoHole(*group.GetRupa(h));
        }
    });
}

std::pair<std::string, std::string> TWoodWoop::HolePosition(TBrupa& hole)
{
    ZeroTiny(hole);
    const TgrupaRupa& group = *hole.Grupa();
    // the hole's offset from its group, and where it lies on the board
    const float px = group.GetByIndex(0), py = group.GetByIndex(1);
    // Both kinds of hole are brought to an offset from the group. With the group at 100, an
    // absolute Fx of 132 and a relative one of 32 both give 32, and the plain number is 132 again.
    const float rx = AbsoluteHoles ? hole.Fx - px : hole.Fx, ry = AbsoluteHoles ? hole.Fy - py : hole.Fy;
    if (Formule)
        return {LowerAscii(group.PXF()) + "+" + G6(Offset.x + rx), LowerAscii(group.PYF()) + "+" + G6(Offset.y + ry)};
    if (FbarkodStol)
        return {G6(Offset.x + hole.Fx), G6(Offset.y + hole.Fy)};
    return {G6(px + rx), G6(py + ry)};
}

std::pair<std::string, std::string> TWoodWoop::HolePosition(const TgrupaRupa& group)
{
    if (ItemsFromHoles() && group.GetCount() > 0)
        return HolePosition(*group.GetRupa(0));
    if (!Formule)
        return {G6(group.GetByIndex(0) + Offset.x), G6(group.GetByIndex(1) + Offset.y)};
    const auto plus = [](float offset) { return offset != 0 ? "+" + G6(offset) : std::string(); };
    return {LowerAscii(group.PXF()) + plus(Offset.x), LowerAscii(group.PYF()) + plus(Offset.y)};
}

double TWoodWoop::Block104Angle(const TgrupaRupa& group)
{
    double a = group.FdrillAngle;
    if (a > 180)
        a -= 360;
    else if (a < -180)
        a += 360;
    const std::string& m = WoodWopMarkers().FaceMark(group.Plane());
    const bool turn = (m == NonMirrorMark && (Kordinatni == 4 || Kordinatni == 6)) ||
                      (m == MirrorMark && (Kordinatni == 0 || Kordinatni == 5));
    // In system 4 with the unmirrored mark, a drilling angle of 30 becomes 330 and is folded to
    // -30.
    const double angle = FoldHalfTurn(turn ? 360 - a : a);
    // WI is printed without its sign, so a negative tilt is passed on as half a turn in CA and a
    // reversed row direction.
    if (angle < 0) {
        Ca180 = 180;
        RasterDir = -1;
    }
    return angle;
}

void TWoodWoop::WriteDrillHead(TgrupaRupa& group, TBrupa* hole)
{
    // Both values are reset here and may be changed by Block104Angle below, so DoHole and DoRaster
    // read them only after this call.
    Ca180 = 0;
    RasterDir = 1;
    const int face = group.Plane();
    // An angle counts only on the main faces and above 0.01 degrees; an edge drilling gets block
    // 103 whatever its angle.
    const bool angled = face <= 1 && std::fabs(group.FdrillAngle) > 0.01f;
    FWwGroup = face > 1 ? 103 : angled ? 104 : 102;
    TMprText t = Text();
    if (FWwGroup == 102)
        t.Block("102", "Veritkalno");
    else if (FWwGroup == 103)
        t.Block("103", "Horizontalno");
    else
        t.Block("104", "Univerzalno");
    const auto [x, y] = hole ? HolePosition(*hole) : HolePosition(group);
    WriteHoleAxes(t, face, x, y, Nula != 0);
    if (angled) {
        const double angle = Block104Angle(group);
        t.Value("ZA", "d+(" + G5(group.FZA) + ")");
        t.Value("WI", G5(std::fabs(angle)));
    }
    if (MarkersOn())
        t.Marker(face > 1 ? WoodWopMarkers().EdgeMark : WoodWopMarkers().FaceMark(face));
}

void TWoodWoop::DoHole(TBrupa& hole)
{
    TgrupaRupa& group = *hole.Grupa();
    WriteDrillHead(group, &hole);
    ++fDoCount;
    TMprHoleTail tail;
    tail.TI = G5(hole.GetZ());
    tail.DU = G5(hole.GetFI());
    tail.face = group.Plane();
    if (FWwGroup == 104) {
        tail.angleKey = "CA";
        // The default angle is cleared, so a tilted hole whose layout is neither of the two kinds
        // below does not carry a false direction.
        tail.angle.clear();
        // A layout angle of 30 gives CA 150, or 330 when the tilt was negative and Ca180 is 180.
        if (auto* free = static_cast<TrasporedFree*>(LayoutOf(group, rtFree)))
            tail.angle = G6(Ca180 + 180 - free->GetNumAngle());
        else if (auto* row = static_cast<TRasporedSvakih*>(LayoutOf(group, rtSvakih)))
            tail.angle = G6(Ca180 + 180 - row->GetByIndex(0));
    }
    tail.BM = tail.face > 1 ? EdgeBM(tail.face) : FWwGroup == 104 ? "STD" : PassBM(group, *OrgDaska());
    TMprText t = Text();
    WriteHoleTail(t, tail, KOR);
}

void TWoodWoop::DoRaster(TgrupaRupa& group)
{
    auto& row = static_cast<TRasporedSvakih&>(*group.Raspored());
    const int face = group.Plane();
    // Such a row is written hole by hole. DoHole counts its own blocks, so this branch leaves
    // before the row is counted.
    if (face > 1 && row.GetByIndex(0) > 90) {
        for (int h = 0; h < group.GetCount(); ++h)
            DoHole(*group.GetRupa(h));
        return;
    }
    ++fDoCount;
    // Without a hole the head takes the position of the whole group. It must come before the
    // spacing below, because it settles RasterDir.
    WriteDrillHead(group, nullptr);
    TMprHoleTail tail;
    tail.TI = G5(group.Dubina());
    tail.DU = G5(group.Fi());
    // nearbyint rounds a half to the even neighbour in the usual rounding mode, so 2.5 gives 2,
    // where lround alone would give 3.
    tail.AN = Formule ? LowerAscii(row.BrojRupa()) : std::to_string(std::lround(std::nearbyint(row.GetByIndex(2))));
    tail.AB = Formule ? LowerAscii(row.Svakih()) : G6(row.GetByIndex(1) * RasterDir);
    tail.face = face;
    if (FWwGroup == 104) {
        tail.angleKey = "CA";
        tail.angle = G6(Ca180 + 180 - RowAngle(group));
    } else {
        tail.angle = face > 1 ? "0" : G6(90 - RowAngle(group));
    }
    tail.BM = face > 1 ? EdgeBM(face) : FWwGroup == 104 ? "STD" : PassBM(group, *OrgDaska());
    TMprText t = Text();
    WriteHoleTail(t, tail, KOR);
}

double TWoodWoop::RowAngle(TgrupaRupa& group) const
{
    auto& row = static_cast<TRasporedSvakih&>(*group.Raspored());
    // A direction needs two holes; with fewer, the angle of the layout is used.
    if (!ItemsFromHoles() || group.GetCount() < 2)
        return row.GetByIndex(0);
    const TBrupa& first = *group.GetRupa(0);
    const TBrupa& last = *group.GetRupa(group.GetCount() - 1);
    // The angle is measured from the Y axis, as dx comes first: a row along X gives 90, which
    // DoRaster turns into 0 for a flat row.
    return std::atan2(double(last.Fx) - first.Fx, double(last.Fy) - first.Fy) * 180 / M_PI;
}

TMprPocket TWoodWoop::PocketBlock(const TgrupaRupa& group)
{
    TMprPocket p = PocketValues(group, IsSWapXY, MasterPlane);
    float x = group.GetByIndex(0), y = group.GetByIndex(1);
    if (ItemsFromHoles() && group.GetCount() > 0)
        x = group.GetRupa(0)->Fx, y = group.GetRupa(0)->Fy;
    if (FbarkodStol && IsSWapXY)
        std::swap(x, y);
    // Tiny values are cleared before the offset is added, so that they do not show up in the
    // printed sum.
    x = std::fabs(x) < 0.0001f ? 0 : x;
    y = std::fabs(y) < 0.0001f ? 0 : y;
    if (FbarkodStol) {
        x += Offset.x;
        y += Offset.y;
    }
    p.XA = G6(x);
    p.YA = G6(y);
    if (MarkersOn() && group.Plane() <= 1)
        p.marker = WoodWopMarkers().FaceMark(group.Plane());
    return p;
}

void TWoodWoop::DoPocket(TgrupaRupa& group)
{
    ++fDoCount;
    TMprText t = Text();
    WriteMprPocket(t, PocketBlock(group), KOR);
}

TMprGroove TWoodWoop::GrooveBlock(TgrupaRupa& group)
{
    auto& saw = static_cast<TrasporedPila&>(*group.Raspored());
    TMprGroove g = GrooveValues(group);
    g.angled = std::fabs(group.FdrillAngle) > 0.01f;
    FWwGroup = g.angled ? 124 : 109;
    // Where positions come from the holes, the first two are the start and end of the cut. A group
    // with fewer falls back to the layout's formulas or numbers.
    if ((FbarkodStol || ItemsFromHoles()) && group.GetCount() >= 2) {
        const TBrupa& s = *group.GetRupa(0);
        const TBrupa& e = *group.GetRupa(1);
        g.XA = G6(Offset.x + s.Fx), g.YA = G6(Offset.y + s.Fy);
        g.XE = G6(Offset.x + e.Fx), g.YE = G6(Offset.y + e.Fy);
    } else if (Formule) {
        g.XA = LowerAscii(saw.Formula(0)), g.YA = LowerAscii(saw.Formula(1));
        g.XE = LowerAscii(saw.Formula(2)), g.YE = LowerAscii(saw.Formula(3));
    } else {
        g.XA = G6(saw.GetByIndex(0) + Offset.x), g.YA = G6(saw.GetByIndex(1) + Offset.y);
        g.XE = G6(saw.GetByIndex(2) + Offset.x), g.YE = G6(saw.GetByIndex(3) + Offset.y);
    }
    // Start and end change places while each value keeps its axis: a cut from (0, 50) to (600, 50)
    // then runs from (600, 50) to (0, 50). Working on the text, this serves formulas too.
    if (IsSWapXY) {
        std::swap(g.XA, g.XE);
        std::swap(g.YA, g.YE);
    }
    const int face = group.Plane();
    const std::string marker = face <= 1 ? WoodWopMarkers().FaceMark(face) : std::string();
    if (g.angled) {
        const bool plus90 = (marker == NonMirrorMark && (Kordinatni == 4 || Kordinatni == 5)) ||
                            (marker == MirrorMark && (Kordinatni == 0 || Kordinatni == 6));
        // For a drilling angle of 30 the first case gives 120, folded to -60, and the second 240,
        // folded to 60: the same tilt seen from opposite sides.
        g.W = G5(FoldHalfTurn(plus90 ? group.FdrillAngle + 90.0 : 270.0 - group.FdrillAngle));
        g.ZA = "d+(" + G5(group.FZA) + ")";
    }
    if (MarkersOn())
        g.marker = marker;
    if (BHX500 && MasterPlane >= 0) {
        const bool main = face == MasterPlane, flip = Kordinatni == 4 || Kordinatni == 6;
        // The texts are compared, so two formulas of equal value but different wording count as
        // different. In a flipped system the two directions exchange numbers: on the master face a
        // cut along X takes 41 instead of 40, and one along Y 40 instead of 41.
        if (g.YA == g.YE)
            g.T_ = std::to_string((main ? 40 : 44) + (flip ? 1 : 0));
        else if (g.XA == g.XE)
            g.T_ = std::to_string((main ? 41 : 45) - (flip ? 1 : 0));
        else
            NcLog(OrgDaska()->getNamePath("/", 0) + ": a groove from (" + g.XA + ", " + g.YA + ") to (" + g.XE +
                  ", " + g.YE + ") runs along neither axis and has no tool number T_");
    }
    g.TV = TV;
    g.MV = MV;
    g.MN = MN;
    return g;
}

void TWoodWoop::DoSaw(TgrupaRupa& group)
{
    ++fDoCount;
    TMprText t = Text();
    WriteMprGroove(t, GrooveBlock(group), KOR);
}

} // namespace kastro
